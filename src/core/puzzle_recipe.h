#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/grid.h"

namespace gf {

// How hard a generated board is; the tiers rise in order.
enum class Difficulty : std::uint8_t { EASY, NORMAL, HARD, EXPERT };

inline constexpr std::array<Difficulty, 4> ALL_DIFFICULTIES = {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD,
                                                               Difficulty::EXPERT};

// False for a value cast from a number past the tiers.
constexpr bool is_known_difficulty(Difficulty difficulty) {
  return static_cast<std::size_t>(difficulty) < ALL_DIFFICULTIES.size();
}

// The word a player reads ("Easy") and the one the command line takes ("easy").
constexpr std::string_view difficulty_title(Difficulty difficulty) {
  constexpr std::array<std::string_view, 4> TITLES = {"Easy", "Normal", "Hard", "Expert"};
  return TITLES[static_cast<std::size_t>(difficulty)];
}
constexpr std::string_view difficulty_word(Difficulty difficulty) {
  constexpr std::array<std::string_view, 4> WORDS = {"easy", "normal", "hard", "expert"};
  return WORDS[static_cast<std::size_t>(difficulty)];
}
constexpr std::optional<Difficulty> difficulty_from_word(std::string_view word) {
  for (Difficulty difficulty : ALL_DIFFICULTIES) {
    if (difficulty_word(difficulty) == word) return difficulty;
  }
  return std::nullopt;
}

// Everything a generated board follows from: the same recipe gives the same
// puzzle on every platform.
struct PuzzleRecipe {
  std::uint32_t seed = 1;
  int width = 10;
  int height = 10;
  Difficulty difficulty = Difficulty::NORMAL;

  bool is_valid() const { return Grid::is_valid_size(width, height); }
  bool operator==(const PuzzleRecipe&) const = default;
};

}  // namespace gf
