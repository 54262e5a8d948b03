/*
 * Plays a level through the fixture and reads back what the play's bar shows: the mines left, the
 * clock, and where the figures stand. The cases change the board, the window or the time, then
 * compare label texts or laid-out rectangles. Time is moved by stepping the app, so clock readings
 * can be checked to a fraction of a second. Several clock cases look at the scheduler too, because
 * a clock that stands still should leave no timer pending.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/label.h"
#include "play_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/win_panel.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

// The fixture's level_01_sunset.json: 6 mines, at (0,0), (4,0) and (1..4,3), and 3 lives.
class HudFiguresTest : public PlayScreenTest {
 protected:
  void TearDown() override {
    // Goes before the base teardown, so a case that ends with the window hidden does not hand that
    // state on.
    app().set_window_shown(true);
    PlayScreenTest::TearDown();
  }
  std::string mines_text() const { return screen().hud().mines_label().text(); }
  std::string clock_text() const { return screen().hud().clock_label().text(); }
  bool clock_runs() const { return screen().play_clock().is_running(); }
  // A negative wait means that no timer is set; zero still counts as pending, since that timer is
  // due now.
  bool timer_pending() const { return app().scheduler().seconds_to_next_timer() >= 0.0; }
};

// The figure is the level's mines less the flags and the exploded mines: two flags and one
// explosion give 6 - 2 - 1 = 3.
TEST_F(HudFiguresTest, MinesLeftCountsFlagsAndExplodedMinesAndGoesBelowZero) {
  Main& play = start({});
  GridView& board = play.grid_view();
  EXPECT_EQ(mines_text(), "Mines: 6");
  board.toggle_flag({0, 0});
  EXPECT_EQ(mines_text(), "Mines: 5");
  board.toggle_flag({1, 1});  // a safe cell: the figure does not know
  EXPECT_EQ(mines_text(), "Mines: 4");
  board.clear_cell({2, 3});
  ASSERT_EQ(play.game_state().lives(), 2);
  EXPECT_EQ(mines_text(), "Mines: 3") << "an exploded mine is one fewer to find";
  board.toggle_flag({0, 0});
  EXPECT_EQ(mines_text(), "Mines: 4");
  // Row 2 has no flags yet, so five join the one left at (1,1): 6 mines - 6 flags - 1 exploded =
  // -1.
  for (int x = 0; x < 5; ++x) board.toggle_flag({x, 2});
  EXPECT_EQ(mines_text(), "Mines: -1");
  play.game_state().restart();
  EXPECT_EQ(mines_text(), "Mines: 6");
}

TEST_F(HudFiguresTest, ClockTicksOnceASecondAndStopsWhileTheWindowIsHidden) {
  Main& play = start({});
  EXPECT_EQ(clock_text(), "00:00");
  EXPECT_TRUE(timer_pending());
  EXPECT_LE(app().scheduler().seconds_to_next_timer(), 1.01);
  // A little over a second, so the tick falls inside the run. The clock pauses near 1.05 s, and
  // one more second after the window returns brings it to about 2.05 s, shown as 00:02.
  run_seconds(1.05);
  EXPECT_EQ(clock_text(), "00:01");

  app().set_window_shown(false);
  EXPECT_FALSE(clock_runs());
  EXPECT_FALSE(timer_pending()) << "a paused clock wakes nothing";
  const double paused_at = play.play_clock().elapsed(app().scheduler().now());
  run_seconds(5.0);
  EXPECT_DOUBLE_EQ(play.play_clock().elapsed(app().scheduler().now()), paused_at);
  EXPECT_EQ(clock_text(), "00:01");

  app().set_window_shown(true);
  EXPECT_TRUE(clock_runs());
  run_seconds(1.0);
  EXPECT_EQ(clock_text(), "00:02");
  EXPECT_NEAR(play.play_clock().elapsed(app().scheduler().now()), paused_at + 1.0, 0.05);
}

// As in a browser, whose hidden tab runs no frames: the hiding is heard when the tab is back.
TEST_F(HudFiguresTest, AHidingHeardLateStopsTheClockFromWhenItHappened) {
  Main& play = start({});
  const double started = app().scheduler().now();
  run_seconds(1.0);
  // One long step stands for the hidden stretch: it is about started + 31 when the hiding is
  // reported as having happened at started + 1. The 30 s between must not count.
  app().step(30.0);
  app().set_window_shown(false, started + 1.0);
  app().set_window_shown(true);
  EXPECT_NEAR(play.play_clock().elapsed(app().scheduler().now()), 1.0, 0.05);
  EXPECT_EQ(clock_text(), "00:01");
}

TEST_F(HudFiguresTest, ClockShowsHoursPastTheFirst) {
  Main& play = start({});
  // 3725 s is 3600 + 2 * 60 + 5. The hour has no leading zero, while minutes and seconds keep two
  // digits.
  play.hud().set_clock(3725);
  EXPECT_EQ(clock_text(), "1:02:05");
}

TEST_F(HudFiguresTest, ClockStaysStoppedThroughTheEndAndARestartStartsItAgain) {
  for (const std::vector<std::string>& demo :
       {std::vector<std::string>{"--demo-win"}, std::vector<std::string>{"--demo-half", "--demo-fail"}}) {
    SCOPED_TRACE(demo.back());
    Main& play = start(demo);
    EXPECT_FALSE(clock_runs());
    const std::string at_end = clock_text();
    // Long enough for the blast of a loss as well as the dissolve, so one wait serves both demos.
    run_seconds(Explosion::TOTAL_S + GridView::REVEAL_DISSOLVE_SECONDS + 0.3);
    ASSERT_TRUE(play.win_panel().is_visible());
    app().set_window_shown(false);
    app().set_window_shown(true);
    EXPECT_FALSE(clock_runs()) << "showing the window again keeps the panel's clock stopped";
    EXPECT_FALSE(timer_pending());
    run_seconds(2.0);
    EXPECT_EQ(clock_text(), at_end);

    play.win_panel().restart_requested.emit();
    EXPECT_TRUE(clock_runs());
    EXPECT_EQ(clock_text(), "00:00");
    run_seconds(1.05);
    EXPECT_EQ(clock_text(), "00:01");
  }
}

TEST_F(HudFiguresTest, AWindowHiddenAtTheStartKeepsTheClockStopped) {
  // Hidden before the play exists, so the new screen has to take the window's state as it finds
  // it.
  app().set_window_shown(false);
  start({});
  EXPECT_FALSE(clock_runs());
  run_seconds(2.0);
  EXPECT_EQ(clock_text(), "00:00");
  app().set_window_shown(true);
  EXPECT_TRUE(clock_runs());
}

// The widest figures a play can show stay inside the bar, side by side.
TEST_F(HudFiguresTest, WidestFiguresFitTheBarOnDesktopAndPhones) {
  for (const BarWindow& target : BAR_WINDOWS) {
    SCOPED_TRACE(std::to_string(target.window.w) + "x" + std::to_string(target.window.h));
    Main& play = start_with_widest_figures(target);
    Hud& hud = play.hud();
    const Rect bar{0.0f, 0.0f, play.size().x, hud.global_rect().bottom()};
    std::vector<Rect> shown;
    for (const auto& child : hud.row().children()) {
      if (child->is_visible()) shown.push_back(child->global_rect());
    }
    // Child order need not be the order on screen. Once sorted by left edge, comparing neighbours
    // is enough to show that no two figures overlap.
    std::sort(shown.begin(), shown.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_GE(shown[i].x, bar.x) << i;
      EXPECT_LE(shown[i].right(), bar.right()) << i;
      if (i > 0) {
        EXPECT_LE(shown[i - 1].right(), shown[i].x) << i;
      }
    }
  }
  app().set_window_size_px(PlayWorld::WINDOW);
}

// A bar wider than a phone's screen (a puzzle file may ask for any number of lives) is cut at the edge but
// stands still: margins taken from the widened layout would push it further out on every frame.
TEST_F(HudFiguresTest, AnOverlongBarStandsStillInPortrait) {
  app().set_window_size_px({540, 960});
  Main& play = start({"--mobile"});
  play.hud().set_lives(2'000'000'000);
  play.hud().set_cleared(2'000'000'000, 2'000'000'000);
  run_seconds(0.2);
  const float first = play.hud().row().global_rect().x;
  run_seconds(0.5);
  EXPECT_FLOAT_EQ(play.hud().row().global_rect().x, first);
  EXPECT_LT(first, play.size().x);
  app().set_window_size_px(PlayWorld::WINDOW);
}

}  // namespace
}  // namespace gf::testing
