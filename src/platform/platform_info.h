#pragma once

#include "platform/geometry.h"

namespace gf {

// What the program runs on. On the desktop every query is false; in the
// browser the answers come from the user agent.
struct PlatformInfo {
  static bool is_phone();
  static bool is_web();
  static bool is_android();
  static bool is_web_android();
  static bool is_ios();

  // The part of the display holding the window that no notch, rounded
  // corner or system bar covers, in screen pixels; empty when the display
  // reports none.
  static Rect safe_area();
  // The top left corner of the display that holds the window, in screen pixels.
  static Vec2 display_position();
};

}  // namespace gf
