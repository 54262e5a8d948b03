/*
 * Measures a board and tells how far the measure lies from a tier. of_board fills in the size,
 * mine and hidden-clue counts and leaves passes and steps at zero. DifficultyTier::of picks a row
 * of the fixed table, and distance compares it with a finished measure.
 */
#include "core/puzzle_difficulty.h"

#include <algorithm>
#include <array>

namespace gf {

namespace {

// Lives as the shipped ramp gives them; the rest rises with the tier.
constexpr std::array<DifficultyTier, 4> TIERS = {{
    {Difficulty::EASY, 5, 44, 60, 0, 0, 0, 40},
    {Difficulty::NORMAL, 4, 36, 50, 15, 5, 41, 65},
    {Difficulty::HARD, 3, 30, 44, 30, 15, 66, 95},
    {Difficulty::EXPERT, 2, 26, 40, 45, 25, 96, 1000},
}};

int outside(int value, int low, int high) { return std::max({0, low - value, value - high}); }

}  // namespace

PuzzleWork PuzzleWork::of_board(const Grid& grid, const HackMap* hacks) {
  PuzzleWork work;
  work.cells = grid.width() * grid.height();
  work.lines = grid.width() + grid.height();
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) work.mines += grid.is_mine(x, y) ? 1 : 0;
  }
  if (hacks != nullptr)
    work.hacked_clues = hacks->hacked_row_count() + hacks->hacked_col_count() + hacks->hacked_cell_count();
  return work;
}

const DifficultyTier& DifficultyTier::of(Difficulty difficulty) {
  // The value is the row index, so TIERS must keep the enumerators' order; larger values get the
  // last row.
  return TIERS[std::min<std::size_t>(static_cast<std::size_t>(difficulty), TIERS.size() - 1)];
}

// NORMAL with score 70 and 33 percent mines gives 5 + 3 = 8.
int DifficultyTier::distance(const PuzzleWork& work) const {
  return outside(work.score(), min_score, max_score) + outside(work.mine_percent(), min_mine_percent, max_mine_percent);
}

}  // namespace gf
