// The puzzle tool as authors run it: the built check_puzzle program in a
// scratch folder that serves as its resource tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/clue_solver.h"
#include "core/grid.h"
#include "lib/puzzle_tool_proposer.h"
#include "support/test_io.h"

namespace gf::puzzle_tool_test {
namespace {

namespace fs = std::filesystem;
using gf::testing::lines_of;
using gf::testing::ProgramRun;
using gf::testing::read_file;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Printed as a single line on standard error, so the tests compare it as one element.
const std::string USAGE =
    "Usage: -- check <puzzle.json> [...]  |  -- build <out.json> <name> <lives> --layout=<path>  "
    "|  -- hack <puzzle.json> [--margin=N] [--cells=N] [--write]";

// A 5 x 5 sunset with 7 mines that deduction finishes with every clue shown.
const std::string SUNSET_LAYOUT =
    "rows:\n#...#\n.....\n.....\n#####\n.....\n"
    "picture:\n.yyy.\nyyyyy\nooooo\n.....\nppppp\n";

// The exact bytes that build writes for the layout above with three lives: tabs, member order and
// the final line end all count. Many tests make their input from this text by replacing a piece of
// it.
const std::string SUNSET_FILE =
    "{\n"
    "\t\"name\": \"Sunset\",\n"
    "\t\"lives\": 3,\n"
    "\t\"rows\": [\n"
    "\t\t\"#...#\",\n\t\t\".....\",\n\t\t\".....\",\n\t\t\"#####\",\n\t\t\".....\"\n"
    "\t],\n"
    "\t\"picture\": [\n"
    "\t\t\".yyy.\",\n\t\t\"yyyyy\",\n\t\t\"ooooo\",\n\t\t\".....\",\n\t\t\"ppppp\"\n"
    "\t]\n"
    "}\n";

// A puzzle file in the layout build writes, with an optional last member.
std::string puzzle_text(const std::vector<std::string>& rows, const std::string& last_member = "") {
  std::string text = "{\n\t\"name\": \"Test\",\n\t\"lives\": 3,\n\t\"rows\": [\n";
  // Gets as many dots as each row is wide, so the picture has no colour that could clash with a
  // mine.
  std::string picture;
  for (const auto& row : rows) {
    // The last row is told by its address, which works because the loop takes the rows by
    // reference. It must have no comma after it.
    text += "\t\t\"" + row + "\"" + (&row == &rows.back() ? "\n" : ",\n");
    picture += "\t\t\"" + std::string(row.size(), '.') + "\"" + (&row == &rows.back() ? "\n" : ",\n");
  }
  text += "\t],\n\t\"picture\": [\n" + picture + "\t]";
  if (!last_member.empty()) text += ",\n\t" + last_member;
  return text + "\n}\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so replacing "\n" by "\r\n" does not find its own
  // result again and ends. The text searched for must not be empty.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Gives each test its own scratch folder, shared by the runs within that test. One run can
// therefore write a file that the next one reads, and a loop over cases finds what earlier cases
// left.
class PuzzleToolTest : public ::testing::Test {
 protected:
  // Runs check_puzzle with the game's arguments in the scratch folder.
  ProgramRun run(const std::vector<std::string>& args) const {
    // The program expects "--" before its command, so it is added here and the tests list just
    // what follows.
    std::vector<std::string> line = {"--"};
    line.insert(line.end(), args.begin(), args.end());
    return gf::testing::run_program(dir, "check_puzzle", line);
  }

  std::string file(const std::string& name) const { return read_file(dir.path() / name); }
  bool exists(const std::string& name) const { return fs::exists(dir.path() / name); }

  // Writes the layout to the same file each time and names the puzzle "Sunset", so the sunset
  // layout with three lives must give SUNSET_FILE.
  ProgramRun build(const std::string& out, const std::string& lives, const std::string& layout) {
    dir.write("layout.txt", layout);
    return run({"build", out, "Sunset", lives, "--layout=layout.txt"});
  }

  gf::testing::TempDir dir;
};

// ---------------------------------------------------------------- dispatch

TEST_F(PuzzleToolTest, ArgumentsThatMatchNoCommandPrintTheUsage) {
  // With a usable layout in place, the refusals below can come from the arguments alone.
  dir.write("layout.txt", SUNSET_LAYOUT);
  // The build cases bend its fixed form in four ways: the layout is missing, something follows it,
  // it lacks its "--layout=" prefix, or it stands too early.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"check"},
      {"hack"},
      {"build", "out.json", "Sunset", "3"},
      {"build", "out.json", "Sunset", "3", "--layout=layout.txt", "extra"},
      {"build", "out.json", "Sunset", "3", "layout.txt"},
      {"build", "out.json", "--layout=layout.txt", "Sunset", "3"},
      {"make", "out.json"},
  };
  for (const auto& args : cases) {
    const ProgramRun result = run(args);
    EXPECT_EQ(result.exit_code, 1) << ::testing::PrintToString(args);
    EXPECT_THAT(result.err, ElementsAre(USAGE)) << ::testing::PrintToString(args);
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_FALSE(exists("out.json"));
  }
}

// ---------------------------------------------------------------- build

TEST_F(PuzzleToolTest, BuildWritesTheTabLayoutAndChecksIt) {
  // The totals follow from the board: 5 rows and 5 columns make 10 margin clues, and 25 cells
  // without the 7 mines leave 18 cell clues.
  const ProgramRun result = build("sunset.json", "3", SUNSET_LAYOUT);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.err, IsEmpty());
  EXPECT_THAT(result.out, ElementsAre("wrote sunset.json",
                                      "sunset.json: 5x5, mines 7, difficulty 53, solvable without guessing: yes",
                                      "  hacked: rows 0/5, cols 0/5, cells 0/18; margin 0/10 (0.0%), safe "
                                      "cells 0/18 (0.0%)",
                                      "  safe cells not reached by deduction: 0"));
  EXPECT_EQ(file("sunset.json"), SUNSET_FILE);
  EXPECT_EQ(lines_of(file("sunset.json")).size(), 18u);
}

TEST_F(PuzzleToolTest, BuildReadsUntidyLayoutsLikeTidyOnes) {
  ASSERT_EQ(build("plain.json", "3", SUNSET_LAYOUT).exit_code, 0);
  // CRLF line ends, indentation, trailing blanks and blank lines.
  const std::string untidy = "\r\n  \r\n\t" + replaced(SUNSET_LAYOUT, "\n", "  \r\n \t\r\n\t  ");
  ASSERT_EQ(build("untidy.json", "3", untidy).exit_code, 0);
  // Blanks and line ends of the layout must leave no trace, so both files are equal to the byte.
  EXPECT_EQ(file("untidy.json"), file("plain.json"));
}

TEST_F(PuzzleToolTest, BuildJoinsTheResumedPiecesOfASection) {
  // A header met again continues its section instead of starting over: two rows, then three more,
  // make the same five in the same order.
  const std::string pieces =
      "rows:\n#...#\n.....\npicture:\n.yyy.\nyyyyy\nooooo\nrows:\n.....\n#####\n.....\n"
      "picture:\n.....\nppppp\n";
  ASSERT_EQ(build("pieces.json", "3", pieces).exit_code, 0);
  EXPECT_EQ(file("pieces.json"), SUNSET_FILE);
}

TEST_F(PuzzleToolTest, BuildTakesTheIntegerValueOfSignedAndPaddedLives) {
  // The number is written, not the text that was typed, so "+003" gives the same file as "3".
  for (const std::string lives : {"+3", "03", "+003"}) {
    const ProgramRun result = build("sunset.json", lives, SUNSET_LAYOUT);
    EXPECT_EQ(result.exit_code, 0) << lives;
    EXPECT_EQ(file("sunset.json"), SUNSET_FILE) << lives;
  }
}

TEST_F(PuzzleToolTest, BuildRefusesLivesThatAreNoWholeNumber) {
  // The number may have a sign and leading zeros but no blanks or fraction. 9223372036854775808 is
  // 2^63, one above the 64-bit range, and -9223372036854775809 is one below it. The value with two
  // leading zeros is still too large once they are dropped.
  for (const std::string lives :
       {"3.0", "x", "", " 3", "3 ", "9223372036854775808", "+0099999999999999999999", "-9223372036854775809"}) {
    const ProgramRun result = build("sunset.json", lives, SUNSET_LAYOUT);
    EXPECT_EQ(result.exit_code, 1) << lives;
    EXPECT_THAT(result.err, ElementsAre("build: lives must be a whole number, got \"" + lives + "\""));
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_FALSE(exists("sunset.json")) << lives;
  }
}

TEST_F(PuzzleToolTest, BuildKeepsLivesAtTheEdgesOfThe64BitRange) {
  for (const std::string lives : {"9223372036854775807", "+09223372036854775807"}) {
    build("sunset.json", lives, SUNSET_LAYOUT);
    // Both spellings mean 2^63 - 1. The leading zero makes the second one longer without pushing
    // it out of range.
    EXPECT_EQ(file("sunset.json"), replaced(SUNSET_FILE, "\"lives\": 3", "\"lives\": 9223372036854775807")) << lives;
  }
  const ProgramRun lowest = build("sunset.json", "-9223372036854775808", SUNSET_LAYOUT);
  // The lowest 64-bit number is a whole number and so gets past build's own test. The check after
  // writing is what rejects it.
  EXPECT_THAT(lowest.out,
              ElementsAre("wrote sunset.json", "sunset.json: INVALID - Field \"lives\" must be at least 1"));
}

TEST_F(PuzzleToolTest, BuildWritesZeroLivesAndThenRejectsTheFile) {
  const ProgramRun result = build("sunset.json", "0", SUNSET_LAYOUT);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.err, IsEmpty());
  // The verdict of the check goes to standard output, and standard error stays empty. The file is
  // written before it is checked and remains there after the rejection.
  EXPECT_THAT(result.out,
              ElementsAre("wrote sunset.json", "sunset.json: INVALID - Field \"lives\" must be at least 1"));
  EXPECT_EQ(file("sunset.json"), replaced(SUNSET_FILE, "\"lives\": 3", "\"lives\": 0"));
}

