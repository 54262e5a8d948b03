/*
 * Finds a picture letter's colour by a linear scan of the small constant table, without changing
 * case.
 */
#include "look/palette.h"

#include <algorithm>

namespace gf {

std::optional<Color> Palette::picture_color(char32_t letter) {
  const auto* found =
      std::find_if(PICTURE.begin(), PICTURE.end(), [letter](const PictureEntry& e) { return e.letter == letter; });
  if (found == PICTURE.end()) return std::nullopt;
  return found->color;
}

}  // namespace gf
