/*
 * Pins the palette's exact values: the named colours as bytes with full alpha, one translucent
 * fill given in reals, and the colours that picture letters stand for. Each table row is compared
 * by itself, and a failure prints the row's name or letter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "look/palette.h"

namespace gf {
namespace {

// Packs red, green and blue as 0xRRGGBB, each widened before its shift. Bytes 0x05, 0xd9 and 0xe8
// give 0x05d9e8. Alpha is dropped, so the test checks it apart.
std::uint32_t to_hex(const Color& c) {
  return (std::uint32_t{Color::to_byte(c.r)} << 16) | (std::uint32_t{Color::to_byte(c.g)} << 8) | Color::to_byte(c.b);
}

TEST(Palette, NamedColoursHaveTheirBytesAndFullAlpha) {
  struct Case {
    const char* name;
    Color color;
    std::uint32_t hex;
  };
  const Case cases[] = {
      {"NAVY_DEEP", Palette::NAVY_DEEP, 0x0d0221},
      {"NAVY", Palette::NAVY, 0x1a0b3a},
      {"PURPLE", Palette::PURPLE, 0x2d1060},
      {"VIOLET_DARK", Palette::VIOLET_DARK, 0x1b0f3d},
      {"MAGENTA", Palette::MAGENTA, 0xff2a6d},
      {"PINK", Palette::PINK, 0xff00aa},
      {"CYAN", Palette::CYAN, 0x05d9e8},
      {"ORANGE", Palette::ORANGE, 0xff9e3d},
      {"SUN_YELLOW", Palette::SUN_YELLOW, 0xffe53d},
      {"LILAC", Palette::LILAC, 0xe8d9ff},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_hex(c.color), c.hex) << c.name;
    EXPECT_EQ(c.color.a, 1.0f) << c.name;
  }
}

TEST(Palette, LevelFillIsGivenInReals) { EXPECT_EQ(Palette::LEVEL_FILL, Color::rgba(0.91f, 0.85f, 1.0f, 0.3f)); }

TEST(Palette, PictureLettersMatchExactly) {
  struct Case {
    char32_t letter;
    std::optional<Color> color;
  };
  // Case matters: 'r' has a colour, 'R' has none. An unknown letter gives an empty optional, not a
  // default colour.
  const Case cases[] = {
      {U'r', Color::from_hex(0xff2a8a)},
      {U'o', Palette::ORANGE},
      {U'y', Palette::SUN_YELLOW},
      {U'g', Color::from_hex(0x39ff88)},
      {U'c', Palette::CYAN},
      {U'b', Color::from_hex(0x3a6bff)},
      {U'p', Color::from_hex(0xb44cff)},
      {U'w', Palette::LILAC},
      {U'R', std::nullopt},
      {U'.', std::nullopt},
      {U'x', std::nullopt},
      {U'\0', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Palette::picture_color(c.letter), c.color) << static_cast<std::uint32_t>(c.letter);
  }
}

}  // namespace
}  // namespace gf
