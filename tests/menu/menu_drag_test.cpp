/*
 * Drives the puzzle list with presses, motions, releases and the wheel, and checks when a press
 * becomes a drag, how far the list follows, and how a fling slows and ends. drag_by() presses and
 * moves but does not release, so a test that wants a fling sends POINTER_UP itself. The scroll
 * area gives the offset in whole pixels, while the drag helper keeps the exact position and the
 * speed. Moving the pointer up raises the offset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_manager.h"
#include "menu_fixture.h"
#include "platform/scroll_area.h"
#include "ui/level_button.h"
#include "ui/menu_puzzle_view.h"

namespace gf::testing {
namespace {

// Ten entries in a list shorter than they are, opened on the first group.
class MenuDragTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Written before the menu is opened, so that the group has its ten entries when the list is
    // shown.
    write_puzzles(10);
    open({"--demo-group=1"});
    ASSERT_GT(max_offset(), 150) << "the fixture needs a list that scrolls";
  }
  ScrollArea& scroll() const { return menu().puzzle_view().scroll(); }
  const MenuDragScroll& drag() const { return menu().drag(); }
  int offset() const { return scroll().scroll_offset(); }
  int max_offset() const { return scroll().max_scroll_offset(); }
  Vec2 entry_centre(std::size_t index) const { return centre_of(*menu().puzzle_view().entry(index)); }
  Vec2 scroll_centre() const { return centre_of(scroll()); }

  // A press at `from`, then one motion per frame of `step` pixels, `count` times.
  Vec2 drag_by(Vec2 from, Vec2 step, int count) {
    send(InputType::POINTER_DOWN, from);
    Vec2 at = from;
    for (int i = 0; i < count; ++i) {
      at = at + step;
      send(InputType::POINTER_MOTION, at, step);
    }
    return at;
  }
  void run_until_fling_ends(int limit = 600) {
    // The limit makes a fling that never ends fail the checks that follow, instead of hanging the
    // run.
    for (int i = 0; i < limit && drag().is_flinging(); ++i) frames(1);
  }
};

TEST_F(MenuDragTest, APressReleasedBeforeTenPixelsStartsThePuzzle) {
  // A motion of (3, 9) is about 9.5 pixels long, just short of a drag.
  const Vec2 at = drag_by(entry_centre(0), {3, 9}, 1);
  EXPECT_FALSE(drag().is_dragging());
  send(InputType::POINTER_UP, at);
  EXPECT_EQ(started_paths, std::vector<std::string>{"assets/data/puzzles/level_01.json"});
}

TEST_F(MenuDragTest, ATenPixelDragScrollsAndStartsNothing) {
  // Exactly ten pixels are enough, and the motion that starts the drag moves the list by its full
  // 10.
  const Vec2 at = drag_by(entry_centre(2), {0, -10}, 1);
  EXPECT_TRUE(drag().is_dragging());
  EXPECT_EQ(offset(), 10);
  EXPECT_FALSE(menu().puzzle_view().entry(2)->is_held()) << "the button's press is cancelled";
  send(InputType::POINTER_UP, at);
  frames(30);
  EXPECT_TRUE(started_paths.empty());
  EXPECT_EQ(menu().current_view(), MainMenu::View::PUZZLES);
}

TEST_F(MenuDragTest, ARightPressMidDragNeitherEndsTheDragNorPressesTheEntryUnderIt) {
  Vec2 at = drag_by(entry_centre(2), {0, -10}, 1);
  send(InputType::SECONDARY_DOWN, at);
  EXPECT_TRUE(drag().is_dragging());
  at = at + Vec2{0, -5};
  send(InputType::POINTER_MOTION, at, {0, -5});
  EXPECT_EQ(offset(), 15);
  send(InputType::POINTER_UP, at);
  frames(30);
  EXPECT_TRUE(started_paths.empty());
}

TEST_F(MenuDragTest, OnlyTheMotionThatBeginsTheDragAndLaterOnesMoveTheList) {
  // Six pixels start nothing. The next motion brings the distance to 12 and starts the drag, but
  // only its own 6 pixels move the list; the first 6 are not made up for.
  drag_by(entry_centre(2), {0, -6}, 1);
  EXPECT_EQ(offset(), 0);
  send(InputType::POINTER_MOTION, entry_centre(2) + Vec2{0, -12}, {0, -6});
  EXPECT_EQ(offset(), 6);
  send(InputType::POINTER_MOTION, entry_centre(2) + Vec2{0, -13.5f}, {0, -1.5f});
  EXPECT_DOUBLE_EQ(drag().scroll_pos(), 7.5) << "the fraction is kept";
  // The exact position is 6 + 1.5 = 7.5, which the scroll area shows rounded, as 8.
  EXPECT_EQ(offset(), 8);
}

TEST_F(MenuDragTest, TheSpeedIsSmoothedOverTheMotions) {
  drag_by(scroll_centre(), {0, -12}, 1);
  // The speed of one motion: 12 pixels within one frame. Each motion keeps 0.6 of the old speed
  // and adds 0.4 of its own, so two equal ones give 0.4 and then 0.24 + 0.4 = 0.64 of the sample.
  const double sample = 12.0 / FRAME_S;
  EXPECT_NEAR(drag().velocity(), 0.4 * sample, 1e-6);
  send(InputType::POINTER_MOTION, scroll_centre() + Vec2{0, -24}, {0, -12});
  EXPECT_NEAR(drag().velocity(), 0.6 * 0.4 * sample + 0.4 * sample, 1e-6);
}

TEST_F(MenuDragTest, AFlingDecaysEachFrameAndEndsBelowTheStopSpeed) {
  // Starting at 60, the drag of 12 releases the list at 72, the number the last checks build on.
  scroll().set_scroll_offset(60);
  const Vec2 at = drag_by(scroll_centre(), {0, -12}, 1);
  send(InputType::POINTER_UP, at);
  ASSERT_TRUE(drag().is_flinging());
  const double before = drag().velocity();
  const double pos_before = drag().scroll_pos();
  frames(1);
  // A frame moves the list by the speed it began with and then slows it. The factor 0.02 is per
  // second, so FRAME_S as its power gives one frame's share.
  EXPECT_NEAR(drag().velocity(), before * std::pow(0.02, FRAME_S), 1e-6);
  EXPECT_NEAR(drag().scroll_pos(), pos_before + before * FRAME_S, 1e-6);
  run_until_fling_ends();
  EXPECT_FALSE(drag().is_flinging());
  EXPECT_LT(std::fabs(drag().velocity()), MainMenu::INERTIA_STOP_SPEED);
  EXPECT_GT(offset(), 72);
  EXPECT_LT(offset(), max_offset()) << "stopped by its speed, short of the end";
}

TEST_F(MenuDragTest, AFlingStopsAtEitherEnd) {
  scroll().set_scroll_offset(max_offset() - 60);
  Vec2 at = drag_by(scroll_centre(), {0, -30}, 3);
  send(InputType::POINTER_UP, at);
  run_until_fling_ends();
  EXPECT_EQ(offset(), max_offset());
  EXPECT_FALSE(drag().is_flinging());

  scroll().set_scroll_offset(60);
  // The drag leaves 30 of the 60 pixels. The release speed is 0.4 of 30 pixels a frame, so the
  // first frame covers 12, and three slightly slower ones reach the top.
  at = drag_by(scroll_centre(), {0, 30}, 1);
  send(InputType::POINTER_UP, at);
  ASSERT_TRUE(drag().is_flinging());
  frames(3);
  EXPECT_EQ(offset(), 0);
  EXPECT_FALSE(drag().is_flinging()) << "the frame that reaches the top ends the fling";
}

TEST_F(MenuDragTest, APressStopsARunningFling) {
  const Vec2 at = drag_by(scroll_centre(), {0, -30}, 2);
  send(InputType::POINTER_UP, at);
  ASSERT_TRUE(drag().is_flinging());
  // The press lands on the back button, outside the list, and has to stop the fling all the same.
  send(InputType::POINTER_DOWN, menu().puzzle_view().back_button().global_rect().center());
  EXPECT_FALSE(drag().is_flinging());
  const int stopped_at = offset();
  frames(10);
  EXPECT_EQ(offset(), stopped_at);
}

TEST_F(MenuDragTest, ReduceMotionStopsTheListAtTheRelease) {
  Audio().set_reduce_motion(true);
  const Vec2 at = drag_by(scroll_centre(), {0, -30}, 2);
  send(InputType::POINTER_UP, at);
  EXPECT_FALSE(drag().is_flinging());
  frames(10);
  // Two motions of 30 pixels and nothing after them.
  EXPECT_EQ(offset(), 60);
}

TEST_F(MenuDragTest, APointerHeldStillBeforeTheReleaseStillFlings) {
  const Vec2 at = drag_by(scroll_centre(), {0, -20}, 2);
  const double smoothed = drag().velocity();
  // Frames without a motion leave the speed as it was, so the release uses the value from the last
  // motion.
  frames(20);
  send(InputType::POINTER_UP, at);
  EXPECT_TRUE(drag().is_flinging());
  EXPECT_GT(drag().velocity(), MainMenu::INERTIA_STOP_SPEED);
  EXPECT_DOUBLE_EQ(drag().velocity(), smoothed);
}

TEST_F(MenuDragTest, TheWheelScrollsTheListWithinItsEnds) {
  // One step of the wheel is 60 pixels. Two steps back would be 120, but the list has only 60 to
  // give.
  send(InputType::WHEEL, scroll_centre(), {0, -1});
  EXPECT_EQ(offset(), 60);
  send(InputType::WHEEL, scroll_centre(), {0, 2});
  EXPECT_EQ(offset(), 0) << "stops at the top";
  send(InputType::WHEEL, scroll_centre(), {0, -100});
  EXPECT_EQ(offset(), max_offset()) << "stops at the bottom";
  send(InputType::WHEEL, {2, 2}, {0, 5});
  EXPECT_EQ(offset(), max_offset()) << "a wheel outside the list leaves it";
  frames(5);
  EXPECT_TRUE(started_paths.empty());
}

TEST_F(MenuDragTest, TouchesOverTheListOrDuringAPressAreKeptFromTheControls) {
  MainMenu& m = menu();
  // Subscribed after the menu, so it sees what the menu decided.
  bool kept = false;
  m.pointer_observed.subscribe([&kept](InputEvent& event) { kept = event.consumed; });
  const Vec2 back = centre_of(m.puzzle_view().back_button());
  send(InputType::TOUCH_DOWN, entry_centre(0));
  EXPECT_TRUE(kept);
  send(InputType::TOUCH_DOWN, back);
  EXPECT_FALSE(kept) << "the back button lies outside the list";
  // This press is not released, so the touch that follows is kept although it lies over the back
  // button.
  send(InputType::POINTER_DOWN, entry_centre(0));
  send(InputType::TOUCH_DRAG, back, {0, 40});
  EXPECT_TRUE(kept) << "a press is in progress";
  EXPECT_EQ(offset(), 0) << "touches drive nothing themselves";
}

TEST_F(MenuDragTest, PointerInputPassesUntouchedOutsideThePuzzleView) {
  // With another view shown, a press where the list would be must not begin a drag.
  menu().show_view(MainMenu::View::GROUPS);
  send(InputType::POINTER_DOWN, scroll_centre());
  EXPECT_FALSE(drag().is_pressing());
}

}  // namespace
}  // namespace gf::testing
