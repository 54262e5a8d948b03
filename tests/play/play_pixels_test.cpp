#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio_manager.h"
#include "look/palette.h"
#include "play_fixture.h"
#include "ui/grid_view.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

class PlayPixelsTest : public PlayScreenTest {
 protected:
  // The frame at full size, so a content point is a pixel.
  PngImage full_frame() {
    app().set_window_size_px({1280, 720});
    return frame();
  }

  Vec2 in_picture(CellCoord cell, float fx, float fy) const {
    return square_point(screen().grid_view().get_picture_rect_global(), cell, fx, fy);
  }
  // The row's clue box, left of its cells.
  Rect row_clue_box(int row) const {
    const GridView& board = screen().grid_view();
    const Rect block = board.get_cell_rect_global();
    const float c = board.cell_size();
    const float left = board.global_rect().x;
    return {left, block.y + static_cast<float>(row) * c, block.x - 0.1f * c - left, c};
  }
  // The largest and the smallest sum of red, green and blue inside `box`.
  static int brightest(const PngImage& image, const Rect& box) { return channel_sum(image, box, true); }
  static int darkest(const PngImage& image, const Rect& box) { return channel_sum(image, box, false); }
  static int channel_sum(const PngImage& image, const Rect& box, bool largest) {
    int found = largest ? 0 : 3 * 255;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x) {
        const Rgba8 p = image.pixel(x, y);
        const int sum = p.r + p.g + p.b;
        found = largest ? std::max(found, sum) : std::min(found, sum);
      }
    }
    return found;
  }
  // The middle of a cell, where its count stands.
  Rect count_box(CellCoord cell) const {
    const Vec2 from = cell_point(cell, 0.25f, 0.25f);
    const Vec2 to = cell_point(cell, 0.75f, 0.75f);
    return {from.x, from.y, to.x - from.x, to.y - from.y};
  }
  // Whether any pixel left of the row's cells, up to the clue box's end,
  // shows the clue colour.
  bool row_clue_box_shows_clue(const PngImage& image, int row) const {
    const Rect box = row_clue_box(row);
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x) {
        if (pixel_near(image.pixel(x, y), Rgba8::from_color(GridView::COLOR_CLUE), 40)) return true;
      }
    }
    return false;
  }
};

TEST_F(PlayPixelsTest, ClearedCellExplodedMineAndLostClues) {
  start({"--demo-hit=2,1;0,0"});
  run_seconds(1.0);  // the pop has faded
  const PngImage image = full_frame();
  // (2,1) is a yellow picture cell outside the blast.
  EXPECT_PRED3(pixel_near, pixel_at(image, cell_point({2, 1}, 0.2f, 0.2f)), Rgba8::from_color(Palette::SUN_YELLOW), 2);
  // An intact sub-pixel of the exploded mine, clear of its cross.
  EXPECT_PRED3(pixel_near, pixel_at(image, cell_point({0, 0}, 0.75f, 0.58f)), Rgba8::from_color(GridView::COLOR_MINE),
               2);
  // The blast at the corner took the clues of rows 0 and 1; row 2 keeps its own.
  EXPECT_FALSE(row_clue_box_shows_clue(image, 0));
  EXPECT_FALSE(row_clue_box_shows_clue(image, 1));
  EXPECT_TRUE(row_clue_box_shows_clue(image, 2));
}

// The half run clears rows 0 and 1 but for the mines of row 0: row 1 (no mines) is finished, row 2 is not; the
// zero of (2, 0) has every neighbour cleared, the zero of (2, 1) has hidden ones below.
TEST_F(PlayPixelsTest, FinishedCluesAndCountsAreDrawnDimmerUnlessTurnedOff) {
  for (const bool mark : {true, false}) {
    SCOPED_TRACE(mark ? "marked" : "not marked");
    Audio().set_mark_finished_clues(mark);
    start({"--demo-half"});
    run_seconds(0.5);
    const PngImage image = full_frame();
    const int finished_clue = brightest(image, row_clue_box(1));
    const int open_clue = brightest(image, row_clue_box(2));
    const int finished_count = darkest(image, count_box({2, 0}));
    const int open_count = darkest(image, count_box({2, 1}));
    if (mark) {
      EXPECT_LT(finished_clue, open_clue * 3 / 4);
      EXPECT_GT(finished_clue, 3 * 60) << "still readable";
      EXPECT_GT(finished_count, open_count + 150);
    } else {
      EXPECT_NEAR(finished_clue, open_clue, 6);
      EXPECT_NEAR(finished_count, open_count, 6);
    }
  }
  Audio().set_mark_finished_clues(true);
}

TEST_F(PlayPixelsTest, FinalPictureAfterAWinHasItsFrameAndEmptyMines) {
  start({"--demo-win"});
  run_seconds(GridView::REVEAL_DISSOLVE_SECONDS + 0.2);
  const PngImage image = full_frame();
  const Rect picture = screen().grid_view().get_picture_rect_global();
  const Rgba8 frame_colour =
      Rgba8::from_color(GridView::COLOR_BG_SOLID.lerp(Palette::PINK, GridView::FINAL_FRAME_ALPHA));
  EXPECT_PRED3(pixel_near, pixel_at(image, {picture.x - 1.5f, picture.center().y}), frame_colour, 3);
  EXPECT_PRED3(pixel_near, pixel_at(image, {picture.center().x, picture.y - 1.5f}), frame_colour, 3);
  EXPECT_PRED3(pixel_near, pixel_at(image, in_picture({2, 0}, 0.5f, 0.5f)), Rgba8::from_color(Palette::SUN_YELLOW), 2);
  EXPECT_PRED3(pixel_near, pixel_at(image, in_picture({0, 0}, 0.5f, 0.5f)), Rgba8::from_color(GridView::COLOR_BG_SOLID),
               2);
}

TEST_F(PlayPixelsTest, FinalPictureAfterALossShowsOnlyTheClearedCells) {
  // The half run clears (1,0) to (0,2); (2,1) stays out of every blast.
  start({"--demo-half", "--demo-fail"});
  run_seconds(Explosion::TOTAL_S + GridView::REVEAL_DISSOLVE_SECONDS + 0.3);
  const PngImage image = full_frame();
  EXPECT_PRED3(pixel_near, pixel_at(image, in_picture({2, 1}, 0.5f, 0.5f)), Rgba8::from_color(Palette::SUN_YELLOW), 2);
  // (3,2) is an orange picture cell that was never cleared.
  EXPECT_PRED3(pixel_near, pixel_at(image, in_picture({3, 2}, 0.5f, 0.5f)), Rgba8::from_color(GridView::COLOR_BG_SOLID),
               2);
}

}  // namespace
}  // namespace gf::testing
