/*
 * Loads a TrueType face and measures, kerns and rasterises its glyphs through stb_truetype.
 * from_bytes runs check_truetype before stb_truetype parses the bytes, and keeps the glyph count
 * and outline boxes it returns to limit later lookups and bitmaps. Text goes through
 * next_code_point to Face::glyph, and the scale for the pixel size turns font units into pixels.
 */
#include "platform/font.h"

#include <cmath>
#include <unordered_map>

#include "core/io.h"
#include "platform/truetype_check.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace gf {

namespace {
// Only a damaged glyph asks for a bitmap larger than this, or has points
// this far apart: it is drawn as nothing rather than allocated.
constexpr int MAX_GLYPH_SIDE = 2048;
}  // namespace

// `info` points into `bytes`, so the bytes must stay unchanged and in place as long as the face is
// used.
struct Font::Face {
  std::uint64_t id = 0;
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;  // negative, in font units
  int line_gap = 0;
  int glyph_count = 0;
  std::vector<TrueTypeCheck::Box> outline_boxes;
  // Glyph lookups are frequent while measuring; cache them per code point.
  mutable std::unordered_map<char32_t, int> glyph_indices;

  // Code points without a glyph give 0 and are cached too. Even const measuring may write to this
  // cache.
  int glyph(char32_t code_point) const {
    const auto found = glyph_indices.find(code_point);
    if (found != glyph_indices.end()) return found->second;
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(code_point));
    // A damaged map may name glyphs the face lacks: they are its missing glyph.
    if (index < 0 || index >= glyph_count) index = 0;
    glyph_indices.emplace(code_point, index);
    return index;
  }
  // The pixel size is the em size, as in common font size conventions.
  float scale(int pixel_size) const {
    return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(std::max(pixel_size, 1)));
  }
  float advance_of(int glyph_index, float scale_factor) const {
    int advance_width = 0;
    int left_bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph_index, &advance_width, &left_bearing);
    return static_cast<float>(advance_width) * scale_factor;
  }
  // Tests the outline's extent as well as the bitmap's, since either can be huge alone. At a scale
  // of 0.5 an outline may span 4096 units. The index must come from glyph(), which keeps it below
  // glyph_count.
  bool drawable(int glyph_index, float scale_factor, int width, int height) const {
    const TrueTypeCheck::Box& box = outline_boxes[static_cast<std::size_t>(glyph_index)];
    const auto fits = [&](int units) { return static_cast<float>(units) * scale_factor <= MAX_GLYPH_SIDE; };
    return width <= MAX_GLYPH_SIDE && height <= MAX_GLYPH_SIDE && fits(box.x1 - box.x0) && fits(box.y1 - box.y0);
  }
};

Font::LoadResult Font::load(const std::string& resource_path) {
  const auto contents = io().read_text(resource_path);
  if (!contents) return {nullptr, "cannot be read"};
  return from_bytes(std::vector<unsigned char>(contents->begin(), contents->end()));
}

Font::LoadResult Font::from_bytes(std::vector<unsigned char> ttf) {
  TrueTypeCheck check = check_truetype(ttf);
  if (!check.problem.empty()) return {nullptr, std::move(check.problem)};
  auto face = std::make_unique<Face>();
  // The bytes move into the face before stbtt_InitFont, which stores their address.
  face->bytes = std::move(ttf);
  face->glyph_count = check.glyph_count;
  face->outline_boxes = std::move(check.outline_boxes);
  // The check leaves a single face, which starts the file.
  if (stbtt_InitFont(&face->info, face->bytes.data(), 0) == 0) return {nullptr, "is not a TrueType font"};
  // Kerning comes from the kern table alone: GPOS is not among what the check walks.
  face->info.gpos = 0;
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->line_gap);
  std::string damage = find_checksum_damage(face->bytes);
  static std::uint64_t last_id = 0;
  // Counting up, rather than using the face's address, means a cache entry of a freed font cannot
  // match a later one.
  face->id = ++last_id;
  return {std::shared_ptr<Font>(new Font(std::move(face))), std::move(damage)};
}

