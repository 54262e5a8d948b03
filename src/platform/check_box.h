#pragma once

#include <string>

#include "platform/button.h"

namespace gf {

// A toggle button drawn as a box with a check mark before its text.
class CheckBox : public Button {
 public:
  explicit CheckBox(std::string name = {}, std::string text = {});
  void draw(Canvas& canvas) override;

 protected:
  Vec2 compute_least_size() const override;
  const PerLook<std::shared_ptr<StyleBox>>& theme_styles() const override;

 private:
  Rect _box_rect() const;
};

}  // namespace gf
