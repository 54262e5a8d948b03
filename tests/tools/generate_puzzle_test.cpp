// The generator's programs as authors run them, in a scratch folder that
// serves as their resource tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar_date.h"
#include "core/daily_puzzle.h"
#include "core/puzzle_catalog.h"
#include "core/puzzle_code.h"
#include "core/puzzle_generator.h"
#include "support/test_io.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, and a plain char above 127 may be negative.
std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
using ::testing::HasSubstr;
using testing::ProgramRun;
using testing::read_file;
using testing::run_program;
using ::testing::StartsWith;
using testing::TempDir;

// Names in the folder besides the captured output.
std::vector<std::string> entries_of(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // The two capture files are left out, so an empty result means that the program itself created
    // nothing in the folder.
    if (name != ".stdout" && name != ".stderr") names.push_back(name);
  }
  return names;
}

// Each case pairs switches with the recipe they must stand for. The written file is compared with
// the board the library generates from that recipe in this process. This pins how switches become
// a recipe and that the text reaches the file unaltered, not what a given board looks like.
TEST(GeneratePuzzle, WritesTheBoardOfTheRecipeThatCheckPuzzleAccepts) {
  struct Case {
    std::vector<std::string> switches;
    PuzzleRecipe recipe;
  };
  // The first case has no switches and so pins the defaults: seed 1, 10x10, normal. 4294967295 is
  // 2^32 - 1, the largest seed the program takes. A date or a code settles seed, size and
  // difficulty together, and a code may be typed in small letters.
  const std::vector<Case> cases = {
      {{}, {1, 10, 10, Difficulty::NORMAL}},
      {{"--seed=77", "--size=12x6", "--difficulty=expert"}, {77, 12, 6, Difficulty::EXPERT}},
      {{"--difficulty=easy", "--size=5x9", "--seed=4294967295"}, {4294967295u, 5, 9, Difficulty::EASY}},
      {{"--daily=2027-01-10"}, DailyPuzzle::recipe_for(*CalendarDate::parse("2027-01-10"))},
      {{"--code=" + PuzzleCode::of({9, 7, 11, Difficulty::HARD})}, {9, 7, 11, Difficulty::HARD}},
      {{"--code=" + lower_case(PuzzleCode::of({5, 12, 12, Difficulty::EXPERT}))}, {5, 12, 12, Difficulty::EXPERT}},
  };
  for (const Case& test : cases) {
    // A new folder for each case, so a board.json left by the case before cannot pass for this
    // one's.
    TempDir dir;
    std::vector<std::string> args = {"board.json"};
    args.insert(args.end(), test.switches.begin(), test.switches.end());
    const ProgramRun run = run_program(dir, "generate_puzzle", args);
    SCOPED_TRACE(::testing::PrintToString(test.switches));
    ASSERT_EQ(run.exit_code, 0) << ::testing::PrintToString(run.err);
    const GeneratedPuzzle expected = PuzzleGenerator::generate(test.recipe);
    EXPECT_EQ(read_file(dir.path() / "board.json"), expected.file_text());
    // Standard output is exactly one line, the code of the recipe. In the --code cases the code
    // given must come back, in its normal form even when it was typed in lower case.
    EXPECT_EQ(run.out, std::vector<std::string>{PuzzleCode::of(test.recipe)});
    EXPECT_TRUE(run.err.empty());
    const ProgramRun check = run_program(dir, "check_puzzle", {"--", "check", "board.json"});
    EXPECT_EQ(check.exit_code, 0) << ::testing::PrintToString(check.out);
  }
}

// A refusal has four signs that must hold together: exit code 1, nothing on standard output, one
// line on standard error and no new file in the folder.
TEST(GeneratePuzzle, RefusesWhatItCannotDoAndWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string usage = "Usage: generate_puzzle OUT.json";
  // Values just past a limit pin the limits: sides 4 and 13 around 5..12, seed 4294967296 after
  // 4294967295. Cases with two switches are refused for the combination. The last one fails
  // because its folder does not exist, which shows that the program does not create it.
  const std::vector<Case> cases = {
      {{"out.json", "--size=0x0"}, "generate_puzzle: Unsupported size 0x0 (each side must be 5..12)"},
      {{"out.json", "--size=4x4"}, "generate_puzzle: Unsupported size 4x4 (each side must be 5..12)"},
      {{"out.json", "--size=13x13"}, "generate_puzzle: Unsupported size 13x13 (each side must be 5..12)"},
      {{"out.json", "--size=10"}, "generate_puzzle: --size must be WxH, got \"10\""},
      {{"out.json", "--seed=abc"}, "generate_puzzle: --seed must be a whole number 0..4294967295, got \"abc\""},
      {{"out.json", "--seed=-1"}, "generate_puzzle: --seed must be a whole number"},
      {{"out.json", "--seed=4294967296"}, "generate_puzzle: --seed must be a whole number"},
      {{"out.json", "--difficulty=insane"}, "generate_puzzle: unknown difficulty \"insane\""},
      {{"out.json", "--daily=2027-02-30"}, "generate_puzzle: --daily must be a real date YYYY-MM-DD"},
      {{"out.json", "--daily=2027-01-10", "--size=5x5"}, "generate_puzzle: a code or a day's board has its own size"},
      {{"out.json", "--code=" + PuzzleCode::of({}), "--difficulty=easy"},
       "generate_puzzle: a code or a day's board has its own size"},
      {{"out.json", "--seed=3", "--daily=2027-01-10"}, "generate_puzzle: give one of --seed, --code and --daily"},
      {{"out.json", "--code=" + PuzzleCode::of({}), "--seed=2"}, "generate_puzzle: give one of --seed, --code"},
      {{"out.json", "--code=K7Q2"}, "generate_puzzle: --code: That code is too short"},
      {{"out.json", "--code=K7Q2M-9XDA3Z"}, "generate_puzzle: --code: That code is too long"},
      {{"out.json", "--code=K7Q2M-9XDA0"}, "generate_puzzle: --code: \"0\" is not used in codes"},
      {{"out.json", "--bogus"}, usage},
      {{"out.json", "other.json"}, usage},
      {{}, usage},
      {{"missing/out.json"}, "generate_puzzle: cannot write missing/out.json"},
  };
  for (const Case& test : cases) {
    TempDir dir;
    const ProgramRun run = run_program(dir, "generate_puzzle", test.args);
    SCOPED_TRACE(::testing::PrintToString(test.args));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.out.empty());
    ASSERT_EQ(run.err.size(), 1u);
    // A case may give just the start of a message, as the seed -1 case does by stopping before the
    // allowed range.
    EXPECT_THAT(run.err.front(), StartsWith(test.message));
    EXPECT_TRUE(entries_of(dir).empty()) << ::testing::PrintToString(entries_of(dir));
  }
}

