/*
 * Reads cell states from the play model, counts flagged and exploded cells as mines, and compares
 * them with the clue the grid gives. Rows and columns share one line check that takes a first cell
 * and a step, while a cell's count walks its neighbours. A row or column outside the board, hacked
 * or lost is turned away before any of its cells is read.
 */
#include "core/finished_clues.h"

#include "core/cell_neighbors.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"

namespace gf {

namespace {

using State = PlayModel::CellState;

bool is_marked_mine(State state) { return state == State::FLAGGED || state == State::EXPLODED; }

// The line of `length` cells from `first`, one `step` at a time.
bool is_line_finished(const PlayModel& play, const Grid::Clue& clue, CellCoord first, CellCoord step, int length) {
  const auto state = [&](int i) { return play.cell({first.x + i * step.x, first.y + i * step.y}); };
  for (int i = 0; i < length; ++i) {
    if (state(i) == State::HIDDEN) return false;
  }
  // Marks on cells 0, 1 and 3 of five form {2, 1}. A line without marks forms {0}, which is also
  // the clue of a line without mines.
  return Grid::clue_of(length, [&](int i) { return is_marked_mine(state(i)); }) == clue;
}

}  // namespace

bool FinishedClues::row(const Grid& grid, const HackMap& hacks, const PlayModel& play, int y) {
  if (y < 0 || y >= grid.height() || hacks.is_row_hacked(y) || play.damage().is_row_clue_lost(y)) return false;
  return is_line_finished(play, grid.row_clue(y), {0, y}, {1, 0}, grid.width());
}

bool FinishedClues::column(const Grid& grid, const HackMap& hacks, const PlayModel& play, int x) {
  if (x < 0 || x >= grid.width() || hacks.is_col_hacked(x) || play.damage().is_column_clue_lost(x)) return false;
  return is_line_finished(play, grid.column_clue(x), {x, 0}, {0, 1}, grid.height());
}

bool FinishedClues::count(const Grid& grid, const HackMap& hacks, const PlayModel& play, CellCoord cell) {
  if (play.cell(cell) != State::CLEARED || hacks.is_cell_hacked(cell)) return false;
  int marked = 0;
  for (const CellCoord around : CellNeighbors::of(cell, grid.width(), grid.height())) {
    const State state = play.cell(around);
    if (state == State::HIDDEN) return false;
    if (is_marked_mine(state)) ++marked;
  }
  // Too many marks fail as well: three around a 2 do not finish it.
  return marked == grid.neighbor_count(cell.x, cell.y);
}

}  // namespace gf
