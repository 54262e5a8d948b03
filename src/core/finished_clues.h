#pragma once

#include "core/cell_coord.h"

namespace gf {

class Grid;
class HackMap;
class PlayModel;

// Whether the player has finished a clue, judged only by what the clue shows and by the player's own marks,
// so that marking it gives nothing away: a line is finished when none of its cells is hidden without a flag
// and its flagged or exploded cells form exactly the clue's runs; a count when none of its neighbours is
// hidden without a flag and its flagged and exploded neighbours are its number. A hacked clue, a clue lost
// to a blast and a cell that shows no count are never finished.
struct FinishedClues {
  static bool row(const Grid& grid, const HackMap& hacks, const PlayModel& play, int y);
  static bool column(const Grid& grid, const HackMap& hacks, const PlayModel& play, int x);
  static bool count(const Grid& grid, const HackMap& hacks, const PlayModel& play, CellCoord cell);
};

}  // namespace gf