Font::Font(std::unique_ptr<Face> face) : _face(std::move(face)) {}
Font::~Font() = default;

std::uint64_t Font::id() const { return _face->id; }

// Vertical metrics are rounded so baselines and line boxes stay on whole pixels.
float Font::ascent(int pixel_size) const {
  return std::round(static_cast<float>(_face->ascent) * _face->scale(pixel_size));
}

float Font::descent(int pixel_size) const {
  return std::round(static_cast<float>(-_face->descent) * _face->scale(pixel_size));
}

// Sums parts rounded one by one, so it agrees with ascent and descent: 14.4 and 4.4 give 14 + 4 =
// 18, where rounding their sum would give 19.
float Font::line_height(int pixel_size) const {
  const float gap = std::round(static_cast<float>(_face->line_gap) * _face->scale(pixel_size));
  return ascent(pixel_size) + descent(pixel_size) + gap;
}

// Adds each glyph's advance and the kerning to the glyph before it; -1 marks that there is none
// yet. The width is not rounded, and a line break is measured like other code points.
float Font::advance(std::string_view text, int pixel_size) const {
  const float scale_factor = _face->scale(pixel_size);
  float width = 0.0f;
  int previous = -1;
  std::size_t at = 0;
  while (at < text.size()) {
    const int glyph_index = _face->glyph(next_code_point(text, at));
    if (previous >= 0) {
      width += static_cast<float>(stbtt_GetGlyphKernAdvance(&_face->info, previous, glyph_index)) * scale_factor;
    }
    width += _face->advance_of(glyph_index, scale_factor);
    previous = glyph_index;
  }
  return width;
}

Font::GlyphBitmap Font::rasterize(char32_t code_point, int pixel_size) const {
  const float scale_factor = _face->scale(pixel_size);
  const int glyph_index = _face->glyph(code_point);
  GlyphBitmap glyph;
  glyph.advance = _face->advance_of(glyph_index, scale_factor);
  if (stbtt_IsGlyphEmpty(&_face->info, glyph_index) != 0) return glyph;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_face->info, glyph_index, scale_factor, scale_factor, &x0, &y0, &x1, &y1);
  // A glyph with no outline, such as a space, or one over the limit keeps its advance but gets no
  // bitmap, so the text after it stays in place. The test comes before the allocation.
  if (x1 <= x0 || y1 <= y0 || !_face->drawable(glyph_index, scale_factor, x1 - x0, y1 - y0)) return glyph;
  glyph.width = x1 - x0;
  glyph.height = y1 - y0;
  glyph.offset_x = x0;
  glyph.offset_y = y0;
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
  stbtt_MakeGlyphBitmap(&_face->info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale_factor,
                        scale_factor, glyph_index);
  return glyph;
}

float Font::kerning(char32_t left, char32_t right, int pixel_size) const {
  const int kern = stbtt_GetGlyphKernAdvance(&_face->info, _face->glyph(left), _face->glyph(right));
  return static_cast<float>(kern) * _face->scale(pixel_size);
}

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

// `at` must be below text.size(). Malformed input moves it by one byte only, so reading resumes at
// the next byte: a lone 0xE2 before "A" gives U+FFFD and then "A".
char32_t Font::next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = sequence_length(lead);
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return REPLACEMENT;
  }
  // The shifted mask keeps the lead byte's payload, 0x1F for two bytes. For C3 B7 that leaves 3,
  // and 3 << 6 | 0x37 is 0xF7, the division sign.
  char32_t value = length == 1 ? lead : (lead & (0x7F >> length));
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return REPLACEMENT;
    }
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // Refuses values written longer than needed: C0 80 decodes to 0, below the 0x80 that two bytes
  // must reach.
  if (value < LEAST[length] || surrogate || value > 0x10FFFF) {
    ++at;
    return REPLACEMENT;
  }
  at += static_cast<std::size_t>(length);
  return value;
}

std::vector<char32_t> Font::decode_utf8(std::string_view text) {
  std::vector<char32_t> code_points;
  code_points.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) code_points.push_back(next_code_point(text, at));
  return code_points;
}

}  // namespace gf