TEST_F(PuzzleToolTest, BuildReportsLayoutProblemsWithoutWriting) {
  dir.write("out.json/keep", "");  // a folder where the output file should go
  // These failures happen before anything is written. A header must stand alone on its line, so
  // "rows: #####" is taken for a stray line. The message quotes the stray line without its outer
  // blanks.
  const struct {
    std::vector<std::string> args;
    std::string layout;
    std::string message;
  } cases[] = {
      {{"build", "new.json", "N", "3", "--layout=missing.txt"},
       SUNSET_LAYOUT,
       "build: layout file not found: missing.txt"},
      {{"build", "new.json", "N", "3", "--layout="}, SUNSET_LAYOUT, "build: layout file not found: "},
      {{"build", "new.json", "N", "3", "--layout=layout.txt"},
       "\n  first line \nrows:\n#####\n",
       "build: layout line before any \"rows:\" or \"picture:\" header: first line"},
      {{"build", "new.json", "N", "3", "--layout=layout.txt"},
       "rows: #####\n#####\n",
       "build: layout line before any \"rows:\" or \"picture:\" header: rows: #####"},
      {{"build", "out.json", "N", "3", "--layout=layout.txt"}, SUNSET_LAYOUT, "build: cannot write out.json (error 2)"},
      {{"build", "no/such/new.json", "N", "3", "--layout=layout.txt"},
       SUNSET_LAYOUT,
       "build: cannot write no/such/new.json (error 2)"},
  };
  for (const auto& c : cases) {
    dir.write("layout.txt", c.layout);
    const ProgramRun result = run(c.args);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_THAT(result.err, ElementsAre(c.message));
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_FALSE(exists("new.json"));
    EXPECT_FALSE(exists("no"));
    // A folder in the way of the output must survive the failed attempt.
    EXPECT_TRUE(fs::is_directory(dir.path() / "out.json"));
  }
}

