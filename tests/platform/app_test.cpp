/*
 * Checks the frame loop, first the Scheduler alone and then a headless App with its screens, input
 * and content scaling. Time moves only by what each step is given, so timers and clocks can be
 * compared exactly. SDL events are pushed to SDL's own queue and taken up by the next step, while
 * other input is injected into the app directly. Screens may be changed in the middle of a frame,
 * but the old one is freed only at its end, which the log of a recording screen makes visible.
 * Only one App may run at a time, so each test or case starts its own and lets it go before the
 * next.
 */
#include "platform/app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/scheduler.h"
#include "platform/screen.h"
#include "screen_support/bare_app.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

// --- Scheduler -------------------------------------------------------------------

TEST(Scheduler, DeferredCallsRunAtTheEndOfTheFrameInRequestOrder) {
  Scheduler scheduler;
  std::vector<std::string> calls;
  scheduler.add_frame_update([&](float) {
    if (calls.empty()) {
      scheduler.defer([&] { calls.push_back("first"); });
      scheduler.defer([&] {
        calls.push_back("second");
        // Asked for while the deferred calls are being run, and still due in this frame, so the
        // queue has to cope with growing as it is worked through.
        scheduler.defer([&] { calls.push_back("queued while flushing"); });
      });
    }
    calls.push_back("update");
  });
  scheduler.run_frame(0.016);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "first", "second", "queued while flushing"}));
}

TEST(Scheduler, TimersFireOnceInOrderOfTheirDueTime) {
  Scheduler scheduler;
  std::vector<std::string> fired;
  // Started latest first, so that firing in the order of starting would show.
  scheduler.start_timer(0.5, [&] { fired.push_back("late"); });
  scheduler.start_timer(0.2, [&] { fired.push_back("early"); });
  scheduler.start_timer(0.0, [&] { fired.push_back("now"); });
  const Scheduler::Id cancelled = scheduler.start_timer(0.1, [&] { fired.push_back("cancelled"); });
  // Due at 0.1 s, it would otherwise fire in the very first frame.
  scheduler.cancel_timer(cancelled);

  scheduler.run_frame(0.1);
  EXPECT_EQ(fired, (std::vector<std::string>{"now"}));
  scheduler.run_frame(0.1);
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "early"}));
  scheduler.run_frame(1.0);
  scheduler.run_frame(1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"now", "early", "late"}));
  // A negative answer means that no timer is waiting.
  EXPECT_LT(scheduler.seconds_to_next_timer(), 0.0);
}

// If the timer started by its own callback could fire in the same frame, a delay of zero would
// keep that frame going forever.
TEST(Scheduler, ATimerThatRearmsItselfWaitsForTheNextFrame) {
  Scheduler scheduler;
  int fired = 0;
  std::function<void()> rearm = [&] {
    ++fired;
    scheduler.start_timer(0.0, rearm);
  };
  scheduler.start_timer(0.0, rearm);
  scheduler.run_frame(0.016);
  scheduler.run_frame(0.016);
  EXPECT_EQ(fired, 2);
}

TEST(Scheduler, CallbacksDieWithTheirOwner) {
  Scheduler scheduler;
  int timer_calls = 0, update_calls = 0, deferred_calls = 0, unowned_calls = 0;
  auto owner = std::make_shared<char>(0);
  scheduler.start_timer(
      0.1, [&] { ++timer_calls; }, owner);
  scheduler.add_frame_update([&](float) { ++update_calls; }, owner);
  scheduler.defer([&] { ++deferred_calls; }, owner);
  scheduler.start_timer(0.1, [&] { ++unowned_calls; });

  // The scheduler must not keep the owner alive by itself: once the last holder lets go, all three
  // callbacks fall silent, and the timer without an owner still fires.
  owner.reset();
  scheduler.run_frame(0.2);
  EXPECT_EQ(timer_calls + update_calls + deferred_calls, 0);
  EXPECT_EQ(unowned_calls, 1);
  // Callbacks dropped with their owner must not go on counting as work, or the scheduler would
  // never come to rest.
  EXPECT_FALSE(scheduler.is_busy());
}

