/*
 * Holds pixels in one flat byte buffer and encodes them as PNG in memory through stb_image_write.
 * save_png writes to disk only after encoding has succeeded, so an image without pixels never
 * opens the target file.
 */
#include "core/png_image.h"

#include <algorithm>
#include <cstddef>

#include "core/file_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace gf {

namespace {

constexpr int CHANNELS = 4;

// stb may deliver the PNG in several pieces, so each is appended to the vector passed as context.
void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

PngImage::PngImage(int width, int height)
    : _width(std::clamp(width, 0, MAX_SIDE)),
      _height(std::clamp(height, 0, MAX_SIDE)),
      _rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * CHANNELS, 0) {}

void PngImage::set_pixel(int x, int y, Rgba8 pixel) {
  if (!_contains(x, y)) return;
  // Four bytes a pixel, row by row: in an image 10 wide, x 3, y 2 starts at (2 * 10 + 3) * 4 = 92.
  std::uint8_t* at = &_rgba[(static_cast<std::size_t>(y) * _width + x) * CHANNELS];
  at[0] = pixel.r;
  at[1] = pixel.g;
  at[2] = pixel.b;
  at[3] = pixel.a;
}

Rgba8 PngImage::pixel(int x, int y) const {
  if (!_contains(x, y)) return {};
  const std::uint8_t* at = &_rgba[(static_cast<std::size_t>(y) * _width + x) * CHANNELS];
  return {at[0], at[1], at[2], at[3]};
}

std::vector<std::uint8_t> PngImage::encode_png() const {
  std::vector<std::uint8_t> png;
  if (_rgba.empty()) return png;
  const int written =
      stbi_write_png_to_func(append_bytes, &png, _width, _height, CHANNELS, _rgba.data(), _width * CHANNELS);
  // Drops partial output, so empty means failure to save_png.
  if (written == 0) png.clear();
  return png;
}

int PngImage::save_png(const std::string& path) const {
  const std::vector<std::uint8_t> png = encode_png();
  if (png.empty()) return PNG_CANT_ENCODE;
  FileWriter file = FileWriter::open(path);
  file.write_bytes(png);
  return file.close();
}

}  // namespace gf
