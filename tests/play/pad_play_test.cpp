// The play screen on a game controller: an SDL virtual pad plugged into the
// headless app, its buttons pressed frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/button.h"
#include "platform/theme.h"
#include "play_fixture.h"
#include "screen_support/pixels.h"
#include "screen_support/virtual_pad.h"
#include "screen_support/widget_fixture.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/pad_prompt.h"

namespace gf::testing {
namespace {

using CellState = GridView::CellState;

// Holds the virtual pad and the helpers that press it. The pad is absent until a case calls
// plug(), so a case decides whether the play or the pad comes first; press() and move_cursor()
// need it plugged in.
class PadPlayTest : public PlayScreenTest {
 protected:
  void TearDown() override {
    // The next test's screen must not take the pad over.
    app().screen()->set_pad_in_use(false);
    // Unplugs the pad while the app can still take notice; the step of zero seconds handles the
    // removal without moving time on.
    pad.reset();
    app().step(0.0);
    PlayScreenTest::TearDown();
  }
  void plug() {
    pad.emplace();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    app().step(FRAME_S);
  }
  // Down and up get a frame each, so the app sees both changes. With times at 0 nothing is
  // pressed, which move_cursor relies on.
  void press(SDL_GameControllerButton button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      pad->set_button(button, true);
      app().step(FRAME_S);
      pad->set_button(button, false);
      app().step(FRAME_S);
    }
  }
  // The pad buttons whose badges stand beside the control now.
  static std::vector<PadButton> badges_on(const Main& play, const Element& control) {
    std::vector<PadButton> found;
    for (const PadPrompts::Badge& badge : play.pad_prompts().badges()) {
      // Compares addresses, so the control must be the play's own object. The result keeps the
      // order of badges(), which the callers' expected lists depend on.
      if (badge.control == &control) found.push_back(badge.button);
    }
    return found;
  }
  // The first cell in reading order that is (or is not) a mine.
  static CellCoord first_cell(const Main& play, bool mine) {
    const Grid& grid = *play.game_state().model().grid();
    // Counts through the rows: on a board 5 wide, i = 7 is column 7 % 5 = 2 of row 7 / 5 = 1. If
    // no cell fits, the result is the default coordinate.
    for (int i = 0; i < grid.width() * grid.height(); ++i) {
      if (grid.is_mine(i % grid.width(), i / grid.width()) == mine) return {i % grid.width(), i / grid.width()};
    }
    return {};
  }
  // Moves by the difference only, so `from` has to be where the cursor really is. From (1,0) to
  // (0,0) it presses Left once and nothing vertically.
  void move_cursor(CellCoord from, CellCoord to) {
    press(to.x < from.x ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT, std::abs(to.x - from.x));
    press(to.y < from.y ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN, std::abs(to.y - from.y));
  }
  // Pixels of the frame inside the badge of `button` (a half-size frame) near its colour.
  int badge_pixels(const Main& play, PadButton button) {
    const PngImage image = frame();
    // Badge rectangles are in the play's units and the image is in pixels, so this ratio converts
    // between them.
    const float to_px = static_cast<float>(image.width()) / play.size().x;
    const Color colour = pad_button_color(button);
    const Rgba8 want{static_cast<std::uint8_t>(colour.r * 255), static_cast<std::uint8_t>(colour.g * 255),
                     static_cast<std::uint8_t>(colour.b * 255), 255};
    int count = 0;
    for (const PadPrompts::Badge& badge : play.pad_prompts().badges()) {
      if (badge.button != button) continue;
      const Rect r = badge.rect;
      for (int y = static_cast<int>(r.y * to_px); y < static_cast<int>(r.bottom() * to_px); ++y) {
        for (int x = static_cast<int>(r.x * to_px); x < static_cast<int>(r.right() * to_px); ++x) {
          // The tolerance allows for blended edges and for the colour's fractions being cut to
          // whole bytes.
          if (pixel_near(image.pixel(x, y), want, 40)) ++count;
        }
      }
    }
    return count;
  }

