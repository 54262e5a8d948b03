#pragma once

#include <vector>

#include "core/cell_coord.h"
#include "core/clue_solver.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/puzzle_difficulty.h"

namespace gf {

// Hides clues one at a time in the caller's order, each kept hidden only
// while deduction still finishes the board: row and column clues first, then
// safe cells' counts, each kind until its target is met.
struct ClueHiding {
  struct Order {
    // Rows first: 0..height-1 the rows, then the columns.
    std::vector<int> lines;
    int line_target = 0;
    std::vector<CellCoord> cells;
    int cell_target = 0;
  };

  // `work`, when given, becomes that of each solve that keeps a clue.
  static HackMap while_solvable(const Grid& grid, ClueSolver& solver, const Order& order, PuzzleWork* work = nullptr);
};

}  // namespace gf