TEST_F(PuzzleToolTest, BuildWritesAnEmptyRowsSectionAndTheCheckRejectsIt) {
  const ProgramRun result = build("sunset.json", "3", "picture:\n.....\n");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.out, ElementsAre("wrote sunset.json", "sunset.json: INVALID - Field \"rows\" must not be empty"));
  // An empty section is written as [] on one line, without the line breaks of a filled one.
  EXPECT_THAT(file("sunset.json"), HasSubstr("\"rows\": []"));
}

// ---------------------------------------------------------------- check

TEST_F(PuzzleToolTest, CheckReportsEveryFileAndFailsWhenOneFails) {
  dir.write("good.json", SUNSET_FILE);
  // The missing file comes first to show that a failure does not end the run: the good file still
  // gets its three lines, which makes four in all.
  const ProgramRun result = run({"check", "missing.json", "good.json"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.err, IsEmpty());
  ASSERT_EQ(result.out.size(), 4u);
  EXPECT_EQ(result.out[0], "missing.json: INVALID - Puzzle file not found: missing.json");
  EXPECT_EQ(result.out[1], "good.json: 5x5, mines 7, difficulty 53, solvable without guessing: yes");
}

TEST_F(PuzzleToolTest, CheckFailsAPictureColourOnAMine) {
  // Row 0 is "#...#", so the new r at its end lies on the mine at (4,0). The board stays solvable,
  // and the exit code 1 comes from the picture alone.
  dir.write("pixel.json", replaced(SUNSET_FILE, "\".yyy.\"", "\".yyyr\""));
  const ProgramRun result = run({"check", "pixel.json"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.out,
              ElementsAre("pixel.json: 5x5, mines 7, difficulty 53, solvable without guessing: yes",
                          "  hacked: rows 0/5, cols 0/5, cells 0/18; margin 0/10 (0.0%), safe "
                          "cells 0/18 (0.0%)",
                          "  safe cells not reached by deduction: 0", "  picture pixels on mine cells: (4,0)"));
}

TEST_F(PuzzleToolTest, CheckShowsWhereAGuessIsForced) {
  // Mines lie on (0,0), (1,1) and (2,2). Moving the first two to (1,0) and (0,1) changes no row or
  // column total and no count in the cells around them, so the clues cannot tell the pairs apart.
  // Of these four cells two are safe, the 2 in the last line.
  dir.write("diagonal.json", puzzle_text({"#....", ".#...", "..#..", ".....", "....."}));
  const ProgramRun result = run({"check", "diagonal.json"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.out, ElementsAre("diagonal.json: INVALID - Puzzle is not solvable by logic "
                                      "alone (would require guessing)",
                                      "diagonal.json: 5x5, mines 3, difficulty 37, solvable "
                                      "without guessing: NO",
                                      "  cells that force a guess (col,row): (0,0), (1,0), (0,1), (1,1)",
                                      "  safe cells not reached by deduction: 2"));
}

TEST_F(PuzzleToolTest, CheckAnalysesALayoutRefusedForItsHackedClues) {
  // Mines on (1,1) and (4,4): only the counts tell the corners of that
  // rectangle apart, and every count is hacked.
  const std::vector<std::string> rows = {".....", ".#...", ".....", ".....", "....#"};
  std::string cells;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Mines carry no clue, so the 23 other cells are listed.
      if (rows[y][x] == '#') continue;
      cells += (cells.empty() ? "\"" : ", \"") + std::to_string(x) + "," + std::to_string(y) + "\"";
    }
  }
  dir.write("corners.json", puzzle_text(rows, "\"hacked\": {\"cells\": [" + cells + "]}"));
  const ProgramRun result = run({"check", "corners.json"});
  EXPECT_EQ(result.exit_code, 1);
  // The file is refused because its hacked clues hide what is needed, yet the analysis that
  // follows finds the layout solvable. That "yes" does not lift the refusal: the exit code stays
  // 1.
  EXPECT_THAT(result.out, ElementsAre("corners.json: INVALID - Puzzle is not solvable by logic alone with its "
                                      "hacked clues unknown (would require guessing)",
                                      "corners.json: 5x5, mines 2, difficulty 33, solvable without guessing: yes",
                                      "  safe cells not reached by deduction: 0"));
}

TEST_F(PuzzleToolTest, CheckCountsHackedCluesAndHandlesABoardOfMines) {
  // Written on one line, since check does not depend on the layout that build uses.
  const std::string all_mines =
      "{\"name\": \"Mines\", \"lives\": 1, \"rows\": [\"#####\", \"#####\", \"#####\", \"#####\", "
      "\"#####\"], \"picture\": [\".....\", \".....\", \".....\", \".....\", \".....\"], "
      "\"hacked\": {\"rows\": [1]}}";
  dir.write("mines.json", all_mines);
  const ProgramRun result = run({"check", "mines.json"});
  EXPECT_EQ(result.exit_code, 0);
  ASSERT_EQ(result.out.size(), 3u);
  // With no safe cell the share would be 0 divided by 0, which is printed as 0.0%. One hacked row
  // of 10 margin clues gives 10.0%.
  EXPECT_EQ(result.out[1], "  hacked: rows 1/5, cols 0/5, cells 0/0; margin 1/10 (10.0%), safe cells 0/0 (0.0%)");
}

// ---------------------------------------------------------------- hack

// The members of the hacked object that --margin=25 --cells=10 give the
// sunset: margin lines are tried as row 0, column 2, row 4, ...; cells with
// the stride 11 of 18.
const std::string SUNSET_HACKS =
    "\t\t\"rows\": [\n\t\t\t0,\n\t\t\t4\n\t\t],\n"
    "\t\t\"cols\": [\n\t\t\t2\n\t\t],\n"
    "\t\t\"cells\": [\n\t\t\t\"1,0\",\n\t\t\t\"3,2\"\n\t\t]\n";

// A JSON value inside `depth` arrays.
std::string nested(int depth, const std::string& value) {
  return std::string(depth, '[') + value + std::string(depth, ']');
}

// Starts each test with an unhacked sunset under a level name. The number 20 in that name matters:
// it decides the percentages that are not given on the command line.
class HackTest : public PuzzleToolTest {
 protected:
  void SetUp() override { dir.write(PATH, SUNSET_FILE); }
  static constexpr const char* PATH = "level_20_sunset.json";
};

TEST_F(HackTest, RefusesArgumentsThatAreNoOption) {
  // Percentages must be whole numbers, and options come after the path. With --write first, the
  // program takes it for the path and then stumbles over the real path as an unknown argument.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"hack", PATH, "--margin=3.5"}, "hack: unknown argument --margin=3.5"},
      {{"hack", PATH, "--margin="}, "hack: unknown argument --margin="},
      {{"hack", PATH, "--cells=ten", "--write"}, "hack: unknown argument --cells=ten"},
      {{"hack", PATH, "--writ"}, "hack: unknown argument --writ"},
      {{"hack", "--write", PATH}, std::string("hack: unknown argument ") + PATH},
      {{"hack", "missing.json"}, "hack: file not found: missing.json"},
      {{"hack", ""}, "hack: file not found: "},
  };
  for (const auto& c : cases) {
    const ProgramRun result = run(c.args);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_THAT(result.err, ElementsAre(c.message));
    EXPECT_THAT(result.out, IsEmpty());
    // A refused command leaves the puzzle alone, also when --write was among its arguments.
    EXPECT_EQ(file(PATH), SUNSET_FILE);
  }
}

