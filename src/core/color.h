#pragma once

#include <cstdint>

namespace gf {

// Four channels from 0 to 1. Constants are written as 0xRRGGBB with alpha 1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color from_hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
  }
  static constexpr Color rgba(float red, float green, float blue, float alpha = 1.0f) {
    return {red, green, blue, alpha};
  }

  // Multiplies red, green and blue by 1 - f; alpha stays.
  constexpr Color darkened(float f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
  // Moves red, green and blue towards 1 by f; alpha stays.
  constexpr Color lightened(float f) const { return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a}; }
  // a + (to - a) * t on all four channels.
  constexpr Color lerp(const Color& to, float t) const {
    return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
  }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

  // Channel as a byte, rounded and clamped; for drawing and pixel checks.
  static constexpr std::uint8_t to_byte(float channel) {
    const float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace gf
