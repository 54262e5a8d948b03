/*
 * Checks the geometry and colours of a composed backdrop scene, then that two ways of painting it
 * give nearly the same pixels. The composition tests read the scene's rects and lines by index, so
 * they depend on the order in which the scene lists its parts. backdrop_frame renders a scene into
 * a software target, either through ordinary canvas calls or as CPU pixels, and one test compares
 * the two frames. The last test draws on a recording canvas and counts the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "look/palette.h"
#include "platform/sdl_canvas.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/software_target.h"
#include "ui/background.h"

namespace gf {
namespace {

TEST(BackgroundTest, SceneOfAThousandByFiveHundred) {
  // The horizon lies at 0.62 of the height and the radius is 0.22 of the shorter side, 500 * 0.22
  // = 110. The sun's centre is one radius above the horizon: 310 - 110 = 200.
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
  // The width is the shorter side here, so the radius is 158.4; the height would give 281.6.
  EXPECT_FLOAT_EQ(scene.sun_radius, 720 * 0.22f);
  // Index 49 skips the 48 sky bands and the floor, which leaves the sun rows.
  for (std::size_t i = 49; i < scene.rects.size(); ++i) {
    EXPECT_GE(scene.rects[i].rect.x, 0) << i;
    EXPECT_LE(scene.rects[i].rect.right(), 720.01f) << i;
  }
}

// A frame of the scene at a content size, drawn through a kept picture: the
// renderer's own triangles or pixels painted on the CPU.
std::vector<std::uint32_t> backdrop_frame(Vec2 content, float scale, Vec2 offset, bool as_pixels) {
  // The pixel size is rounded, not cut off: a height of 299 at scale 1.25 is 373.75 and gives 374
  // rows.
  testing::SoftwareTarget target(static_cast<int>(std::lround(content.x * scale)),
                                 static_cast<int>(std::lround(content.y * scale)));
  SdlCanvas canvas(target.renderer());
  const Background::Scene scene = Background::compose(content.x, content.y);
  canvas.begin_frame(scale, Color::from_hex(0x102030));
  canvas.push_offset(offset);
  const Rect rect{0, 0, content.x, content.y};
  const auto paint = [&](Canvas& painter) { Background::paint(scene, painter); };
  if (as_pixels) {
    // Both painters handed over here draw the same scene.
    canvas.pixel_picture(
        new_picture_id(), rect, [&](PixelPainter& painter) { Background::paint(scene, painter); }, paint);
  } else {
    canvas.picture(new_picture_id(), rect, paint);
  }
  canvas.pop();
  canvas.end_frame();
  return target.pixels();
}

TEST(BackgroundTest, PixelsPaintedOnTheCpuMatchTheSoftwareRenderersTriangles) {
  struct Size {
    Vec2 content;
    float scale = 1;
    Vec2 offset;
  };
  const Size sizes[] = {
      {{1280, 720}, 1, {}},   {{390, 844}, 1, {}},
      {{360, 640}, 1, {}},    {{844, 390}, 1, {}},
      {{1001, 563}, 1, {}},   {{333, 777}, 1, {}},
      {{2, 3}, 1, {}},        {{390, 844}, 3, {}},
      {{640, 360}, 1.5f, {}}, {{501, 299}, 1.25f, {0.3f, 0.45f}},
  };
  for (const Size& size : sizes) {
    const auto triangles = backdrop_frame(size.content, size.scale, size.offset, false);
    const auto pixels = backdrop_frame(size.content, size.scale, size.offset, true);
    ASSERT_EQ(pixels.size(), triangles.size());
    const auto apart = testing::difference(pixels, triangles);
    // One step per colour channel is tolerated; the number of differing pixels is reported but not
    // limited.
    EXPECT_LE(apart.max_channel, 1) << size.content.x << "x" << size.content.y << " at " << size.scale << ": "
                                    << apart.pixels << " pixels differ";
  }
}

TEST(BackgroundTest, CanvasWithoutPicturesGetsTheSceneItself) {
  Background background;
  // The rect has to match the size composed below, or the two scenes would not be comparable.
  background.set_rect({0, 0, 1000, 500});
  testing::RecordingCanvas canvas;
  background.draw(canvas);
  const auto scene = Background::compose(1000, 500);
  EXPECT_EQ(canvas.of_kind(testing::RecordingCanvas::Kind::FILL).size(), scene.rects.size());
  EXPECT_EQ(canvas.of_kind(testing::RecordingCanvas::Kind::LINE).size(), scene.lines.size());
}

}  // namespace
}  // namespace gf
