// The menu on a game controller: an SDL virtual pad plugged into the
// headless app, its buttons pressed frame by frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/button.h"
#include "screen_support/virtual_pad.h"
#include "ui/menu_group_view.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/pad_prompt.h"

namespace gf::testing {
namespace {

class MenuPadTest : public MenuTest {
 protected:
  void TearDown() override {
    app().screen()->set_pad_in_use(false);
    pad.reset();
    frames(1);
    MenuTest::TearDown();
  }
  void plug() {
    pad.emplace();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    frames(1);
  }
  void press(SDL_GameControllerButton button) {
    pad->set_button(button, true);
    frames(1);
    pad->set_button(button, false);
    frames(1);
  }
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
  EXPECT_EQ(m.focused(), m.group_view().group_button(0));
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(m.puzzle_view().is_visible());
  EXPECT_EQ(m.focused(), m.puzzle_view().entry(0));

  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(m.group_view().is_visible()) << "B is back, as Escape";
  press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(m.main_view().is_visible());
  EXPECT_TRUE(started_paths.empty());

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
  const auto badges = [&] {
    std::vector<const BaseButton*> controls;
    for (const PadPrompts::Badge& badge : m.pad_prompts().badges()) {
      EXPECT_EQ(badge.button, PadButton::B);
      controls.push_back(badge.control);
    }
    return controls;
  };
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(badges().empty()) << "the main view has no Back";
  press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(badges(), std::vector<const BaseButton*>{&m.group_view().back_button()});
  click(centre_of(*m.group_view().group_button(0)));
  EXPECT_TRUE(badges().empty()) << "a click puts the pad away";
}

}  // namespace
}  // namespace gf::testing
