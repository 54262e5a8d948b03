/*
 * Checks an app whose window is 40 by 30 pixels while its content is 80 by 60, so content is drawn
 * at half scale. One screen paints a green square and records pointer presses. The tests inject a
 * click, or step a frame and read pixels back from the capture, and the fixture starts a new app
 * for each test.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/png_image.h"
#include "platform/screen.h"
#include "screen_support/bare_app.h"
#include "support/test_io.h"

namespace gf {
namespace {

class ButtonLikeScreen : public Screen {
 public:
  ButtonLikeScreen() {
    pointer_observed.subscribe([this](InputEvent& event) {
      if (event.type == InputType::POINTER_DOWN) presses.push_back(event.position);
    });
  }
  void draw(Canvas& canvas) override { canvas.fill_rect({2, 2, 4, 4}, Color::from_hex(0x00FF00)); }
  std::vector<Vec2> presses;
};

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    App::StartResult started = testing::start_bare_app({40, 30}, {80, 60});
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
    screen = &static_cast<ButtonLikeScreen&>(app->add_screen(std::make_unique<ButtonLikeScreen>()));
  }
  testing::RecordingIo recording;
  std::unique_ptr<App> app;
  ButtonLikeScreen* screen = nullptr;
};

TEST_F(HeadlessRun, InjectedInputArrivesInContentCoordinates) {
  // An x of 50 lies beyond the 40-pixel window, so it can only be a content coordinate.
  click_at(*app, {50, 20});
  ASSERT_EQ(screen->presses.size(), 1u);
  EXPECT_EQ(screen->presses[0], (Vec2{50, 20}));
}

TEST_F(HeadlessRun, TheFrameIsSavedAsPng) {
  app->step(0.016);
  const std::string path = recording.scratch().file("shots/frame.png");
  EXPECT_EQ(app->save_frame_png(path), 0);
  const auto bytes = recording.read_text(path);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const PngImage frame = app->capture_frame();
  EXPECT_EQ(frame.width(), 40);
  EXPECT_EQ(frame.pixel(2, 2), (Rgba8{0, 255, 0, 255}));  // content at half scale
  // The square spans 2 to 6 in content units, which is pixels 1 and 2 here; pixel 3 is already
  // background.
  EXPECT_EQ(frame.pixel(3, 3), (Rgba8{0, 0, 0, 255}));
}

TEST_F(HeadlessRun, AResizedTargetKeepsDrawing) {
  app->set_window_size_px({160, 120});
  app->step(0.016);
  const PngImage frame = app->capture_frame();
  EXPECT_EQ(frame.width(), 160);
  // The scale is now 2, so the square covers pixels 4 to 11.
  EXPECT_EQ(frame.pixel(11, 11), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(screen->size(), (Vec2{80, 60}));
}

}  // namespace
}  // namespace gf
