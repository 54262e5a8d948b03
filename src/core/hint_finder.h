#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cell_coord.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"

namespace gf {

// One step of deduction as the player can follow it from what the board shows.
struct Hint {
  enum class Kind : std::uint8_t {
    NONE,        // the play is finished, or there is no board: nothing to hint
    STEP,        // a premise settles cells: flag `mines`, clear `safes`
    WRONG_FLAG,  // a flag sits on a cell the premise proves safe: `safes` holds that flagged cell
    STUCK,       // nothing can be deduced from what is left: `safes` holds one safe cell to offer
  };
  enum class Premise : std::uint8_t { NONE, ROW, COLUMN, COUNT };
  Kind kind = Kind::NONE;
  Premise premise = Premise::NONE;
  int line = -1;                         // ROW / COLUMN: the line's index
  CellCoord count_cell{-1, -1};          // COUNT: the cleared cell whose number is read
  std::vector<CellCoord> premise_cells;  // what to highlight: the line's cells, or the count's neighbours
  std::vector<CellCoord> mines;          // concluded mines
  std::vector<CellCoord> safes;          // concluded safe cells (see Kind)
  std::string text;                      // one line that says why, in plain words
};

class HintFinder {
 public:
  // The next step from what the player can see: the clues not hacked and not lost to a blast, the numbers
  // of cleared cells (not hacked), the exploded mines. Flags are never premises.
  static Hint next(const Grid& grid, const HackMap& hacks, const PlayModel& play);
};

}  // namespace gf
