/*
 * Plays whole games and checks what follows: the reveal, the result panel, the way to the next
 * screen and the saved statistics. Most tests let demo switches play the board during start(), so
 * the first checks already see the finished or half-played state. They then run past the loss
 * chain or the reveal and look again. Statistics are read back from the scratch file, so a test
 * that needs earlier totals must write that file before start().
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/stats.h"
#include "core/text_rules.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "play_fixture.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/win_panel.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

// The fixture catalogue: level_01_sunset.json (5 x 5, 19 safe cells, 3
// lives, mines at (0,0), (4,0) and (1..4,3)) and then level_02_skyline.json.
constexpr int SUNSET_SAFE = 19;
// The extra 0.1 s is three frames of margin, so the checks fall after the sequence has ended and
// not on its last frame.
constexpr double REVEAL_S = GridView::REVEAL_DISSOLVE_SECONDS + 0.1;
constexpr double CHAIN_S = Explosion::TOTAL_S + 0.1;

int explosions_on(const Main& play) {
  int count = 0;
  // The cast gives null for other children, and the comparison adds 0 or 1.
  for (const auto& child : play.children()) count += dynamic_cast<Explosion*>(child.get()) != nullptr;
  return count;
}

class PlayFlowTest : public PlayScreenTest {};

TEST_F(PlayFlowTest, WinRunsTheRevealThenOpensThePanelWithTheSummary) {
  Main& play = start({"--demo-win"});
  EXPECT_EQ(play.game_state().result(), GameState::Result::WON);
  EXPECT_TRUE(play.is_sequence_running());
  EXPECT_FALSE(play.win_panel().is_visible());
  // Until the reveal ends, both rows are fully transparent and the buttons and board take no
  // input.
  EXPECT_EQ(play.picture_row().opacity(), 0.0f);
  EXPECT_EQ(play.mode_row().opacity(), 0.0f);
  EXPECT_TRUE(play.clear_button().is_disabled());
  EXPECT_TRUE(play.hud().menu_button().is_disabled());
  EXPECT_FALSE(play.grid_view().is_input_enabled());

  run_seconds(REVEAL_S);
  EXPECT_FALSE(play.is_sequence_running());
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_EQ(play.win_panel().title_label().text(), "You win");
  EXPECT_EQ(play.win_panel().summary_label().text(), "Cleared 19 / 19   Total: 19");
  EXPECT_TRUE(play.win_panel().next_button().is_visible());
  EXPECT_EQ(play.win_panel().next_button().text(), WinPanel::NEXT_TEXT);
  EXPECT_FALSE(play.win_panel().copy_button().is_visible()) << "a shipped level's result is not shared";
  EXPECT_EQ(play.hud().board_label().text(), "Level 1 \u00B7 Sunset") << "a shipped level shows its name";
  EXPECT_EQ(play.next_path(), "assets/data/puzzles/level_02_skyline.json");
  EXPECT_FALSE(play.hud().menu_button().is_disabled());
}

TEST_F(PlayFlowTest, WinAfterLosingOneLifeRecordsItAndCountsTheLifetime) {
  // Written before the start so the play finds an earlier total: 7 + 19 makes the 26 on the panel.
  // The entry for other.json must survive the save.
  scratch.write("stats.json", R"({"lifetime_cleared": 7, "levels": {"other.json": 2}})");
  // (0,0) is a mine, so the hit costs the one life that best_fails must report.
  Main& play = start({"--demo-hit=0,0", "--demo-win"});
  run_seconds(REVEAL_S);
  EXPECT_EQ(play.win_panel().summary_label().text(), "Cleared 19 / 19   Total: 26");
  const Stats saved = saved_stats();
  EXPECT_EQ(saved.lifetime_cleared(), 7 + SUNSET_SAFE);
  EXPECT_EQ(saved.best_fails("level_01_sunset.json"), 1);
  EXPECT_EQ(saved.best_fails("other.json"), 2);
}

// A statistics file that cannot be read is never overwritten; the player is told.
TEST_F(PlayFlowTest, AWinThatCannotBeSavedSaysSo) {
  // A directory in the file's place can be neither read nor written as statistics, so the panel
  // counts from zero and adds the note.
  std::filesystem::create_directories(stats_file);
  Main& play = start({"--demo-win"});
  run_seconds(REVEAL_S);
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_EQ(play.win_panel().summary_label().text(),
            std::string("Cleared 19 / 19   Total: 19\n") + Main::NOT_SAVED_NOTE);
  EXPECT_TRUE(std::filesystem::is_directory(stats_file));
}

TEST_F(PlayFlowTest, WinningOutsideTheCatalogueCompletesWithoutNext) {
  // The same puzzle, but loaded by its path in the source tree, which is not a catalogue entry;
  // hence no next puzzle is offered.
  Main& play = start({"--demo-win"}, fixture_path("level_01_sunset.json"));
  run_seconds(REVEAL_S);
  EXPECT_EQ(play.win_panel().title_label().text(), "All puzzles complete");
  EXPECT_FALSE(play.win_panel().next_button().is_visible());
}

TEST_F(PlayFlowTest, LossAfterTwoPopsRunsTheChainAndLocksTheWayOut) {
  Main& play = start({"--demo-fail"});
  // Two pops and the chain: (0,0) and (4,0) pop, (1,3) takes the last life.
  EXPECT_EQ(explosions_on(play), 3);
  EXPECT_EQ(play.game_state().result(), GameState::Result::FAILED);
  EXPECT_EQ(play.hud().lives_label().text(), "Lives: 0");
  // Mines are taken in board order: (1,3) is the third and uses up the last life, so (2,3), the
  // next one, stays hidden.
  EXPECT_EQ(play.grid_view().get_cell_state({1, 3}), GridView::CellState::CLEARED);
  EXPECT_EQ(play.grid_view().get_cell_state({2, 3}), GridView::CellState::HIDDEN);
  EXPECT_TRUE(play.is_sequence_running());
  EXPECT_TRUE(play.hud().menu_button().is_disabled());
  EXPECT_TRUE(play.flag_button().is_disabled());
  EXPECT_EQ(play.picture_row().opacity(), 1.0f);

  app().inject(action(InputType::CANCEL));
  run_seconds(1.0);
  EXPECT_EQ(app().screen(), &play) << "leaving is refused during the loss sequence";
  // Emitting the signal goes round the disabled button, so this checks that the screen itself
  // refuses to leave, as it did for the cancel action.
  play.hud().menu_requested.emit();
  app().step(FRAME_S);
  EXPECT_EQ(app().screen(), &play);

  // One second has already run, so this completes the chain's time. The dissolve follows it, and
  // the way out must stay locked through both.
  run_seconds(CHAIN_S - 1.0);
  EXPECT_EQ(play.grid_view().reveal_phase(), GridView::RevealPhase::DISSOLVE);
  EXPECT_TRUE(play.hud().menu_button().is_disabled());
  EXPECT_FALSE(play.win_panel().is_visible());

  run_seconds(REVEAL_S);
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_EQ(play.win_panel().title_label().text(), "You lose");
  EXPECT_EQ(play.win_panel().summary_label().text(), "Cleared 0 / 19   Total: 0");
  EXPECT_FALSE(play.win_panel().next_button().is_visible());
  EXPECT_FALSE(play.hud().menu_button().is_disabled());
}

TEST_F(PlayFlowTest, RestartAfterALossBringsBackAFreshBoard) {
  Main& play = start({"--demo-half", "--demo-fail"});
  run_seconds(CHAIN_S + REVEAL_S);
  ASSERT_TRUE(play.win_panel().is_visible());
  const std::int64_t lifetime = saved_stats().lifetime_cleared();
  // The half run clears 19 / 2 = 9 safe cells in integer division; the mines of the failing run
  // add nothing.
  EXPECT_EQ(lifetime, SUNSET_SAFE / 2);

  click(play.win_panel().restart_button().global_rect().center());
  EXPECT_FALSE(play.win_panel().is_visible());
  EXPECT_EQ(play.hud().lives_label().text(), "Lives: 3");
  EXPECT_EQ(play.hud().cleared_label().text(), "Cleared: 0 / 19");
  EXPECT_TRUE(play.damage().damaged_cells().empty());
  EXPECT_FALSE(play.damage().is_row_clue_lost(0));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(play.grid_view().get_cell_state({x, y}), GridView::CellState::HIDDEN);
  }
  EXPECT_EQ(play.grid_view().reveal_phase(), GridView::RevealPhase::NONE);
  EXPECT_TRUE(play.grid_view().is_input_enabled());
  EXPECT_EQ(play.picture_row().opacity(), 1.0f);
  EXPECT_EQ(play.mode_row().opacity(), 1.0f);
  EXPECT_FALSE(play.clear_button().is_disabled());
  EXPECT_FALSE(play.hud().menu_button().is_disabled());
  EXPECT_FALSE(play.is_sequence_running());
  // The restart must neither count the nine clears again nor lose them.
  EXPECT_EQ(saved_stats().lifetime_cleared(), lifetime);

  // A real click shows that the new board takes input and counts from zero.
  click(cell_point({2, 2}));
  EXPECT_EQ(play.hud().cleared_label().text(), "Cleared: 1 / 19");
}

TEST_F(PlayFlowTest, NextPressedTwiceMakesOneScreen) {
  Main& play = start({"--demo-win"});
  run_seconds(REVEAL_S);
  play.win_panel().next_requested.emit();
  Screen* next = app().screen();
  ASSERT_NE(next, &play);
  // The first emit has already made the next screen current. The second comes from the old one,
  // with no frame between, and must not create another.
  play.win_panel().next_requested.emit();
  EXPECT_EQ(app().screen(), next);
  EXPECT_EQ(screen().source->path, "assets/data/puzzles/level_02_skyline.json");
}

TEST_F(PlayFlowTest, NextButtonStartsTheFollowingPuzzleAtOnce) {
  Main& play = start({});
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // Skips the mines at (0,0) and (4,0) and the whole of row 3, which clears 20 - 2 = 18 cells.
      // The last safe cell, (0,3), follows the loop as the 19th and wins.
      if (y != 3 && !(y == 0 && (x == 0 || x == 4))) play.grid_view().clear_cell({x, y});
    }
  }
  play.grid_view().clear_cell({0, 3});
  run_seconds(REVEAL_S);
  click(play.win_panel().next_button().global_rect().center());
  EXPECT_EQ(screen().source->path, "assets/data/puzzles/level_02_skyline.json");
  EXPECT_EQ(screen().hud().cleared_label().text(), "Cleared: 0 / 100");
}

TEST_F(PlayFlowTest, MissingPuzzleShowsTheErrorAndWritesNoStatistics) {
  Main& play = start({"--puzzle=missing.json"});
  EXPECT_FALSE(play.layout_box().is_visible());
  ASSERT_TRUE(play.error_label().is_visible());
  EXPECT_EQ(play.error_label().text(), "Could not load puzzle:\nmissing.json\nPuzzle file not found: missing.json");
  // No statistics are held for a puzzle that failed to load, so leaving has nothing to write.
  EXPECT_EQ(play.stats(), nullptr);

  send(action(InputType::CANCEL));
  EXPECT_NE(app().screen(), &play);
  EXPECT_FALSE(std::filesystem::exists(stats_file));
}

// A path of thousands of characters and an error that echoes a million: the
// panel shows both cut, within the window, and the screen and its backdrop
// keep the window's size.
TEST_F(PlayFlowTest, LongPathsAndErrorsAreCutOnTheErrorPanel) {
  const std::string long_path = std::string(4980, 'p') + "/missing.json";
  // The cut falls in the middle and keeps the file name: 19 + 3 + 25 + 13 = 60 characters stand
  // for 4993.
  const std::string shown_path = std::string(19, 'p') + "..." + std::string(25, 'p') + "/missing.json";
  std::string hacked = read_file(fixture_path("level_01_sunset.json"));
  // Inserted before the last closing brace, so the file stays valid JSON and the failure comes
  // from the entry, whose million digits the error would repeat.
  hacked.insert(hacked.rfind('}'), R"(, "hacked": {"cells": [")" + std::string(1000000, '9') + R"("]})");
  const std::string hacked_path = scratch.write("hacked.json", hacked);
  struct Case {
    std::string path;
    std::string starts_with;
  };
  const Case cases[] = {
      {long_path, "Could not load puzzle:\n" + shown_path + "\nPuzzle file not found: " + shown_path},
      {hacked_path, "Could not load puzzle:\n" + cut_for_display(hacked_path, DISPLAY_PATH_CHARACTERS, CutAt::MIDDLE) +
                        "\nhacked.cells entry \"999"},
  };
  for (const auto& c : cases) {
    // The trace is cut too, or a failure would print thousands of characters.
    SCOPED_TRACE(c.path.substr(0, 40));
    Main& play = start({"--puzzle=" + c.path});
    // Exactly one more frame, since the loop stops once a full frame has been counted.
    run_seconds(FRAME_S);
    const std::string& text = play.error_label().text();
    EXPECT_TRUE(text.starts_with(c.starts_with)) << text;
    EXPECT_LE(character_count(text),
              character_count(Main::LOAD_ERROR_FORMAT) + DISPLAY_PATH_CHARACTERS + DISPLAY_ERROR_CHARACTERS);
    const Vec2 content = app().content_size();
    EXPECT_EQ(play.size(), content);
    EXPECT_EQ(play.find_child("Background")->size(), content);
    const Rect panel = play.find_descendant("ErrorPanel")->global_rect();
    EXPECT_GE(panel.x, 0);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.x + panel.w, content.x);
    EXPECT_LE(panel.y + panel.h, content.y);
  }
}

TEST_F(PlayFlowTest, TheLastPuzzleSwitchCountsAndACreatorsPathIsKept) {
  // Of two --puzzle switches the later one wins; below, a source handed to the screen wins over
  // the switch.
  EXPECT_EQ(start({"--puzzle=missing.json", "--puzzle=assets/data/puzzles/level_02_skyline.json"}).source->path,
            "assets/data/puzzles/level_02_skyline.json");
  EXPECT_EQ(start({"--puzzle=missing.json"}, "assets/data/puzzles/level_01_sunset.json").source->path,
            "assets/data/puzzles/level_01_sunset.json");
}

TEST_F(PlayFlowTest, LeavingMidPlaySavesTheClearsSoFar) {
  // Three safe cells between the two corner mines, given as column,row, so three clears and no
  // lost life.
  Main& play = start({"--demo-hit=1,0;2,0;3,0"});
  click(play.hud().menu_button().global_rect().center());
  EXPECT_NE(app().screen(), &play);
  EXPECT_EQ(saved_stats().lifetime_cleared(), 3);
}

// The app ends (a closed window, SIGTERM) with the play still on screen.
TEST_F(PlayFlowTest, EndingTheAppMidPlaySavesTheClearsOnce) {
  scratch.write("stats.json", R"({"lifetime_cleared": 10})");
  Main& play = start({"--demo-hit=1,0;2,0"});
  // Called directly, with the screen still current. The second call must add nothing: 10 + 2 stays
  // 12 and does not become 14.
  play.on_exited();
  EXPECT_EQ(saved_stats().lifetime_cleared(), 12);
  play.on_exited();
  EXPECT_EQ(saved_stats().lifetime_cleared(), 12);
}

TEST_F(PlayFlowTest, EscapeLeavesAlsoWhileTheBoardHasTheFocus) {
  Main& play = start({});
  click(cell_point({2, 2}));
  // The key goes to a focused board here, and must still reach the screen that handles leaving.
  ASSERT_EQ(play.focused(), &play.grid_view());
  send(key(Key::ESCAPE));
  EXPECT_NE(app().screen(), &play);
  EXPECT_EQ(saved_stats().lifetime_cleared(), 1);
}

TEST_F(PlayFlowTest, PlayersPressesClearAndFlagByMode) {
  Main& play = start({});
  click(cell_point({2, 2}));
  EXPECT_EQ(play.grid_view().get_cell_state({2, 2}), GridView::CellState::CLEARED);
  click(play.flag_button().global_rect().center());
  // (0,0) is a mine: in Clear mode this press would cost a life, in Flag mode it only marks the
  // cell.
  click(cell_point({0, 0}));
  EXPECT_EQ(play.grid_view().get_cell_state({0, 0}), GridView::CellState::FLAGGED);
  EXPECT_FALSE(play.clear_button().is_pressed());
  EXPECT_EQ(play.hud().lives_label().text(), "Lives: 3");
}

// An idle screen must let the loop sleep: no frame without a change.
TEST_F(PlayFlowTest, IdleScreensDrawNothing) {
  for (const char* demo : {"--demo-clears", "--demo-win"}) {
    start({demo});
    run_seconds(REVEAL_S);
    // The counter belongs to the shared app and keeps growing, so it is sampled once the reveal is
    // over and compared with itself.
    const std::uint64_t drawn = app().frames_drawn();
    run_seconds(0.5);
    EXPECT_EQ(app().frames_drawn(), drawn) << demo;
  }
}

}  // namespace
}  // namespace gf::testing
