/*
 * Draws small sketches through a running App and checks single pixels of the captured frame. The
 * fixture starts a 64 by 48 app with one screen, whose draw runs whatever function the test handed
 * over; the app is then stepped once and its frame read back. Since the path leads through the
 * app, its content scale and screen offset take part as well as the canvas's own stack of offsets,
 * clips, opacities and blends. Many checks sit just inside and just outside an edge, so that a
 * shape one pixel off is noticed.
 */
#include "platform/sdl_canvas.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/png_image.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "screen_support/bare_app.h"

namespace gf {
namespace {

const Color RED = Color::from_hex(0xFF0000);
const Color BLUE = Color::from_hex(0x0000FF);
const Rgba8 BLACK_PIXEL{0, 0, 0, 255};
const Rgba8 RED_PIXEL{255, 0, 0, 255};

// A screen that draws whatever the test gives it.
class SketchScreen : public Screen {
 public:
  // Stays set after the frame, so whatever it captures by reference has to outlive any later step
  // of the app.
  std::function<void(Canvas&)> sketch;
  void draw(Canvas& canvas) override {
    if (sketch) sketch(canvas);
  }
};

class CanvasFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    App::StartResult started = testing::start_bare_app({64, 48}, {64, 48});
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
    // The app owns the screen; this pointer is only a typed way back to it and is good for as long
    // as the app holds the screen.
    screen = &static_cast<SketchScreen&>(app->add_screen(std::make_unique<SketchScreen>()));
  }
  PngImage draw(std::function<void(Canvas&)> sketch) {
    screen->sketch = std::move(sketch);
    // Swapping the sketch tells the app nothing, so the repaint has to be asked for before the
    // step that should show it.
    app->request_repaint();
    app->step(0.016);
    return app->capture_frame();
  }
  std::unique_ptr<App> app;
  SketchScreen* screen = nullptr;
};

TEST_F(CanvasFrame, FillRectCoversExactlyItsPixels) {
  // The far edges are exclusive: x runs from 10 to 13 and y from 5 to 7, so 14 and 8 are the first
  // pixels outside.
  const PngImage frame = draw([](Canvas& c) { c.fill_rect({10, 5, 4, 3}, RED); });
  EXPECT_EQ(frame.pixel(10, 5), RED_PIXEL);
  EXPECT_EQ(frame.pixel(13, 7), RED_PIXEL);
  EXPECT_EQ(frame.pixel(14, 7), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(13, 8), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(9, 5), BLACK_PIXEL);
}

TEST_F(CanvasFrame, StrokeRectRunsInsideTheEdge) {
  // The rectangle spans x 10 to 29 and y 10 to 21. Two pixels of outline leave x 12 to 27 and y 12
  // to 19 empty, whose corners are checked below.
  const PngImage frame = draw([](Canvas& c) { c.stroke_rect({10, 10, 20, 12}, RED, 2); });
  for (const auto& [x, y] : {std::pair{10, 10}, {11, 11}, {29, 21}, {28, 20}, {20, 10}, {10, 16}}) {
    EXPECT_EQ(frame.pixel(x, y), RED_PIXEL) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{12, 12}, {27, 19}, {9, 10}, {30, 21}, {20, 22}}) {
    EXPECT_EQ(frame.pixel(x, y), BLACK_PIXEL) << x << "," << y;
  }
}

TEST_F(CanvasFrame, OffsetClipAndOpacityStackAndUnwind) {
  const PngImage frame = draw([](Canvas& c) {
    c.push_offset({20, 20});
    c.push_clip({0, 0, 4, 4});
    // The offset puts the clip at 20 to 23 on both axes, so this much larger fill shows only
    // there.
    c.fill_rect({-10, -10, 40, 40}, RED);
    c.pop();
    c.push_opacity(0.5f);
    // The clip is popped but the offset still holds, so this lands at 30,20, with red at half of
    // 255, about 128.
    c.fill_rect({10, 0, 2, 2}, RED);
    c.pop();
    c.pop();
    c.fill_rect({0, 0, 2, 2}, RED);
  });
  EXPECT_EQ(frame.pixel(20, 20), RED_PIXEL);
  EXPECT_EQ(frame.pixel(23, 23), RED_PIXEL);
  EXPECT_EQ(frame.pixel(24, 20), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(19, 19), BLACK_PIXEL);
  EXPECT_NEAR(frame.pixel(30, 20).r, 128, 2);
  EXPECT_EQ(frame.pixel(0, 0), RED_PIXEL);
}

TEST_F(CanvasFrame, AdditiveBlendingAddsColours) {
  const PngImage frame = draw([](Canvas& c) {
    c.fill_rect({0, 0, 8, 8}, RED);
    // Where the squares overlap, at x 4 to 7, adding keeps the red beneath the blue. The second
    // pair below is drawn with the usual blend, where opaque blue replaces it.
    c.push_blend(BlendMode::ADDITIVE);
    c.fill_rect({4, 0, 8, 8}, BLUE);
    c.pop();
    c.fill_rect({0, 20, 8, 8}, RED);
    c.fill_rect({4, 20, 8, 8}, BLUE);
  });
  EXPECT_EQ(frame.pixel(6, 4), (Rgba8{255, 0, 255, 255}));
  EXPECT_EQ(frame.pixel(6, 24), (Rgba8{0, 0, 255, 255}));
}