TEST(ReportDifficulty, MeasuresTheShippedLevelsInOrderAndEveryTier) {
  TempDir dir;
  const std::vector<std::string> levels = {"level_02_heart.json", "level_10_invader.json"};
  // The program reads the levels from its resource tree, here the scratch folder, so the two
  // measured levels are copied to the same relative place first. Their numbers, 02 and 10, fix the
  // order in which they must be reported.
  for (const std::string& level : levels) {
    dir.write(std::string(PuzzleCatalog::PUZZLE_DIR) + level,
              read_file(testing::source_dir() / PuzzleCatalog::PUZZLE_DIR / level));
  }
  const ProgramRun run = run_program(dir, "report_difficulty", {"--count=3", "--size=7x5"});
  ASSERT_EQ(run.exit_code, 0) << ::testing::PrintToString(run.err);
  ASSERT_GE(run.out.size(), 8u);
  EXPECT_THAT(run.out[1], StartsWith(levels[0]));
  EXPECT_THAT(run.out[2], StartsWith(levels[1]));
  EXPECT_THAT(run.out[4], HasSubstr("7x5, 3 boards per tier"));
  for (std::size_t i = 0; i < ALL_DIFFICULTIES.size(); ++i) {
    EXPECT_THAT(run.out[5 + i], StartsWith(std::string(difficulty_title(ALL_DIFFICULTIES[i]))));
  }
}

// Twelve boards at ten tiles a row need two rows, so this count also covers a row that is not
// full.
TEST(ReportDifficulty, DrawsAContactSheetOfPictures) {
  TempDir dir;
  const ProgramRun run = run_program(dir, "report_difficulty", {"--sheet=sheet.png", "--size=12x6", "--count=12"});
  ASSERT_EQ(run.exit_code, 0) << ::testing::PrintToString(run.err);
  const std::string bytes = read_file(dir.path() / "sheet.png");
  // A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of the header
  // chunk. Width follows at byte 16 and height at byte 20, so 24 bytes must be there before either
  // is read.
  ASSERT_GE(bytes.size(), 24u);
  ASSERT_EQ(bytes.substr(1, 3), "PNG");
  // The header chunk's sides, big-endian.
  const auto side_at = [&bytes](std::size_t at) {
    int side = 0;
    // The cast keeps bytes above 127 from being sign-extended into the sum. The bytes 00 00 04 DC
    // give 4 * 256 + 220 = 1244.
    for (std::size_t i = 0; i < 4; ++i) side = side << 8 | static_cast<unsigned char>(bytes[at + i]);
    return side;
  };
  // For 12x6 cells a tile is 120x60 pixels. The width is 10 * 124 + 4 = 1244 and the height 2 * 64
  // + 4 = 132, where the last 4 is the gap that closes the row or column.
  const int width = side_at(16);
  const int height = side_at(20);
  // Ten tiles a row, two rows, 10 pixels a cell with 4 between.
  EXPECT_EQ(width, 10 * (12 * 10 + 4) + 4);
  EXPECT_EQ(height, 2 * (6 * 10 + 4) + 4);
}

TEST(ReportDifficulty, RefusesUnknownSwitches) {
  // Each switch is tried alone, so one bad argument is enough for the usage line. The string type
  // of arg turns the listed literals into the strings that run_program gets.
  for (const std::string arg : {"--size=4x4", "--count=0", "--motif=8", "--bogus"}) {
    TempDir dir;
    const ProgramRun run = run_program(dir, "report_difficulty", {arg});
    EXPECT_EQ(run.exit_code, 1) << arg;
    ASSERT_EQ(run.err.size(), 1u);
    EXPECT_THAT(run.err.front(), StartsWith("Usage: report_difficulty"));
  }
}

}  // namespace
}  // namespace gf
