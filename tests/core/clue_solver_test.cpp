#include "core/clue_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_io.h"

namespace gf {

// Opens the line rule to the tests.
struct ClueSolverProbe {
  struct Outcome {
    std::vector<std::int32_t> line;
    bool changed;
    std::int64_t placements;
  };
  static Outcome solve_line(std::vector<std::int32_t> line, const std::vector<int>& clue) {
    ClueSolver solver;
    const bool changed = solver._solve_line(line, clue);
    return {line, changed, solver.placements_visited()};
  }
};

namespace {

constexpr std::int32_t U = ClueSolver::UNKNOWN;
constexpr std::int32_t M = ClueSolver::MINE;
constexpr std::int32_t S = ClueSolver::SAFE;

using testing::RecordingIo;

TEST(ClueSolverLine, WorkedExamples) {
  struct Case {
    std::vector<std::int32_t> line;
    std::vector<int> clue;
    std::vector<std::int32_t> expected;
    std::int64_t placements;
  };
  const Case cases[] = {
      {{U, U, U, U, U}, {3}, {U, U, M, U, U}, 3},
      {{U, S, U, U, U}, {2}, {S, S, U, M, U}, 2},
      {{U, U, U, U, U}, {}, {S, S, S, S, S}, 1},
      {{U, U, U, U, U}, {1, 1, 1}, {M, S, M, S, M}, 1},
      {{U, U, M, U, U}, {}, {U, U, M, U, U}, 0},      // no placement: unchanged
      {{U, U, U, U, U}, {3, 2}, {U, U, U, U, U}, 0},  // runs do not fit
      {{M, U, U, U, U}, {2}, {M, M, S, S, S}, 1},
  };
  for (const auto& c : cases) {
    const auto outcome = ClueSolverProbe::solve_line(c.line, c.clue);
    EXPECT_EQ(outcome.line, c.expected);
    EXPECT_EQ(outcome.changed, c.line != c.expected);
    EXPECT_EQ(outcome.placements, c.placements);
  }
}

// Clue of a mine pattern, bit i for cell i; empty for no mines.
std::vector<int> clue_of(std::uint32_t pattern, int length) {
  std::vector<int> clue;
  int run = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && ((pattern >> i) & 1u)) {
      ++run;
    } else if (run > 0) {
      clue.push_back(run);
      run = 0;
    }
  }
  return clue;
}

// Compares the line rule with trying every mine pattern of the line: each
// pattern that fits the clue and the known cells must be one placement, and
// a cell is settled exactly when all those patterns agree on it.
TEST(ClueSolverLine, AgreesWithTryingEveryPatternOnGeneratedLines) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int length = 1; length <= Grid::MAX_SIZE; ++length) {
    const std::uint32_t patterns = 1u << length;
    std::vector<std::vector<int>> clues;
    for (std::uint32_t p = 0; p < patterns; ++p) clues.push_back(clue_of(p, length));
    for (int trial = 0; trial < 300; ++trial) {
      const std::uint32_t truth = next() % patterns;
      // Mostly the line's own clue; sometimes another line's, which may not fit.
      const auto& clue = clues[trial % 5 == 0 ? next() % patterns : truth];
      std::vector<std::int32_t> line(static_cast<std::size_t>(length), U);
      std::uint32_t mines = 0;
      std::uint32_t safes = 0;
      for (int i = 0; i < length; ++i) {
        if (next() % 3 != 0) continue;
        const bool mine = (truth >> i) & 1u;
        line[static_cast<std::size_t>(i)] = mine ? M : S;
        (mine ? mines : safes) |= 1u << i;
      }
      std::uint32_t can_mine = 0;
      std::uint32_t can_safe = 0;
      std::int64_t fitting = 0;
      for (std::uint32_t p = 0; p < patterns; ++p) {
        if ((p & mines) != mines || (p & safes) != 0 || clues[p] != clue) continue;
        ++fitting;
        can_mine |= p;
        can_safe |= ~p & (patterns - 1);
      }
      std::vector<std::int32_t> expected = line;
      for (int i = 0; fitting > 0 && i < length; ++i) {
        const bool mine = (can_mine >> i) & 1u;
        const bool safe = (can_safe >> i) & 1u;
        auto& state = expected[static_cast<std::size_t>(i)];
        if (state == U && mine != safe) state = mine ? M : S;
      }
      const auto outcome = ClueSolverProbe::solve_line(line, clue);
      ASSERT_EQ(outcome.placements, fitting) << "length " << length << " trial " << trial;
      ASSERT_EQ(outcome.line, expected) << "length " << length << " trial " << trial;
      ASSERT_EQ(outcome.changed, expected != line);
    }
  }
}

