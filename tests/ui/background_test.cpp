#include <gtest/gtest.h>

#include <algorithm>

#include "look/palette.h"
#include "ui/background.h"

namespace gf {
namespace {

TEST(BackgroundTest, SceneOfAThousandByFiveHundred) {
  const auto scene = Background::compose(1000, 500);
  EXPECT_FLOAT_EQ(scene.horizon, 310);
  EXPECT_FLOAT_EQ(scene.sun_radius, 110);
  EXPECT_FLOAT_EQ(scene.sun_center.x, 500);
  EXPECT_FLOAT_EQ(scene.sun_center.y, 200);

  // Cross lines crowd toward the horizon; the last lies on the bottom edge.
  for (int i = 1; i <= Background::FLOOR_HLINES; ++i) {
    const float k = static_cast<float>(i) / 12.0f;
    EXPECT_NEAR(scene.lines[i - 1].from.y, 310 + 190 * k * k, 1e-3) << i;
  }
  EXPECT_FLOAT_EQ(scene.lines[11].to.y, 500);
  // 49 receding lines, the middle one vertical, then the horizon.
  ASSERT_EQ(scene.lines.size(), 12u + 49u + 1u);
  const auto& middle = scene.lines[12 + 24];
  EXPECT_FLOAT_EQ(middle.from.x, middle.to.x);
  EXPECT_FLOAT_EQ(scene.lines.back().width, 2);
  EXPECT_FLOAT_EQ(scene.lines.back().color.a, 0.9f);
}

TEST(BackgroundTest, SkyRunsFromNavyToDarkenedMagenta) {
  const auto scene = Background::compose(1000, 500);
  EXPECT_EQ(scene.rects.front().color, Palette::NAVY_DEEP);
  const auto& bottom_band = scene.rects[Background::SKY_BANDS - 1];
  const Color low = Palette::MAGENTA.darkened(0.15f);
  EXPECT_NEAR(bottom_band.color.r, low.r, 1e-6);
  EXPECT_NEAR(bottom_band.color.b, low.b, 1e-6);
  // Bands overlap by one pixel so no seam shows.
  EXPECT_FLOAT_EQ(scene.rects[0].rect.h, 310.0f / 48 + 1);
}

TEST(BackgroundTest, SunStripesCutTheLowerHalf) {
  std::vector<int> cut;
  for (int row = 0; row < Background::SUN_ROWS; ++row) {
    if (Background::is_sun_row_cut(row)) cut.push_back(row);
  }
  EXPECT_EQ(cut, (std::vector<int>{27, 30, 31, 34, 37, 38}));
  const auto scene = Background::compose(1000, 500);
  // Sky bands, the floor, then the 34 sun rows that remain.
  EXPECT_EQ(scene.rects.size(), 48u + 1u + 34u);
}

TEST(BackgroundTest, PortraitSunFollowsTheWidth) {
  const auto scene = Background::compose(720, 1280);
  EXPECT_FLOAT_EQ(scene.sun_radius, 720 * 0.22f);
  for (std::size_t i = 49; i < scene.rects.size(); ++i) {
    EXPECT_GE(scene.rects[i].rect.x, 0) << i;
    EXPECT_LE(scene.rects[i].rect.right(), 720.01f) << i;
  }
}

}  // namespace
}  // namespace gf
