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
// positive, between words so that no line is wider (a single word wider
// than that stays whole on its own line).
struct TextLines {
  std::vector<std::string> lines;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // lines times the line height

  static TextLines layout(const Font* font, int pixel_size, std::string_view text, float wrap_width);
  // The widest single word: the least width of wrapping text.
  static float widest_word(const Font* font, int pixel_size, std::string_view text);
};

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
