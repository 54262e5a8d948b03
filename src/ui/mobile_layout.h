#pragma once

#include "core/game_args.h"
#include "platform/app.h"
#include "platform/geometry.h"

namespace gf {

// The rules both screens follow on phones: when the portrait layout applies,
// its base size, the top inset kept free for a notch or status bar, and the
// sizes the portrait arrangements share. Queries of the platform and of the
// game's arguments only.
struct MobileLayout {
  static constexpr const char* FORCE_ARG = "--mobile";
  static constexpr IntSize BASE_SIZE = PORTRAIT_BASE_SIZE;
  static constexpr float MIN_TOUCH_H = 56.0f;
  static constexpr float CONTENT_WIDTH = 720.0f;
  static constexpr const char* SAFE_TOP_ARG_PREFIX = "--safe-top=";
  static constexpr float MIN_TOP_INSET = 8.0f;
  static constexpr float FALLBACK_TOP_INSET = 48.0f;
  // Whatever the switch or the platform says, four fifths of the base height
  // stay for the content: the tallest view, the portrait puzzle list, needs them.
  static constexpr float MAX_TOP_INSET = BASE_SIZE.h / 5.0f;

  static bool is_phone();
  static bool is_portrait();
  // Lays the window's content out at the portrait base size when portrait applies.
  static void apply(App& window);
  static float top_inset();
  static float base_scale(IntSize window_px);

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
