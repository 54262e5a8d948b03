#pragma once

#include <array>
#include <optional>

#include "core/color.h"

namespace gf {

// The neon look's named colours. Every view reads them from here.
struct Palette {
  static constexpr Color NAVY_DEEP = Color::from_hex(0x0d0221);
  static constexpr Color NAVY = Color::from_hex(0x1a0b3a);
  static constexpr Color PURPLE = Color::from_hex(0x2d1060);
  static constexpr Color VIOLET_DARK = Color::from_hex(0x1b0f3d);
  static constexpr Color MAGENTA = Color::from_hex(0xff2a6d);
  static constexpr Color PINK = Color::from_hex(0xff00aa);
  static constexpr Color CYAN = Color::from_hex(0x05d9e8);
  static constexpr Color ORANGE = Color::from_hex(0xff9e3d);
  static constexpr Color SUN_YELLOW = Color::from_hex(0xffe53d);
  static constexpr Color LILAC = Color::from_hex(0xe8d9ff);

  // Progress fill over a level button: a translucent pale lilac.
  static constexpr Color LEVEL_FILL = Color::rgba(0.91f, 0.85f, 1.0f, 0.3f);

  struct PictureEntry {
    char32_t letter;
    Color color;
  };
  // Letters of a picture row and their colours; matched exactly, so
  // upper-case letters are not in the table.
  static constexpr std::array<PictureEntry, 8> PICTURE = {{
      {U'r', Color::from_hex(0xff2a8a)},
      {U'o', ORANGE},
      {U'y', SUN_YELLOW},
      {U'g', Color::from_hex(0x39ff88)},
      {U'c', CYAN},
      {U'b', Color::from_hex(0x3a6bff)},
      {U'p', Color::from_hex(0xb44cff)},
      {U'w', LILAC},
  }};

  // The picture colour of a letter, or nothing when it is not in the table.
  static std::optional<Color> picture_color(char32_t letter);
};

}  // namespace gf
