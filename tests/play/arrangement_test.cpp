#include <gtest/gtest.h>

#include <algorithm>

#include "main/play_arrangement.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/margin_box.h"
#include "play_fixture.h"
#include "screen_support/recording_canvas.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/mobile_layout.h"
#include "ui/pad_prompt.h"
#include "ui/picture_view.h"
#include "ui/win_panel.h"

namespace gf::testing {
namespace {

using Pads = PlayArrangement::SidePads;

TEST(PlayArrangementRules, RowsShiftTowardTheCellsWithinTheLayout) {
  struct Case {
    float layout_w, content_w, shift;
    Pads pads;
  };
  const Case cases[] = {
      {1000, 600, 60, {120, 0}},                           // the bar row
      {1000, 960, 60, {40, 0}},                            // a wide mode bar moves only 20
      {1000, 0, 60, {120, 0}},                             // the picture row
      {1000, 0, -30.3f, {0, 61}},                          // a shift to the left
      {1000, 600, 0, {0, 0}},     {500, 700, 80, {0, 0}},  // content wider than the layout stays put
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayArrangement::shifted_row(c.layout_w, c.content_w, c.shift), c.pads)
        << c.layout_w << " " << c.content_w << " " << c.shift;
  }
}

TEST(PlayArrangementRules, PortraitRowsStandInAColumnOfAtMost720) {
  EXPECT_EQ(PlayArrangement::portrait_side_margin(720), 12);
  EXPECT_EQ(PlayArrangement::portrait_side_margin(800), 52);
  EXPECT_EQ(PlayArrangement::portrait_side_margin(600), 12);
}

TEST(PlayArrangementRules, PanelHangsUnderThePictureAndStaysOnScreen) {
  const Vec2 screen{720, 1280};
  const Rect picture{110, 400, 500, 500};  // bottom at 900, centre 360
  struct Case {
    Vec2 panel;
    float top_inset;
    Vec2 corner;
  };
  const Case cases[] = {
      {{500, 300}, 0, {110, 908}},
      {{500, 392}, 0, {110, 882}},   // moves up over the picture
      {{800, 300}, 0, {0, 908}},     // wider than the screen: at the left edge
      {{500, 1300}, 40, {110, 40}},  // never above the top inset
  };
  for (const Case& c : cases) {
    const Vec2 corner = PlayArrangement::panel_position(screen, picture, c.panel, c.top_inset);
    EXPECT_FLOAT_EQ(corner.x, c.corner.x);
    EXPECT_FLOAT_EQ(corner.y, c.corner.y);
  }
  EXPECT_FLOAT_EQ(PlayArrangement::panel_room(screen, picture), 366);
}

TEST(PlayArrangementRules, ThePreviewsRowIsWhatTheBoardGainsBesideIt) {
  const PlayArrangement::BoardAreas under_now = PlayArrangement::board_areas({1000, 500}, 134, false);
  EXPECT_EQ(under_now.under, (Vec2{1000, 500}));
  EXPECT_EQ(under_now.beside, (Vec2{1000, 634}));
  const PlayArrangement::BoardAreas beside_now = PlayArrangement::board_areas({1000, 634}, 134, true);
  EXPECT_EQ(beside_now.under, under_now.under);
  EXPECT_EQ(beside_now.beside, under_now.beside);
}

TEST(PlayArrangementRules, TheSidePreviewIsAsTallAsItsPicture) {
  struct Case {
    int columns, rows;
    float height;
  };
  // 228 px inside the frame's margins, in whole pixels per cell.
  const Case cases[] = {{12, 12, 240}, {12, 8, 164}, {8, 12, 240}, {5, 5, 237}, {30, 2, 26}};
  for (const Case& c : cases) {
    const Vec2 size = PlayArrangement::side_picture_size(c.columns, c.rows);
    EXPECT_EQ(size.x, PlayArrangement::SIDE_PICTURE_W);
    EXPECT_EQ(size.y, c.height) << c.columns << " x " << c.rows;
  }
}

TEST(PlayArrangementRules, APanelBesideTheCellsNeedsTheWidthAndStaysOnScreen) {
  const Vec2 screen{1280, 720};
  const Rect cells{300, 200, 480, 480};  // right at 780, middle at 440
  EXPECT_FLOAT_EQ(PlayArrangement::room_beside(screen, cells), 470);
  struct Case {
    Vec2 panel;
    Vec2 corner;
  };
  const Case cases[] = {
      {{320, 400}, {804, 240}},  // level with the cells' middle
      {{320, 680}, {804, 34}},   // moved up to stay on screen
      {{320, 800}, {804, 20}},   // never above the top inset
  };
  for (const Case& c : cases) {
    const Vec2 corner = PlayArrangement::panel_beside_position(screen, cells, c.panel, 20);
    EXPECT_FLOAT_EQ(corner.x, c.corner.x) << c.panel.y;
    EXPECT_FLOAT_EQ(corner.y, c.corner.y) << c.panel.y;
  }
}

class PlayArrangementTest : public PlayScreenTest {
 protected:
  // The smallest text the board draws, in the window's pixels.
  float smallest_board_text_px(Main& play) {
    RecordingCanvas canvas;
    play.grid_view().draw(canvas);
    int smallest = 0;
    for (const auto& call : canvas.of_kind(RecordingCanvas::Kind::TEXT)) {
      if (smallest == 0 || call.pixel_size < smallest) smallest = call.pixel_size;
    }
    return static_cast<float>(smallest) * app().content_scale();
  }
};

// A wide window has the preview beside the board; a window taller than wide
// (still landscape on a desktop) keeps it under the board, where the cells
// get more room.
TEST_F(PlayArrangementTest, LandscapeRowsLineUpWithTheCellsAndThePreviewStandsWhereTheyGetMoreRoom) {
  struct Case {
    IntSize window;
    bool beside;
  };
  const Case cases[] = {{{1280, 720}, true}, {{1024, 768}, true}, {{640, 800}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.w);
    app().set_window_size_px(c.window);
    Main& play = start({}, std::string("assets/data/puzzles/level_02_skyline.json"));
    app().step(FRAME_S);
    EXPECT_FALSE(play.is_portrait());
    EXPECT_EQ(play.top_inset(), 0.0f);
    EXPECT_TRUE(play.win_panel().is_compact());
    EXPECT_EQ(play.is_picture_beside(), c.beside);
    const Rect cells = play.grid_view().get_cell_rect_global();
    const Rect picture = play.picture_view().global_rect();
    EXPECT_NEAR(play.mode_bar().global_rect().center().x, cells.center().x, 1.0f);
    EXPECT_LE(picture.bottom(), play.size().y);
    if (c.beside) {
      EXPECT_EQ(picture.x, cells.right() + PlayArrangement::SIDE_PICTURE_GAP);
      EXPECT_EQ(picture.y, cells.y);
      EXPECT_LE(picture.right(), play.size().x);
    } else {
      EXPECT_NEAR(picture.center().x, cells.center().x, 1.0f);
      EXPECT_GE(picture.y, cells.bottom());
    }
    // What the arrangement gave is kept when the grid lays itself out again.
    const float cell = play.grid_view().cell_size();
    app().step(FRAME_S);
    EXPECT_EQ(play.is_picture_beside(), c.beside);
    EXPECT_EQ(play.grid_view().cell_size(), cell);
  }
}

// At 1280 x 720 a 12 x 12 board's smallest text, its clues, is at least
// 12 px tall; the preview beside it is what leaves the cells that room.
TEST_F(PlayArrangementTest, AFullBoardAtDesktopSizeHasCluesOfTwelvePixels) {
  app().set_window_size_px({1280, 720});
  Main& play = start({}, std::string("assets/data/puzzles/level_02_skyline.json"));
  app().step(FRAME_S);
  ASSERT_EQ(play.grid_view().get_cell_rect_global().w, 12 * play.grid_view().cell_size());
  EXPECT_TRUE(play.is_picture_beside());
  EXPECT_GE(smallest_board_text_px(play), 12.0f);
  // The preview's place follows the window: back under the board when it is tall.
  app().set_window_size_px({640, 800});
  app().step(FRAME_S);
  EXPECT_FALSE(play.is_picture_beside());
  EXPECT_EQ(play.grid_view().side_room(), 0.0f);
  EXPECT_EQ(play.picture_row().parent(), &play.layout_box());
}

// On a phone the pad's Start badge after the bar's Menu button would reach
// the screen's edge: while a pad is in use the row and the badge stand
// centred together; without one the row alone is centred.
TEST_F(PlayArrangementTest, OnAPhoneTheBarMakesRoomForThePadsStartBadge) {
  // Without a pad first: the app keeps a pad in use from one screen to the next.
  for (const bool pad : {false, true}) {
    for (const IntSize window : {IntSize{390, 844}, IntSize{540, 960}}) {
      SCOPED_TRACE(std::to_string(window.w) + (pad ? " with a pad" : " without"));
      app().set_window_size_px(window);
      std::vector<std::string> args{"--mobile"};
      if (pad) args.push_back(PadPrompts::DEMO_ARG);
      Main& play = start(args, std::string("assets/data/puzzles/level_02_skyline.json"));
      run_seconds(0.1);
      const Rect row = play.hud().row().global_rect();
      float right = row.right();
      for (const PadPrompts::Badge& badge : play.pad_prompts().badges()) {
        if (badge.control != &play.hud().menu_button()) continue;
        EXPECT_EQ(badge.rect.center().y, play.hud().menu_button().global_rect().center().y) << "after Menu, not under";
        right = badge.rect.right();
      }
      EXPECT_EQ(right > row.right(), pad);
      EXPECT_NEAR(row.x, play.size().x - right, 2.0f);  // the margins are whole pixels
    }
  }
}

TEST_F(PlayArrangementTest, PortraitRearrangesOnceForTouch) {
  app().set_window_size_px({360, 640});
  Main& play = start({"--mobile", "--safe-top=40", "--demo-win"});
  EXPECT_TRUE(play.is_portrait());
  EXPECT_EQ(app().content_scale_size(), PORTRAIT_BASE_SIZE);
  EXPECT_EQ(play.top_inset(), 40.0f);
  const auto& rows = play.layout_box().children();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].get(), &play.grid_view());
  EXPECT_EQ(rows[2].get(), &play.mode_row());
  EXPECT_EQ(play.layout_box().spacing(), PlayArrangement::PORTRAIT_SPACING);
  EXPECT_TRUE(play.grid_view().mirror_clue_margin());
  EXPECT_EQ(play.grid_view().fit_padding(), PlayArrangement::PORTRAIT_GRID_PADDING);
  // At half the base size a fingertip's 44 px are 88 base pixels, more than the portrait's own.
  const float touch_h = MobileLayout::touch_min_h();
  EXPECT_FLOAT_EQ(touch_h, 88.0f);
  EXPECT_EQ(play.clear_button().least_size().y, std::max(PlayArrangement::PORTRAIT_MODE_BUTTON_H, touch_h));
  EXPECT_EQ(play.picture_row().margins().bottom, PlayArrangement::PORTRAIT_BOTTOM_MARGIN);
  for (MarginBox* row : {&play.hud().margin(), &play.mode_row(), &play.picture_row()}) {
    EXPECT_EQ(row->margins().left, 12.0f);
    EXPECT_EQ(row->margins().right, 12.0f);
  }

  run_seconds(GridView::REVEAL_DISSOLVE_SECONDS + 0.2);
  const Rect panel = play.win_panel().global_rect();
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_EQ(play.win_panel().next_button().least_size().y, std::max(PlayArrangement::PORTRAIT_PANEL_BUTTON_H, touch_h));
  EXPECT_GE(panel.y, 40.0f);
  EXPECT_LE(panel.bottom(), play.size().y - PlayArrangement::PANEL_EDGE_MARGIN + 0.5f);
  EXPECT_NEAR(panel.center().x, play.grid_view().get_picture_rect_global().center().x, 1.0f);
}

// Upright on a small phone (360 x 640 CSS px at a ratio of 2) a picture and
// the touch-sized panel may not both fit under the bar: the picture rises
// into the empty room above it rather than have the panel over its bottom
// rows, and never above the play's own area.
TEST_F(PlayArrangementTest, AnUprightPanelNeverCoversThePicture) {
  for (const char* file : {"assets/data/puzzles/level_01_sunset.json", "assets/data/puzzles/level_26_skyline.json"}) {
    app().set_window_size_px({720, 1280});
    Main& play = start({"--mobile", "--pixel-ratio=2", "--demo-win"}, std::string(file));
    run_seconds(GridView::REVEAL_DISSOLVE_SECONDS + 0.5);
    ASSERT_TRUE(play.win_panel().is_visible()) << file;
    const Rect picture = play.grid_view().get_picture_rect_global();
    EXPECT_GE(play.win_panel().global_rect().y, picture.bottom()) << file;
    EXPECT_GE(picture.y, play.grid_view().global_rect().y) << file;
  }
}

}  // namespace
}  // namespace gf::testing