TEST(Scheduler, FrameUpdatesGetTheElapsedTimeAndMayRemoveThemselves) {
  Scheduler scheduler;
  std::vector<float> seen;
  // Declared ahead of the call because the update needs its own id to remove itself, and the id is
  // known only once it has been added.
  Scheduler::Id id = 0;
  id = scheduler.add_frame_update([&](float elapsed) {
    seen.push_back(elapsed);
    if (seen.size() == 2) scheduler.remove_frame_update(id);
  });
  scheduler.run_frame(0.25);
  scheduler.run_frame(0.5);
  scheduler.run_frame(0.75);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
}

// As when a press during the frame's input adds them.
TEST(Scheduler, AnUpdateOrTimerAddedDuringAFrameStartsWithTheNextFrame) {
  Scheduler scheduler;
  int update_calls = 0, timer_calls = 0;
  // Runs the frame in its two halves to get in between them. Even a timer of 0 s may not fire in
  // the second half, though that half is given 0.1 s.
  scheduler.begin_frame(0.1);
  scheduler.add_frame_update([&](float) { ++update_calls; });
  scheduler.start_timer(0.0, [&] { ++timer_calls; });
  scheduler.end_frame(0.1);
  EXPECT_EQ(update_calls + timer_calls, 0);
  scheduler.run_frame(0.1);
  EXPECT_EQ(update_calls, 1);
  EXPECT_EQ(timer_calls, 1);
}

// --- App --------------------------------------------------------------------------

class RecordingScreen : public Screen {
 public:
  // Keeps a reference to the log and writes to it even while being destroyed, so the log must
  // outlive the screen.
  RecordingScreen(std::string name, std::vector<std::string>& log) : Screen(name), _log(log) {}
  ~RecordingScreen() override { _log.push_back(name() + " released"); }
  void on_entered() override { _log.push_back(name() + " entered"); }
  void on_exited() override { _log.push_back(name() + " exited"); }

 private:
  std::vector<std::string>& _log;
};

// Starts an app whose window and content are both 320x180, which makes the scale 1 and lets window
// positions be used as content positions.
class HeadlessApp : public ::testing::Test {
 protected:
  void SetUp() override {
    App::StartResult started = testing::start_bare_app({320, 180}, {320, 180});
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the app
    // without a check.
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
  }
  std::vector<std::string> log;  // outlives the app, whose screens write into it
  std::unique_ptr<App> app;
};

// The refused second start must give a reason and leave the running app as the current one.
TEST_F(HeadlessApp, OnlyOneAppRunsAtATime) {
  const App::StartResult second = App::start(headless_options());
  EXPECT_FALSE(second.ok());
  EXPECT_FALSE(second.message.empty());
  EXPECT_EQ(App::current(), app.get());
}

TEST_F(HeadlessApp, ReplacingTheScreenWaitsForTheEndOfTheFrame) {
  app->add_screen(std::make_unique<RecordingScreen>("menu", log));
  // Asks for the change from inside a frame. The menu stays current for the rest of that call, and
  // it is released only after the new screen has entered, so code still running in it stays valid.
  app->scheduler().defer([&] {
    app->replace_screen(std::make_unique<RecordingScreen>("play", log));
    log.push_back("still in menu: " + app->screen()->name());
  });
  app->step(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"menu entered", "still in menu: menu", "menu exited", "play entered",
                                           "menu released"}));
  EXPECT_EQ(app->screen()->name(), "play");
}

