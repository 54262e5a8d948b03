// The right (or middle) button is the board's: on the menu's controls it
// presses nothing, toggles nothing and takes no focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/audio_manager.h"
#include "menu_fixture.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/slider.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/menu_settings_view.h"

namespace gf::testing {
namespace {

using MenuRightButtonTest = MenuTest;

// Sends a secondary press to one control of each kind and compares the view, the focus, the
// reduce-motion setting and the music volume with their state before it.
TEST_F(MenuRightButtonTest, ARightPressOnAControlDoesNothingAndLeavesTheFocus) {
  using View = MainMenu::View;
  write_puzzles(3);
  MainMenu& m = open();
  struct Case {
    const char* name;
    View view;
    // Called after the view is shown and a frame has run, so that the control's position is
    // current when its centre is taken.
    std::function<Element&()> control;
  };
  const Case cases[] = {
      {"a main view button", View::MAIN, [&]() -> Element& { return m.main_view().settings_button(); }},
      {"a puzzle entry", View::PUZZLES, [&]() -> Element& { return *m.puzzle_view().entry(1); }},
      {"a back button", View::PUZZLES, [&]() -> Element& { return m.puzzle_view().back_button(); }},
      {"a check box", View::SETTINGS, [&]() -> Element& { return m.settings_view().reduce_motion_check(); }},
      {"a slider", View::SETTINGS, [&]() -> Element& { return m.settings_view().music_slider(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.view == View::PUZZLES) m.show_puzzles(0);
    else m.show_view(c.view);
    frames(1);
    // Starting with no focus makes any focus taken by the press show up.
    m.set_focus(nullptr);
    // Both values are read afresh for each case and compared in all of them, so a change made from
    // another view would be noticed too.
    const bool calm = Audio().is_reduce_motion();
    const double music = m.settings_view().music_slider().value();
    send(InputType::SECONDARY_DOWN, centre_of(c.control()));
    // The press is not followed by a release; two more frames give a delayed reaction time to
    // appear.
    frames(2);
    EXPECT_EQ(m.current_view(), c.view);
    EXPECT_EQ(m.focused(), nullptr);
    EXPECT_EQ(Audio().is_reduce_motion(), calm);
    EXPECT_EQ(m.settings_view().music_slider().value(), music);
  }
  EXPECT_TRUE(started_paths.empty());
}

}  // namespace
}  // namespace gf::testing
