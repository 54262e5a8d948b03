#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/puzzle_recipe.h"

namespace gf {

struct PuzzleCodeResult {
  bool ok = false;
  std::string error;  // a message for the player when not ok
  PuzzleRecipe recipe;
};

// A generated board's recipe as a short code players can read out, type and
// paste: ten symbols of an alphabet without look-alikes, shown as 5 + 5
// ("LDL2B-SXP4D"). The code holds the seed, the size and the difficulty and a
// check against typos, scrambled so that neighbouring seeds give unrelated
// codes.
class PuzzleCode {
 public:
  // No 0/O and no 1/I: each symbol reads as itself.
  static constexpr std::string_view ALPHABET = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  static constexpr std::size_t SYMBOLS = 10;

  static constexpr std::string_view EMPTY = "Type or paste a puzzle code.";
  static constexpr std::string_view TOO_SHORT = "That code is too short: a code has 10 characters.";
  static constexpr std::string_view TOO_LONG = "That code is too long: a code has 10 characters.";
  // Formatted with the character found.
  static constexpr const char* NOT_IN_ALPHABET = "\"%s\" is not used in codes (there is no 0, O, 1 or I).";
  static constexpr std::string_view WRONG_CHECK = "That code does not add up. A typo?";
  static constexpr std::string_view BAD_SIZE = "That code names a board size the game does not have.";
  static constexpr std::string_view BAD_DIFFICULTY = "That code names a difficulty the game does not have.";

  // The code of a valid recipe; empty for one that is not valid.
  static std::string of(const PuzzleRecipe& recipe);
  // Case-insensitive; spaces and hyphens are ignored, so pasted text reads.
  static PuzzleCodeResult parse(std::string_view text);

  // What a code holds, before any check: also values parse refuses, which
  // only tests spell (each field is cut to its width in the code).
  struct Fields {
    std::uint32_t seed = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned difficulty = 0;
  };
  static std::string spell(const Fields& fields);
};

}  // namespace gf
