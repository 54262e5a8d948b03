/*
 * Checks the solver that settles cells as mine or safe from line clues and neighbour counts. Its
 * rule for a single line is reached through a probe and compared with a slow rule that tries every
 * mine pattern. The same slow rule then drives a plain whole-board deduction, which must end in
 * the same states as the solver on generated boards. Fixed boards cover hidden clues, start cells,
 * refused input and the work counters. Generated cases come from fixed seeds, so a failure repeats
 * with the same trial number.
 */
#include "core/clue_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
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
  // The line is taken by value, so the caller keeps the original to compare with. A new solver for
  // each call makes the placement counter cover this one line only.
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
  // A cell is settled when all placements agree on it. A run of 3 in five free cells can start at
  // 0, 1 or 2, and only cell 2 is a mine in all three. With cell 1 safe, a run of 2 can start at 2
  // or 3: cell 3 is a mine both times, and cell 0 is too cramped, so it is safe.
  const Case cases[] = {
      {{U, U, U, U, U}, {3}, {U, U, M, U, U}, 3},    {{U, S, U, U, U}, {2}, {S, S, U, M, U}, 2},
      {{U, U, U, U, U}, {}, {S, S, S, S, S}, 1},     {{U, U, U, U, U}, {1, 1, 1}, {M, S, M, S, M}, 1},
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
  // Goes one step past the last cell so that a run touching the end is still closed and stored.
  // With length 5 and cells 1, 2 and 4 set, the runs 2 and 1 come out, the second one in that
  // extra step.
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

// The line rule worked out the plain way: every mine pattern of the line that
// fits the clue and the known cells is one placement, and a cell is settled
// exactly when all those patterns agree on it.
class PatternLineRule {
 public:
  explicit PatternLineRule(int length) : _length(length) {
    // Works out the clues of all 2^length patterns once, so that apply only has to compare them.
    // The cost doubles with each added cell.
    for (std::uint32_t p = 0; p < (1u << length); ++p) _clues.push_back(clue_of(p, length));
  }
  const std::vector<int>& clue_of_pattern(std::uint32_t pattern) const { return _clues[pattern]; }

  // The settled line and the number of fitting patterns.
  std::pair<std::vector<std::int32_t>, std::int64_t> apply(std::vector<std::int32_t> line,
                                                           const std::vector<int>& clue) const {
    std::uint32_t mines = 0;
    std::uint32_t safes = 0;
    for (int i = 0; i < _length; ++i) {
      if (line[static_cast<std::size_t>(i)] == M) mines |= 1u << i;
      if (line[static_cast<std::size_t>(i)] == S) safes |= 1u << i;
    }
    const std::uint32_t all = (1u << _length) - 1;
    std::uint32_t can_mine = 0;
    std::uint32_t can_safe = 0;
    std::int64_t fitting = 0;
    // Collects in can_mine the cells that are a mine in some fitting pattern, and in can_safe
    // those that are safe in some. A cell in only one of the two masks is settled. For five
    // unknown cells and the clue 3, can_mine holds all five and can_safe all but cell 2, so cell 2
    // becomes a mine. When nothing fits, the line goes back as it came.
    for (std::uint32_t p = 0; p <= all; ++p) {
      if ((p & mines) != mines || (p & safes) != 0 || _clues[p] != clue) continue;
      ++fitting;
      can_mine |= p;
      can_safe |= ~p & all;
    }
    for (int i = 0; fitting > 0 && i < _length; ++i) {
      auto& state = line[static_cast<std::size_t>(i)];
      const std::uint32_t bit = 1u << i;
      if (state != U) continue;
      if ((can_mine & ~can_safe & bit) != 0) state = M;
      if ((can_safe & ~can_mine & bit) != 0) state = S;
    }
    return {line, fitting};
  }

 private:
  int _length;
  std::vector<std::vector<int>> _clues;
};

// Deterministic numbers for generated cases.
struct Sequence {
  std::uint32_t seed;
  std::uint32_t next() {
    // The unsigned product wraps at 32 bits, which is what makes the sequence repeatable. The low
    // 8 bits are dropped because they repeat after short periods in a generator of this kind.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
};

TEST(ClueSolverLine, AgreesWithTryingEveryPatternOnGeneratedLines) {
  Sequence numbers{12345};
  for (int length = 1; length <= Grid::MAX_SIZE; ++length) {
    const PatternLineRule plain(length);
    const std::uint32_t patterns = 1u << length;
    for (int trial = 0; trial < 300; ++trial) {
      const std::uint32_t truth = numbers.next() % patterns;
      // Mostly the line's own clue; sometimes another line's, which may not fit.
      const auto& clue = plain.clue_of_pattern(trial % 5 == 0 ? numbers.next() % patterns : truth);
      // About a third of the cells are revealed, taken from the true pattern. With the line's own
      // clue at least that pattern fits; with a clue drawn from another pattern there may be no
      // placement, which tests the unchanged case as well.
      std::vector<std::int32_t> line(static_cast<std::size_t>(length), U);
      for (int i = 0; i < length; ++i) {
        if (numbers.next() % 3 == 0) line[static_cast<std::size_t>(i)] = (truth >> i) & 1u ? M : S;
      }
      const auto [expected, fitting] = plain.apply(line, clue);
      const auto outcome = ClueSolverProbe::solve_line(line, clue);
      ASSERT_EQ(outcome.placements, fitting) << "length " << length << " trial " << trial;
      ASSERT_EQ(outcome.line, expected) << "length " << length << " trial " << trial;
      ASSERT_EQ(outcome.changed, expected != line);
    }
  }
}

// The whole deduction without any shortcut: both rules on every visible line
// and every visible safe cell, pass after pass, until nothing changes.
ClueSolver::States solve_plainly(const Grid& grid, const HackMap& hacks) {
  const int w = grid.width();
  const int h = grid.height();
  const PatternLineRule rows_rule(w);
  const PatternLineRule cols_rule(h);
  ClueSolver::States states(static_cast<std::size_t>(w * h), U);
  auto at = [&](int x, int y) -> std::int32_t& { return states[static_cast<std::size_t>(y * w + x)]; };
  // The grid writes a line without mines as the single run 0, while the pattern table has an empty
  // clue for it. Without this change such a line would match no pattern and stay unknown.
  auto runs = [](Grid::Clue clue) { return clue == Grid::Clue{0} ? std::vector<int>{} : clue; };
  // The loop ends because a settled cell never goes back to unknown: each further pass needs at
  // least one newly settled cell.
  for (bool changed = true; changed;) {
    changed = false;
    for (int y = 0; y < h; ++y) {
      if (hacks.is_row_hacked(y)) continue;
      std::vector<std::int32_t> line;
      for (int x = 0; x < w; ++x) line.push_back(at(x, y));
      const auto settled = rows_rule.apply(line, runs(grid.row_clue(y))).first;
      for (int x = 0; x < w; ++x) at(x, y) = settled[static_cast<std::size_t>(x)];
      changed = changed || settled != line;
    }
    for (int x = 0; x < w; ++x) {
      if (hacks.is_col_hacked(x)) continue;
      std::vector<std::int32_t> line;
      for (int y = 0; y < h; ++y) line.push_back(at(x, y));
      const auto settled = cols_rule.apply(line, runs(grid.column_clue(x))).first;
      for (int y = 0; y < h; ++y) at(x, y) = settled[static_cast<std::size_t>(y)];
      changed = changed || settled != line;
    }
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (hacks.is_cell_hacked({x, y}) || at(x, y) != S) continue;
        // These pointers lead into states, which keeps its size for the whole deduction, so they
        // stay valid until they are written through below.
        std::vector<std::int32_t*> unknown;
        int known_mines = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !grid.is_in_bounds(x + dx, y + dy)) continue;
            if (at(x + dx, y + dy) == M) ++known_mines;
            if (at(x + dx, y + dy) == U) unknown.push_back(&at(x + dx, y + dy));
          }
        }
        const int left = grid.neighbor_count(x, y) - known_mines;
        // Nothing left to place makes all unknown neighbours safe; as many mines left as unknown
        // cells makes them all mines. A count of 3 with one known mine and two unknown cells
        // leaves 2, so both are mines. Cells without unknown neighbours must be skipped, or left
        // == 0 would set changed on every pass and the loop would not end.
        if (unknown.empty() || (left != 0 && left != static_cast<int>(unknown.size()))) continue;
        for (auto* cell : unknown) *cell = left == 0 ? S : M;
        changed = true;
      }
    }
  }
  return states;
}

