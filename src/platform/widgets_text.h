#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace gf {

// Text cut into lines: at every line break and, when `wrap_width` is
// positive, between words so that no line is wider. A single word wider
// than that stays whole on its own line, up to LONG_WORD_WIDTH; a longer one
// (a path, a run of digits) is cut between characters into lines as wide as
// the larger of the two.
struct TextLines {
  static constexpr float LONG_WORD_WIDTH = 400.0f;

  std::vector<std::string> lines;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // lines times the line height

  static TextLines layout(const Font* font, int pixel_size, std::string_view text, float wrap_width);
  // The widest single word, at most LONG_WORD_WIDTH: the least width of
  // wrapping text, so that no word pushes its container wider than that.
  static float widest_word(const Font* font, int pixel_size, std::string_view text);
};

// The text as it is when it is at most `max_width` wide, else cut at its end
// to as many characters as fit with the ellipsis (see cut_for_display).
std::string fit_text_width(const Font* font, int pixel_size, std::string_view text, float max_width);

// One shadow or glow drawn under text; no outline and a clear colour mean none.
struct TextShadow {
  Color color = Color::rgba(0, 0, 0, 0);
  float outline_size = 0.0f;
  Vec2 offset{1, 1};
};

// Draws the lines centred vertically in `area`, aligned horizontally.
void draw_text_lines(Canvas& canvas, const Font& font, int pixel_size, const TextLines& text, const Rect& area,
                     TextAlign align, const Color& color, const TextShadow& shadow = {});

}  // namespace gf
