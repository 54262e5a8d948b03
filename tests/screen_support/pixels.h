#pragma once

#include <cstdlib>
#include <ostream>

#include "core/png_image.h"
#include "platform/geometry.h"

// In Rgba8's namespace, where gtest looks for it.
namespace gf {
inline void PrintTo(const Rgba8& pixel, std::ostream* out) {
  *out << "rgb(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ")";
}
}  // namespace gf

namespace gf::testing {

// The pixel under a point of a frame drawn at content size.
inline Rgba8 pixel_at(const PngImage& image, Vec2 point) {
  return image.pixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

// Whether two pixels differ by at most `tolerance` on each of red, green and blue.
inline bool pixel_near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

}  // namespace gf::testing
