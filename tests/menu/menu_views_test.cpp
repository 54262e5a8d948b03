/*
 * Drives the main menu by clicks, back inputs and command-line switches, and checks which of its
 * four views is on display, where the focus stands and what the entries say. The fixture tests lay
 * out puzzle and statistics files, open the menu with the switches under test and then read its
 * state through the views' accessors. Focus is checked along with visibility, because a view
 * without a focused control would leave a keyboard with nothing to act on. The rules for the quit
 * button and the main view's button widths are checked without opening a menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_args.h"
#include "core/puzzle_loader.h"
#include "core/text_rules.h"
#include "look/glitch_text.h"
#include "menu_fixture.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/scroll_area.h"
#include "platform/slider.h"
#include "ui/level_button.h"
#include "ui/menu_group_view.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/menu_settings_view.h"

namespace gf::testing {
namespace {

using View = MainMenu::View;

// Adds the two ways of going back, which reach the menu as different input types, and a check on
// all four views at once.
class MenuViewsTest : public MenuTest {
 protected:
  void cancel() { send(InputType::CANCEL, {}); }
  void back_request() { send(InputType::BACK_REQUEST, {}); }
  // Compares each view's visibility with whether it is the wanted one, so a view left showing
  // beneath the right one fails too. The current_view() value alone would not reveal that.
  bool only_visible(View view) const {
    const MainMenu& m = menu();
    return m.main_view().is_visible() == (view == View::MAIN) &&
           m.group_view().is_visible() == (view == View::GROUPS) &&
           m.puzzle_view().is_visible() == (view == View::PUZZLES) &&
           m.settings_view().is_visible() == (view == View::SETTINGS);
  }
};

// Walks down to the puzzles and up again by clicks, then into the settings and back. After most
// steps the focus must stand on a control of the view just shown, never on one that is now hidden.
TEST_F(MenuViewsTest, ButtonsAndGoingBackShowOneViewAndMoveTheFocus) {
  write_puzzles(3);
  MainMenu& m = open();
  EXPECT_TRUE(only_visible(View::MAIN));
  EXPECT_EQ(m.focused(), &m.main_view().start_button());

  click(centre_of(m.main_view().start_button()));
  EXPECT_TRUE(only_visible(View::GROUPS));
  EXPECT_EQ(m.focused(), m.group_view().group_button(0));

  click(centre_of(*m.group_view().group_button(0)));
  EXPECT_TRUE(only_visible(View::PUZZLES));
  EXPECT_EQ(m.focused(), m.puzzle_view().entry(0));

  click(centre_of(m.puzzle_view().back_button()));
  EXPECT_TRUE(only_visible(View::GROUPS));
  click(centre_of(m.group_view().back_button()));
  EXPECT_TRUE(only_visible(View::MAIN));
  EXPECT_EQ(m.focused(), &m.main_view().start_button());

  click(centre_of(m.main_view().settings_button()));
  EXPECT_TRUE(only_visible(View::SETTINGS));
  EXPECT_EQ(m.focused(), &m.settings_view().music_slider());
  click(centre_of(m.settings_view().back_button()));
  EXPECT_TRUE(only_visible(View::MAIN));
  // Coming back from the settings focuses the start button, not the settings button that was
  // pressed to get there.
  EXPECT_EQ(m.focused(), &m.main_view().start_button());
}

TEST_F(MenuViewsTest, CancelAndBackRequestStepBackOneViewAndStopAtTheMainView) {
  write_puzzles(3);
  MainMenu& m = open();
  // Jumps from the main view straight to a group's puzzles. Cancel must still lead to the groups,
  // so the way back follows the order of the views and not the path taken.
  m.show_puzzles(0);
  cancel();
  EXPECT_TRUE(only_visible(View::GROUPS));
  EXPECT_EQ(m.focused(), m.group_view().group_button(0));
  back_request();
  EXPECT_TRUE(only_visible(View::MAIN));
  m.show_view(View::SETTINGS);
  cancel();
  EXPECT_TRUE(only_visible(View::MAIN));

  // Quitting cannot be undone, so compare with the state before.
  const bool quitting_before = app().is_quitting();
  cancel();
  back_request();
  EXPECT_TRUE(only_visible(View::MAIN));
  EXPECT_EQ(app().is_quitting(), quitting_before) << "a desktop ignores the back request on the main view";
}

// No files make no groups, so there is no group button to take the focus and Back has to take it.
TEST_F(MenuViewsTest, WithoutPuzzleFilesTheGroupViewFocusesItsBackButton) {
  MainMenu& m = open({"--demo-select"});
  EXPECT_TRUE(only_visible(View::GROUPS));
  EXPECT_EQ(m.group_view().group_list().child_count(), 0u);
  EXPECT_EQ(m.focused(), &m.group_view().back_button());
}

// The broken file still makes up group 1, which the switch can open, but its entry cannot be
// pressed and so is no place for the focus.
TEST_F(MenuViewsTest, AGroupOfBrokenFilesFocusesTheBackButton) {
  write_puzzle_file("level_01_bad.json", "not json");
  MainMenu& m = open({"--demo-group=1"});
  EXPECT_EQ(m.focused(), &m.puzzle_view().back_button());
}

// A group holds up to ten files: 14 make 1-10 and 11-14. The last label ends at the number of
// files, not at 20.
TEST_F(MenuViewsTest, FourteenFilesMakeTwoGroupsOfTenAndFour) {
  write_puzzles(14);
  MainMenu& m = open({"--demo-select"});
  ASSERT_EQ(m.group_view().group_list().child_count(), 2u);
  EXPECT_EQ(m.group_view().group_button(0)->text(), "Levels 1-10");
  EXPECT_EQ(m.group_view().group_button(1)->text(), "Levels 11-14");

  click(centre_of(*m.group_view().group_button(1)));
  ASSERT_EQ(m.puzzle_view().puzzle_list().child_count(), 4u);
  EXPECT_EQ(m.puzzle_view().heading().text(), "Levels 11-14");

  // Groups count from 0, so with two of them 2 is just past the end and -1 just before the start.
  // Neither may disturb the group already on display.
  m.show_puzzles(2);
  m.show_puzzles(-1);
  EXPECT_EQ(m.shown_group(), 1) << "groups that do not exist are ignored";
  EXPECT_EQ(m.puzzle_view().puzzle_list().child_count(), 4u);
}

// The group is the index the menu reports, counted from 0, while the switch counts from 1:
// --demo-group=2 gives 1. It is compared only where the first view is PUZZLES; the other rows
// carry -1.
struct DemoCase {
  std::vector<std::string> args;
  View first;
  int group;
};

TEST_F(MenuViewsTest, DemoSwitchesChooseTheFirstView) {
  // Of several group switches the last readable one counts, so x after 2 leaves 2. With 14 files
  // groups 0 and 3 do not exist, and the choice falls to another switch or the main view.
  // --demo-select wins over --demo-settings even when it comes second, and --demo-selected is no
  // match for it.
  const DemoCase cases[] = {
      {{"--demo-group=2"}, View::PUZZLES, 1},
      {{"--demo-group=1", "--demo-group=2"}, View::PUZZLES, 1},
      {{"--demo-group=2", "--demo-group=x"}, View::PUZZLES, 1},
      {{"--demo-group=3"}, View::MAIN, -1},
      {{"--demo-group=0"}, View::MAIN, -1},
      {{"--demo-group=3", "--demo-select"}, View::GROUPS, -1},
      {{"--demo-group=0", "--demo-settings"}, View::SETTINGS, -1},
      {{"--demo-settings", "--demo-select"}, View::GROUPS, -1},
      {{"--demo-selected"}, View::MAIN, -1},
  };
  write_puzzles(14);
  for (const DemoCase& c : cases) {
    SCOPED_TRACE(c.args.front());
    MainMenu& m = open(c.args);
    EXPECT_EQ(m.current_view(), c.first);
    EXPECT_TRUE(only_visible(c.first));
    if (c.first == View::PUZZLES) {
      EXPECT_EQ(m.shown_group(), c.group);
      // Each PUZZLES row ends on the second group, which holds the four files left over after the
      // first ten.
      EXPECT_EQ(m.puzzle_view().puzzle_list().child_count(), 4u);
      EXPECT_EQ(m.focused(), m.puzzle_view().entry(0));
    }
  }
}

TEST_F(MenuViewsTest, TotalAndGroupFillsComeFromTheStatisticsFile) {
  write_puzzles(14);
  write_stats(R"({"lifetime_cleared": 42, "levels": {"level_01.json": 0, "level_02.json": 1,)"
              R"( "level_03.json": 2, "level_11.json": 5}})");
  MainMenu& m = open({"--demo-select"});
  EXPECT_EQ(m.main_view().total_label().text(), "Total cleared: 42");

  const auto* fill = fill_of(*m.group_view().group_button(0));
  ASSERT_NE(fill, nullptr);
  // No life lost counts 1, one lost 1/2 and two lost 1/3. That makes 1.8333 over the group's ten
  // levels, about 0.183; the seven levels without a result add nothing but still divide.
  EXPECT_NEAR(fill->fraction(), (1.0 + 0.5 + 1.0 / 3.0) / 10.0, 1e-5);
  EXPECT_EQ(fill_of(*m.group_view().group_button(1)), nullptr) << "a best of 5 lives lost is no result";
}

TEST_F(MenuViewsTest, LevelsWonWithoutHintsAreMarkedAndTheListSaysWhatTheMarkMeans) {
  write_puzzles(12);
  // Begins with level 12 so that each name added by the loop can bring its own leading comma and
  // the list stays valid JSON. Level 11 is left out on purpose.
  std::string won = R"("level_12.json")";
  for (int i = 1; i <= 10; ++i) won += format_text(R"(, "level_%02d.json")", i);
  write_stats(R"({"won_without_hints": [)" + won + "]}");
  MainMenu& m = open({"--demo-group=2"});
  EXPECT_TRUE(m.group_view().group_button(0)->is_won_without_hints()) << "every level of the group";
  EXPECT_FALSE(m.group_view().group_button(1)->is_won_without_hints());
  const MenuPuzzleView& view = m.puzzle_view();
  // The second group starts at level 11, so entry 0 is the level not won and entry 1 is level 12.
  // One marked entry is enough to show the legend.
  EXPECT_FALSE(view.entry(0)->is_won_without_hints());
  EXPECT_TRUE(view.entry(1)->is_won_without_hints());
  EXPECT_TRUE(view.legend().is_visible());
}

// A missing file counts as no results, not as an error. An entry without a result has no fill at
// all, rather than one of zero width.
TEST_F(MenuViewsTest, AMissingStatisticsFileShowsZeroAndNoFills) {
  write_puzzles(2);
  MainMenu& m = open({"--demo-group=1"});
  EXPECT_EQ(m.main_view().total_label().text(), "Total cleared: 0");
  EXPECT_EQ(fill_of(*m.group_view().group_button(0)), nullptr);
  EXPECT_EQ(fill_of(*m.puzzle_view().entry(0)), nullptr);
  EXPECT_FALSE(m.puzzle_view().entry(0)->is_won_without_hints());
  EXPECT_FALSE(m.puzzle_view().legend().is_visible()) << "no mark, nothing to tell";
}

TEST_F(MenuViewsTest, PuzzleEntriesShowGlitchedNamesAndBrokenFilesTellWhy) {
  write_puzzle_file("level_01_good.json", puzzle_text("Neon Heart"));
  write_puzzle_file("level_02_bad.json", R"({"name": "x", "lives": 0})");
  write_puzzle_file("level_03_good.json", puzzle_text("Sunset"));
  write_stats(R"({"levels": {"level_02_bad.json": 0, "level_03_good.json": 1}})");
  MainMenu& m = open({"--demo-group=1"});
  const MenuPuzzleView& view = m.puzzle_view();
  ASSERT_EQ(view.puzzle_list().child_count(), 3u);

  // The expected name comes from the same call, so this holds only while glitching gives one
  // result for the same arguments.
  EXPECT_EQ(view.entry(0)->text(), GlitchText::glitch("Neon Heart", "Neon Heart") + " 5x5");
  // Takes the reason from the loader itself, so the loader's wording can change without breaking
  // this test.
  const std::string error = PuzzleLoader::load_file("assets/data/puzzles/level_02_bad.json").error;
  EXPECT_EQ(view.entry(1)->text(), "level_02_bad.json: " + error);
  EXPECT_TRUE(view.entry(1)->is_disabled());
  EXPECT_TRUE(view.entry(1)->wraps());
  // The statistics hold a best of 0 for this file, which would fill the entry completely if it
  // could be played.
  EXPECT_EQ(fill_of(*view.entry(1)), nullptr);
  const auto* fill = fill_of(*view.entry(2));
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->fraction(), 0.5f);
  // The broken file still counts in its group's fill.
  const auto* group_fill = fill_of(*m.group_view().group_button(0));
  ASSERT_NE(group_fill, nullptr);
  // Level 1 has no result, the broken level 2 brings 1 and level 3 brings 0.5: 1.5 over three
  // files.
  EXPECT_NEAR(group_fill->fraction(), 1.5 / 3.0, 1e-5);
}

TEST_F(MenuViewsTest, ReopeningAGroupLoadsItsFilesAnew) {
  write_puzzles(2);
  MainMenu& m = open({"--demo-group=1"});
  // Breaks a file after the menu has read it. Showing the same group again must read the disk once
  // more, and the broken file keeps its place in the list.
  write_puzzle_file("level_02.json", "broken now");
  m.show_puzzles(0);
  EXPECT_TRUE(m.puzzle_view().entry(1)->is_disabled());
  EXPECT_EQ(m.puzzle_view().puzzle_list().child_count(), 2u);
}

TEST_F(MenuViewsTest, PressingAPuzzleStartsItWithItsPath) {
  write_puzzles(3);
  MainMenu& m = open({"--demo-group=1"});
  click(centre_of(*m.puzzle_view().entry(1)));
  EXPECT_EQ(started_paths, std::vector<std::string>{"assets/data/puzzles/level_02.json"});
  EXPECT_EQ(app().screen()->name(), "Played");
}

// Going by the rows, the three platform answers stand for a browser, Android and a phone, in that
// order.
struct QuitCase {
  const char* what;
  bool show_quit_arg;
  MainMenu::PlatformAnswers platform;
  bool shown;
};

// Quit shows on the desktop and on Android and is hidden in a browser and on other phones, unless
// --show-quit brings it back.
TEST(MenuQuitRule, QuitButtonFollowsThePlatform) {
  const QuitCase cases[] = {
      {"desktop", false, {false, false, false}, true},
      {"web browser", false, {true, false, false}, false},
      {"web browser on a phone", false, {true, false, true}, false},
      {"web browser with --show-quit", true, {true, false, false}, true},
      {"android", false, {false, true, true}, true},
      {"other phone", false, {false, false, true}, false},
      {"other phone with --show-quit", true, {false, false, true}, true},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GameArgs args =
        GameArgs::from_list(c.show_quit_arg ? std::vector<std::string>{"--show-quit"} : std::vector<std::string>{});
    EXPECT_EQ(MainMenu::quit_button_shown(args, c.platform), c.shown);
  }
}

TEST(MenuQuitRule, BackRequestOnTheMainViewQuitsOnPhonesOnly) {
  EXPECT_TRUE(MainMenu::back_request_quits({false, true, true}));
  EXPECT_TRUE(MainMenu::back_request_quits({false, false, true}));
  EXPECT_FALSE(MainMenu::back_request_quits({false, false, false}));
}

TEST_F(MenuViewsTest, QuitButtonOnTheDesktopEndsTheLoop) {
  MainMenu& m = open();
  ASSERT_TRUE(m.main_view().quit_button().is_visible());
  click(centre_of(m.main_view().quit_button()));
  EXPECT_TRUE(app().is_quitting());
  // A frame run after the request to quit must still complete.
  app().step(0.0);
}

// Where Quit is hidden (the browser), Settings is the row's one button and
// takes the whole width instead of standing as half a pair.
TEST(MenuMainViewLayout, SettingsTakesQuitsRoomWhenQuitIsHidden) {
  MenuMainView view;
  // Two halves and the gap between them add up to one full button, so the pair lines up with the
  // wide buttons.
  const float half = (MenuMainView::BUTTON_MIN_SIZE.x - MenuMainView::PAIR_SPACING) / 2.0f;
  EXPECT_FLOAT_EQ(view.settings_button().custom_least_size().x, half);
  view.show_quit(false);
  EXPECT_FALSE(view.quit_button().is_visible());
  EXPECT_FLOAT_EQ(view.settings_button().custom_least_size().x, MenuMainView::BUTTON_MIN_SIZE.x);
  // The portrait layout is applied while Quit is hidden, so Settings must take the whole portrait
  // size and not half of it.
  view.use_portrait_layout(MainMenu::PORTRAIT_BUTTON_MIN_SIZE);
  EXPECT_EQ(view.settings_button().custom_least_size(), MainMenu::PORTRAIT_BUTTON_MIN_SIZE);
  view.show_quit(true);
  EXPECT_FLOAT_EQ(view.settings_button().custom_least_size().x, view.endless_button().custom_least_size().x);
}

}  // namespace
}  // namespace gf::testing
