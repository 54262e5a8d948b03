#pragma once

#include <optional>
#include <string>

#include "platform/element.h"
#include "platform/style.h"
#include "platform/widgets_text.h"

namespace gf {

// The text a label or a button shows: its size, alignment and wrapping, and
// how they measure and lay it out. Changing what can move the text's size
// measures the element again; every change repaints it. Made for Element
// and BaseButton (see text_element.cpp).
template <class Base>
class TextElement : public Base {
 public:
  const std::string& text() const { return _text; }
  void set_text(std::string text);
  // The theme's size unless one was set.
  int font_size() const;
  void set_font_size(int pixel_size);
  TextAlign align() const { return _align; }
  void set_align(TextAlign align);
  // Wrapping text breaks between words at the element's width; its least
  // width is then that of its widest word.
  void set_wrap(bool wrap);
  bool wraps() const { return _wrap; }

 protected:
  TextElement(std::string name, std::string text, TextAlign align);

  // The text cut into lines for the element's width less the margins.
  TextLines text_lines(const Sides& margins) const;
  // The text's least size with the margins around it.
  Vec2 text_least_size(const Sides& margins) const;
  void layout_children() override;

 private:
  std::string _text;
  std::optional<int> _font_size;
  TextAlign _align;
  bool _wrap = false;
};

}  // namespace gf
