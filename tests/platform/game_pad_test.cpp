// Game controllers through a headless app: an SDL virtual pad plugged in by
// hot-plug, its buttons and stick set, and the frames stepped.
#include "platform/game_pad.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "screen_support/bare_app.h"
#include "screen_support/virtual_pad.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

using testing::VirtualPad;

constexpr double FRAME_S = 1.0 / 60.0;

// A focused control that writes down every key event it sees, as "down ENTER".
class KeyLog : public Element {
 public:
  // Must accept the focus, since the tests read the key events from whichever control holds it.
  KeyLog() : Element("KeyLog") { focus_mode = FocusMode::ALL; }
  // Leaves consumed alone, so what follows an untaken key still happens: an Escape comes back here
  // as a cancel.
  void on_key(InputEvent& event) override {
    if (event.type == InputType::CANCEL) {
      lines.push_back("cancel");
      return;
    }
    const bool down = event.type == InputType::KEY_DOWN;
    if (!down && event.type != InputType::KEY_UP) return;
    // An extra line for any key not marked as coming from the pad, which makes the exact
    // comparisons in the tests fail.
    if (!event.from_pad) lines.push_back("not from the pad");
    lines.push_back(std::string(down ? (event.repeat ? "repeat " : "down ") : "up ") + name_of(event.key));
  }
  // Empties the log as it hands it over, so each check sees only what came since the last one.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;

 private:
  static const char* name_of(Key key) {
    switch (key) {
      case Key::UP: return "UP";
      case Key::DOWN: return "DOWN";
      case Key::LEFT: return "LEFT";
      case Key::RIGHT: return "RIGHT";
      case Key::ENTER: return "ENTER";
      case Key::SPACE: return "SPACE";
      case Key::ESCAPE: return "ESCAPE";
      case Key::H: return "H";
      case Key::MENU: return "MENU";
      // A key not listed still leaves a line, so an unexpected one cannot go by unseen.
      default: return "other";
    }
  }
};

class GamePadApp : public ::testing::Test {
 protected:
  void SetUp() override {
    App::StartResult started = testing::start_bare_app({320, 180}, {320, 180});
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
    Screen& screen = app->add_screen(std::make_unique<Screen>("Root"));
    log = &screen.add<KeyLog>();
    log->grab_focus();
    // Plugged in only after the app has started, so the pad arrives as a hot-plug event, which the
    // step below takes in.
    pad.emplace();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    app->step(FRAME_S);  // hot-plug opens it
  }
  void TearDown() override {
    // The pad goes first, while the app still stands.
    pad.reset();
    app.reset();
  }
  void frames(int count, double seconds = FRAME_S) { run_frames(*app, count, seconds); }
  // Press and release each get a frame of their own, so the app sees both states of the button.
  void tap(SDL_GameControllerButton button) {
    pad->set_button(button, true);
    frames(1);
    pad->set_button(button, false);
    frames(1);
  }

  std::unique_ptr<App> app;
  KeyLog* log = nullptr;
  std::optional<VirtualPad> pad;
};

TEST_F(GamePadApp, EachButtonOfTheGameIsAKeyPressAndReleaseFromThePad) {
  struct Case {
    SDL_GameControllerButton button;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {"down ENTER", "up ENTER"}},
      // Escape that nothing takes is the cancel action, as from the keyboard.
      {SDL_CONTROLLER_BUTTON_B, {"down ESCAPE", "cancel", "up ESCAPE"}},
      {SDL_CONTROLLER_BUTTON_X, {"down SPACE", "up SPACE"}},
      {SDL_CONTROLLER_BUTTON_Y, {"down H", "up H"}},
      {SDL_CONTROLLER_BUTTON_START, {"down MENU", "up MENU"}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {"down UP", "up UP"}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"down DOWN", "up DOWN"}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"down LEFT", "up LEFT"}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"down RIGHT", "up RIGHT"}},
      {SDL_CONTROLLER_BUTTON_BACK, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  // The cases share one app and one pad; tap leaves the button up and take leaves the log empty
  // for the next.
  for (const Case& c : cases) {
    tap(c.button);
    EXPECT_EQ(log->take(), c.lines) << SDL_GameControllerGetStringForButton(c.button);
  }
}

TEST_F(GamePadApp, AHeldDirectionRepeatsLikeAKeyUntilItIsLetGo) {
  pad->set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frames(1);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"down RIGHT"}));
  // Ends just short of the delay. The next step of three frames crosses it and gives the first
  // repeat.
  frames(1, GamePad::REPEAT_DELAY_S - 2 * FRAME_S);
  EXPECT_TRUE(log->take().empty()) << "no repeat before the delay";
  frames(1, 3 * FRAME_S);
  // Each of the two frames is 10 ms longer than the interval, so each gives one repeat, three in
  // all with the one before.
  frames(2, GamePad::REPEAT_INTERVAL_S + 0.01);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"repeat RIGHT", "repeat RIGHT", "repeat RIGHT"}));
  pad->set_button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  frames(1);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"up RIGHT"}));
  EXPECT_LT(app->scheduler().seconds_to_next_timer(), 0.0) << "a pad at rest leaves no timer to wake the loop";
  frames(3, GamePad::REPEAT_INTERVAL_S);
  EXPECT_TRUE(log->take().empty());
}

