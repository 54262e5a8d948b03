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
  return widest;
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
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const Vec2 baseline{area.x, std::round(top + ascent + line_height * static_cast<float>(i))};
    const std::string& line = text.lines[i];
    if (has_shadow) {
      for (int k = 0; ring_radius > 0 && k < RING; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / RING;
        const Vec2 at = baseline + shadow.offset + Vec2{std::cos(angle), std::sin(angle)} * ring_radius;
        canvas.text(font, pixel_size, at, line, ring_color, align, area.w);
      }
      canvas.text(font, pixel_size, baseline + shadow.offset, line, shadow.color, align, area.w);
    }
    canvas.text(font, pixel_size, baseline, line, color, align, area.w);
  }
}

}  // namespace gf