TEST_F(CanvasFrame, ShapesFillTheirInsideAndNotBeyond) {
  const PngImage frame = draw([](Canvas& c) {
    c.fill_rounded_rect({4, 4, 20, 20}, CornerRadii::all(6), RED);
    c.line({30, 10}, {60, 10}, RED, 3, true);
    // The slanted side runs from 60,20 to 30,44. At x 58 it has only come down to about y 21.6, so
    // 58,42 lies inside the bounding box but outside the triangle.
    const Vec2 triangle[] = {{30, 20}, {60, 20}, {30, 44}};
    c.fill_convex(triangle, 3, RED);
  });
  EXPECT_EQ(frame.pixel(14, 14), RED_PIXEL);
  EXPECT_EQ(frame.pixel(4, 4), BLACK_PIXEL);  // cut off by the corner
  EXPECT_EQ(frame.pixel(45, 10), RED_PIXEL);
  EXPECT_EQ(frame.pixel(45, 14), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(34, 24), RED_PIXEL);
  EXPECT_EQ(frame.pixel(58, 42), BLACK_PIXEL);
}

TEST_F(CanvasFrame, ARoundedOutlineRunsInsideTheEdgeAndRoundsItsCorners) {
  const PngImage frame = draw([](Canvas& c) { c.stroke_rounded_rect({10, 10, 40, 30}, CornerRadii::all(8), RED, 2); });
  EXPECT_EQ(frame.pixel(30, 10), RED_PIXEL);
  EXPECT_EQ(frame.pixel(30, 11), RED_PIXEL);
  EXPECT_EQ(frame.pixel(30, 12), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(49, 25), RED_PIXEL);
  EXPECT_EQ(frame.pixel(50, 25), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(30, 25), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(10, 10), BLACK_PIXEL);  // the corner is cut
}

TEST_F(CanvasFrame, ASoftShadowFadesOutwards) {
  // The box ends at x 40 and the shadow fades over the next 8 pixels. Samples at 42 and 47 fall
  // within the fade, and 50 lies past its end.
  const PngImage frame = draw([](Canvas& c) { c.soft_shadow({20, 16, 20, 16}, CornerRadii::all(4), RED, 8); });
  const int inside = frame.pixel(30, 24).r;
  const int near_edge = frame.pixel(42, 24).r;
  const int far_out = frame.pixel(47, 24).r;
  EXPECT_EQ(inside, 255);
  EXPECT_GT(inside, near_edge);
  EXPECT_GT(near_edge, far_out);
  EXPECT_EQ(frame.pixel(50, 24).r, 0);
}

TEST_F(CanvasFrame, ContentIsScaledToTheWindow) {
  // The window stays 64 by 48, so each content unit becomes two pixels and the rectangle from 1 to
  // 3 covers pixels 2 to 5.
  app->set_content_scale_size({32, 24});
  const PngImage frame = draw([](Canvas& c) { c.fill_rect({1, 1, 2, 2}, RED); });
  EXPECT_EQ(frame.pixel(2, 2), RED_PIXEL);
  EXPECT_EQ(frame.pixel(5, 5), RED_PIXEL);
  EXPECT_EQ(frame.pixel(6, 6), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(1, 1), BLACK_PIXEL);
}

TEST_F(CanvasFrame, TheScreenOffsetMovesTheWholeScreen) {
  app->set_screen_offset({5, 3});
  const PngImage frame = draw([](Canvas& c) { c.fill_rect({0, 0, 2, 2}, RED); });
  EXPECT_EQ(frame.pixel(0, 0), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(5, 3), RED_PIXEL);
}

TEST_F(CanvasFrame, APictureIsPaintedOnceAndDrawnLikeItsContentWhereverItStands) {
  int paints = 0;
  std::uint64_t id = new_picture_id();
  const auto sketch_at = [&](Vec2 offset, float opacity) {
    // The offset and opacity are copied because the returned sketch runs after sketch_at has
    // ended. The id is captured by reference, so a sketch made after it is reassigned uses the new
    // one.
    return [&, offset, opacity](Canvas& c) {
      c.push_offset(offset);
      c.push_opacity(opacity);
      c.picture(id, {0, 0, 20, 10}, [&](Canvas& p) {
        ++paints;
        p.fill_rect({0, 0, 20, 10}, BLUE);
        p.fill_rect({2, 2, 4, 4}, RED);
      });
      c.pop();
      c.pop();
    };
  };
  PngImage frame = draw(sketch_at({10, 5}, 1.0f));
  EXPECT_EQ(frame.pixel(12, 7), RED_PIXEL);
  EXPECT_EQ(frame.pixel(29, 14), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(frame.pixel(30, 14), BLACK_PIXEL);
  EXPECT_EQ(frame.pixel(9, 5), BLACK_PIXEL);

  frame = draw(sketch_at({30, 20}, 0.5f));  // moved and faded, not painted again
  // One paint across both frames: neither a new offset nor a new opacity makes the kept picture
  // stale.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(frame.pixel(12, 7), BLACK_PIXEL);
  EXPECT_NEAR(frame.pixel(32, 22).r, 128, 1);

  id = new_picture_id();  // new content
  draw(sketch_at({30, 20}, 1.0f));
  EXPECT_EQ(paints, 2);
  app->set_content_scale_size({32, 24});  // twice the pixels
  frame = draw(sketch_at({0, 0}, 1.0f));
  // The id is unchanged here, so it is the new scale alone that calls for painting again. The 20
  // by 10 picture now covers 40 by 20 pixels, which makes 39,19 its last one.
  EXPECT_EQ(paints, 3);
  EXPECT_EQ(frame.pixel(39, 19), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(frame.pixel(5, 5), RED_PIXEL);
}

TEST_F(CanvasFrame, PoppingAnEmptyStackIsHarmless) {
  const PngImage frame = draw([](Canvas& c) {
    c.pop();
    c.fill_rect({0, 0, 2, 2}, RED);
  });
  EXPECT_EQ(frame.pixel(1, 1), RED_PIXEL);
}

}  // namespace
}  // namespace gf
