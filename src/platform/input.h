#pragma once

#include <string>

#include "platform/geometry.h"

namespace gf {

enum class InputType {
  POINTER_DOWN,    // primary button pressed (a tap arrives as this too, `from_touch` set)
  POINTER_UP,      // primary button released
  POINTER_MOTION,  // pointer moved; `relative` is the movement
  // The right or middle button pressed: reaches the control under the
  // pointer, takes no capture and no focus; its release is not reported.
  SECONDARY_DOWN,
  TOUCH_DOWN,
  TOUCH_UP,
  TOUCH_DRAG,  // finger moved; `relative` is the movement
  WHEEL,       // the wheel turned at `position`; `relative.y` counts notches, up is positive
  KEY_DOWN,
  KEY_UP,
  CANCEL,        // the Escape key
  BACK_REQUEST,  // the platform's back request (the Android back key)
  TEXT_INPUT,    // typed text in `text` (UTF-8), while a text field has the focus
  PASTE,         // Ctrl+V or Shift+Insert, or the page's paste: the clipboard's text in `text`
  COPY,          // Ctrl+C: the focused control may put its text on the clipboard
};

enum class Key {
  NONE,
  TAB,
  UP,
  DOWN,
  LEFT,
  RIGHT,
  ENTER,
  SPACE,
  ESCAPE,
  F11,
  BACKSPACE,
  DELETE,
  HOME,
  END,
  H,     // the play screen's hint
  MENU,  // a game controller's Start: the play screen's menu
  OTHER,
};

// One input event in content coordinates. Handlers set `consumed` to stop it.
struct InputEvent {
  InputType type = InputType::POINTER_MOTION;
  Vec2 position;
  Vec2 relative;
  int touch_index = 0;
  // A touch event's fingers on the screen, by SDL's own count once it has
  // taken the event (0 where nobody counted them).
  int fingers_down = 0;
  Key key = Key::NONE;
  bool shift = false;
  bool ctrl = false;  // Ctrl, or Command on a Mac
  bool repeat = false;
  // A pointer event that SDL made from a touch; the touch's own events come too.
  bool from_touch = false;
  // A key event that a game controller's button or stick made.
  bool from_pad = false;
  bool consumed = false;
  // Empty but for TEXT_INPUT and PASTE, so the string stays in its small buffer.
  std::string text;

  constexpr bool is_pointer() const {
    return type == InputType::POINTER_DOWN || type == InputType::POINTER_UP || type == InputType::POINTER_MOTION ||
           type == InputType::SECONDARY_DOWN;
  }
  constexpr bool is_touch() const {
    return type == InputType::TOUCH_DOWN || type == InputType::TOUCH_UP || type == InputType::TOUCH_DRAG;
  }
};

}  // namespace gf
