#pragma once

#include <vector>

#include "core/cell_coord.h"

namespace gf {

class Grid;
class HackMap;
class PlayModel;

// A chord: a press on a cleared cell whose shown count the player has matched
// with flags and exploded mines around it clears its other neighbours at once.
// Judged only by what the player sees and marked, so a wrong flag makes the
// chord clear a mine as a plain clear would.
struct ChordMove {
  // The hidden, unflagged neighbours of `cell` in reading order, or none when
  // the chord does not apply: a cell that is not a cleared safe cell, a
  // hacked count (its number is not shown), or flags and exploded mines
  // around it that differ from its count.
  static std::vector<CellCoord> cells_to_clear(const Grid& grid, const HackMap& hacks, const PlayModel& play,
                                               CellCoord cell);
};

}  // namespace gf
