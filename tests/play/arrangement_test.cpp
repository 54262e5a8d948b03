#include <gtest/gtest.h>

#include "main/play_arrangement.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/margin_box.h"
#include "play_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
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

class PlayArrangementTest : public PlayScreenTest {};

TEST_F(PlayArrangementTest, LandscapeRowsLineUpWithTheCells) {
  Main& play = start({});
  app().step(FRAME_S);
  EXPECT_FALSE(play.is_portrait());
  EXPECT_EQ(play.top_inset(), 0.0f);
  EXPECT_TRUE(play.win_panel().is_compact());
  const float cells_centre = play.grid_view().get_cell_rect_global().center().x;
  const Rect bar = play.mode_bar().global_rect();
  EXPECT_NEAR(bar.center().x, cells_centre, 1.0f);
  EXPECT_NEAR(play.picture_view().global_rect().center().x, cells_centre, 1.0f);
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
  EXPECT_EQ(play.clear_button().least_size().y, PlayArrangement::PORTRAIT_MODE_BUTTON_H);
  EXPECT_EQ(play.picture_row().margins().bottom, PlayArrangement::PORTRAIT_BOTTOM_MARGIN);
  for (MarginBox* row : {&play.hud().margin(), &play.mode_row(), &play.picture_row()}) {
    EXPECT_EQ(row->margins().left, 12.0f);
    EXPECT_EQ(row->margins().right, 12.0f);
  }

  run_seconds(GridView::REVEAL_DISSOLVE_SECONDS + 0.2);
  const Rect panel = play.win_panel().global_rect();
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_EQ(play.win_panel().next_button().least_size().y, PlayArrangement::PORTRAIT_PANEL_BUTTON_H);
  EXPECT_GE(panel.y, 40.0f);
  EXPECT_LE(panel.bottom(), play.size().y - PlayArrangement::PANEL_EDGE_MARGIN + 0.5f);
  EXPECT_NEAR(panel.center().x, play.grid_view().get_picture_rect_global().center().x, 1.0f);
}

}  // namespace
}  // namespace gf::testing
