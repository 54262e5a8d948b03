#include <gtest/gtest.h>

#include "core/game_args.h"
#include "core/stats.h"
#include "platform/button.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hint_line.h"
#include "ui/hud.h"
#include "ui/mobile_layout.h"
#include "ui/win_panel.h"

namespace gf::testing {

namespace {

class PlayTurnTest : public PlayScreenTest {
 protected:
  // The upright play's phone turned wide: the portrait switch goes away as
  // the window widens.
  void turn_wide() {
    GameArgs::set_process(GameArgs::from_list({"--stats-file=" + stats_file}));
    app().set_window_size_px({1280, 720});
    run_seconds(0.2);
  }
};
using CellState = PlayModel::CellState;

// The window's shape changes under a play (here the portrait switch goes
// away as a phone's upright hold would): the play goes on in a screen
// arranged for the new shape, with its flags, its mode and its clock; an
// ended play goes on with its result.
TEST_F(PlayTurnTest, APlayGoesOnInAScreenArrangedForTheNewShape) {
  app().set_window_size_px({360, 640});
  Main& upright = start({MobileLayout::FORCE_ARG});
  ASSERT_TRUE(upright.is_portrait());
  upright.grid_view().toggle_flag({0, 0});
  upright.flag_button().set_pressed(true);
  upright.flag_button().pressed.emit();
  run_seconds(2.0);

  turn_wide();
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
  ASSERT_NE(&screen(), &turned);
  EXPECT_TRUE(screen().is_portrait());
  EXPECT_TRUE(screen().win_panel().is_visible()) << "the result stays up";
}

// An ended play turned goes on in a screen of the new shape's arrangement
// (the compact panel of the wide window, not the upright one's shrunk) with
// the same board as its reveal left it, the same panel texts and board
// button, and the play counted once in the statistics. A turn while the end
// runs waits for its panel.
TEST_F(PlayTurnTest, AnEndedPlayTurnedKeepsItsResultInTheNewArrangement) {
  struct Case {
    const char* name;
    bool won;
    bool board_shown;
    bool turn_while_ending;
  };
  const Case cases[] = {
      {"a won play", true, false, false},
      {"a lost play showing its board", false, true, false},
      {"a won play turned during its reveal", true, false, true},
  };
  constexpr double END_S = GridView::REVEAL_DISSOLVE_SECONDS + 6.0;
  for (const Case& c : cases) {
    std::filesystem::remove_all(stats_file);
    app().set_window_size_px({360, 640});
    Main& upright = start({MobileLayout::FORCE_ARG});
    upright.grid_view().clear_cell({1, 0});
    if (c.won) {
      win(upright);
    } else {
      lose(upright);
    }
    if (c.turn_while_ending) {
      turn_wide();
      EXPECT_EQ(&screen(), &upright) << c.name << ": the reveal runs on";
    }
    run_seconds(END_S);
    if (!c.turn_while_ending) {
      ASSERT_TRUE(upright.win_panel().is_visible()) << c.name;
      if (c.board_shown) upright.win_panel().board_toggle_requested.emit();
      const PlayModel::Snapshot board = upright.game_state().model().snapshot();
      const std::string title = upright.win_panel().title_label().text();
      const std::string summary = upright.win_panel().summary_label().text();
      const std::string details = upright.win_panel().details_label().text();
      const std::int64_t counted = saved_stats().lifetime_cleared();
      EXPECT_FALSE(upright.win_panel().is_compact()) << c.name;
      turn_wide();
      ASSERT_NE(&screen(), &upright) << c.name;
      EXPECT_EQ(screen().game_state().model().snapshot(), board) << c.name;
      EXPECT_EQ(screen().win_panel().title_label().text(), title) << c.name;
      EXPECT_EQ(screen().win_panel().summary_label().text(), summary) << c.name;
      EXPECT_EQ(screen().win_panel().details_label().text(), details) << c.name;
      EXPECT_EQ(saved_stats().lifetime_cleared(), counted) << c.name;
    }
    Main& turned = screen();
    ASSERT_NE(&turned, &upright) << c.name;
    EXPECT_FALSE(turned.is_portrait()) << c.name;
    EXPECT_EQ(turned.game_state().result(), c.won ? GameState::Result::WON : GameState::Result::FAILED) << c.name;
    EXPECT_EQ(turned.grid_view().reveal_phase(), GridView::RevealPhase::FINAL) << c.name;
    EXPECT_FALSE(turned.grid_view().is_input_enabled()) << c.name;
    EXPECT_EQ(turned.grid_view().is_final_board_shown(), c.board_shown) << c.name;
    EXPECT_TRUE(turned.win_panel().is_visible()) << c.name;
    EXPECT_TRUE(turned.win_panel().is_compact()) << c.name;
    EXPECT_EQ(turned.win_panel().board_button().is_visible(), !c.won) << c.name;
    EXPECT_EQ(turned.win_panel().next_button().is_visible(), c.won) << c.name;

    // Leaving counts nothing more: the play's cells and its win once.
    const std::int64_t counted = saved_stats().lifetime_cleared();
    turned.win_panel().menu_requested.emit();
    run_seconds(0.2);
    EXPECT_EQ(saved_stats().lifetime_cleared(), counted) << c.name;
    EXPECT_EQ(saved_stats().best_fails(Stats::level_file_of(Main::DEFAULT_PUZZLE_PATH)), c.won ? 0 : -1) << c.name;
  }
}

// The restart's question stays up across a turn, over the same play.
TEST_F(PlayTurnTest, ATurnKeepsTheRestartQuestion) {
  app().set_window_size_px({360, 640});
  Main& upright = start({MobileLayout::FORCE_ARG});
  upright.grid_view().clear_cell({1, 0});
  upright.hud().restart_requested.emit();
  ASSERT_TRUE(upright.restart_confirm().is_open());
  turn_wide();
  Main& turned = screen();
  ASSERT_NE(&turned, &upright);
  EXPECT_TRUE(turned.restart_confirm().is_open());
  EXPECT_EQ(turned.game_state().model().cell({1, 0}), CellState::CLEARED);
  turned.restart_confirm().confirmed.emit();
  EXPECT_EQ(turned.game_state().model().cell({1, 0}), CellState::HIDDEN);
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

    turn_wide();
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
