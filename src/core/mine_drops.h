#pragma once

#include <functional>
#include <vector>

#include "core/cell_coord.h"
#include "core/clue_solver.h"
#include "core/grid.h"

namespace gf {

// Makes a mine layout one that deduction alone finishes, every clue shown:
// while the solver leaves mines undecided, some of them become safe. Every
// round removes a mine and a board without mines is solvable, so it ends.
struct MineDrops {
  // Given the undecided mines in reading order, keeps in the list those to
  // make safe; an emptied list drops the first of them.
  using Choice = std::function<void(std::vector<CellCoord>& undecided)>;

  // The number of mines made safe.
  static int until_solvable(Grid& grid, ClueSolver& solver, const Choice& choose);
};

}  // namespace gf
