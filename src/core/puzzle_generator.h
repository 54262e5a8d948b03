#pragma once

#include <string>
#include <vector>

#include "core/hack_map.h"
#include "core/puzzle_difficulty.h"
#include "core/puzzle_recipe.h"

namespace gf {

// A board made from a recipe: its picture, its mines, its hidden clues and
// the solver's measure of it.
struct GeneratedPuzzle {
  bool ok = false;
  std::string error;  // for an invalid recipe (a size outside 5..12)
  PuzzleRecipe recipe;
  std::string name;
  int lives = 0;
  std::vector<std::string> rows;     // "#" mine, "." safe
  std::vector<std::string> picture;  // palette letters r o y g c b p w, "." none; mines only on "."
  HackMap hacks;
  PuzzleWork work;  // the solver's measure of the board, its hacked clues hidden

  // A puzzle file in the puzzle tool's layout; PuzzleLoader::parse accepts it.
  std::string file_text() const;
};

// Makes boards from recipes: a motif painted for the seed and size, mines on
// its colourless cells thinned until deduction finishes the board, then clues
// hidden one by one while it still does. Boards are drawn with sub-seeds of
// the recipe until one lands in its tier (a bounded number per picture, on a
// bounded number of the seed's pictures; else the closest). Each board aims
// its mine share by what the one before missed the tier's by. The same recipe
// gives the same bytes everywhere.
class PuzzleGenerator {
 public:
  static constexpr int PICTURE_TRIES = 4;
  static constexpr int ATTEMPTS_PER_PICTURE = 16;

  static GeneratedPuzzle generate(const PuzzleRecipe& recipe);
};

}  // namespace gf