TEST(ClueSolverGrid, ReachesTheSameStatesAsThePlainDeduction) {
  Sequence numbers{777};
  int settled = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const int width = Grid::MIN_SIZE + static_cast<int>(numbers.next() % 8);
    const int height = Grid::MIN_SIZE + static_cast<int>(numbers.next() % 8);
    const std::uint32_t density = 15 + numbers.next() % 50;
    Grid grid(width, height);
    HackMap hacks;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        grid.set_mine(x, y, numbers.next() % 100 < density);
        // Only safe cells get a hidden count, as a mine has no count to read here. The draw is
        // skipped for mines, so changing this condition shifts all later numbers and with them the
        // generated boards.
        if (!grid.is_mine(x, y) && numbers.next() % 12 == 0) hacks.cells.push_back({x, y});
      }
      if (numbers.next() % 6 == 0) hacks.rows.push_back(y);
    }
    if (numbers.next() % 2 == 0) hacks.cols.push_back(static_cast<int>(numbers.next() % width));
    ClueSolver solver;
    const auto states = solver.solve(grid, {}, &hacks);
    ASSERT_EQ(states, solve_plainly(grid, hacks)) << "trial " << trial;
    settled += std::count(states.begin(), states.end(), U) == 0 ? 1 : 0;
  }
  // The generated boards cover both outcomes.
  EXPECT_GT(settled, 0);
  EXPECT_LT(settled, 60);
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
  // With every count hidden, the lines still clear all but the four crossings of rows 1 and 4 with
  // columns 1 and 4. Mines on either diagonal fit those clues, so the four stay unknown. With
  // every line hidden, the counts need a safe cell to begin from: the start cell (0, 0) counts 0
  // and opens its neighbours, and so on until only the mine is left.
  const Case cases[] = {
      {"all clues visible", two, {}, {}, two_mines, true},
      {"every cell hacked", two, {}, every_cell_hacked(two), {".....", ".?..?", ".....", ".....", ".?..?"}, false},
      {"every line hacked", two, {}, every_line_hacked(two), std::vector<std::string>(5, "?????"), false},
      {"every line hacked, one start cell", one, {{0, 0}}, every_line_hacked(one), one_mine, true},
      {"no mines",
       *Grid::from_rows(std::vector<std::string>(5, ".....")),
       {},
       {},
       std::vector<std::string>(5, "....."),
       true},
      {"all mines",
       *Grid::from_rows(std::vector<std::string>(7, "######")),
       {},
       {},
       std::vector<std::string>(7, "######"),
       true},
  };
  // One solver serves boards of different sizes in turn, so anything left over from an earlier
  // solve would show up here.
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
  // Leaving the hacks out must mean the same as passing a map with nothing hidden.
  EXPECT_EQ(solver.solve(grid), solver.solve(grid, {}, &empty));
}

