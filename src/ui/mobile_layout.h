#pragma once

#include <functional>

#include "core/game_args.h"
#include "platform/app.h"
#include "platform/geometry.h"

namespace gf {

class Screen;

// The rules both screens follow on phones: when the portrait layout applies,
// its base size, the top inset kept free for a notch or status bar, and the
// sizes the portrait arrangements share. Queries of the platform and of the
// game's arguments only.
struct MobileLayout {
  static constexpr const char* FORCE_ARG = "--mobile";
  static constexpr IntSize BASE_SIZE = PORTRAIT_BASE_SIZE;
  static constexpr float MIN_TOUCH_H = 56.0f;
  // A fingertip's target on a phone, in CSS pixels (the platforms' guidelines).
  static constexpr float MIN_TOUCH_CSS_PX = 44.0f;
  static constexpr float CONTENT_WIDTH = 720.0f;
  static constexpr const char* SAFE_TOP_ARG_PREFIX = "--safe-top=";
  // Reckons touch sizes as a page of this device pixel ratio would ("2"), so a
  // desktop window or a headless shot can stand in for a phone's page.
  static constexpr const char* PIXEL_RATIO_ARG_PREFIX = "--pixel-ratio=";
  static constexpr float MAX_PIXEL_RATIO = 4.0f;
  static constexpr float MIN_TOP_INSET = 8.0f;
  static constexpr float FALLBACK_TOP_INSET = 48.0f;
  // Whatever the switch or the platform says, four fifths of the base height
  // stay for the content: the tallest view, the portrait puzzle list, needs them.
  static constexpr float MAX_TOP_INSET = BASE_SIZE.h / 5.0f;

  // Which arrangement the screens take: the desktop's, the portrait one (a
  // phone held upright, or any window with the switch), or a phone's landscape
  // one: the desktop's arrangement at the landscape base size with touch-sized
  // controls.
  enum class Shape { DESKTOP, PORTRAIT, PHONE_LANDSCAPE };
  static Shape shape_for(bool phone, bool forced, IntSize window_px);
  static Shape shape();

  static bool is_phone();
  static bool is_portrait();
  // Lays the window's content out at the base size of its shape; the
  // desktop's stays as it is.
  static void apply(App& window);
  // Once the window's shape is no longer the one the screen was arranged
  // for (a phone turned upright or sideways), calls `turned` after the
  // frame's layout; it returns whether it dealt with the turn, else it is
  // called again at the next change of size. Not while a text field takes
  // typing: a phone's keyboard then narrows the page.
  static void on_turn(Screen& screen, std::function<bool()> turned);
  static float top_inset();
  static float base_scale(IntSize window_px);
  // The least height (and width) of a control, in base pixels: MIN_TOUCH_H,
  // or more where that comes to under MIN_TOUCH_CSS_PX on the page.
  static float touch_min_h();
  // A control's least height: `usual` on the desktop, at least touch_min_h()
  // on a phone and in the portrait layout.
  static float touch_h(float usual);
  // The same from its inputs: window pixels per CSS pixel and per base pixel.
  static float touch_min_h_for(float css_pixel_ratio, float content_scale);
  // CSS pixels to base pixels at the window's present scale.
  static float css_to_base(float css_px);
  // Window pixels to one CSS pixel: the switch's ratio (1 to MAX_PIXEL_RATIO)
  // where given, else the platform's.
  static float css_pixel_ratio();

  // What the top inset is computed from, so the rule can be checked apart
  // from the machine it runs on.
  struct InsetInputs {
    const GameArgs* args = nullptr;
    bool portrait = false;
    bool phone = false;
    Rect safe_area;
    Vec2 display_position;
    IntSize window_px;
  };
  static float top_inset_for(const InsetInputs& inputs);
};

}  // namespace gf