TEST_F(HackTest, ClampsPercentagesAndTakesTheMissingOneFromTheRamp) {
  // Targets are counts out of the 10 margin clues, rounded: 25% is 2.5 and becomes 3. Values
  // outside 0..100 move to the nearer end. When an option is repeated the last one counts. With
  // just --cells given, the margin takes the 40% of level 20.
  const struct {
    std::vector<std::string> options;
    std::string percentages;
  } cases[] = {
      {{"--margin=250"}, "(target 100% = 10), cells "},
      {{"--margin=-5"}, "(target 0% = 0), cells "},
      {{"--margin=40", "--margin=+025"}, "(target 25% = 3), cells "},
      {{"--cells=10"}, "(target 40% = 4), cells "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"hack", PATH};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun result = run(args);
    ASSERT_FALSE(result.out.empty());
    EXPECT_THAT(result.out[0], HasSubstr(c.percentages)) << c.percentages;
  }
}

TEST_F(HackTest, RampFollowsTheLevelNumberInTheFileName) {
  // Level numbers beyond the 64-bit range saturate; the sanitizer build
  // stops on any overflow of the ramp's arithmetic, also for a ramp that a
  // given percentage makes unneeded.
  const std::string lowest = "level_-99999999999999999999_x.json";
  // The cell target is a share of 18: 25% is 4.5 and becomes 5, 40% is 7.2 and becomes 7, 69% is
  // 12.42 and becomes 12. Very high numbers end at 100% and negative ones at 0%. In the last two
  // cases a given percentage replaces the ramp for its own part alone.
  const struct {
    std::string name;
    std::vector<std::string> options;
    std::string margin_target;
    std::string cell_target;
  } cases[] = {
      {"level_03_x.json", {}, "(target 0% = 0)", "(target 0% = 0)"},
      {"level_20_x.json", {}, "(target 40% = 4)", "(target 25% = 5)"},
      {"level_30_x.json", {}, "(target 64% = 6)", "(target 40% = 7)"},
      {"level_50_x.json", {}, "(target 100% = 10)", "(target 69% = 12)"},
      {"level_7.json", {}, "(target 0% = 0)", "(target 0% = 0)"},
      {"Level_07_x.json", {}, "(target 0% = 0)", "(target 0% = 0)"},
      {"level_9223372036854775807_x.json", {}, "(target 100% = 10)", "(target 100% = 18)"},
      {"level_99999999999999999999_x.json", {}, "(target 100% = 10)", "(target 100% = 18)"},
      {"level_-9223372036854775808_x.json", {}, "(target 0% = 0)", "(target 0% = 0)"},
      {lowest, {}, "(target 0% = 0)", "(target 0% = 0)"},
      {lowest, {"--margin=20"}, "(target 20% = 2)", "(target 0% = 0)"},
      {lowest, {"--margin=20", "--cells=10"}, "(target 20% = 2)", "(target 10% = 2)"},
  };
  for (const auto& c : cases) {
    // The same board under another name, so a different target can come from the name alone.
    dir.write(c.name, SUNSET_FILE);
    std::vector<std::string> args = {"hack", c.name};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun result = run(args);
    EXPECT_EQ(result.exit_code, 0) << c.name;
    ASSERT_FALSE(result.out.empty()) << c.name;
    // The totals 10 and 18 tie each target to its own part of the line. The count reached, before
    // the slash, is left open.
    EXPECT_THAT(result.out[0], HasSubstr("/10 " + c.margin_target + ", cells ")) << c.name;
    EXPECT_THAT(result.out[0], HasSubstr("/18 " + c.cell_target + ", solvable")) << c.name;
  }
}

