#pragma once

#include <cstdint>

#include "core/grid.h"
#include "core/hack_map.h"
#include "core/puzzle_recipe.h"

namespace gf {

// What deduction did to finish a board, as ClueSolver counts it: how many
// passes over every line and count found something new, and how many rule
// applications settled cells. With the board's size, mines and hidden clues
// it gives one score; more work, more hidden clues, more passes: harder.
struct PuzzleWork {
  static constexpr int PASS_WEIGHT = 6;
  static constexpr int STEP_WEIGHT = 2;
  static constexpr int COUNT_WEIGHT = 3;
  static constexpr int HACK_WEIGHT = 1;
  // Ten times the cells per line, plus this offset, is the size's weight; a
  // 10 x 10 board's is the reference.
  static constexpr int SIZE_SCALE_OFFSET = 30;
  static constexpr int SIZE_SCALE_REFERENCE = 10 * 100 / 20 + SIZE_SCALE_OFFSET;

  int passes = 0;
  int line_steps = 0;
  int count_steps = 0;
  int hacked_clues = 0;
  int mines = 0;
  int cells = 0;
  // Row and column clues together.
  int lines = 0;

  // The board's part of the measure, before any deduction.
  static PuzzleWork of_board(const Grid& grid, const HackMap* hacks);

  // Mines per hundred cells.
  int mine_percent() const { return cells == 0 ? 0 : mines * 100 / cells; }
  // Work per line, scaled to a 10 x 10 board's, so the boards of every size
  // share one scale: a line of a bigger board holds more cells to settle.
  int score() const {
    if (lines == 0) return 0;
    const int steps = line_steps * STEP_WEIGHT + count_steps * COUNT_WEIGHT + hacked_clues * HACK_WEIGHT;
    const int raw = passes * PASS_WEIGHT + steps * 10 / lines;
    return raw * SIZE_SCALE_REFERENCE * lines / (10 * cells + SIZE_SCALE_OFFSET * lines);
  }
  bool operator==(const PuzzleWork&) const = default;
};

// The limits of one tier: lives, the mine share the generator aims at, the
// share of clues it hides and the range of scores a board must land in.
struct DifficultyTier {
  Difficulty difficulty = Difficulty::NORMAL;
  int lives = 0;
  int min_mine_percent = 0;
  int max_mine_percent = 0;
  // Of the row and column clues, and of the safe cells' counts.
  int margin_hack_percent = 0;
  int cell_hack_percent = 0;
  int min_score = 0;
  int max_score = 0;

  static const DifficultyTier& of(Difficulty difficulty);

  // 0 when the work is within the tier, else how far outside its ranges.
  int distance(const PuzzleWork& work) const;
};

}  // namespace gf