  // Optional, so that teardown can unplug the pad at a chosen moment, before the base class takes
  // over.
  std::optional<VirtualPad> pad;
};

TEST_F(PadPlayTest, TheFirstPadPressShowsTheCursorAndThePadThenPlaysTheBoard) {
  Main& play = start({});
  plug();
  GridView& board = play.grid_view();
  const CellCoord safe = first_cell(play, false);
  const CellCoord mine = first_cell(play, true);

  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(play.pad_in_use());
  EXPECT_EQ(play.focused(), &board);
  EXPECT_EQ(board.cursor(), (CellCoord{0, 0}));
  EXPECT_EQ(board.get_cell_state({0, 0}), CellState::HIDDEN) << "the waking press acts on no cell";

  // With mines at (0,0) and (4,0), the first safe cell is (1,0): one step right, and later one
  // step left to the mine.
  move_cursor({0, 0}, safe);
  EXPECT_EQ(board.cursor(), safe);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(board.get_cell_state(safe), CellState::CLEARED) << "A applies the mode, Clear";

  move_cursor(safe, mine);
  ASSERT_EQ(board.cursor(), mine);
  // The mode is still Clear, so this shows that X flags without a change of mode, and that a
  // second press takes the flag off.
  press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(board.get_cell_state(mine), CellState::FLAGGED) << "X flags";
  press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(board.get_cell_state(mine), CellState::HIDDEN);

  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_TRUE(board.shown_hint().has_value()) << "Y asks for a hint";
  EXPECT_EQ(play.hints_used(), 1);
}

TEST_F(PadPlayTest, AWakingPressThatIsNotForTheBoardActsAtOnce) {
  Main& play = start({});
  plug();
  // Unlike A in the case above, this one press both brings the pad into use and gives the hint.
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(play.focused(), &play.grid_view());
  EXPECT_TRUE(play.grid_view().shown_hint().has_value());
}

TEST_F(PadPlayTest, StartIsTheBarsMenuButtonExceptUnderTheRestartQuestion) {
  Main& play = start({"--demo-half"});
  plug();
  // Opened without the pad, so the Start press below is also the one that wakes it.
  play.hud().restart_button().activate();
  app().step(FRAME_S);
  ASSERT_TRUE(play.restart_confirm().is_open());
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(play.is_leaving()) << "the question stands over the bar";
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(play.restart_confirm().is_open()) << "B is Escape: the question goes";
  EXPECT_FALSE(play.is_leaving());

  press(SDL_CONTROLLER_BUTTON_START);
  // The cast gives null once the current screen is no longer a play. The screen is asked of the
  // app again instead of through `play`, which has been left.
  EXPECT_EQ(dynamic_cast<Main*>(app().screen()), nullptr) << "Start leaves for the menu";
}

TEST_F(PadPlayTest, NeitherStartNorBLeavesWhileTheLossPlaysOutStartDoesOnTheResult) {
  Main& play = start({});
  plug();
  // The fixture's level 1: 3 lives; mines at (0,0), (4,0) and (1,3).
  for (const CellCoord mine : {CellCoord{0, 0}, CellCoord{4, 0}, CellCoord{1, 3}}) play.grid_view().clear_cell(mine);
  ASSERT_TRUE(play.is_sequence_running());
  press(SDL_CONTROLLER_BUTTON_START);
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(play.is_leaving());
  run_seconds(5.0);
  ASSERT_FALSE(play.is_sequence_running());
  press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(dynamic_cast<Main*>(app().screen()), nullptr) << "Start leaves for the menu";
}

TEST_F(PadPlayTest, PromptsStandBesideTheirControlsOnlyWhileThePadIsInUse) {
  Main& play = start({});
  plug();
  // A pad that is merely plugged in shows no prompts; it takes a press.
  EXPECT_TRUE(play.pad_prompts().badges().empty());

  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(badges_on(play, play.hud().menu_button()), std::vector<PadButton>{PadButton::START});
  EXPECT_EQ(badges_on(play, play.clear_button()), std::vector<PadButton>{PadButton::A});
  EXPECT_EQ(badges_on(play, play.flag_button()), std::vector<PadButton>{PadButton::X});
  EXPECT_EQ(badges_on(play, play.hint_button()), std::vector<PadButton>{PadButton::Y});
  // A copy, because the list is empty after the mouse press and the old place of the Y badge is
  // still needed then.
  const std::vector<PadPrompts::Badge> shown = play.pad_prompts().badges();
  EXPECT_GT(badge_pixels(play, PadButton::A), 0) << "drawn in its colour";

  play.flag_button().activate();
  app().step(FRAME_S);
  EXPECT_TRUE(badges_on(play, play.clear_button()).empty());
  // In Flag mode both A and X flag, so the two badges share one button and Clear has none.
  EXPECT_EQ(badges_on(play, play.flag_button()), (std::vector<PadButton>{PadButton::A, PadButton::X}))
      << "A by the current mode";

  const std::uint64_t drawn = app().frames_drawn();
  send(pointer(InputType::POINTER_DOWN, {2, 2}));
  EXPECT_FALSE(play.pad_in_use());
  EXPECT_TRUE(play.pad_prompts().badges().empty()) << "a mouse press puts the pad away";
  EXPECT_GT(app().frames_drawn(), drawn);
  // Where the Y badge stood, the frame has none of its yellow.
  const PngImage after = frame();
  const float to_px = static_cast<float>(after.width()) / play.size().x;
  const auto y_badge = std::find_if(shown.begin(), shown.end(), [](const auto& b) { return b.button == PadButton::Y; });
  ASSERT_NE(y_badge, shown.end());
  // One unit inside the left edge at mid height: a point on the badge's rim, away from its letter.
  const Vec2 ring{y_badge->rect.x + 1.0f, y_badge->rect.center().y};
  EXPECT_FALSE(pixel_near(pixel_at(after, ring * to_px), Rgba8{255, 229, 61, 255}, 60));
}

// With the widest figures of the bar, on desktop and phones, in both modes:
// on the screen, apart, and clear of the words of the buttons they stand in.
TEST_F(PadPlayTest, BadgesStayOnTheScreenApartAndOffTheWords) {
  struct Case {
    IntSize window;
    bool mobile;
  };
  plug();
  for (const Case c : {Case{{1280, 720}, false}, Case{{540, 960}, true}, Case{{390, 844}, true}}) {
    app().set_window_size_px(c.window);
    Main& play = start(c.mobile ? std::vector<std::string>{"--mobile"} : std::vector<std::string>{});
    // Sets the figures on the bar directly, with no need for a board that would produce them; 10 *
    // 3600 s makes the clock show a two-digit hour.
    play.hud().set_lives(10);
    play.hud().set_cleared(144, 144);
    play.hud().set_mines_left(-120);
    play.hud().set_clock(10 * 3600);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    for (Button* mode : {&play.clear_button(), &play.flag_button()}) {
      SCOPED_TRACE(std::to_string(c.window.w) + "x" + std::to_string(c.window.h) + ", " + mode->text());
      mode->activate();
      run_seconds(0.2);
      const std::vector<PadPrompts::Badge> badges = play.pad_prompts().badges();
      // Menu, Clear, Flag and Hint have one badge each in Clear mode; in Flag mode A moves over to
      // Flag, so the count stays at four.
      EXPECT_EQ(badges.size(), 4u);
      for (std::size_t i = 0; i < badges.size(); ++i) {
        const Rect r = badges[i].rect;
        EXPECT_GE(r.x, 0.0f) << i;
        EXPECT_LE(r.right(), play.size().x) << i;
        // Without a least height, badges shrunk to almost nothing would pass the other checks.
        EXPECT_GE(r.h, 18.0f) << i;
        // Starting each j below i meets every pair once. An overlap of zero area is allowed, so
        // badges may touch.
        for (std::size_t j = 0; j < i; ++j) {
          const Rect both = r.intersection(badges[j].rect);
          EXPECT_EQ(both.w * both.h, 0.0f) << i << " " << j;
        }
        for (const Button* button : {&play.clear_button(), &play.flag_button(), &play.hint_button()}) {
          if (badges[i].control != button) continue;
          const Rect area = button->global_rect();
          const float words = theme().font->advance(button->text(), button->font_size());
          // The words are taken as centred: 60 wide about a centre of 100, they span 70 to 130, so
          // a badge must end by 70 or begin at 130 or later.
          EXPECT_TRUE(r.right() <= area.center().x - words / 2 || r.x >= area.center().x + words / 2) << button->text();
          EXPECT_GE(r.x, area.x);
          EXPECT_LE(r.right(), area.right());
        }
      }
    }
  }
  app().set_window_size_px(PlayWorld::WINDOW);
}

TEST_F(PadPlayTest, ADisabledControlShowsNoBadge) {
  Main& play = start({});
  plug();
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  win(play);
  // Gives the prompts a frame to follow the controls that the win has just disabled.
  app().step(FRAME_S);
  ASSERT_TRUE(play.is_sequence_running());
  EXPECT_TRUE(play.pad_prompts().badges().empty()) << "the reveal disables Menu and the mode bar";
}

// After a screen the pad was used on, or with the switch that fakes one for screenshots.
TEST_F(PadPlayTest, APlayStartedWithThePadInHandHasTheBoardFocusedAndThePrompts) {
  // A bare screen that is not a play, so the pad is already in use before the first play starts.
  app().add_screen(std::make_unique<Screen>());
  plug();
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(app().screen()->pad_in_use());
  // The order matters: the first pass takes over the pad state left by the bare screen, and the
  // second clears it so that only the switch can bring it back.
  for (const bool by_switch : {false, true}) {
    SCOPED_TRACE(by_switch ? "by the switch" : "after a screen");
    if (by_switch) app().screen()->set_pad_in_use(false);
    Main& play = start(by_switch ? std::vector<std::string>{DemoSwitches::PAD_ARG} : std::vector<std::string>{});
    EXPECT_TRUE(play.pad_in_use());
    EXPECT_EQ(play.focused(), &play.grid_view());
    EXPECT_EQ(play.pad_prompts().badges().size(), 4u);
  }
}

}  // namespace
}  // namespace gf::testing
