/*
 * Sends single touch, left and right presses to the board and checks which of them flag, clear or
 * cost a life. Each press runs one frame, so its effect can be read at once. Holding a finger
 * needs time as well, which the tests add between touch down and touch up.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"

namespace gf::testing {
namespace {

using State = GridView::CellState;

// The fixture's level 1: 3 lives, mines at (0,0), (4,0) and (1..4,3); (1, 0) counts 1.
class PlayInputTest : public PlayScreenTest {
 protected:
  void press(InputType type, CellCoord cell) { send(pointer(type, cell_point(cell))); }
};

TEST_F(PlayInputTest, AHeldFingerFlagsAMineAndCostsNoLife) {
  Main& play = start({});
  press(InputType::TOUCH_DOWN, {0, 0});
  // Runs past the long-press limit, so the flag is set before the finger lifts; lifting must not
  // clear the mine.
  run_seconds(GridView::LONG_PRESS_SECONDS + 0.1);
  press(InputType::TOUCH_UP, {0, 0});
  EXPECT_EQ(play.grid_view().get_cell_state({0, 0}), State::FLAGGED);
  EXPECT_EQ(play.game_state().model().lives(), 3);
}

TEST_F(PlayInputTest, AChordOverAWrongFlagDetonatesTheMineItMissedAndStopsThere) {
  Main& play = start({});
  press(InputType::SECONDARY_DOWN, {2, 0});  // a flag on a safe cell, in Clear mode
  press(InputType::POINTER_DOWN, {1, 0});
  // (1,0) is cleared and counts 1, which the wrong flag at (2,0) satisfies. The chord therefore
  // opens the other neighbours, starting with the mine at (0,0), and stops there.
  press(InputType::SECONDARY_DOWN, {1, 0});
  EXPECT_EQ(play.grid_view().get_cell_state({0, 0}), State::CLEARED);  // exploded
  EXPECT_EQ(play.game_state().model().lives(), 2);
  for (const CellCoord after : {CellCoord{0, 1}, CellCoord{1, 1}, CellCoord{2, 1}}) {
    EXPECT_EQ(play.grid_view().get_cell_state(after), State::HIDDEN) << after.to_text();
  }
}

// After the last life the board takes no press, right or left, a finger's
// neither, while the blasts run or while the picture shows.
TEST_F(PlayInputTest, NoPressChangesTheBoardDuringTheLossSequenceOrTheReveal) {
  Main& play = start({});
  press(InputType::POINTER_DOWN, {1, 0});
  // Three mines for three lives: the third ends the play.
  for (const CellCoord mine : {CellCoord{0, 0}, CellCoord{4, 0}, CellCoord{1, 3}}) {
    press(InputType::POINTER_DOWN, mine);
  }
  const PlayModel::Snapshot lost = play.game_state().model().snapshot();
  const auto press_everything = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const CellCoord cell : {CellCoord{1, 0}, CellCoord{2, 2}, CellCoord{3, 3}}) {
      press(InputType::SECONDARY_DOWN, cell);
      press(InputType::POINTER_DOWN, cell);
      press(InputType::TOUCH_DOWN, cell);
      run_seconds(GridView::LONG_PRESS_SECONDS + 0.1);
      press(InputType::TOUCH_UP, cell);
    }
    EXPECT_EQ(play.game_state().model().snapshot(), lost);
  };
  ASSERT_TRUE(play.is_sequence_running());
  press_everything("the blasts");
  // Long enough for blasts and dissolve; the assertions below confirm it.
  run_seconds(5.0);
  ASSERT_FALSE(play.is_sequence_running());
  ASSERT_NE(play.grid_view().reveal_phase(), GridView::RevealPhase::NONE);
  press_everything("the reveal");
}

}  // namespace
}  // namespace gf::testing
