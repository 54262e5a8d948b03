/*
 * Checks the arithmetic MobileLayout uses for the top inset, base scale, touch height, screen
 * shape and pixel ratio. The first four tests pass plain values straight to static functions, so
 * they need no window. The last two go through the process-wide GameArgs instead: they set it
 * before asking and put an empty list back at the end, because that state outlives a test.
 */
#include <gtest/gtest.h>

#include "ui/mobile_layout.h"

namespace gf {
namespace {

TEST(MobileLayoutTest, TopInset) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool portrait;
    bool phone;
    Rect safe_area;
    IntSize window_px;
    // Expected inset in layout units, not window pixels. The portrait rows stay between 8 and 256,
    // a fifth of a base height of 1280. A notch of 96 px at scale 2 gives 96 / 2 = 48, while 1600
    // px gives 800 and is cut to 256.
    float inset;
  };
  const Case cases[] = {
      {"landscape ignores the switch", {"--safe-top=40"}, false, false, {}, {}, 0},
      {"switch", {"--mobile", "--safe-top=40"}, true, false, {}, {}, 40},
      {"switch below the least", {"--safe-top=3"}, true, false, {}, {}, 8},
      {"empty switch", {"--safe-top="}, true, false, {}, {}, 8},
      {"not a number", {"--safe-top=abc"}, true, false, {}, {}, 8},
      {"not plain decimal", {"--safe-top=0x40"}, true, false, {}, {}, 8},
      {"first switch counts", {"--safe-top=30", "--safe-top=60"}, true, false, {}, {}, 30},
      {"switch beyond a fifth of the height", {"--safe-top=1000000"}, true, false, {}, {}, 256},
      {"phone without safe area", {}, true, true, {}, {1080, 1920}, 48},
      {"forced portrait without safe area", {}, true, false, {}, {1080, 1920}, 8},
      {"notch at scale 2", {}, true, true, {0, 96, 1440, 2400}, {1440, 2560}, 48},
      {"safe area at the top", {}, true, true, {0, 0, 1080, 1920}, {1080, 1920}, 8},
      {"safe area below a fifth of the height", {}, true, true, {0, 1600, 1440, 960}, {1440, 2560}, 256},
  };
  for (const auto& c : cases) {
    const GameArgs args = GameArgs::from_list(c.args);
    MobileLayout::InsetInputs inputs;
    // Only the address is stored, so args must live until top_inset_for has run.
    inputs.args = &args;
    inputs.portrait = c.portrait;
    inputs.phone = c.phone;
    inputs.safe_area = c.safe_area;
    inputs.window_px = c.window_px;
    EXPECT_FLOAT_EQ(MobileLayout::top_inset_for(inputs), c.inset) << c.what;
  }
}

// The scale is the smaller of width / 720 and height / 1280: {720, 2560} gives min(1, 2) = 1. A
// zero side yields 0.01 rather than 0, so dividing by the scale stays possible.
TEST(MobileLayoutTest, BaseScale) {
  EXPECT_FLOAT_EQ(MobileLayout::base_scale({1440, 2560}), 2.0f);
  EXPECT_FLOAT_EQ(MobileLayout::base_scale({720, 2560}), 1.0f);
  EXPECT_FLOAT_EQ(MobileLayout::base_scale({0, 1280}), 0.01f);
  EXPECT_FLOAT_EQ(MobileLayout::base_scale({720, 0}), 0.01f);
}

TEST(MobileLayoutTest, TouchMinimumIsReckonedInCssPixels) {
  const struct {
    const char* what;
    float css_pixel_ratio;
    float content_scale;
    // The larger of 56 and 44 * ratio / scale. Ratio 1 at scale 3 gives about 14.7 and so stays at
    // 56; a zero scale counts as 0.01 and gives 4400.
    float min_h;
  } cases[] = {
      {"a desktop window at its base size keeps the base minimum", 1.0f, 1.0f, 56.0f},
      {"an iPhone: 44 CSS px at ratio 3 and scale 1.625", 3.0f, 1.625f, 44.0f * 3.0f / 1.625f},
      {"a small Android at ratio 2 and scale 1", 2.0f, 1.0f, 88.0f},
      {"a large window never goes under the base minimum", 1.0f, 3.0f, 56.0f},
      {"a zero scale is taken as the smallest", 1.0f, 0.0f, 4400.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MobileLayout::touch_min_h_for(c.css_pixel_ratio, c.content_scale), c.min_h) << c.what;
  }
}

TEST(MobileLayoutTest, ShapeFollowsHowAPhoneIsHeld) {
  using Shape = MobileLayout::Shape;
  const struct {
    const char* what;
    bool phone;
    bool forced;
    IntSize window_px;
    // Forcing wins and gives PORTRAIT; without it a window that is no phone is DESKTOP whatever
    // its proportions. A phone is sideways only when wider than high, so a square or empty size
    // counts as upright.
    Shape shape;
  } cases[] = {
      {"a desktop window", false, false, {1280, 720}, Shape::DESKTOP},
      {"a tall desktop window", false, false, {720, 1280}, Shape::DESKTOP},
      {"the switch on a wide desktop window", false, true, {1280, 720}, Shape::PORTRAIT},
      {"an upright phone", true, false, {1170, 2532}, Shape::PORTRAIT},
      {"a phone held sideways", true, false, {2532, 1170}, Shape::PHONE_LANDSCAPE},
      {"a square phone window", true, false, {800, 800}, Shape::PORTRAIT},
      {"a phone before its window is known", true, false, {}, Shape::PORTRAIT},
      {"the switch on a phone held sideways", true, true, {2532, 1170}, Shape::PORTRAIT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MobileLayout::shape_for(c.phone, c.forced, c.window_px), c.shape) << c.what;
  }
}

TEST(MobileLayoutTest, PixelRatioSwitchStandsInForThePage) {
  const struct {
    std::vector<std::string> args;
    // Results stay between 1 and MAX_PIXEL_RATIO: 0.5 is raised to 1, 9 is cut to the maximum, and
    // text that is no number falls back to 1.
    float ratio;
  } cases[] = {
      {{}, 1.0f},
      {{"--pixel-ratio=2"}, 2.0f},
      {{"--pixel-ratio=2.75"}, 2.75f},
      {{"--pixel-ratio=9"}, MobileLayout::MAX_PIXEL_RATIO},
      {{"--pixel-ratio=0.5"}, 1.0f},
      {{"--pixel-ratio=two"}, 1.0f},
  };
  for (const auto& c : cases) {
    GameArgs::set_process(GameArgs::from_list(c.args));
    // The first case has no arguments, and args[0] on an empty vector would be undefined.
    EXPECT_FLOAT_EQ(MobileLayout::css_pixel_ratio(), c.ratio) << (c.args.empty() ? "none" : c.args[0]);
  }
  GameArgs::set_process(GameArgs::from_list({}));
}

TEST(MobileLayoutTest, DesktopIsLandscapeUnlessForced) {
  GameArgs::set_process(GameArgs::from_list({}));
  EXPECT_FALSE(MobileLayout::is_portrait());
  EXPECT_FLOAT_EQ(MobileLayout::top_inset(), 0);
  GameArgs::set_process(GameArgs::from_list({"--mobile", "--safe-top=40"}));
  EXPECT_TRUE(MobileLayout::is_portrait());
  EXPECT_FLOAT_EQ(MobileLayout::top_inset(), 40);
  GameArgs::set_process(GameArgs::from_list({}));
}

}  // namespace
}  // namespace gf
