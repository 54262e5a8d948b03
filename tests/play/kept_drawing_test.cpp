// What the software canvas keeps from frame to frame (the backdrop over the
// cleared screen, the glowing clues and labels) never shows in place of what
// the frame would draw anew: each case draws a frame with all of it kept,
// then the same frame from a new canvas, and compares them byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play_fixture.h"
#include "ui/grid_view.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

const std::string HACKED_PUZZLE = std::string(GF_SOURCE_DIR) + "/assets/data/puzzles/level_20_cocktail.json";

class KeptDrawingTest : public PlayScreenTest {
 public:
  // For the cases' steps.
  using PlayScreenTest::app;
  using PlayScreenTest::run_seconds;

 protected:
  // The frame as drawn now, then drawn again by a canvas that keeps nothing
  // yet: the headless app makes a new one for each new window size.
  std::pair<PngImage, PngImage> kept_and_anew() {
    PngImage kept = frame();
    const IntSize size = app().window_size_px();
    app().set_window_size_px({size.w + 1, size.h});
    app().set_window_size_px(size);
    PngImage anew = frame();
    return {std::move(kept), std::move(anew)};
  }
};

// Where two frames first differ, or "none".
std::string first_difference(const PngImage& a, const PngImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "the sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
      if (!(p == q)) {
        return std::to_string(x) + "," + std::to_string(y) + ": rgba(" + std::to_string(p.r) + "," +
               std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) + ") against rgba(" +
               std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b) + "," + std::to_string(q.a) +
               ")";
      }
    }
  }
  return "none";
}

struct KeptCase {
  const char* what;
  std::vector<std::string> args;
  std::string puzzle;
  // Runs once the screen has drawn a while, all it draws kept.
  std::function<void(KeptDrawingTest&, Main&)> then;
};

TEST_F(KeptDrawingTest, AFrameWithItsDrawingKeptMatchesItDrawnAnew) {
  const KeptCase cases[] = {
      {"at rest", {}, {}, [](KeptDrawingTest&, Main&) {}},
      {"hacked clues", {}, HACKED_PUZZLE, [](KeptDrawingTest&, Main&) {}},
      // The corner mine's blast takes the clues of rows 0 and 1.
      {"a blast took clues",
       {},
       {},
       [](KeptDrawingTest& t, Main& play) {
         play.grid_view().clear_cell({0, 0});
         t.run_seconds(0.2);
       }},
      // Bursts over the board before the boom: a shaking screen moves the
      // backdrop by parts of a pixel, which a new canvas would paint anew at
      // that phase (the canvas tests hold the kept drawing under a shake).
      {"the chain of a loss",
       {"--demo-half", "--demo-fail"},
       {},
       [](KeptDrawingTest& t, Main&) {
         t.run_seconds(0.3);
         EXPECT_EQ(t.app().screen_offset(), Vec2{});
       }},
      {"mid-dissolve",
       {"--demo-win"},
       {},
       [](KeptDrawingTest& t, Main&) { t.run_seconds(GridView::REVEAL_DISSOLVE_SECONDS / 2); }},
      {"a new content scale",
       {},
       {},
       [](KeptDrawingTest& t, Main&) {
         t.app().set_content_scale_size({1100, 620});
         t.run_seconds(0.1);
       }},
  };
  for (const KeptCase& c : cases) {
    Main& play = start(c.args, c.puzzle);
    run_seconds(0.3);
    c.then(*this, play);
    const auto [kept, anew] = kept_and_anew();
    EXPECT_EQ(first_difference(kept, anew), "none") << c.what;
    app().set_content_scale_size(LANDSCAPE_BASE_SIZE);
  }
}

}  // namespace
}  // namespace gf::testing
