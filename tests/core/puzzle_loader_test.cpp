/*
 * Checks what PuzzleLoader makes of a puzzle text: the exact error for a faulty one, the record
 * filled from a good one, and where load_file looks for a path. Many cases build on Members, a set
 * of JSON texts that form a valid 5x5 puzzle; a case swaps some of them and text() joins the
 * result into a document for parse. The loader reports a single error, so texts with several
 * faults pin the order of its checks. A RecordingIo stands in for the program's input and output
 * and collects its error messages.
 */
#include "core/puzzle_loader.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "support/test_io.h"

namespace gf {
namespace {

using testing::RecordingIo;

// Mines at (1, 1) and (4, 4): solvable with every clue visible.
constexpr const char* kRows = R"([".....", ".#...", ".....", ".....", "....#"])";
constexpr const char* kPicture = R"(["rrrrr", "o.ooo", "yyyyy", "ggggg", "cccc."])";

// The members of a puzzle file as JSON texts; an absent member is left out.
struct Members {
  // Each value is raw JSON, so a string brings its own quotes and a case can put a value of the
  // wrong type here.
  std::optional<std::string> name = R"("Two mines")";
  std::optional<std::string> lives = "3";
  std::optional<std::string> rows = kRows;
  std::optional<std::string> picture = kPicture;
  std::optional<std::string> hacked;
  // Written under the key "notes", which has no meaning to the loader. The root accepts such a
  // further member, while "hacked" refuses one.
  std::optional<std::string> extra;

