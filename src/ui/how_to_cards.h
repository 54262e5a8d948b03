#pragma once

#include <string>
#include <vector>

#include "core/cell_coord.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"

namespace gf {

// One card of the how-to: a short title, up to three short lines, and the
// moves that bring its board from a fresh play to what the card talks about.
struct HowToCard {
  const char* title;
  std::vector<const char*> lines;
  // Cleared in this order; a mine among them detonates.
  std::vector<CellCoord> clears;
  std::vector<CellCoord> flags;
  // Shows the board's hidden clues as glitch glyphs.
  bool glitched = false;
};

// The how-to's small board (a 5 x 5 heart) and its cards, in the order a
// new player needs them: the goal, line clues, cell counts, Clear and
// Flag, lives and blasts, glitch glyphs.
struct HowToCards {
  static constexpr int LIVES = 3;
  static constexpr int MAX_LINES = 3;

  static const std::vector<HowToCard>& all();
  static int count() { return static_cast<int>(all().size()); }
  static const Grid& grid();
  static const std::vector<std::string>& picture();
  // The clues the last card glitches; the board can still be deduced without them.
  static const HackMap& hacks();
  // The card's board: a fresh play with its moves made.
  static PlayModel play_of(const HowToCard& card);
};

}  // namespace gf
