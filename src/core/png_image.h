#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/color.h"

namespace gf {

// Result of save_png when the pixels cannot be encoded (an empty image);
// otherwise save_png returns the file layer's own code.
inline constexpr int PNG_CANT_ENCODE = 16;

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  static constexpr Rgba8 from_color(const Color& color) {
    return {Color::to_byte(color.r), Color::to_byte(color.g), Color::to_byte(color.b), Color::to_byte(color.a)};
  }
  friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// An RGBA image with 8 bits per channel, rows from the top, transparent black
// at first.
class PngImage {
 public:
  // Sides beyond this are clamped, keeping the pixel buffer within reason.
  static constexpr int MAX_SIDE = 16384;

  // Negative sides count as 0.
  PngImage(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }

  // Pixels outside the image are ignored on writing and read as transparent.
  void set_pixel(int x, int y, Rgba8 pixel);
  Rgba8 pixel(int x, int y) const;

  // The PNG file's bytes; empty when the image has no pixels.
  std::vector<std::uint8_t> encode_png() const;
  // FILE_OK, PNG_CANT_ENCODE or the file layer's failure code.
  int save_png(const std::string& path) const;

 private:
  bool _contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  int _width;
  int _height;
  std::vector<std::uint8_t> _rgba;
};

}  // namespace gf