  // Joins the members that are set, with commas only between them, so that any subset gives a
  // well-formed object as long as its values are well-formed. With none set the object is empty.
  std::string text() const {
    std::string members;
    auto add = [&members](const char* key, const std::optional<std::string>& value) {
      if (!value) return;
      if (!members.empty()) members += ",\n  ";
      members += std::string("\"") + key + "\": " + *value;
    };
    add("name", name);
    add("lives", lives);
    add("rows", rows);
    add("picture", picture);
    add("hacked", hacked);
    add("notes", extra);
    return "{\n  " + members + "\n}\n";
  }
};

// Like the with_ functions below, starts from the valid default and replaces what a case is about,
// so that an error can only come from there. The arguments are JSON texts, not C++ values.
Members with_lives(std::string lives) {
  Members m;
  m.lives = std::move(lives);
  return m;
}
// Without a picture of its own the 5x5 default stays. That does for refused layouts, which are
// judged before the picture's shape; a layout of another size that has to pass needs a picture to
// match.
Members with_rows(std::string rows, std::optional<std::string> picture = std::nullopt) {
  Members m;
  m.rows = std::move(rows);
  if (picture) m.picture = std::move(picture);
  return m;
}
Members with_picture(std::string picture) {
  Members m;
  m.picture = std::move(picture);
  return m;
}
Members with_hacked(std::string hacked) {
  Members m;
  m.hacked = std::move(hacked);
  return m;
}

// Wider than high, so that a column limit taken from the height would show: column 12 must be
// refused against 0..11, not against 0..4. The mines fill row 0.
constexpr const char* kTwelveWide =
    R"(["############", "............", "............", "............", "............"])";
constexpr const char* kTwelveWidePicture =
    R"(["rrrrrrrrrrrr", "rrrrrrrrrrrr", "rrrrrrrrrrrr", "rrrrrrrrrrrr", "rrrrrrrrrrrr"])";

Members twelve_wide_with_hacked(std::string hacked) {
  Members m = with_rows(kTwelveWide, kTwelveWidePicture);
  m.hacked = std::move(hacked);
  return m;
}

// The error has to be that of the first check to fail. For example {"name": 5, "lives": 3, "rows":
// 5} has two members of the wrong type, but the missing picture is reported, because all four keys
// are looked for before any type.
TEST(PuzzleLoaderParse, ReportsTheFirstFailedCheck) {
  struct Case {
    std::string text;
    // Compared word for word. Text lines count from 1; rows, columns and entries count from 0.
    // Sizes read width by height: four rows of five cells are 5x4. Lengths count characters, so
    // the picture row of six two-byte characters has length 6, not 12.
    std::string error;
  };
  // Several numbers sit at the edge of a type. 18446744073709551616 is 2^64, one past an unsigned
  // 64-bit integer, and is refused as not whole, while the lowest signed 64-bit value counts as
  // whole and fails for being below 1. The cell "4294967296,0" starts with 2^32, which would turn
  // into 0 if cut to 32 bits and so name a valid cell. The rows [2, 2.0] are a repeat because
  // indexes are compared by value.
  const Case cases[] = {
      // the JSON text
      {"", "Invalid JSON at line 1: unexpected end of text, expected a value"},
      {"{\n  \"name\": \"a\",\n}", "Invalid JSON at line 3: unexpected '}', expected a member name in quotes"},
      // the root
      {"[1, 2]", "Puzzle root must be a JSON object"},
      {"\"text\"", "Puzzle root must be a JSON object"},
      // all four keys present, before any type is looked at
      {R"({"lives": 3, "rows": [], "picture": []})", "Missing field \"name\""},
      {R"({"name": 5, "lives": 3, "rows": 5})", "Missing field \"picture\""},
      // name and lives
      {R"({"name": 5, "lives": "3", "rows": 5, "picture": 5})", "Field \"name\" must be a string"},
      {with_lives(R"("3")").text(), "Field \"lives\" must be a number"},
      {with_lives("1.5").text(), "Field \"lives\" must be a whole number"},
      {with_lives("1e30").text(), "Field \"lives\" must be a whole number"},
      {with_lives("18446744073709551616").text(), "Field \"lives\" must be a whole number"},
      {with_lives("0").text(), "Field \"lives\" must be at least 1"},
      {with_lives("-2").text(), "Field \"lives\" must be at least 1"},
      {with_lives("-9223372036854775808").text(), "Field \"lives\" must be at least 1"},
      // rows, then picture, as arrays of strings
      {with_rows(R"("#####")").text(), "Field \"rows\" must be an array of strings"},
      {with_rows("[]").text(), "Field \"rows\" must not be empty"},
      {with_rows(R"([".....", 5])").text(), "Field \"rows\" entry 1 must be a string"},
      {with_picture(R"("rrrrr")").text(), "Field \"picture\" must be an array of strings"},
      {with_picture("[]").text(), "Field \"picture\" must not be empty"},
      {with_picture(R"(["rrrrr", "rrrrr", null])").text(), "Field \"picture\" entry 2 must be a string"},
      // the layout's shape and characters, row by row
      {with_rows(R"([".....", "....", ".....", ".....", "....."])").text(),
       "rows is not a rectangle: row 1 has length 4, expected 5"},
      {with_rows(R"([".....", ".....", "...x.", ".....", "....."])").text(),
       "rows: invalid character 'x' at row 2, column 3 (use '#' or '.')"},
      {with_rows(R"(["..o..", "...", ".....", ".....", "....."])").text(),
       "rows: invalid character 'o' at row 0, column 2 (use '#' or '.')"},
      {with_rows(R"([".....", "...\u00d7.", ".....", ".....", "....."])").text(),
       "rows: invalid character '\u00d7' at row 1, column 3 (use '#' or '.')"},
      {with_rows(R"(["...", ".."])").text(), "rows is not a rectangle: row 1 has length 2, expected 3"},
      // the layout's size
      {with_rows(R"([".....", ".....", ".....", "....."])").text(), "Unsupported size 5x4 (each side must be 5..12)"},
      {with_rows(R"(["...", "...", "..."])").text(), "Unsupported size 3x3 (each side must be 5..12)"},
      {with_rows(R"(["", "", "", "", ""])").text(), "Unsupported size 0x5 (each side must be 5..12)"},
      {with_rows(R"([".............", ".............", ".............", ".............", "............."])").text(),
       "Unsupported size 13x5 (each side must be 5..12)"},
      // the picture's shape, counted in characters
      {with_picture(R"(["rrrrr", "rrrrr", "rrrrr", "rrrrr"])").text(), "picture has 4 rows, expected 5"},
      {with_picture(R"(["rrrrr", "rrrrr", "rrrr", "rrrrr", "rrrrr"])").text(),
       "picture row 2 has length 4, expected 5"},
      {with_picture(R"(["rrrrr", "rrrrr", "rrrrr", "rrrrr", "\u00bf\u00bf\u00bf\u00bf\u00bf\u00bf"])").text(),
       "picture row 4 has length 6, expected 5"},
      // not solvable with every clue visible
      {with_rows(R"(["#....", ".#...", "..#..", ".....", "....."])").text(),
       "Puzzle is not solvable by logic alone (would require guessing)"},
      // "hacked": an object without unknown members
      {with_hacked("[]").text(), "Field \"hacked\" must be an object"},
      {with_hacked(R"({"rows": [0, 0], "notes": 1})").text(), "hacked: unknown field \"notes\""},
      // hacked rows before cols, each entry in turn
      {with_hacked(R"({"rows": 1})").text(), "hacked.rows must be an array of whole numbers"},
      {with_hacked(R"({"rows": ["1"]})").text(), "hacked.rows entries must be whole numbers"},
      {with_hacked(R"({"rows": [1.5]})").text(), "hacked.rows entries must be whole numbers"},
      {with_hacked(R"({"rows": [1e30]})").text(), "hacked.rows entries must be whole numbers"},
      {with_hacked(R"({"rows": [5]})").text(), "hacked.rows index 5 is out of range 0..4"},
      {with_hacked(R"({"rows": [-1]})").text(), "hacked.rows index -1 is out of range 0..4"},
      {with_hacked(R"({"rows": [9223372036854775807]})").text(),
       "hacked.rows index 9223372036854775807 is out of range 0..4"},
      {with_hacked(R"({"rows": [0, 0]})").text(), "hacked.rows lists index 0 twice"},
      {with_hacked(R"({"rows": [2, 2.0]})").text(), "hacked.rows lists index 2 twice"},
      {with_hacked(R"({"cells": [5], "cols": [9], "rows": [1, 1]})").text(), "hacked.rows lists index 1 twice"},
      {with_hacked(R"({"cells": [5], "cols": [1, 1]})").text(), "hacked.cols lists index 1 twice"},
      {twelve_wide_with_hacked(R"({"cols": [12]})").text(), "hacked.cols index 12 is out of range 0..11"},
      // hacked cells
      {with_hacked(R"({"cells": "0,0"})").text(), "hacked.cells must be an array of \"x,y\" strings"},
      {with_hacked(R"({"cells": [5]})").text(), "hacked.cells entries must be \"x,y\" strings"},
      {with_hacked(R"({"cells": ["5"]})").text(), "hacked.cells entry \"5\" must look like \"x,y\""},
      {with_hacked(R"({"cells": ["0, 0"]})").text(), "hacked.cells entry \"0, 0\" must look like \"x,y\""},
      {with_hacked(R"({"cells": ["5,0"]})").text(), "hacked.cells entry \"5,0\" is outside the grid"},
      {with_hacked(R"({"cells": ["0,-1"]})").text(), "hacked.cells entry \"0,-1\" is outside the grid"},
      {with_hacked(R"({"cells": ["4294967296,0"]})").text(), "hacked.cells entry \"4294967296,0\" is outside the grid"},
      {with_hacked(R"({"cells": ["99999999999999999999,0"]})").text(),
       "hacked.cells entry \"99999999999999999999,0\" is outside the grid"},
      {with_hacked(R"({"cells": ["1,1"]})").text(),
       "hacked.cells entry \"1,1\" is a mine (only safe cells have numbers)"},
      {with_hacked(R"({"cells": ["0,0", "2,3", "0,0"]})").text(), "hacked.cells lists \"0,0\" twice"},
      // not solvable with the hacked clues hidden
      {with_hacked(R"({"rows": [0, 1, 2, 3, 4], "cols": [0, 1, 2, 3, 4]})").text(),
       "Puzzle is not solvable by logic alone with its hacked clues unknown (would require guessing)"},
  };
  for (const auto& c : cases) {
    // Nothing hands this to the loader; being constructed is enough for it to receive the
    // program's errors, so it has to exist before the parse.
    RecordingIo recording;
    const auto result = PuzzleLoader::parse(c.text);
    EXPECT_FALSE(result.ok) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
    // A refused puzzle hands out nothing half filled, even when its name and lives were fine and
    // the fault came after them.
    EXPECT_TRUE(result.name.empty());
    EXPECT_EQ(result.lives, 0);
    EXPECT_FALSE(result.grid.has_value());
    EXPECT_TRUE(result.picture.empty());
    EXPECT_TRUE(result.hacks.is_empty());
    EXPECT_TRUE(recording.errors.empty()) << c.text;
    // The check tool relies on these words marking the two solver messages only.
    EXPECT_EQ(c.error.find("not solvable") != std::string::npos, c.error.rfind("Puzzle is not solvable", 0) == 0);
  }
}

TEST(PuzzleLoaderParse, FillsTheRecordOfAnAcceptedPuzzle) {
  RecordingIo recording;
  const auto result = PuzzleLoader::parse(Members{}.text());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(result.name, "Two mines");
  EXPECT_EQ(result.lives, 3);
  ASSERT_TRUE(result.grid.has_value());
  EXPECT_EQ(result.grid, Grid::from_rows({".....", ".#...", ".....", ".....", "....#"}));
  EXPECT_EQ(result.picture, (std::vector<std::string>{"rrrrr", "o.ooo", "yyyyy", "ggggg", "cccc."}));
  EXPECT_TRUE(result.hacks.is_empty());
  EXPECT_TRUE(recording.errors.empty());
}

TEST(PuzzleLoaderParse, AcceptsWhatTheFormatAllows) {
  struct Case {
    const char* name;
    Members members;
    // What the record should hold. 1099511627776 is 2^40, a whole number too large for an int, and
    // becomes INT_MAX rather than an error; the test above shows that 2^64 is refused instead.
    int lives;
    HackMap hacks;
  };
  Members empty_name;
  empty_name.name = R"("")";
  Members extra;
  extra.extra = R"({"author": "x"})";
  Members any_picture = with_picture(R"(["\u00bf\u00a1x#.", ".....", "zzzzz", "12345", "     "])");
  // Indexes ascend, and cells go by row first, then by column. The text lists 2,0 then 0,3 then
  // 1,0; row 0 comes first with 1,0 and 2,0, and 0,3 follows.
  HackMap sorted;
  sorted.rows = {1, 4};
  sorted.cells = {{1, 0}, {2, 0}, {0, 3}};
  // Repeated cells are noticed by their text, not their value: "0,0" and "+0,00" differ as text,
  // so both are taken and the list holds the cell twice. A reader of the cells has to cope with
  // that.
  HackMap same_cell_twice;
  same_cell_twice.cells = {{0, 0}, {0, 0}};
  const Case cases[] = {
      {"empty name", empty_name, 3, {}},
      {"further member", extra, 3, {}},
      {"any picture characters", any_picture, 3, {}},
      {"lives as a real", with_lives("3.0"), 3, {}},
      {"lives beyond int", with_lives("1099511627776"), INT_MAX, {}},
      {"empty hacked", with_hacked("{}"), 3, {}},
      {"empty hacked lists", with_hacked(R"({"rows": [], "cols": [], "cells": []})"), 3, {}},
      {"hacked lists sorted", with_hacked(R"({"rows": [4, 1], "cells": ["2,0", "0,3", "1,0"]})"), 3, sorted},
      {"one cell in two texts", with_hacked(R"({"cells": ["0,0", "+0,00"]})"), 3, same_cell_twice},
  };
  for (const auto& c : cases) {
    const auto result = PuzzleLoader::parse(c.members.text());
    ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
    EXPECT_EQ(result.lives, c.lives) << c.name;
    EXPECT_EQ(result.hacks, c.hacks) << c.name;
  }
}

TEST(PuzzleLoaderFile, ReadsFromTheResourceTreeOrTheFileSystem) {
  RecordingIo recording;
  const std::string in_tree = "assets/data/puzzles/level_01_two.json";
  // Written below resources/ but asked for without that prefix, so it is found only by way of the
  // resource tree.
  recording.scratch().write("resources/" + in_tree, Members{}.text());
  const std::string on_disk = recording.scratch().write("elsewhere/puzzle.json", Members{}.text());

  EXPECT_TRUE(PuzzleLoader::load_file(in_tree).ok);
  EXPECT_TRUE(PuzzleLoader::load_file(on_disk).ok);

  const std::string missing = recording.scratch().file("missing.json");
  EXPECT_EQ(PuzzleLoader::load_file(missing).error, "Puzzle file not found: " + missing);

  // A folder exists but cannot be read as a file, which has to give a message of its own and not
  // "not found".
  const std::string folder = recording.scratch().file("elsewhere");
  const auto unreadable = PuzzleLoader::load_file(folder);
  EXPECT_FALSE(unreadable.ok);
  EXPECT_EQ(unreadable.error.rfind("Cannot open puzzle file " + folder + " (error ", 0), 0u) << unreadable.error;

  // The fault stands on the second line. load_file passes the parse error on as it is, without the
  // path.
  const std::string broken = recording.scratch().write("broken.json", "{\n\"name\": }");
  EXPECT_EQ(PuzzleLoader::load_file(broken).error, "Invalid JSON at line 2: unexpected '}', expected a value");
  EXPECT_TRUE(recording.errors.empty());
}

}  // namespace
}  // namespace gf