TEST_F(HeadlessApp, AnAddedScreenIsCurrentAtOnceAndTheOldOneLivesToTheEndOfTheFrame) {
  app->add_screen(std::make_unique<RecordingScreen>("first", log));
  app->scheduler().add_frame_update([&](float) {
    // The update stays registered after the change, so it has to leave alone any screen but the
    // first.
    if (app->screen()->name() != "first") return;
    app->add_screen(std::make_unique<RecordingScreen>("second", log));
    log.push_back("current: " + app->screen()->name());
  });
  app->step(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"first entered", "first exited", "second entered", "current: second",
                                           "first released"}));
}

TEST_F(HeadlessApp, TheCurrentScreenFillsTheVisibleContent) {
  Screen& screen = app->add_screen(std::make_unique<Screen>("root"));
  EXPECT_EQ(screen.size(), (Vec2{320, 180}));
  // The scale is the smaller of 320/160 and 180/160, thus 1.125. The height comes to 160 and the
  // width grows to about 284.4, and the screen takes this size without waiting for a step.
  app->set_content_scale_size({160, 160});
  EXPECT_EQ(screen.size(), (Vec2{320.0f / 1.125f, 160}));
}

TEST_F(HeadlessApp, ContentWiderOrTallerThanTheWindowLeavesTheScreenAndItsBackdropAtTheWindowsSize) {
  Screen& screen = app->add_screen(std::make_unique<Screen>("root"));
  auto& backdrop = screen.add<testing::Probe>("backdrop", Vec2{});
  backdrop.fills_parent = true;
  auto& content = screen.add<testing::Probe>("content", Vec2{});
  content.fills_parent = true;
  // Far wider and a little taller than the window. If the screen grew with its content, the
  // backdrop would stretch along with it.
  content.set_custom_least_size({100000, 200});
  app->step(0.016);
  EXPECT_EQ(screen.least_size(), (Vec2{100000, 200}));
  EXPECT_EQ(screen.size(), (Vec2{320, 180}));
  EXPECT_EQ(backdrop.size(), (Vec2{320, 180}));
  EXPECT_EQ(content.size(), (Vec2{100000, 200})) << "the content runs past the window's edge";
}

TEST_F(HeadlessApp, QuitKeepsTheExitCode) {
  EXPECT_FALSE(app->is_quitting());
  app->quit(3);
  EXPECT_TRUE(app->is_quitting());
  EXPECT_EQ(app->exit_code(), 3);
}

// Three steps of 0.25 s make 750 ms, however long the test really takes.
TEST_F(HeadlessApp, TheClockOfAHeadlessRunFollowsItsSteps) {
  run_frames(*app, 3, 0.25);
  EXPECT_EQ(app->ticks_ms(), 750u);
}

TEST_F(HeadlessApp, EscapeThatNoControlTakesBecomesTheCancelAction) {
  Screen& screen = app->add_screen(std::make_unique<Screen>("root"));
  int cancels = 0;
  screen.cancel_requested.subscribe([&] { ++cancels; });
  app->inject(testing::key(Key::ESCAPE));
  app->step(0.016);
  EXPECT_EQ(cancels, 1);
}

TEST_F(HeadlessApp, NothingStaysHoveredOnceAFingerLiftsOrThePointerLeavesTheWindow) {
  Screen& screen = app->add_screen(std::make_unique<Screen>("root"));
  auto& probe = screen.add<testing::Probe>("probe", Vec2{320, 180});
  probe.fills_parent = true;
  // SDL marks the mouse events it makes from a touch with SDL_TOUCH_MOUSEID, which is how one
  // helper can play both a mouse and a finger. All three events are handled in a single step.
  const auto press_and_release = [&](Uint32 mouse_id) {
    for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      if (type == SDL_MOUSEMOTION) {
        event.motion.which = mouse_id;
        event.motion.x = 100;
        event.motion.y = 50;
      } else {
        event.button.which = mouse_id;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 100;
        event.button.y = 50;
      }
      SDL_PushEvent(&event);
    }
    app->step(0.016);
  };
  press_and_release(0);
  EXPECT_EQ(screen.hovered(), &probe) << "a mouse stays where it was released";
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  app->step(0.016);
  EXPECT_EQ(screen.hovered(), nullptr);

  const int before_tap = probe.pointer_events;
  press_and_release(SDL_TOUCH_MOUSEID);
  // Clearing the hover after a tap must not reach the probe as one more pointer event.
  EXPECT_EQ(probe.pointer_events - before_tap, 3) << "the tap's motion, press and release, and no more";
  EXPECT_EQ(screen.hovered(), nullptr);
}