TEST_F(HackTest, WritesTheHackedMemberLastAndTwiceGivesTheSameBytes) {
  const std::string hacked =
      replaced(SUNSET_FILE, "\n\t]\n}\n", "\n\t],\n\t\"hacked\": {\n" + SUNSET_HACKS + "\t}\n}\n");
  // The second round starts from a file that already has hacked clues. Equal bytes show that the
  // old member is replaced, not added to or built upon.
  for (int round = 0; round < 2; ++round) {
    const ProgramRun result = run({"hack", PATH, "--margin=25", "--cells=10", "--write"});
    EXPECT_EQ(result.exit_code, 0);
    // 25% of 10 margin clues is 3: row 0, column 2 and row 4. 10% of 18 cells is 1.8, so 2:
    // numbering the safe cells row by row from 0, the stride leads from cell 0 at (1,0) to cell 11
    // at (3,2).
    EXPECT_THAT(result.out, ElementsAre(std::string(PATH) + ": margin 3/10 (target 25% = 3), cells 2/18 (target "
                                                            "10% = 2), solvable: yes, difficulty 53",
                                        std::string("  wrote ") + PATH));
    EXPECT_EQ(file(PATH), hacked) << "round " << round;
  }
  // With both targets at zero no empty member is left behind: the file returns to its first bytes.
  ASSERT_EQ(run({"hack", PATH, "--margin=0", "--cells=0", "--write"}).exit_code, 0);
  EXPECT_EQ(file(PATH), SUNSET_FILE);
}

