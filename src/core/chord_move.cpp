/*
 * Finds what a chord would clear in one walk over the pressed cell's neighbours, which both counts
 * the marks and gathers the hidden cells.
 */
#include "core/chord_move.h"

#include "core/cell_neighbors.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"

namespace gf {

std::vector<CellCoord> ChordMove::cells_to_clear(const Grid& grid, const HackMap& hacks, const PlayModel& play,
                                                 CellCoord cell) {
  using State = PlayModel::CellState;
  if (play.cell(cell) != State::CLEARED || hacks.is_cell_hacked(cell)) return {};
  std::vector<CellCoord> hidden;
  int marked = 0;
  for (const CellCoord around : CellNeighbors::of(cell, grid.width(), grid.height())) {
    const State state = play.cell(around);
    if (state == State::FLAGGED || state == State::EXPLODED) ++marked;
    if (state == State::HIDDEN) hidden.push_back(around);
  }
  // A count of 0 with no marks passes, so all hidden neighbours are returned.
  if (marked != grid.neighbor_count(cell.x, cell.y)) return {};
  return hidden;
}

}  // namespace gf
