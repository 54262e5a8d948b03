/*
 * Measures and draws text in the theme's font; the setters store a value and ask for a repaint.
 */
#include "platform/label.h"

#include "platform/theme.h"

namespace gf {

Label::Label(std::string name, std::string text) : TextElement(std::move(name), std::move(text), TextAlign::LEFT) {
  update_least_size();
}

// Resolved at each call, so a label without a colour of its own follows the theme's current one.
Color Label::color() const { return _color.value_or(theme().text_color); }

void Label::set_color(Color color) {
  _color = color;
  request_repaint();
}

void Label::set_shadow(Color color, float outline_size) {
  _shadow.color = color;
  _shadow.outline_size = outline_size;
  request_repaint();
}

Vec2 Label::compute_least_size() const { return text_least_size({}); }

void Label::draw(Canvas& canvas) {
  const Font* font = theme().font.get();
  if (!font || text().empty()) return;
  draw_text_lines(canvas, *font, font_size(), text_lines({}), local_rect(), align(), color(), _shadow);
}

}  // namespace gf
