#pragma once

#include "core/color.h"

namespace gf {

// Legibility as the web's accessibility guidelines (WCAG 2) measure it, for
// colours as they are drawn: channels rounded to bytes, translucent colours
// blended over what lies beneath as the renderers blend them.
struct Contrast {
  // Text needs this much against its backdrop to be read by most eyes.
  static constexpr float TEXT_MIN = 4.5f;
  // A mark that is not text (an outline, a ring) needs this much.
  static constexpr float MARK_MIN = 3.0f;

  // The relative luminance of a colour's red, green and blue (alpha ignored):
  // 0 for black, 1 for white.
  static float luminance(const Color& color);
  // (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 to 21.
  static float ratio(const Color& a, const Color& b);
  // `over` blended by its alpha onto `under`, which is taken as opaque.
  static Color over(const Color& over, const Color& under);
};

}  // namespace gf