TEST_F(HackTest, WritesAroundADeepMemberAsAroundAShallowOne) {
  // The loader takes a member nested 200,000 deep; comparing it to its
  // rewritten self must not recurse that deep.
  for (const int depth : {1, 200000}) {
    const std::string notes = "\"notes\": " + nested(depth, "\"keep\"");
    // The extra member goes after the picture, so the hacked member must be placed behind it and
    // leave it as it was.
    const std::string text = replaced(SUNSET_FILE, "\n\t]\n}\n", "\n\t],\n\t" + notes + "\n}\n");
    dir.write(PATH, text);
    const ProgramRun result = run({"hack", PATH, "--margin=25", "--cells=10", "--write"});
    EXPECT_EQ(result.exit_code, 0) << depth;
    EXPECT_THAT(result.err, IsEmpty()) << depth;
    EXPECT_THAT(result.out, ElementsAre(std::string(PATH) + ": margin 3/10 (target 25% = 3), cells 2/18 (target "
                                                            "10% = 2), solvable: yes, difficulty 53",
                                        std::string("  wrote ") + PATH))
        << depth;
    // Takes the place of the closing brace at the start of a line, which occurs once in the text,
    // and adds the comma that the member before now needs.
    const std::string hacked = ",\n\t\"hacked\": {\n" + SUNSET_HACKS + "\t}\n}\n";
    // Not EXPECT_EQ: a failure would print the 400 KB file.
    EXPECT_TRUE(file(PATH) == replaced(text, "\n}\n", hacked)) << depth;
  }
}

