/*
 * Checks that an unfinished play survives leaving its screen and comes back from its save slot,
 * and that an ended, restarted or unreadable one does not. Plays are made with a fixed set of
 * moves, left through the menu and opened again by the same puzzle source, which is what picks the
 * slot file beside the statistics. The last tests cover the question that guards a restart, since
 * its yes throws away the moves a slot would keep.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/play_slot.h"
#include "core/puzzle_code.h"
#include "platform/button.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "screen_support/widget_fixture.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/main_menu.h"
#include "ui/menu_main_view.h"
#include "ui/picture_view.h"
#include "ui/win_panel.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

// Sunset: 5 x 5, 3 lives, mines at (0,0), (4,0) and (1..4,3).
constexpr const char* SUNSET = "assets/data/puzzles/level_01_sunset.json";
// Half a second beyond a whole explosion, so that no blast is still moving when frames are
// compared.
constexpr double SETTLED_S = Explosion::TOTAL_S + 0.5;

class ResumeTest : public PlayScreenTest {
 protected:
  // Asks PlaySlots for the path instead of spelling it out, so the tests follow the slots' own
  // naming.
  std::string slot_path() const { return PlaySlots::beside(stats_file).path_of(PuzzleSource::file(SUNSET)); }
  // Puts an empty screen in the play's place, so callers ask this last or start a new play
  // afterwards.
  bool slot_saved() {
    // A screen that leaves waits for its saves.
    app().add_screen(std::make_unique<Screen>());
    return std::filesystem::exists(slot_path());
  }

  // Two clears, a flag, a blast that takes a life and the clues of row 0
  // and column 0, then the Flag mode.
  Main& play_some(double seconds) {
    // The moves leave 2 of the 19 safe cells cleared and 2 of 3 lives. Of the six mines one is
    // flagged and one has exploded, so the counter shows 4. Tests below rely on these numbers.
    Main& play = start({}, SUNSET);
    play.grid_view().clear_cell({2, 1});
    play.grid_view().clear_cell({3, 2});
    play.grid_view().toggle_flag({4, 0});
    play.grid_view().clear_cell({0, 0});
    click(play.flag_button().global_rect().center());
    run_seconds(seconds);
    return play;
  }

  // The board and the preview as drawn now, at full size.
  std::vector<Rgba8> board_pixels() {
    // The window size is set here so that both pictures of a comparison have the same layout. Only
    // the board and the preview are read, so the rest of the screen may differ between the two.
    app().set_window_size_px({1280, 720});
    const PngImage image = frame();
    std::vector<Rgba8> pixels;
    for (const Rect area : {screen().grid_view().global_rect(), screen().picture_view().global_rect()}) {
      for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
          pixels.push_back(image.pixel(x, y));
        }
      }
    }
    return pixels;
  }

  // Replaces the current screen, so whatever a test needs from the play has to be read before this
  // call. It aborts when no menu comes up, because it must return a reference and GoogleTest's
  // ASSERT macros work only in functions that return void.
  MainMenu& leave_to_menu() {
    screen().hud().menu_requested.emit();
    app().step(FRAME_S);
    app().step(FRAME_S);
    auto* menu = dynamic_cast<MainMenu*>(app().screen());
    if (menu == nullptr) std::abort();
    return *menu;
  }
};

TEST_F(ResumeTest, ReopeningThePuzzleShowsThePlayAsItWasLeft) {
  Main& first = play_some(SETTLED_S);
  // The pixels, the snapshot and the clock are all taken while the first play is still on screen.
  const std::vector<Rgba8> before = board_pixels();
  const PlayModel::Snapshot played = first.game_state().model().snapshot();
  const double seconds = first.play_clock().elapsed(app().scheduler().now());
  leave_to_menu();

  Main& again = start({}, SUNSET);
  // The reopened play gets the same settling time, so that both frames show a board at rest.
  run_seconds(SETTLED_S);
  EXPECT_EQ(again.game_state().model().snapshot(), played);
  EXPECT_EQ(again.game_state().lives(), 2);
  // The blast at (0,0) cost the clue of row 0, and that damage has to come back along with the
  // cells.
  EXPECT_TRUE(again.damage().is_row_clue_lost(0));
  EXPECT_EQ(again.hud().lives_label().text(), "Lives: 2");
  EXPECT_EQ(again.hud().cleared_label().text(), "Cleared: 2 / 19");
  EXPECT_EQ(again.hud().mines_label().text(), "Mines: 4");
  EXPECT_TRUE(again.flag_button().is_pressed());
  EXPECT_EQ(again.grid_view().mode(), GridView::Mode::FLAG);
  EXPECT_TRUE(again.picture_view().is_painted({2, 1}));
  EXPECT_FALSE(again.picture_view().is_painted({1, 1}));
  // The clock goes on from the saved time instead of starting at zero, so it holds the old seconds
  // and those run since; a tenth is allowed for loss.
  EXPECT_GE(again.play_clock().elapsed(app().scheduler().now()), seconds + SETTLED_S - 0.1);
  EXPECT_EQ(board_pixels(), before);
}

// A chord clears several cells in one press, each saved as it goes: the last save is the one kept.
TEST_F(ResumeTest, APlayLeftJustAfterAChordResumesWithEveryCellItCleared) {
  Main& first = start({}, SUNSET);
  send(pointer(InputType::SECONDARY_DOWN, cell_point({0, 0})));  // the flag
  send(pointer(InputType::POINTER_DOWN, cell_point({1, 0})));    // its count, 1
  send(pointer(InputType::SECONDARY_DOWN, cell_point({1, 0})));  // the chord
  const PlayModel::Snapshot played = first.game_state().model().snapshot();
  // The chord opens the four unflagged neighbours of (1,0): (2,0), (0,1), (1,1) and (2,1). With
  // (1,0) itself that makes five. (2,0) and (2,1) touch no mine, yet nothing opens beyond them.
  ASSERT_EQ(first.game_state().model().cleared(), 5);
  leave_to_menu();

  Main& again = start({}, SUNSET);
  EXPECT_EQ(again.game_state().model().snapshot(), played);
  // (2,1) was opened by the chord and not by a press of its own, so it shows that the grid view
  // too gets the cells of the last save.
  EXPECT_EQ(again.grid_view().get_cell_state({2, 1}), GridView::CellState::CLEARED);
}

TEST_F(ResumeTest, TheMenuContinuesTheNewestPlay) {
  play_some(0.0);
  MainMenu& menu = leave_to_menu();
  const Button& proceed = menu.main_view().continue_button();
  ASSERT_TRUE(proceed.is_visible());
  EXPECT_EQ(proceed.text(), "Continue Sunset");
  // The button has the focus as the menu opens, so the keys can continue the play at once.
  EXPECT_EQ(menu.focused(), &proceed);
  click(proceed.global_rect().center());
  app().step(FRAME_S);
  EXPECT_EQ(screen().game_state().model().cleared(), 2);
  EXPECT_EQ(screen().game_state().lives(), 2);
}

TEST_F(ResumeTest, AnEndedPlayLeavesNoSlotAndTheMenuNoContinue) {
  for (const bool won : {true, false}) {
    Main& play = play_some(0.0);
    if (won) {
      win(play);
    } else {
      // play_some() has already spent one of the three lives, so these two mines take the rest and
      // end the play.
      for (const CellCoord mine : {CellCoord{1, 3}, CellCoord{2, 3}}) play.grid_view().clear_cell(mine);
    }
    ASSERT_TRUE(play.game_state().is_finished());
    EXPECT_FALSE(slot_saved()) << won;
    // Opening the puzzle again must give a fresh board. As this new play makes no move either, the
    // menu reached from it has nothing to continue.
    start({}, SUNSET);
    EXPECT_EQ(screen().game_state().model().cleared(), 0) << won;
    MainMenu& menu = leave_to_menu();
    EXPECT_FALSE(menu.main_view().continue_button().is_visible()) << won;
  }
}

TEST_F(ResumeTest, AGeneratedBoardResumesByItsCode) {
  const PuzzleSource board = PuzzleSource::endless({77, 5, 5, Difficulty::EASY});
  Main& play = start({}, board);
  // The mines of a generated board are not known here, so the model itself names a cell that can
  // be cleared without a blast.
  const CellCoord safe = play.game_state().model().grid()->safe_cells().front();
  play.grid_view().clear_cell(safe);
  MainMenu& menu = leave_to_menu();
  EXPECT_EQ(menu.main_view().continue_button().text(), "Continue Endless " + PuzzleCode::of(board.recipe));
  EXPECT_EQ(start({}, board).game_state().model().cell(safe), PlayModel::CellState::CLEARED);
  // A recipe that differs only in its first number is another puzzle, so it must not pick up the
  // slot of 77.
  EXPECT_EQ(start({}, PuzzleSource::endless({78, 5, 5, Difficulty::EASY})).game_state().model().cleared(), 0);
}

TEST_F(ResumeTest, ABadSlotStartsThePuzzleFresh) {
  // The first text does not parse; the second is valid JSON but names another file than this
  // puzzle and holds no moves.
  for (const char* text : {"not json", R"({"version": 1, "of": {"kind": "file", "path": "../../x"}})"}) {
    std::filesystem::create_directories(std::filesystem::path(slot_path()).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before start() looks for a slot.
    std::ofstream(slot_path()) << text;
    Main& play = start({}, SUNSET);
    EXPECT_EQ(play.game_state().model().cleared(), 0) << text;
    EXPECT_EQ(play.game_state().lives(), 3) << text;
    // The bad file must be gone too, and a play without moves writes no new one.
    EXPECT_FALSE(slot_saved()) << text;
  }
}

TEST_F(ResumeTest, RestartingAnUnfinishedPlayAsksFirst) {
  Main& play = play_some(0.0);
  ConfirmPanel& confirm = play.restart_confirm();
  ASSERT_TRUE(play.hud().restart_button().is_visible()) << "a play on can be restarted from the bar";
  click(play.hud().restart_button().global_rect().center());
  ASSERT_TRUE(confirm.is_open());
  // Escape keeps the play and stays on it.
  send(action(InputType::CANCEL));
  EXPECT_FALSE(confirm.is_open());
  EXPECT_EQ(app().screen(), &play);
  EXPECT_EQ(play.game_state().model().cleared(), 2);

  play.hud().restart_requested.emit();
  ASSERT_TRUE(confirm.is_open());
  // Enter says yes without any key moving the focus first.
  send(key(Key::ENTER));
  EXPECT_FALSE(confirm.is_open());
  EXPECT_EQ(play.game_state().model().cleared(), 0);
  EXPECT_EQ(play.game_state().lives(), 3);
  EXPECT_FALSE(slot_saved()) << "a restarted play has no moves to keep yet";
}

// Tab and the arrows stay on the question, so the board below takes no moves from the keys.
TEST_F(ResumeTest, TheKeysStayOnTheRestartQuestion) {
  Main& play = play_some(0.0);
  const PlayModel::Snapshot before = play.game_state().model().snapshot();
  click(play.hud().restart_button().global_rect().center());
  ASSERT_TRUE(play.restart_confirm().is_open());
  const std::vector<const Element*> answers = {&play.restart_confirm().confirm_button(),
                                               &play.restart_confirm().cancel_button()};
  // Four Tabs over two answers go round twice, so a focus that slips out at either end is caught.
  // The arrows are then tried in all four directions.
  for (const Key moved : {Key::TAB, Key::TAB, Key::TAB, Key::TAB, Key::DOWN, Key::UP, Key::LEFT, Key::RIGHT}) {
    send(key(moved));
    EXPECT_NE(std::find(answers.begin(), answers.end(), play.focused()), answers.end());
  }
  // Answered, the screen's keys move as before.
  send(action(InputType::CANCEL));
  EXPECT_EQ(play.game_state().model().snapshot(), before);
  // The limit of eight presses ends the loop when the board can't be reached, and the check after
  // it then fails instead of the test hanging.
  for (int i = 0; i < 8 && play.focused() != &play.grid_view(); ++i) send(key(Key::TAB));
  EXPECT_EQ(play.focused(), &play.grid_view());
}

TEST_F(ResumeTest, RestartingAfterTheEndOrBeforeAnyMoveAsksNothing) {
  Main& play = start({}, SUNSET);
  // No move has been made, so there is nothing to lose and nothing to ask.
  play.hud().restart_requested.emit();
  EXPECT_FALSE(play.restart_confirm().is_open());
  win(play);
  EXPECT_FALSE(play.hud().restart_button().is_visible()) << "the panel's Restart takes over";
  run_seconds(GridView::REVEAL_DISSOLVE_SECONDS + 0.2);
  ASSERT_TRUE(play.win_panel().is_visible());
  click(play.win_panel().restart_button().global_rect().center());
  EXPECT_FALSE(play.restart_confirm().is_open());
  EXPECT_TRUE(play.hud().restart_button().is_visible());
  // The restart goes on in the same screen: play is still valid and now holds a new game with no
  // cells cleared.
  EXPECT_EQ(play.game_state().result(), GameState::Result::PLAYING);
  EXPECT_EQ(play.game_state().model().cleared(), 0);
}

}  // namespace
}  // namespace gf::testing
