/*
 * Holds the text settings shared by labels and buttons and turns them into lines and a least size.
 * text_least_size measures through text_lines, so both use the same wrap width, and
 * layout_children measures again because a new width can change the number of lines.
 */
#include "platform/text_element.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/button.h"
#include "platform/theme.h"

namespace gf {

template <class Base>
TextElement<Base>::TextElement(std::string name, std::string text, TextAlign align)
    : Base(std::move(name)), _text(std::move(text)), _align(align) {}

template <class Base>
void TextElement<Base>::set_text(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  // Base is a template parameter, so its members are found only through `this->`.
  this->update_least_size();
  this->request_repaint();
}

template <class Base>
int TextElement<Base>::font_size() const {
  return _font_size.value_or(theme().font_size);
}

template <class Base>
void TextElement<Base>::set_font_size(int pixel_size) {
  _font_size = pixel_size;
  this->update_least_size();
  this->request_repaint();
}

template <class Base>
void TextElement<Base>::set_align(TextAlign align) {
  // Alignment does not enter text_least_size, so a repaint is enough.
  _align = align;
  this->request_repaint();
}

template <class Base>
void TextElement<Base>::set_wrap(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  this->update_least_size();
  this->request_repaint();
}

template <class Base>
TextLines TextElement<Base>::text_lines(const Sides& margins) const {
  // Before its first placement wrapping text wraps at the least width.
  const float width = std::max(this->size().x, this->custom_least_size().x) - margins.horizontal();
  // 0 is passed for text that does not wrap, so a wrapping width is held at 1 or more even when
  // the margins use up the element.
  return TextLines::layout(theme().font.get(), font_size(), _text, _wrap ? std::max(width, 1.0f) : 0.0f);
}

template <class Base>
Vec2 TextElement<Base>::text_least_size(const Sides& margins) const {
  const Font* font = theme().font.get();
  const TextLines lines = text_lines(margins);
  const float line_height = font ? font->line_height(font_size()) : 0.0f;
  // Using the current lines' width here would keep wrapped text from becoming narrower.
  const float text_width = _wrap ? TextLines::widest_word(font, font_size(), _text) : lines.width;
  const Vec2 total = margins.total();
  // Empty text still keeps the height of one line.
  return {std::ceil(text_width + total.x), std::ceil(std::max(lines.height, line_height) + total.y)};
}

template <class Base>
void TextElement<Base>::layout_children() {
  // The number of wrapped lines follows the width.
  if (_wrap) this->update_least_size();
}

// The member definitions are in this source file, so another Base needs its own line here to link.
template class TextElement<Element>;
template class TextElement<BaseButton>;

}  // namespace gf
