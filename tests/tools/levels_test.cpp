// The shipped level set: its names, that every puzzle passes the check, and
// that each file is exactly what the tools make from its layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/puzzle_loader.h"
#include "support/test_io.h"

namespace gf::levels_test {
namespace {

namespace fs = std::filesystem;
using gf::testing::read_file;

// Relative on purpose: it is joined to the source folder for direct reads and passed as it stands
// to commands that run there.
const fs::path PUZZLES = "assets/data/puzzles";
constexpr int MIN_LEVELS = 30;
constexpr int GROUP_SIZE = 10;

// A directory is listed in no fixed order, so the names are sorted. With two-digit numbers the
// order of the text is also the order of the levels.
std::vector<std::string> puzzle_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(gf::testing::source_dir() / PUZZLES)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a shell command in the source folder; its output goes to `log`.
int run_in_source_dir(const std::string& command, const fs::path& log) {
  // The cd must succeed before the command starts. Single quotes keep paths with blanks whole, and
  // standard error is sent to the log after standard output has been, so both end up there.
  const std::string line =
      "cd '" + gf::testing::source_dir().string() + "' && " + command + " >'" + log.string() + "' 2>&1";
  return gf::testing::exit_code_of(std::system(line.c_str()));
}

TEST(LevelsTest, NamesRunFromLevel01WithTwoDigitNumbers) {
  const std::vector<std::string> names = puzzle_names();
  ASSERT_GE(names.size(), static_cast<std::size_t>(MIN_LEVELS));
  // The groups of ten compared further down then cover the whole set, with no levels left over.
  ASSERT_EQ(names.size() % GROUP_SIZE, 0u);
  EXPECT_EQ(names.front(), "level_01_sunset.json");
  const std::regex pattern(R"(level_(\d\d)_[a-z]+\.json)");
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(names[i], match, pattern)) << names[i];
    // Requiring number i + 1 at place i rules out gaps and repeated numbers in one go.
    EXPECT_EQ(std::stoi(match[1].str()), static_cast<int>(i + 1)) << names[i];
  }
}

TEST(LevelsTest, EveryShippedPuzzlePassesTheCheck) {
  gf::testing::TempDir scratch;
  // The macro is a string literal and joins its neighbours at compile time. All levels go to one
  // run of the program, which fails if one of them fails.
  std::string command = "'" GF_BIN_DIR "/check_puzzle' -- check";
  for (const auto& name : puzzle_names()) command.append(" ").append((PUZZLES / name).string());
  EXPECT_EQ(run_in_source_dir(command, scratch.path() / "check.log"), 0) << read_file(scratch.path() / "check.log");
}

TEST(LevelsTest, ShippedFilesAreWhatTheBuildScriptMakes) {
  gf::testing::TempDir scratch;
  // The script gets the build folder, one level above the programs, and a scratch folder for its
  // output, so the shipped files stay untouched.
  const fs::path build_dir = fs::path(GF_BIN_DIR).parent_path();
  const fs::path log = scratch.path() / "build.log";
  ASSERT_EQ(
      run_in_source_dir(
          "scripts/build_levels.sh '" + build_dir.string() + "' '" + (scratch.path() / "puzzles").string() + "'", log),
      0)
      << read_file(log);
  for (const auto& name : puzzle_names()) {
    // Compared inside EXPECT_TRUE so that a mismatch names the level without printing both files.
    EXPECT_TRUE(read_file(scratch.path() / "puzzles" / name) == read_file(gf::testing::source_dir() / PUZZLES / name))
        << name << " differs from what scripts/build_levels.sh makes";
  }
}

struct Level {
  std::string name;
  PuzzleLoader::Result puzzle;
};

std::vector<Level> load_levels() {
  // Not named again, but it lives through the loads below, which use paths relative to the source
  // folder.
  gf::testing::RecordingIo io(gf::testing::source_dir());
  std::vector<Level> levels;
  for (const auto& name : puzzle_names()) {
    // A level that fails to load is kept with its error, so users of this list must look at ok
    // before they touch the grid.
    levels.push_back({name, PuzzleLoader::load_file((PUZZLES / name).string())});
  }
  return levels;
}

int mine_count(const Grid& grid) {
  int mines = 0;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) mines += grid.is_mine(x, y) ? 1 : 0;
  }
  return mines;
}

TEST(LevelsTest, TheFirstBoardIsGentleAndTheLastIsFullSize) {
  const std::vector<Level> levels = load_levels();
  ASSERT_FALSE(levels.empty());
  const PuzzleLoader::Result& first = levels.front().puzzle;
  // Stops here with the loader's error, since the grid of a failed load must not be read.
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.grid->width(), Grid::MIN_SIZE);
  EXPECT_EQ(first.grid->height(), Grid::MIN_SIZE);
  EXPECT_TRUE(first.hacks.is_empty());
  EXPECT_GE(first.lives, 4);
  const PuzzleLoader::Result& last = levels.back().puzzle;
  ASSERT_TRUE(last.ok) << last.error;
  EXPECT_EQ(last.grid->width(), Grid::MAX_SIZE);
  EXPECT_EQ(last.grid->height(), Grid::MAX_SIZE);
}

TEST(LevelsTest, EachGroupHasMoreMinesAndHackedCluesThanTheOneBefore) {
  const std::vector<Level> levels = load_levels();
  // Starting at -1 lets the first group pass with no hacked clue at all, while later groups must
  // be strictly above the one before.
  int previous_mines = -1;
  int previous_hacks = -1;
  for (std::size_t start = 0; start + GROUP_SIZE <= levels.size(); start += GROUP_SIZE) {
    int mines = 0;
    int hacks = 0;
    for (std::size_t i = start; i < start + GROUP_SIZE; ++i) {
      const PuzzleLoader::Result& puzzle = levels[i].puzzle;
      ASSERT_TRUE(puzzle.ok) << levels[i].name << ": " << puzzle.error;
      mines += mine_count(*puzzle.grid);
      // Hacked rows, columns and cells weigh the same: two rows, one column and three cells count
      // as 6.
      hacks += puzzle.hacks.hacked_row_count() + puzzle.hacks.hacked_col_count() + puzzle.hacks.hacked_cell_count();
    }
    EXPECT_GT(mines, previous_mines) << "group from " << levels[start].name;
    EXPECT_GT(hacks, previous_hacks) << "group from " << levels[start].name;
    previous_mines = mines;
    previous_hacks = hacks;
  }
}

}  // namespace
}  // namespace gf::levels_test
