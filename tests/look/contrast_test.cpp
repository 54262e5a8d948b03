/*
 * Pins the contrast maths to known figures: luminance, the ratio between two colours, and the
 * blending of a translucent colour over its ground. Luminance ignores alpha, so a translucent ink
 * has to go through over before ratio can judge it.
 */
#include <gtest/gtest.h>

#include "look/contrast.h"
#include "look/palette.h"

namespace gf {
namespace {

constexpr Color BLACK = Color::from_hex(0x000000);
constexpr Color WHITE = Color::from_hex(0xffffff);

TEST(Contrast, LuminanceAndRatioMatchTheGuidelinesFigures) {
  struct Case {
    const char* name;
    Color a, b;
    float ratio;
  };
  // Figures as the guidelines' own formula gives them.
  const Case cases[] = {
      {"black on white", BLACK, WHITE, 21.0f},
      {"a colour on itself", Palette::CYAN, Palette::CYAN, 1.0f},
      {"grey 0x777777 on white, just short of 4.5", Color::from_hex(0x777777), WHITE, 4.48f},
      {"pure red on black", Color::from_hex(0xff0000), BLACK, 5.25f},
      {"pure green on black", Color::from_hex(0x00ff00), BLACK, 15.3f},
      {"pure blue on black", Color::from_hex(0x0000ff), BLACK, 2.44f},
      {"magenta on the picture's red", Palette::MAGENTA, Color::from_hex(0xff2a8a), 1.03f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Contrast::ratio(c.a, c.b), c.ratio, 0.01f) << c.name;
    // The order of the arguments must not matter, whichever colour is lighter.
    EXPECT_FLOAT_EQ(Contrast::ratio(c.a, c.b), Contrast::ratio(c.b, c.a)) << c.name;
  }
  EXPECT_FLOAT_EQ(Contrast::luminance(BLACK), 0.0f);
  EXPECT_NEAR(Contrast::luminance(WHITE), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Contrast::luminance(WHITE.with_alpha(0.0f)), Contrast::luminance(WHITE));  // alpha is not looked at
}

TEST(Contrast, TranslucentColoursAreMeasuredOverWhatTheyAreDrawnOn) {
  const Color half_white = WHITE.with_alpha(0.5f);
  // Channels are mixed as they are stored, 0.5 * 1 + 0.5 * 0 = 0.5, and the result is opaque.
  EXPECT_EQ(Contrast::over(half_white, BLACK), Color::rgba(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Contrast::over(WHITE.with_alpha(0.0f), Palette::CYAN), Palette::CYAN);
  EXPECT_EQ(Contrast::over(Palette::PINK, Palette::CYAN.with_alpha(0.3f)), Palette::PINK);
  // A faint dark ink on a light fill stands out less than the solid one.
  const Color faint = Contrast::over(Palette::NAVY_DEEP.with_alpha(0.4f), Palette::LILAC);
  EXPECT_LT(Contrast::ratio(faint, Palette::LILAC), Contrast::ratio(Palette::NAVY_DEEP, Palette::LILAC) / 3);
}

}  // namespace
}  // namespace gf