TEST(ClueSolverGrid, RefusesInvalidStartCells) {
  const auto grid = *Grid::from_rows({".....", ".#...", ".....", ".....", "....#"});
  struct Case {
    std::vector<CellCoord> start;
    std::string error;
  };
  // A start cell may be neither a mine nor off the board. Only the first bad cell in list order is
  // reported: in the last case both are bad, but just (-1, 2) is named.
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
  // Drops whatever building the grid reported, so the last check covers the solver alone.
  recording.errors.clear();
  ClueSolver solver;
  EXPECT_TRUE(solver.solve(empty).empty());
  EXPECT_FALSE(solver.is_solvable(empty));
  EXPECT_TRUE(recording.errors.empty());
}

// The work of a solve: full lines settle in the first pass; with the rows
// hidden the counts open the board before the columns can finish it.
TEST(ClueSolverWork, CountsPassesStepsAndHiddenClues) {
  const Grid grid = *Grid::from_rows({"#####", ".....", "#####", ".....", "....."});
  ClueSolver solver;
  ASSERT_TRUE(solver.is_solvable(grid));
  // Each row is either full or empty, so the five rows settle the board in one pass and leave the
  // columns and counts nothing to do.
  PuzzleWork work = solver.work();
  EXPECT_EQ(work.passes, 1);
  EXPECT_EQ(work.line_steps, 5);
  EXPECT_EQ(work.count_steps, 0);
  EXPECT_EQ(work.hacked_clues, 0);
  EXPECT_EQ(work.mines, 10);
  EXPECT_EQ(work.cells, 25);
  EXPECT_EQ(work.lines, 10);

  // Mines along the top only; every row hidden, the middle cell cleared.
  const Grid top = *Grid::from_rows({"#####", ".....", ".....", ".....", "....."});
  HackMap hacks;
  hacks.rows = {0, 1, 2, 3, 4};
  hacks.cells = {{0, 4}};
  // Five rows and one cell make 6 hidden clues. Each column has one mine with five possible places
  // and no safe cell is known, so nothing settles and no pass is counted.
  EXPECT_FALSE(solver.is_solvable(top, {}, &hacks));
  EXPECT_EQ(solver.work().hacked_clues, 6);
  EXPECT_EQ(solver.work().passes, 0);
  const ClueSolver::States states = solver.solve(top, {{2, 2}}, &hacks);
  work = solver.work();
  EXPECT_EQ(std::count(states.begin(), states.end(), ClueSolver::UNKNOWN), 0);
  EXPECT_GE(work.passes, 2);
  EXPECT_GT(work.count_steps, 0);
  EXPECT_GT(work.score(), 0);
}

}  // namespace
}  // namespace gf
