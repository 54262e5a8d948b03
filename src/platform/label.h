#pragma once

#include <optional>
#include <string>

#include "platform/element.h"
#include "platform/widgets_text.h"

namespace gf {

// A line or block of text. Colour, size and shadow come from the theme
// unless set on the label.
class Label : public Element {
 public:
  explicit Label(std::string name = {}, std::string text = {});

  const std::string& text() const { return _text; }
  void set_text(std::string text);

  Color color() const;
  void set_color(Color color);
  int font_size() const;
  void set_font_size(int pixel_size);
  void set_shadow(Color color, float outline_size);
  void set_align(TextAlign align);
  TextAlign align() const { return _align; }
  // Wrapping text breaks between words at the label's width; its least
  // width is then that of its widest word.
  void set_wrap(bool wrap);
  bool wraps() const { return _wrap; }

  void draw(Canvas& canvas) override;

 protected:
  Vec2 compute_least_size() const override;
  void layout_children() override;

 private:
  TextLines _lines() const;

  std::string _text;
  std::optional<Color> _color;
  std::optional<int> _font_size;
  TextShadow _shadow;
  TextAlign _align = TextAlign::LEFT;
  bool _wrap = false;
};

}  // namespace gf
