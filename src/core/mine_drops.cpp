/*
 * Solves the board, makes safe some of the mines the solver left undecided, and solves again until
 * none is left, changing the caller's grid in place.
 */
#include "core/mine_drops.h"

#include <cstddef>

namespace gf {

namespace {

std::vector<CellCoord> undecided_mines(const Grid& grid, const ClueSolver::States& states) {
  std::vector<CellCoord> mines;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (grid.is_mine(x, y) && states[static_cast<std::size_t>(y * grid.width() + x)] == ClueSolver::UNKNOWN) {
        mines.push_back({x, y});
      }
    }
  }
  return mines;
}

}  // namespace

int MineDrops::until_solvable(Grid& grid, ClueSolver& solver, const Choice& choose) {
  int dropped = 0;
  while (true) {
    const ClueSolver::States states = solver.solve(grid);
    if (states.empty()) return dropped;
    std::vector<CellCoord> undecided = undecided_mines(grid, states);
    if (undecided.empty()) return dropped;
    const CellCoord first = undecided.front();
    choose(undecided);
    // The first mine was copied before the callback could empty the list; putting it back makes
    // the round remove a mine, since a round without one could repeat forever.
    if (undecided.empty()) undecided.push_back(first);
    for (const CellCoord& cell : undecided) grid.set_mine(cell.x, cell.y, false);
    dropped += static_cast<int>(undecided.size());
  }
}

}  // namespace gf