TEST_F(HeadlessApp, ATimerStartedByInputCountsFromTheFrameOfThatInput) {
  Screen& screen = app->add_screen(std::make_unique<Screen>("root"));
  bool fired = false;
  screen.cancel_requested.subscribe([&] { app->scheduler().start_timer(0.5, [&] { fired = true; }); });
  app->inject(testing::key(Key::ESCAPE));
  // The 3 s passed before the key came, so they must not count toward the 0.5 s timer the key
  // starts. It is due 0.4 + 0.1 s later.
  app->step(3.0);  // the key ends a long idle wait
  EXPECT_FALSE(fired);
  app->step(0.4);
  EXPECT_FALSE(fired);
  app->step(0.1);
  EXPECT_TRUE(fired);
}

// Records the window's visibility as the screen hears of it.
class VisibilityScreen : public Screen {
 public:
  void on_window_shown(bool shown) override { heard.push_back(shown); }
  std::vector<bool> heard;
};

TEST_F(HeadlessApp, TheScreenHearsOnceEachTimeTheWindowIsHiddenOrShownAgain) {
  // The cast holds because add_screen hands back the very screen it was given.
  auto& screen = static_cast<VisibilityScreen&>(app->add_screen(std::make_unique<VisibilityScreen>()));
  EXPECT_TRUE(app->is_window_shown());
  // Minimized hides the window and hidden after it changes nothing; shown brings it back and
  // restored adds nothing. The last four events each change the state, so eight events are heard
  // as six.
  for (const Uint8 change :
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    SDL_PushEvent(&event);
    app->step(0.016);
  }
  EXPECT_EQ(screen.heard, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_TRUE(app->is_window_shown());
}

TEST(AppEventTime, StampsBeforeTheFrameGoBackOnTheSchedulersClock) {
  struct Case {
    // The frame's start is given on both clocks, the scheduler's in seconds and the ticks in
    // milliseconds. The event's stamp has only 32 bits and wraps, unlike the frame's.
    double frame_s;
    std::uint64_t frame_ms;
    std::uint32_t event_ms;
    double expected;
  };
  // An event 30,000 ms before the frame lands at 100 - 30 = 70 s, and at 0 rather than -20 s when
  // the clock stood at 10. In the last row the stamp lies 1,000 ms before the wrap and the frame
  // 1,000 ms after it, so the event is 2 s old and 5 becomes 3.
  const Case cases[] = {
      {100.0, 50'000, 50'000, 100.0},
      {100.0, 50'000, 20'000, 70.0},                  // a tab hidden half a minute ago
      {100.0, 50'000, 50'016, 100.0},                 // stamped after the frame began
      {10.0, 50'000, 20'000, 0.0},                    // never before the clock's start
      {5.0, (1ULL << 32) + 1'000, 0xFFFFFC18u, 3.0},  // across the stamps' wrap
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(App::event_time(c.frame_s, c.frame_ms, c.event_ms), c.expected) << c.event_ms;
  }
}

// Records what each pointer event brought.
class MotionProbe : public testing::Probe {
 public:
  using Probe::Probe;
  void on_pointer(InputEvent& event) override {
    // The base keeps the last position and the event count, which the tests read as well.
    Probe::on_pointer(event);
    seen.push_back({event.type, event.relative});
  }
  std::vector<std::pair<InputType, Vec2>> seen;
};

TEST_F(HeadlessApp, MotionsOfOneFrameArriveAsOneWithTheirMovementsSummed) {
  Screen& screen = app->add_screen(std::make_unique<Screen>("root"));
  auto& probe = screen.add<MotionProbe>("probe", Vec2{320, 180});
  probe.fills_parent = true;
  const auto push_motion = [](int x, int y, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.yrel = dy;
    SDL_PushEvent(&event);
  };
  // The two motions before the press become one of 4 + 6 = 10, and the three after it one of 4 +
  // 10 + 3 = 17. The press keeps them apart, so a drag does not include movement made before the
  // button went down. The position is that of the last motion.
  push_motion(100, 50, 4);
  push_motion(100, 56, 6);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 56;
  SDL_PushEvent(&press);
  push_motion(100, 60, 4);
  push_motion(100, 70, 10);
  push_motion(100, 73, 3);
  app->step(0.016);
  using Seen = std::pair<InputType, Vec2>;
  EXPECT_EQ(probe.seen, (std::vector<Seen>{{InputType::POINTER_MOTION, {0, 10}},
                                           {InputType::POINTER_DOWN, {0, 0}},
                                           {InputType::POINTER_MOTION, {0, 17}}}));
  EXPECT_EQ(probe.last_local, (Vec2{100, 73}));
}

TEST_F(HeadlessApp, AnIdleScreenDrawsNoFrames) {
  app->add_screen(std::make_unique<Screen>("root"));
  // The first step draws the new screen; from then on only a request may cause a drawing, and one
  // request causes just one.
  app->step(0.016);
  const std::uint64_t drawn = app->frames_drawn();
  run_frames(*app, 5);
  EXPECT_EQ(app->frames_drawn(), drawn);
  app->request_repaint();
  app->step(0.016);
  EXPECT_EQ(app->frames_drawn(), drawn + 1);
}

// Content scaling: the aspect is kept and the content grows along the side
// with room to spare.
TEST(ContentScaling, ExpandsAlongTheLongerSide) {
  struct Case {
    IntSize window;
    IntSize base;
    float scale;
    Vec2 content;
  };
  // The scale is the smaller of the two ratios of window to base. For 1080x2400 over 720x1280
  // these are 1.5 and 1.875, so the scale is 1.5, the width stays 720 and the height grows to 2400
  // / 1.5 = 1600.
  const Case cases[] = {
      {{1280, 720}, {1280, 720}, 1.0f, {1280, 720}},   {{1920, 1080}, {1280, 720}, 1.5f, {1280, 720}},
      {{1280, 1024}, {1280, 720}, 1.0f, {1280, 1024}}, {{1440, 2560}, {720, 1280}, 2.0f, {720, 1280}},
      {{1080, 2400}, {720, 1280}, 1.5f, {720, 1600}},  {{1280, 720}, {720, 1280}, 0.5625f, {1280.0f / 0.5625f, 1280}},
  };
  for (const Case& c : cases) {
    // Held inside the loop body, so each app is gone before the next one starts.
    App::StartResult started = testing::start_bare_app(c.window, c.base);
    ASSERT_TRUE(started.ok()) << started.message;
    EXPECT_FLOAT_EQ(started.app->content_scale(), c.scale) << c.window.w << "x" << c.window.h;
    EXPECT_FLOAT_EQ(started.app->content_size().x, c.content.x) << c.window.w << "x" << c.window.h;
    EXPECT_FLOAT_EQ(started.app->content_size().y, c.content.y) << c.window.w << "x" << c.window.h;
    // The window's far corner must map to the far edge of the content, which ties the conversion
    // of positions to the same scale.
    const Vec2 corner =
        started.app->window_to_content({static_cast<float>(c.window.w), static_cast<float>(c.window.h)});
    EXPECT_FLOAT_EQ(corner.x, c.content.x);
  }
}

}  // namespace
}  // namespace gf
