#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace gf {

// A TrueType face, measured at whole pixel sizes. Text is UTF-8; code points
// the face lacks are measured and drawn as its missing glyph.
class Font {
 public:
  struct LoadResult {
    std::shared_ptr<Font> font;  // null when the file cannot be used
    // What is wrong with the file, as a clause after its name ("is damaged:
    // ..."): why it was refused or, beside a font, damage that its checksums
    // show but that is safe to draw with. Empty for a sound file.
    std::string problem;
  };
  // Loads a TTF from the resource tree. Only a file whose every offset and
  // outline stays inside it is handed to the rasteriser.
  static LoadResult load(const std::string& resource_path);
  static LoadResult from_bytes(std::vector<unsigned char> ttf);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float ascent(int pixel_size) const;   // above the baseline, positive
  float descent(int pixel_size) const;  // below the baseline, positive
  float line_height(int pixel_size) const;
  float advance(std::string_view text, int pixel_size) const;

  // Glyph access for the canvas's atlas.
  struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offset_x = 0;  // from the pen position to the bitmap's left edge
    int offset_y = 0;  // from the baseline to the bitmap's top edge (negative is up)
    float advance = 0.0f;
    std::vector<unsigned char> coverage;  // width * height, row by row
  };
  GlyphBitmap rasterize(char32_t code_point, int pixel_size) const;
  float kerning(char32_t left, char32_t right, int pixel_size) const;

  // Splits UTF-8 into code points; malformed bytes become U+FFFD.
  static std::vector<char32_t> decode_utf8(std::string_view text);
  // The code point that starts at `at`, moving `at` past it; for walking text without copies.
  static char32_t next_code_point(std::string_view text, std::size_t& at);

  // Unique per loaded face for the process's life, for glyph caches.
  std::uint64_t id() const;

 private:
  struct Face;
  explicit Font(std::unique_ptr<Face> face);
  std::unique_ptr<Face> _face;
};

}  // namespace gf