TEST_F(GamePadApp, TheLeftStickIsTheArrowsOutsideItsDeadZone) {
  struct Step {
    Sint16 x;
    Sint16 y;
    std::vector<std::string> lines;
  };
  // The order matters, as the stick's last direction counts. From rest 12000 is too little, but
  // after 30000 it keeps Right held, so there is a higher edge to press and a lower one to let go.
  // When the direction changes, the old key goes up before the new one goes down. Positive y is
  // Down.
  const Step steps[] = {
      {12000, 0, {}},  // inside the dead zone
      {30000, 0, {"down RIGHT"}},
      {12000, 0, {}},  // still past the lower edge once pushed
      {30000, 20000, {}},
      {20000, 30000, {"up RIGHT", "down DOWN"}},  // the axis pushed further wins
      {0, 0, {"up DOWN"}},
      {-30000, 0, {"down LEFT"}},
      {0, -30000, {"up LEFT", "down UP"}},
      {0, 0, {"up UP"}},
  };
  for (const Step& step : steps) {
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTX, step.x);
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, step.y);
    frames(1);
    EXPECT_EQ(log->take(), step.lines) << step.x << ", " << step.y;
  }
  // The other stick and the triggers are no arrows.
  pad->set_axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
  pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
  frames(1);
  EXPECT_TRUE(log->take().empty());
}

TEST_F(GamePadApp, ThePadLastPressedLeadsAndAPadUnpluggedLetsGoOfItsDirection) {
  VirtualPad second;
  ASSERT_TRUE(second.ok());
  // Lets the app open the second pad before either is used.
  frames(1);
  pad->set_button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  frames(1);
  // The first pad still holds Up, but only one direction is down at a time, so Up is let go before
  // Left is pressed.
  second.set_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  frames(1);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"down UP", "up UP", "down LEFT"}));
  // Only Left is let go: the Up still held on the first pad does not come back by itself.
  second.unplug();
  frames(1);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"up LEFT"}));
  frames(1, GamePad::REPEAT_DELAY_S);
  EXPECT_TRUE(log->take().empty()) << "nothing repeats after the pad is gone";
  // Plugged in again, a pad works as before.
  pad.reset();
  // A frame between the two lets the app see the old pad leave before a new one comes.
  frames(1);
  pad.emplace();
  frames(1);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(log->take(), (std::vector<std::string>{"down ENTER", "up ENTER"}));
}

TEST_F(GamePadApp, APadInUseLastsUntilAnotherDevicePressesAndCarriesToTheNextScreen) {
  Screen& screen = *app->screen();
  std::vector<bool> changes;
  // Notes the state the screen reports at the moment of the change, not something read from the
  // event.
  screen.pad_in_use_changed.subscribe([&](InputEvent&) { changes.push_back(screen.pad_in_use()); });
  EXPECT_FALSE(screen.pad_in_use());
  // Gets any drawing still due out of the way before the frames are counted.
  frames(1);
  const std::uint64_t drawn = app->frames_drawn();
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(screen.pad_in_use());
  // tap steps two frames, press and release, and only one of them may draw.
  EXPECT_EQ(app->frames_drawn(), drawn + 1) << "the change is drawn once";

  struct Case {
    const char* what;
    InputEvent event;
    bool clears;
  };
  InputEvent motion = testing::pointer(InputType::POINTER_MOTION, {10, 10}, {3, 0});
  InputEvent key_up = testing::key(Key::LEFT);
  // The helper makes a key press; changing its type turns this one into a release.
  key_up.type = InputType::KEY_UP;
  const Case cases[] = {
      {"a mouse motion", motion, false},
      {"a key's release", key_up, false},
      {"a mouse press", testing::pointer(InputType::POINTER_DOWN, {10, 10}), true},
      {"a right press", testing::pointer(InputType::SECONDARY_DOWN, {10, 10}), true},
      {"a finger", testing::pointer(InputType::TOUCH_DOWN, {10, 10}), true},
      {"a key", testing::key(Key::LEFT), true},
  };
  for (const Case& c : cases) {
    // Puts the pad back in use, which an earlier case may have ended. The list is cleared after
    // it, so only the injected event's own change is left to compare.
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    changes.clear();
    app->inject(c.event);
    frames(1);
    EXPECT_EQ(screen.pad_in_use(), !c.clears) << c.what;
    EXPECT_EQ(changes, c.clears ? std::vector<bool>{false} : std::vector<bool>{}) << c.what;
  }

  // The last case took the pad out of use, so it is pressed again before the new screen comes.
  tap(SDL_CONTROLLER_BUTTON_A);
  app->add_screen(std::make_unique<Screen>("Next"));
  // Asks the app for its screen anew, since the reference above still means the first one. The new
  // screen has had no input of its own.
  EXPECT_TRUE(app->screen()->pad_in_use()) << "the player still holds the pad";
}

}  // namespace
}  // namespace gf
