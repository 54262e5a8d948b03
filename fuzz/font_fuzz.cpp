// Reads arbitrary bytes as a font file, as the game does, and when they are
// accepted measures and draws text with them: nothing may read outside the
// file, and no glyph's bitmap may be larger than its box says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/font.h"

namespace {

// Kerned pairs, Latin-1 and a code point the face lacks.
constexpr const char* SAMPLE = "AVAWAY Glitchfield 12/40 \xC2\xBF\xC3\x97\xC3\xBF \xE2\x82\xAC";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const gf::Font::LoadResult loaded = gf::Font::from_bytes(std::vector<unsigned char>(data, data + size));
  if (!loaded.font) {
    if (loaded.problem.empty()) std::abort();
    return 0;
  }
  const gf::Font& font = *loaded.font;
  for (const int pixel_size : {12, 22, 48}) {
    if (!(font.line_height(pixel_size) >= 0.0f)) std::abort();
    font.advance(SAMPLE, pixel_size);
    for (const char32_t code_point : gf::Font::decode_utf8(SAMPLE)) {
      const gf::Font::GlyphBitmap glyph = font.rasterize(code_point, pixel_size);
      if (glyph.coverage.size() != static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height)) {
        std::abort();
      }
    }
  }
  return 0;
}
