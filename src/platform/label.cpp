#include "platform/label.h"

#include <cmath>

#include "platform/theme.h"

namespace gf {

Label::Label(std::string name, std::string text) : Element(std::move(name)), _text(std::move(text)) {
  update_least_size();
}

void Label::set_text(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  update_least_size();
  request_repaint();
}

Color Label::color() const { return _color.value_or(theme().text_color); }

void Label::set_color(Color color) {
  _color = color;
  request_repaint();
}

int Label::font_size() const { return _font_size.value_or(theme().font_size); }

void Label::set_font_size(int pixel_size) {
  _font_size = pixel_size;
  update_least_size();
  request_repaint();
}

void Label::set_shadow(Color color, float outline_size) {
  _shadow.color = color;
  _shadow.outline_size = outline_size;
  request_repaint();
}

void Label::set_align(TextAlign align) {
  _align = align;
  request_repaint();
}

void Label::set_wrap(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  update_least_size();
  request_repaint();
}

TextLines Label::_lines() const {
  // Before its first placement a wrapping label wraps at its least width.
  const float width = std::max(size().x, custom_least_size().x);
  return TextLines::layout(theme().font.get(), font_size(), _text, _wrap ? std::max(width, 1.0f) : 0.0f);
}

Vec2 Label::compute_least_size() const {
  const Font* font = theme().font.get();
  const float line_height = font ? font->line_height(font_size()) : 0.0f;
  const TextLines lines = _lines();
  const float height = std::max(lines.height, line_height);
  if (_wrap) return {std::ceil(TextLines::widest_word(font, font_size(), _text)), std::ceil(height)};
  return {std::ceil(lines.width), std::ceil(height)};
}

void Label::layout_children() {
  // The number of wrapped lines follows the width.
  if (_wrap) update_least_size();
}

void Label::draw(Canvas& canvas) {
  const Font* font = theme().font.get();
  if (!font || _text.empty()) return;
  draw_text_lines(canvas, *font, font_size(), _lines(), local_rect(), _align, color(), _shadow);
}

}  // namespace gf
