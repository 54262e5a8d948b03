#pragma once

#include "platform/app.h"

namespace gf {

// The smallest desktop window. At it no text of the game is below 8 px: the
// smallest, the clues of a 12 x 12 board with the longest clues a line can
// have, draws at 11 px of the base size, so a window of at least 3/4 of the
// base size shows it at 8 (tests/play/window_limits_test.cpp).
struct WindowLimits {
  static constexpr IntSize LANDSCAPE_MIN{960, 540};
  static constexpr IntSize PORTRAIT_MIN{540, 960};
  static constexpr IntSize min_size(bool portrait) { return portrait ? PORTRAIT_MIN : LANDSCAPE_MIN; }
};

}  // namespace gf
