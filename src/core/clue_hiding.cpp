/*
 * Picks clues greedily: each candidate is added to the map, the board is solved again, and a
 * failure takes it back for good.
 */
#include "core/clue_hiding.h"

namespace gf {

HackMap ClueHiding::while_solvable(const Grid& grid, ClueSolver& solver, const Order& order, PuzzleWork* work) {
  HackMap chosen;
  const auto still_solvable = [&] {
    if (!solver.is_solvable(grid, {}, &chosen)) return false;
    // Copied only on success, so it stays that of the returned map, and untouched if no clue is
    // kept.
    if (work != nullptr) *work = solver.work();
    return true;
  };
  for (std::size_t k = 0;
       k < order.lines.size() && chosen.hacked_row_count() + chosen.hacked_col_count() < order.line_target; ++k) {
    const int line = order.lines[k];
    const bool is_row = line < grid.height();
    std::vector<int>& hidden = is_row ? chosen.rows : chosen.cols;
    hidden.push_back(is_row ? line : line - grid.height());
    if (!still_solvable()) hidden.pop_back();
  }
  for (std::size_t k = 0; k < order.cells.size() && chosen.hacked_cell_count() < order.cell_target; ++k) {
    chosen.cells.push_back(order.cells[k]);
    if (!still_solvable()) chosen.cells.pop_back();
  }
  return chosen;
}

}  // namespace gf
