#pragma once

#include <memory>
#include <string>

#include "platform/element.h"
#include "platform/style.h"

namespace gf {

// A box drawn with a style, holding its children inside the style's
// content margins.
class Panel : public Element {
 public:
  explicit Panel(std::string name = {});

  // The panel's own style, or the theme's panel style.
  std::shared_ptr<StyleBox> style() const;
  void set_style(std::shared_ptr<StyleBox> style);
  // Call after changing the style's margins in place.
  void style_changed();

  void draw(Canvas& canvas) override;

 protected:
  Vec2 compute_least_size() const override;
  void layout_children() override;

 private:
  Sides _margins() const;
  std::shared_ptr<StyleBox> _style;
};

}  // namespace gf
