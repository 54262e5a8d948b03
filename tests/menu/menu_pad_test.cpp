// The menu on a game controller: an SDL virtual pad plugged into the
// headless app, its buttons pressed frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/slider.h"
#include "platform/text_field.h"
#include "screen_support/virtual_pad.h"
#include "ui/menu_endless_view.h"
#include "ui/menu_group_view.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/menu_settings_view.h"
#include "ui/pad_prompt.h"

namespace gf::testing {
namespace {

// Adds a virtual pad that a test plugs in when it is ready, usually after open(), and that is
// unplugged before the shared app passes to the next test.
class MenuPadTest : public MenuTest {
 protected:
  void TearDown() override {
    // The order matters: the pad is marked unused and unplugged while the menu is still the
    // current screen, a frame lets the app notice, and then the base class replaces the menu.
    app().screen()->set_pad_in_use(false);
    pad.reset();
    frames(1);
    MenuTest::TearDown();
  }
  void plug() {
    pad.emplace();
    // A failed assertion here returns from plug() alone; the test itself carries on, marked as
    // failed.
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    frames(1);
  }
  // Down and up each get their own frame, so one press takes two frames.
  void press(SDL_GameControllerButton button) {
    pad->set_button(button, true);
    frames(1);
    pad->set_button(button, false);
    frames(1);
  }
  // Empty until plug() is called; resetting it destroys the virtual pad.
  std::optional<VirtualPad> pad;
};

TEST_F(MenuPadTest, TheDPadMovesTheFocusAActivatesAndBGoesBack) {
  write_puzzles(3);
  MainMenu& m = open();
  plug();
  Button& start = m.main_view().start_button();
  ASSERT_EQ(m.focused(), &start);

  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_NE(m.focused(), &start);
  EXPECT_TRUE(m.focus_visible());
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(m.focused(), &start);

  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(m.group_view().is_visible());
  // Opening a view puts the focus on its first button, which is why the next A needs no D-pad
  // press before it.
  EXPECT_EQ(m.focused(), m.group_view().group_button(0));
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(m.puzzle_view().is_visible());
  EXPECT_EQ(m.focused(), m.puzzle_view().entry(0));

  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(m.group_view().is_visible()) << "B is back, as Escape";
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(m.main_view().is_visible());
  EXPECT_TRUE(started_paths.empty());

  // From the main view, A opens the groups, A opens the first group, Down moves from entry 0 to
  // entry 1, and A starts it, hence level_02.json.
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(started_paths, std::vector<std::string>{"assets/data/puzzles/level_02.json"}) << "A starts a puzzle";
}

TEST_F(MenuPadTest, BStandsBesideTheShownViewsBackWhileThePadIsInUse) {
  write_puzzles(3);
  MainMenu& m = open();
  plug();
  // Checks that each badge shows B and returns the controls they stand beside, in order.
  const auto badges = [&] {
    std::vector<const BaseButton*> controls;
    for (const PadPrompts::Badge& badge : m.pad_prompts().badges()) {
      EXPECT_EQ(badge.button, PadButton::B);
      controls.push_back(badge.control);
    }
    return controls;
  };
  // A D-pad press puts the pad in use, so the empty list comes from the main view and not from an
  // idle pad.
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(badges().empty()) << "the main view has no Back";
  // Returns the focus to the start button, so that the next A opens the groups.
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(badges(), std::vector<const BaseButton*>{&m.group_view().back_button()});
  // The click also opens the puzzle view, which has a Back button of its own, so the empty list
  // shows that the pad is no longer in use.
  click(centre_of(*m.group_view().group_button(0)));
  EXPECT_TRUE(badges().empty()) << "a click puts the pad away";
}

TEST_F(MenuPadTest, BGoesBackFromEveryViewWhicheverControlHasTheFocus) {
  using View = MainMenu::View;
  write_puzzles(3);
  MainMenu& m = open();
  plug();
  // Each case names the view to show, the control to focus there and the view expected after B.
  // The control is found through a function, so it is looked up after its view is shown.
  struct Case {
    const char* name;
    View view;
    std::function<Element*()> focus;
    View after;
  };
  const Case cases[] = {
      {"groups", View::GROUPS, [&]() -> Element* { return m.group_view().group_button(0); }, View::MAIN},
      {"puzzles", View::PUZZLES, [&]() -> Element* { return m.puzzle_view().entry(0); }, View::GROUPS},
      {"settings, on a slider", View::SETTINGS, [&]() -> Element* { return &m.settings_view().music_slider(); },
       View::MAIN},
      {"settings, on a check box", View::SETTINGS,
       [&]() -> Element* { return &m.settings_view().reduce_motion_check(); }, View::MAIN},
      {"endless, on a button", View::ENDLESS, [&]() -> Element* { return &m.endless_view().new_puzzle_button(); },
       View::MAIN},
      {"endless, in the code field", View::ENDLESS, [&]() -> Element* { return &m.endless_view().code_field(); },
       View::MAIN},
      {"main", View::MAIN, [&]() -> Element* { return &m.main_view().start_button(); }, View::MAIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The puzzle view belongs to a group, so it is opened with a group index.
    if (c.view == View::PUZZLES) m.show_puzzles(0);
    else m.show_view(c.view);
    frames(1);
    m.set_focus(c.focus());
    // Without this, a control that refused the focus would let the case pass without testing it.
    ASSERT_EQ(m.focused(), c.focus());
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(m.current_view(), c.after);
  }
  EXPECT_TRUE(started_paths.empty());
}

// The pad cannot type: in the code field its buttons type nothing, and its
// D-pad leaves the field downwards.
TEST_F(MenuPadTest, ThePadInTheCodeFieldTypesNothingAndLeavesItDownwards) {
  MainMenu& m = open();
  plug();
  m.show_view(MainMenu::View::ENDLESS);
  frames(1);
  TextField& field = m.endless_view().code_field();
  m.set_focus(&field);
  // B is not in the list because it leaves the view even from this field. Left and Right are, and
  // they must not move the focus either.
  for (const auto button : {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_START,
                            SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}) {
    press(button);
  }
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(m.focused(), &field);
  EXPECT_EQ(m.current_view(), MainMenu::View::ENDLESS);
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_NE(m.focused(), &field);
}

}  // namespace
}  // namespace gf::testing
