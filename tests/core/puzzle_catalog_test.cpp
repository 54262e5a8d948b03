/*
 * Checks how PuzzleCatalog lists the JSON files of the puzzle folder, steps from one to the next,
 * numbers them and picks the first level still to be won. Tests that need files build a
 * CatalogFolder, which writes them into the scratch tree of a RecordingIo, and then call the
 * static methods. Those take no folder argument, so the fixture stays a named local during the
 * calls although nothing mentions it again. Paths are compared as whole text, folder included.
 */
#include "core/puzzle_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stats.h"
#include "support/test_io.h"

namespace gf {
namespace {

using testing::RecordingIo;

// A resource tree whose puzzle folder holds the given files.
struct CatalogFolder {
  // Only names matter here, so the content is a bare "{}". A name may hold a slash:
  // "old/level_03_c.json" lands in a sub-folder.
  explicit CatalogFolder(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      recording.scratch().write(std::string("resources/") + PuzzleCatalog::PUZZLE_DIR + name, "{}");
    }
  }
  RecordingIo recording;
};

std::vector<std::string> paths_of(const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const auto& name : names) paths.push_back(PuzzleCatalog::PUZZLE_DIR + name);
  return paths;
}

// Order is by character code, not by number: '0' (48) sorts before '_' (95), so level_10_x comes
// ahead of level_1_y, and '.' (46) before 'b' puts level_01 ahead of level_01b.
TEST(PuzzleCatalog, ListsJsonFilesByCharacterCode) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {"other files left out",
       {"level_02_b.json", "notes.txt", "level_01_a.json"},
       {"level_01_a.json", "level_02_b.json"}},
      {"0 before underscore", {"level_1_y.json", "level_10_x.json"}, {"level_10_x.json", "level_1_y.json"}},
      {"digits, upper, lower case", {"b.json", "B.json", "1.json", "a.json"}, {"1.json", "B.json", "a.json", "b.json"}},
      {"prefix first", {"level_01b.json", "level_01.json"}, {"level_01.json", "level_01b.json"}},
      {"only lower-case .json", {"LEVEL.JSON", "a.Json", "b.json.bak", "c.json"}, {"c.json"}},
      {"sub-folders not looked into", {"old/level_03_c.json", "level_04_d.json"}, {"level_04_d.json"}},
      {"empty folder", {}, {}},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so that files of an earlier case do not count in the next.
    const CatalogFolder folder(c.files);
    EXPECT_EQ(PuzzleCatalog::list_paths(), paths_of(c.listed)) << c.name;
  }
}

TEST(PuzzleCatalog, ListsNothingWithoutTheFolder) {
  RecordingIo recording;
  EXPECT_TRUE(PuzzleCatalog::list_paths().empty());
  EXPECT_EQ(PuzzleCatalog::next_after("assets/data/puzzles/level_01_a.json"), "");
}

// An unknown path and the last path both give "", so a caller cannot tell them apart. Another
// spelling of a listed file, with "./" or a doubled slash, counts as unknown.
TEST(PuzzleCatalog, NextAfterFollowsTheListByExactPath) {
  const CatalogFolder folder({"level_01_a.json", "level_02_b.json", "level_03_c.json"});
  struct Case {
    std::string path;
    std::string next;
  };
  const Case cases[] = {
      {"assets/data/puzzles/level_01_a.json", "assets/data/puzzles/level_02_b.json"},
      {"assets/data/puzzles/level_02_b.json", "assets/data/puzzles/level_03_c.json"},
      {"assets/data/puzzles/level_03_c.json", ""},
      {"assets/data/puzzles//level_01_a.json", ""},
      {"./assets/data/puzzles/level_01_a.json", ""},
      {"/home/player/level_01_a.json", ""},
      {"level_01_a.json", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PuzzleCatalog::next_after(c.path), c.next) << c.path;
}

// Numbers start at 1, which leaves 0 to mean "not in the list".
TEST(PuzzleCatalog, NumbersListedPathsFromOne) {
  const CatalogFolder folder({"level_01_a.json", "level_02_b.json"});
  EXPECT_EQ(PuzzleCatalog::number_of("assets/data/puzzles/level_01_a.json"), 1);
  EXPECT_EQ(PuzzleCatalog::number_of("assets/data/puzzles/level_02_b.json"), 2);
  EXPECT_EQ(PuzzleCatalog::number_of("/home/player/level_01_a.json"), 0);
}

TEST(PuzzleCatalog, FirstUnwonSkipsPassedLevelsOnly) {
  const CatalogFolder folder({"level_01_a.json", "level_02_b.json", "level_03_c.json"});
  struct Case {
    const char* stats;
    std::string first;
  };
  // Stats are keyed by bare file name, while the answer is a full path. The values 0, 1 and 2
  // count as passed; 3 does not, nor does a missing entry. With 0, 3 and 1 the second level is the
  // answer, though the third is already passed.
  const Case cases[] = {
      {"{}", "assets/data/puzzles/level_01_a.json"},
      {R"({"levels": {"level_01_a.json": 2}})", "assets/data/puzzles/level_02_b.json"},
      {R"({"levels": {"level_01_a.json": 0, "level_03_c.json": 0}})", "assets/data/puzzles/level_02_b.json"},
      {R"({"levels": {"level_01_a.json": 0, "level_02_b.json": 3, "level_03_c.json": 1}})",
       "assets/data/puzzles/level_02_b.json"},
      {R"({"levels": {"level_01_a.json": 0, "level_02_b.json": 1, "level_03_c.json": 2}})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PuzzleCatalog::first_unwon(Stats::parse(c.stats)), c.first) << c.stats;
}

}  // namespace
}  // namespace gf