// Expected states from a picture: '#' mine, '.' safe, '?' unknown.
ClueSolver::States states_of(const std::vector<std::string>& rows) {
  ClueSolver::States states;
  for (const auto& row : rows) {
    for (char c : row) states.push_back(c == '#' ? M : c == '.' ? S : U);
  }
  return states;
}

HackMap every_cell_hacked(const Grid& grid) {
  HackMap hacks;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) hacks.cells.push_back({x, y});
  }
  return hacks;
}

HackMap every_line_hacked(const Grid& grid) {
  HackMap hacks;
  for (int y = 0; y < grid.height(); ++y) hacks.rows.push_back(y);
  for (int x = 0; x < grid.width(); ++x) hacks.cols.push_back(x);
  return hacks;
}

TEST(ClueSolverGrid, DeducesAsFarAsTheVisibleCluesReach) {
  const std::vector<std::string> two_mines = {".....", ".#...", ".....", ".....", "....#"};
  const std::vector<std::string> one_mine = {".....", ".....", ".....", ".....", "....#"};
  const auto two = *Grid::from_rows(two_mines);
  const auto one = *Grid::from_rows(one_mine);
  struct Case {
    const char* name;
    Grid grid;
    std::vector<CellCoord> start;
    HackMap hacks;
    std::vector<std::string> expected;
    bool solvable;
  };
  const Case cases[] = {
      {"all clues visible", two, {}, {}, two_mines, true},
      {"every cell hacked", two, {}, every_cell_hacked(two),
       {".....", ".?..?", ".....", ".....", ".?..?"}, false},
      {"every line hacked", two, {}, every_line_hacked(two), std::vector<std::string>(5, "?????"),
       false},
      {"every line hacked, one start cell", one, {{0, 0}}, every_line_hacked(one), one_mine, true},
      {"no mines", *Grid::from_rows(std::vector<std::string>(5, ".....")), {}, {},
       std::vector<std::string>(5, "....."), true},
      {"all mines", *Grid::from_rows(std::vector<std::string>(7, "######")), {}, {},
       std::vector<std::string>(7, "######"), true},
  };
  ClueSolver reused;
  for (const auto& c : cases) {
    EXPECT_EQ(reused.solve(c.grid, c.start, &c.hacks), states_of(c.expected)) << c.name;
    EXPECT_EQ(reused.is_solvable(c.grid, c.start, &c.hacks), c.solvable) << c.name;
  }
}

TEST(ClueSolverGrid, NoHacksMeansEveryClueVisible) {
  const auto grid = *Grid::from_rows({".....", ".#...", ".....", ".....", "....#"});
  ClueSolver solver;
  EXPECT_TRUE(solver.is_solvable(grid));
  const HackMap empty;
  EXPECT_EQ(solver.solve(grid), solver.solve(grid, {}, &empty));
}

TEST(ClueSolverGrid, RefusesInvalidStartCells) {
  const auto grid = *Grid::from_rows({".....", ".#...", ".....", ".....", "....#"});
  struct Case {
    std::vector<CellCoord> start;
    std::string error;
  };
  const Case cases[] = {
      {{{1, 1}}, "ClueSolver: invalid start_revealed cell (1, 1)"},
      {{{0, 0}, {5, 0}}, "ClueSolver: invalid start_revealed cell (5, 0)"},
      {{{-1, 2}, {1, 1}}, "ClueSolver: invalid start_revealed cell (-1, 2)"},
  };
  for (const auto& c : cases) {
    RecordingIo recording;
    ClueSolver solver;
    EXPECT_TRUE(solver.solve(grid, c.start).empty());
    EXPECT_EQ(recording.errors, std::vector<std::string>{c.error});
  }
}

TEST(ClueSolverGrid, GridWithoutCellsGivesNothingQuietly) {
  RecordingIo recording;
  const Grid empty(3, 3);
  recording.errors.clear();
  ClueSolver solver;
  EXPECT_TRUE(solver.solve(empty).empty());
  EXPECT_FALSE(solver.is_solvable(empty));
  EXPECT_TRUE(recording.errors.empty());
}

}  // namespace
}  // namespace gf
