#pragma once

#include <optional>
#include <string_view>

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
  // Window pixels to one CSS pixel: the page's devicePixelRatio in the
  // browser, where touch sizes are reckoned in CSS pixels; 1 on the desktop.
  static float css_pixel_ratio();

  // Whether the system asks for reduced motion: in the browser the page's
  // prefers-reduced-motion; on the desktop, which SDL asks nothing of, the
  // gtk-enable-animations of the user's GTK 4, else GTK 3, settings.ini
  // (a desktop that keeps the switch elsewhere, as GNOME's dconf, reads as no).
  static bool prefers_reduced_motion();
  // What a GTK settings.ini says: true when its [Settings] turn animations
  // off, false when on, nothing when it does not say.
  static std::optional<bool> gtk_reduces_motion(std::string_view settings_ini);
};

}  // namespace gf
