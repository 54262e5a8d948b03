#pragma once

#include <optional>
#include <string>

#include "platform/element.h"
#include "platform/text_element.h"
#include "platform/widgets_text.h"

namespace gf {

// A line or block of text. Colour, size and shadow come from the theme
// unless set on the label.
class Label : public TextElement<Element> {
 public:
  explicit Label(std::string name = {}, std::string text = {});

  Color color() const;
  void set_color(Color color);
  void set_shadow(Color color, float outline_size);

  void draw(Canvas& canvas) override;

 protected:
  Vec2 compute_least_size() const override;

 private:
  std::optional<Color> _color;
  TextShadow _shadow;
};

}  // namespace gf
