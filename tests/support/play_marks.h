#pragma once

#include <string>
#include <vector>

#include "core/grid.h"
#include "core/play_model.h"

namespace gf::testing {

// A play of the grid with the player's marks row by row from the top: . hidden,
// o cleared, F flagged, X exploded (a mine cleared); short rows leave the
// rest hidden. A mark that the play refuses fails the test.
PlayModel play_of_marks(const Grid& grid, const std::vector<std::string>& marks, int lives = 5);

}  // namespace gf::testing
