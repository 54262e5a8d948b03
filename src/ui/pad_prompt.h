#pragma once

#include <vector>

#include "core/color.h"
#include "platform/element.h"

namespace gf {

class BaseButton;

// The buttons of a game controller that the game names.
enum class PadButton { A, B, X, Y, START };

// A pad button's badge: a ring of its conventional colour (A green, B red,
// X blue, Y yellow) round its letter, or Start's lilac pill, on the navy of
// the bar, filling `rect`.
void draw_pad_badge(Canvas& canvas, PadButton button, const Rect& rect);
// How wide a badge `height` tall is.
float pad_badge_width(PadButton button, float height);
Color pad_button_color(PadButton button);

// The pad's buttons beside the controls they stand for, drawn over the
// screen while the player is on a pad (Screen::pad_in_use) and not at all
// otherwise; each shows the moment it is drawn, without an animation. A
// control that is hidden or disabled shows none. The element fills its
// parent and takes no input.
class PadPrompts : public Element {
 public:
  // Inside a wide control, before or after its words; or after its end
  // (under it where the screen ends first).
  enum class Place { INSIDE_START, INSIDE_END, AFTER };
  struct Prompt {
    const BaseButton* control = nullptr;
    PadButton button = PadButton::A;
    Place place = Place::INSIDE_START;
    // Shown only while the control is toggled on (the current mode's button).
    bool only_when_pressed = false;
  };
  struct Badge {
    const BaseButton* control;
    PadButton button;
    Rect rect;  // on the screen
  };

  // Starts a screen as if the player were on a pad, for screenshots.
  static constexpr const char* DEMO_ARG = "--demo-pad";

  explicit PadPrompts(std::string name = "PadPrompts");

  // Several prompts of one control line up in the order added.
  void add_prompt(const Prompt& prompt);
  // The badges as they would be drawn now (none while no pad is in use).
  std::vector<Badge> badges() const;

  void draw(Canvas& canvas) override;

 private:
  // The badge of the control's `index`-th prompt shown at its place, on the screen.
  static Rect _place(const Prompt& prompt, int index, float screen_w);

  std::vector<Prompt> _prompts;
};

}  // namespace gf
