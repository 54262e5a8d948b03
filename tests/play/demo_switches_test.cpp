/*
 * Checks how the demo switches given as arguments become an ordered list of steps, and what those
 * steps leave behind on a real play screen. The rules tests work on parsed values alone. The run
 * tests start a Main with the switches set, let the demo act, then read the board, the lives and
 * the labels. Their expected cells and counts depend on where the board's mines lie.
 */
#include <gtest/gtest.h>

#include "core/game_args.h"
#include "main/demo_switches.h"
#include "platform/button.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"

namespace gf::testing {
namespace {

using Step = DemoSwitches::Step;
using Cells = std::vector<CellCoord>;

TEST(DemoSwitchesRules, HitCellsKeepOnlyWellFormedParts) {
  struct Case {
    const char* text;
    Cells cells;
  };
  // A part that is not exactly two numbers is dropped and the rest are kept. Signs are accepted,
  // so (1,-2) comes through with no check against a board; a leading space spoils its part, and
  // 99999999999 is held at INT_MAX.
  const Case cases[] = {
      {"2,3;;4,1", {{2, 3}, {4, 1}}},
      {"2,3;x,1;5", {{2, 3}}},
      {"", {}},
      {"+1,-2;1,2,3; 1,2;99999999999,0", {{1, -2}, {INT_MAX, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DemoSwitches::parse_hit_cells(c.text), c.cells) << c.text;
  // Repeated switches add up in order, and the empty one adds no cell.
  const auto args = GameArgs::from_list({"--demo-hit=1,1", "--demo-hit=", "--demo-hit=0,2;3,3"});
  EXPECT_EQ(DemoSwitches::from_args(args).hit_cells, (Cells{{1, 1}, {0, 2}, {3, 3}}));
}

TEST(DemoSwitchesRules, TheFirstRunThatAppliesIsPlanned) {
  struct Case {
    std::vector<std::string> args;
    std::vector<Step> steps;
  };
  // The order of the arguments does not matter: HALF comes first and SHOW_HINT last. Between them
  // one run wins over the others, with hits before fail, fail before win and win before the
  // sample. A win may follow hits, but after HALF alone it is left out.
  const Case cases[] = {
      {{}, {}},
      {{"--demo-hit="}, {}},
      {{"--demo-hit=1,1", "--demo-fail", "--demo-clears"}, {Step::HITS}},
      {{"--demo-hit=1,1", "--demo-half", "--demo-win"}, {Step::HALF, Step::HITS, Step::WIN}},
      {{"--demo-half", "--demo-fail", "--demo-win"}, {Step::HALF, Step::FAIL}},
      {{"--demo-half", "--demo-win"}, {Step::HALF}},
      {{"--demo-fail", "--demo-win"}, {Step::FAIL}},
      {{"--demo-win", "--demo-clears"}, {Step::WIN}},
      {{"--demo-clears"}, {Step::SAMPLE}},
      {{"--demo-hints"}, {Step::HINTS}},
      {{"--demo-show-hint", "--demo-half"}, {Step::HALF, Step::SHOW_HINT}},
      {{"--demo-show-hint", "--demo-hints", "--demo-hit=1,1"}, {Step::HITS, Step::HINTS, Step::SHOW_HINT}},
  };
  for (const Case& c : cases) {
    const DemoSwitches switches = DemoSwitches::from_args(GameArgs::from_list(c.args));
    EXPECT_EQ(switches.plan(), c.steps);
    EXPECT_EQ(switches.any(), !c.steps.empty());
  }
}

class DemoRunTest : public PlayScreenTest {};

TEST_F(DemoRunTest, TheDemoWaitsOneFrame) {
  // The arguments must be in place before Main is made, since it is given none itself. The
  // statistics path sends the win to the test's own file.
  GameArgs::set_process(GameArgs::from_list({"--demo-win", "--stats-file=" + stats_file}));
  auto& play = static_cast<Main&>(app().add_screen(std::make_unique<Main>()));
  EXPECT_EQ(play.game_state().result(), GameState::Result::PLAYING);
  app().step(FRAME_S);
  EXPECT_EQ(play.game_state().result(), GameState::Result::WON);
}

TEST_F(DemoRunTest, TheSampleFlagsTwoMinesAndClearsEveryThirdDiagonal) {
  Main& play = start({"--demo-clears"});
  const GridView& board = play.grid_view();
  // Sunset's mines in reading order: (0,0), (4,0), (1,3) ...
  EXPECT_EQ(board.get_cell_state({0, 0}), GridView::CellState::FLAGGED);
  EXPECT_EQ(board.get_cell_state({4, 0}), GridView::CellState::FLAGGED);
  EXPECT_EQ(board.get_cell_state({1, 3}), GridView::CellState::HIDDEN);
  // The cleared cells have x + y divisible by three: 3 + 0, 0 + 3 and 2 + 4. (1,1) adds up to 2
  // and stays hidden.
  EXPECT_EQ(board.get_cell_state({3, 0}), GridView::CellState::CLEARED);
  EXPECT_EQ(board.get_cell_state({0, 3}), GridView::CellState::CLEARED);
  EXPECT_EQ(board.get_cell_state({2, 4}), GridView::CellState::CLEARED);
  EXPECT_EQ(board.get_cell_state({1, 1}), GridView::CellState::HIDDEN);
  EXPECT_EQ(play.game_state().lives(), 3);
}

TEST_F(DemoRunTest, HalfRunClearsTheFirstHalfOfTheSafeCells) {
  Main& play = start({"--demo-half"});
  // Half of 19 rounds down to 9. In reading order that is three safe cells in row 0, five in row 1
  // and then (0,2), so (1,2) is the first one left.
  EXPECT_EQ(play.hud().cleared_label().text(), "Cleared: 9 / 19");
  EXPECT_EQ(play.grid_view().get_cell_state({0, 2}), GridView::CellState::CLEARED);
  EXPECT_EQ(play.grid_view().get_cell_state({1, 2}), GridView::CellState::HIDDEN);
}

TEST_F(DemoRunTest, FailRunWithMoreLivesThanMinesPlaysOn) {
  scratch.write("many_lives.json", R"({"name": "x", "lives": 9, "rows": ["#####", ".....", ".....", ".....", "....."],
    "picture": [".....", ".....", ".....", ".....", "....."]})");
  // The five mines of the top row cost five of the nine lives, so four remain and no loss ends the
  // play. The sequence must still finish and give the menu button back.
  Main& play = start({"--demo-fail"}, scratch.file("many_lives.json"));
  EXPECT_EQ(play.game_state().result(), GameState::Result::PLAYING);
  EXPECT_EQ(play.game_state().lives(), 4);
  EXPECT_FALSE(play.is_sequence_running());
  EXPECT_FALSE(play.hud().menu_button().is_disabled());
}

}  // namespace
}  // namespace gf::testing
