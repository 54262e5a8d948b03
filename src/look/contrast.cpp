/*
 * Measures how well two colours stand apart, through a table that turns channel bytes into linear
 * light. The ratio builds on the luminances and ignores alpha, so a translucent colour has to be
 * blended with over first.
 */
#include "look/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf {

namespace {

// Linear light of each byte value of an sRGB channel.
const std::array<float, 256>& linear_table() {
  // Filled once, on the first call, so later luminances cost three lookups instead of powers.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double c = static_cast<double>(i) / 255.0;
      values[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return values;
  }();
  return table;
}

}  // namespace

float Contrast::luminance(const Color& color) {
  const std::array<float, 256>& linear = linear_table();
  return 0.2126f * linear[Color::to_byte(color.r)] + 0.7152f * linear[Color::to_byte(color.g)] +
         0.0722f * linear[Color::to_byte(color.b)];
}

float Contrast::ratio(const Color& a, const Color& b) {
  const float la = luminance(a);
  const float lb = luminance(b);
  // Taking the larger and smaller luminance makes the argument order irrelevant. Black on white
  // gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Contrast::over(const Color& over, const Color& under) {
  const float a = std::clamp(over.a, 0.0f, 1.0f);
  return under.with_alpha(1.0f).lerp(over.with_alpha(1.0f), a);
}

}  // namespace gf
