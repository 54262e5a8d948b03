#include <gtest/gtest.h>

#include "core/game_args.h"
#include "platform/button.h"
#include "play_fixture.h"
#include "ui/grid_view.h"
#include "ui/hint_line.h"
#include "ui/mobile_layout.h"
#include "ui/win_panel.h"

namespace gf::testing {

namespace {

using PlayTurnTest = PlayScreenTest;
using CellState = PlayModel::CellState;

// The window's shape changes under a play (here the portrait switch goes
// away as a phone's upright hold would): the play goes on in a screen
// arranged for the new shape, with its flags, its mode and its clock; an
// ended play keeps its screen and its result.
TEST_F(PlayTurnTest, APlayGoesOnInAScreenArrangedForTheNewShape) {
  app().set_window_size_px({360, 640});
  Main& upright = start({MobileLayout::FORCE_ARG});
  ASSERT_TRUE(upright.is_portrait());
  upright.grid_view().toggle_flag({0, 0});
  upright.flag_button().set_pressed(true);
  upright.flag_button().pressed.emit();
  run_seconds(2.0);

  GameArgs::set_process(GameArgs::from_list({"--stats-file=" + stats_file}));
  app().set_window_size_px({1280, 720});
  run_seconds(0.2);
  Main& turned = screen();
  ASSERT_NE(&turned, &upright);
  EXPECT_FALSE(turned.is_portrait());
  EXPECT_EQ(turned.game_state().model().cell({0, 0}), CellState::FLAGGED);
  EXPECT_EQ(turned.grid_view().mode(), GridView::Mode::FLAG);
  EXPECT_GE(turned.play_clock().elapsed(app().scheduler().now()), 2);

  // Once more, back to the other shape, now with a play that has ended.
  win(turned);
  run_seconds(GridView::REVEAL_DISSOLVE_SECONDS + 0.5);
  ASSERT_TRUE(turned.game_state().is_finished());
  GameArgs::set_process(GameArgs::from_list({MobileLayout::FORCE_ARG, "--stats-file=" + stats_file}));
  app().set_window_size_px({360, 640});
  run_seconds(0.2);
  EXPECT_EQ(&screen(), &turned) << "the result stays up";
  EXPECT_TRUE(turned.win_panel().is_visible());
}

// What the slot does not hold goes on too: a play with no move yet keeps its
// clock and its mode, and a shown hint stays shown, counted once.
TEST_F(PlayTurnTest, ATurnKeepsTheClockAndModeOfAFreshPlayAndAShownHint) {
  struct Case {
    const char* name;
    bool flag_mode;
    bool move;
    bool hint;
  };
  const Case cases[] = {
      {"the flag mode of a play with no move", true, false, false},
      {"a hint of a play with no move", false, false, true},
      {"a hint after a move", false, true, true},
  };
  for (const Case& c : cases) {
    app().set_window_size_px({360, 640});
    Main& upright = start({MobileLayout::FORCE_ARG});
    if (c.flag_mode) {
      upright.flag_button().set_pressed(true);
      upright.flag_button().pressed.emit();
    }
    if (c.move) upright.grid_view().clear_cell({1, 0});
    if (c.hint) upright.hint_button().pressed.emit();
    ASSERT_EQ(upright.grid_view().shown_hint().has_value(), c.hint) << c.name;
    run_seconds(2.0);

    GameArgs::set_process(GameArgs::from_list({"--stats-file=" + stats_file}));
    app().set_window_size_px({1280, 720});
    run_seconds(0.2);
    Main& turned = screen();
    ASSERT_NE(&turned, &upright) << c.name;
    EXPECT_GE(turned.play_clock().elapsed(app().scheduler().now()), 2) << c.name;
    EXPECT_EQ(turned.grid_view().mode(), c.flag_mode ? GridView::Mode::FLAG : GridView::Mode::CLEAR) << c.name;
    EXPECT_EQ(turned.flag_button().is_pressed(), c.flag_mode) << c.name;
    EXPECT_EQ(turned.grid_view().shown_hint().has_value(), c.hint) << c.name;
    EXPECT_EQ(turned.hint_line().text().empty(), !c.hint) << c.name;
    turned.hint_button().pressed.emit();
    EXPECT_EQ(turned.hints_used(), 1) << c.name << ": a hint still shown is not counted again";
  }
}

}  // namespace
}  // namespace gf::testing
