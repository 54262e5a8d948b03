#include "platform/widgets_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text_rules.h"

namespace gf {
namespace {

float measure(const Font* font, int pixel_size, std::string_view text) {
  return font ? font->advance(text, pixel_size) : 0.0f;
}

// A word wider than LONG_WORD_WIDTH and than the line, in pieces no wider
// than the larger of the two (at least one character each); the last piece
// is left to start the next line with.
std::string cut_long_word(const Font* font, int pixel_size, std::string_view word, float wrap_width,
                          std::vector<std::string>& out) {
  const float piece_width = std::max(wrap_width, TextLines::LONG_WORD_WIDTH);
  std::string piece;
  for (std::string_view character : split_characters(word)) {
    std::string longer = piece + std::string(character);
    if (!piece.empty() && measure(font, pixel_size, longer) > piece_width) {
      out.push_back(std::move(piece));
      longer = std::string(character);
    }
    piece = std::move(longer);
  }
  return piece;
}

// Breaks between words; the spaces between two words on one line stay as
// written, the spaces where a line breaks are dropped.
void wrap_paragraph(const Font* font, int pixel_size, std::string_view paragraph, float wrap_width,
                    std::vector<std::string>& out) {
  if (wrap_width <= 0.0f) {
    out.emplace_back(paragraph);
    return;
  }
  std::string line;
  std::string gap;
  for (std::string_view word : split_text(paragraph, ' ')) {
    if (word.empty()) {
      if (!line.empty()) gap += ' ';
      continue;
    }
    std::string candidate = line.empty() ? std::string(word) : line + gap + " " + std::string(word);
    if (!line.empty() && measure(font, pixel_size, candidate) > wrap_width) {
      out.push_back(std::move(line));
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    gap.clear();
    // Only a word alone on its line gets this wide.
    if (measure(font, pixel_size, line) > std::max(wrap_width, TextLines::LONG_WORD_WIDTH)) {
      line = cut_long_word(font, pixel_size, line, wrap_width, out);
    }
  }
  out.push_back(std::move(line));
}

}  // namespace

TextLines TextLines::layout(const Font* font, int pixel_size, std::string_view text, float wrap_width) {
  TextLines result;
  if (text.empty()) return result;
  for (std::string_view paragraph : split_text(text, '\n')) {
    wrap_paragraph(font, pixel_size, paragraph, wrap_width, result.lines);
  }
  for (const auto& line : result.lines) result.width = std::max(result.width, measure(font, pixel_size, line));
  const float line_height = font ? font->line_height(pixel_size) : 0.0f;
  result.height = line_height * static_cast<float>(result.lines.size());
  return result;
}

float TextLines::widest_word(const Font* font, int pixel_size, std::string_view text) {
  float widest = 0.0f;
  for (std::string_view paragraph : split_text(text, '\n')) {
    for (std::string_view word : split_text(paragraph, ' ')) widest = std::max(widest, measure(font, pixel_size, word));
  }
  return std::min(widest, LONG_WORD_WIDTH);
}

std::string fit_text_width(const Font* font, int pixel_size, std::string_view text, float max_width) {
  if (measure(font, pixel_size, text) <= max_width) return std::string(text);
  // The most characters whose cut still fits, between the ellipsis alone and the whole text.
  std::size_t fits = 0, too_many = character_count(text);
  while (too_many - fits > 1) {
    const std::size_t middle = fits + (too_many - fits) / 2;
    const bool fitting = measure(font, pixel_size, cut_for_display(text, middle)) <= max_width;
    (fitting ? fits : too_many) = middle;
  }
  return cut_for_display(text, fits);
}

void draw_text_lines(Canvas& canvas, const Font& font, int pixel_size, const TextLines& text, const Rect& area,
                     TextAlign align, const Color& color, const TextShadow& shadow) {
  const float line_height = font.line_height(pixel_size);
  const float top = area.y + std::round((area.h - text.height) / 2);
  const float ascent = font.ascent(pixel_size);
  // A glow: copies in a ring at half the outline size, faint enough that
  // their overlap adds up to about the shadow's own alpha.
  constexpr int RING = 8;
  const bool has_shadow = shadow.color.a > 0.0f;
  const float ring_radius = shadow.outline_size / 2;
  const Color ring_color = shadow.color.with_alpha(shadow.color.a * 0.3f);
  // Each line's copies go to the canvas together: it may keep what they come to.
  std::array<TextLayer, RING + 2> layers;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const Vec2 baseline{area.x, std::round(top + ascent + line_height * static_cast<float>(i))};
    std::size_t count = 0;
    if (has_shadow) {
      for (int k = 0; ring_radius > 0 && k < RING; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / RING;
        layers[count++] = {baseline + shadow.offset + Vec2{std::cos(angle), std::sin(angle)} * ring_radius, ring_color};
      }
      layers[count++] = {baseline + shadow.offset, shadow.color};
    }
    layers[count++] = {baseline, color};
    canvas.layered_text(font, pixel_size, std::span(layers).first(count), text.lines[i], align, area.w);
  }
}

}  // namespace gf