TEST_F(HackTest, KeepsTheLargestSolvableSetWhenATargetIsOutOfReach) {
  // Hiding every clue cannot leave a solvable board here. That is no failure: the program settles
  // for fewer, says so in a second line and exits with 0. Without --write there is no "wrote"
  // line.
  const ProgramRun result = run({"hack", PATH, "--margin=100", "--cells=100"});
  EXPECT_EQ(result.exit_code, 0);
  ASSERT_EQ(result.out.size(), 2u);
  EXPECT_THAT(result.out[0], HasSubstr("solvable: yes"));
  EXPECT_EQ(result.out[1], "  target not fully reachable: kept the largest solvable set found");
}

TEST_F(HackTest, ReplacesAnOldHackedMemberWithoutValidatingIt) {
  // Row 9 is off the board and (0,0) is a mine.
  dir.write(PATH, replaced(SUNSET_FILE, "\n\t]\n}\n",
                           "\n\t],\n\t\"hacked\": {\n\t\t\"rows\": [9],\n\t\t\"cells\": [\"0,0\"]\n\t}\n}\n"));
  // The old member would make the puzzle invalid, but it is to be thrown away, so it must not
  // block the command that replaces it.
  const ProgramRun result = run({"hack", PATH, "--margin=0", "--cells=0", "--write"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.err, IsEmpty());
  EXPECT_EQ(file(PATH), SUNSET_FILE);
}

TEST_F(HackTest, RefusesFilesItCannotRewriteSafely) {
  // Valid JSON, but without the line break before the closing brace where a new member would be
  // put in.
  const std::string one_line =
      "{\"name\": \"S\", \"lives\": 3, \"rows\": [\"#...#\", \".....\", \".....\", \"#####\", "
      "\".....\"], \"picture\": [\".yyy.\", \"yyyyy\", \"ooooo\", \".....\", \"ppppp\"]}\n";
  // The other members follow "hacked" here, so cutting the text from that member on would take
  // them along.
  const std::string hacked_first = replaced(SUNSET_FILE, "{\n\t\"name\"", "{\n\t\"hacked\": {},\n\t\"name\"");
  // Here the member is laid out as expected, but "author" comes after it and would be cut off with
  // it.
  const std::string hacked_then_more =
      replaced(SUNSET_FILE, "\n\t]\n}\n", "\n\t],\n\t\"hacked\": {},\n\t\"author\": \"me\"\n}\n");
  // The inner call adds the member and the outer one then changes all line ends, so the text
  // differs from build's layout just in its line ends.
  const std::string crlf_hacked =
      replaced(replaced(SUNSET_FILE, "\n\t]\n}\n", "\n\t],\n\t\"hacked\": {}\n}\n"), "\n", "\r\n");
  // A repeated member: the last one counts, and stripping from "hacked" on
  // would bring back the first, which differs only at the bottom of 200,000
  // arrays.
  const std::string deep_then_repeated =
      replaced(SUNSET_FILE, "\n\t]\n}\n",
               "\n\t],\n\t\"notes\": " + nested(200000, "1") +
                   ",\n\t\"hacked\": {},\n\t\"notes\": " + nested(200000, "2") + "\n}\n");
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {one_line, "no line break before its closing brace"},
      {hacked_first, "its \"hacked\" member is not laid out as build writes it"},
      {crlf_hacked, "its \"hacked\" member is not laid out as build writes it"},
      {hacked_then_more, "the member \"author\" after \"hacked\" would be lost"},
      {deep_then_repeated, "the member \"notes\" after \"hacked\" would be lost"},
  };
  for (const auto& c : cases) {
    dir.write(PATH, c.text);
    // The command asks for writing, so the unchanged file below shows that the refusal comes
    // before the write.
    const ProgramRun result = run({"hack", PATH, "--write"});
    EXPECT_EQ(result.exit_code, 1) << c.reason;
    ASSERT_EQ(result.err.size(), 1u) << c.reason;
    EXPECT_THAT(result.err[0], HasSubstr(std::string("hack: cannot safely rewrite ") + PATH + ": " + c.reason));
    EXPECT_TRUE(file(PATH) == c.text) << c.reason;  // a deep text is too long to print
  }
}

TEST_F(HackTest, ReportsABaseTextTheLoaderRefuses) {
  dir.write(PATH, replaced(SUNSET_FILE, "\"lives\": 3", "\"lives\": 0"));
  const ProgramRun result = run({"hack", PATH, "--write"});
  EXPECT_EQ(result.exit_code, 1);
  // The puzzle itself must be valid before hacked clues are chosen. The verdict has the same form
  // as that of check and also goes to standard output.
  EXPECT_THAT(result.out, ElementsAre(std::string(PATH) + ": INVALID - Field \"lives\" must be at least 1"));
}

