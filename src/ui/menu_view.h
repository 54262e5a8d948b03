#pragma once

#include <string>

#include "core/event.h"
#include "platform/box_container.h"

namespace gf {

class Button;
class Label;

// One of the menu's views: a column of controls on a translucent neon card
// that stands out from the backdrop. The card reaches CARD_PADDING beyond
// the column on every side, so the column's place stays that of its controls.
class MenuView : public VBox {
 public:
  static constexpr float CARD_PADDING = 28.0f;
  static constexpr float SPACING = 16.0f;
  static constexpr int HEADING_FONT_SIZE = 34;
  // Least size of the views' buttons in the landscape layout.
  static constexpr Vec2 BUTTON_MIN_SIZE{320, 56};

  explicit MenuView(std::string name);

  // Raised by the view's back button.
  Event<> back_requested;
  Button& back_button() const { return *_back_button; }

  void draw(Canvas& canvas) override;

 protected:
  // Adds the way back at the end of the column, at BUTTON_MIN_SIZE.
  void _add_back_button(std::string name);

 private:
  Button* _back_button = nullptr;
};

// The look of a view's heading: large, centred, orange with a magenta glow.
void style_heading(Label& label);

}  // namespace gf