// ---------------------------------------------------------------- proposer

bool is_solvable(const std::vector<std::string>& rows) {
  // Rows that make no grid give an empty optional, which counts as not solvable and keeps the
  // solver from reading a grid that is not there.
  const std::optional<Grid> grid = Grid::from_rows(rows);
  return grid && ClueSolver().is_solvable(*grid);
}

TEST(MineProposalTest, KeepsEveryColourlessCellWhenDeductionFinishesThem) {
  // With no candidate rows given, each colourless cell is a candidate: two in row 0 and five in
  // row 3, which makes 7.
  const MineProposal proposal = MineProposal::for_picture({".yyy.", "yyyyy", "ooooo", ".....", "ppppp"}, {});
  ASSERT_TRUE(proposal.ok) << proposal.error;
  EXPECT_THAT(proposal.rows, ElementsAre("#...#", ".....", ".....", "#####", "....."));
  EXPECT_EQ(proposal.candidate_count, 7);
  EXPECT_EQ(proposal.dropped_count, 0);
}

TEST(MineProposalTest, DropsUndecidedMinesUntilTheBoardIsSolvable) {
  // Mines on the whole diagonal of colourless cells would force a guess.
  const std::vector<std::string> picture = {".gggg", "g.ggg", "gg.gg", "ggggg", "ggggg"};
  // Makes sure the example needs the dropping at all. If the full diagonal were solvable, the test
  // would show nothing.
  ASSERT_FALSE(is_solvable({"#....", ".#...", "..#..", ".....", "....."}));
  const MineProposal proposal = MineProposal::for_picture(picture, {});
  ASSERT_TRUE(proposal.ok) << proposal.error;
  EXPECT_GT(proposal.dropped_count, 0);
  EXPECT_TRUE(is_solvable(proposal.rows));
  for (std::size_t y = 0; y < picture.size(); ++y) {
    for (std::size_t x = 0; x < picture[y].size(); ++x) {
      // Which mines go is left open, but those that stay may lie just on colourless cells, as a
      // mine under a colour would spoil the picture.
      if (proposal.rows[y][x] == '#') {
        EXPECT_EQ(picture[y][x], '.') << x << "," << y;
      }
    }
  }
}

TEST(MineProposalTest, TakesOnlyTheMarkedCandidates) {
  const MineProposal proposal = MineProposal::for_picture({".yyy.", "yyyyy", "ooooo", ".....", "ppppp"},
                                                          {"#####", ".....", ".....", "#.#.#", "....."});
  ASSERT_TRUE(proposal.ok) << proposal.error;
  // A candidate must be both marked and colourless. Row 0 is fully marked, but only its two
  // corners have no colour; row 3 is colourless and has three marks. That makes 5.
  EXPECT_EQ(proposal.candidate_count, 5);
  EXPECT_TRUE(is_solvable(proposal.rows));
  // Three rows of five cells without a mine, joined to compare them at once.
  EXPECT_EQ(proposal.rows[1] + proposal.rows[2] + proposal.rows[4], std::string(15, '.'));
  // This cell is colourless but not marked, so it must stay free.
  EXPECT_EQ(proposal.rows[3][1], '.');
}

TEST(MineProposalTest, RefusesPicturesThatMakeNoBoard) {
  // The messages count rows from 0, so "row 2" is the third one, and its length is measured
  // against row 0. Candidates are optional, but when given they must have as many rows as the
  // picture.
  const struct {
    std::vector<std::string> picture;
    std::vector<std::string> candidates;
    std::string error;
  } cases[] = {
      {{}, {}, "the layout has no picture rows"},
      {{".....", ".....", ".....", "....."}, {}, "unsupported picture size 5x4 (each side must be 5..12)"},
      {{".....", ".....", "....", ".....", "....."}, {}, "picture row 2 has length 4, expected 5"},
      {{".....", ".....", ".....", ".....", "....."}, {"#####"}, "rows has 1 rows, the picture 5"},
  };
  for (const auto& c : cases) {
    const MineProposal proposal = MineProposal::for_picture(c.picture, c.candidates);
    EXPECT_FALSE(proposal.ok);
    EXPECT_EQ(proposal.error, c.error);
  }
}

}  // namespace
}  // namespace gf::puzzle_tool_test
