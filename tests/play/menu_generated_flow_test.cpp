/*
 * Goes through the menu as a player would, by clicks and typed text, to boards made from a recipe
 * of seed, width, height and difficulty. One case follows three ways in to a won board and back to
 * the menu, checking the recipe, the result panel, the copied text and the saved files. The other
 * starts boards from the menu and the panel in turn, and checks that the seeds differ while size
 * and difficulty stay. The screens share their state through those files, so the process arguments
 * are pointed at the scratch folder before the menu is made.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/daily_record.h"
#include "core/game_args.h"
#include "core/generated_results.h"
#include "core/puzzle_code.h"
#include "core/stats.h"
#include "core/text_rules.h"
#include "main/menu_screen.h"
#include "platform/button.h"
#include "platform/clipboard.h"
#include "platform/label.h"
#include "platform/text_field.h"
#include "play_fixture.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/main_menu.h"
#include "ui/menu_endless_view.h"
#include "ui/menu_main_view.h"
#include "ui/win_panel.h"

namespace gf::testing {
namespace {

namespace fs = std::filesystem;

constexpr double REVEAL_S = GridView::REVEAL_DISSOLVE_SECONDS + 0.1;
// A whole number, because the saved best time is compared as an integer. 75 s is 1 min 15 s, so
// PLAYED_TIME has to change with it.
constexpr double PLAYED_S = 75.0;
constexpr const char* PLAYED_TIME = "1:15";

// The player's way through the real menu, whose factory makes the play
// screens, with the saved files in the scratch folder.
class MenuGeneratedFlowTest : public PlayScreenTest {
 protected:
  MainMenu& open_menu() {
    GameArgs::set_process(
        GameArgs::from_list({"--stats-file=" + stats_file, "--settings-file=" + scratch.file("settings.json")}));
    app().add_screen(make_menu_screen());
    app().step(FRAME_S);
    return menu();
  }
  // Call it only while the menu is the current screen. A gtest ASSERT cannot be used in a function
  // that returns a value, and a reference cannot be null, so a wrong screen ends the run.
  MainMenu& menu() const {
    auto* current = dynamic_cast<MainMenu*>(app().screen());
    if (current == nullptr) std::abort();
    return *current;
  }
  // Clicks at the place the element was laid out, so the view that holds it has to be open by
  // then.
  void press(const Element& element) { click(element.global_rect().center()); }
  // The text goes to whatever has the focus, so press the field first.
  void type(const std::string& text) { send(typed(InputType::TEXT_INPUT, text)); }
  // The seed the next new board takes from the endless file as it is now.
  std::uint32_t next_seed() const {
    // Takes the seed from a separate copy of the results, which is not saved: the file's counter
    // stays put and the menu then takes the same seed.
    GeneratedResults results;
    results.load_from(endless_path());
    return results.take_next_seed();
  }
  // Makes each entry start as a first play, with zero totals and the default choice. fs::remove
  // just returns false for a file that is not there.
  void remove_saved_files() {
    for (const std::string& path : {stats_file, endless_path(), daily_path()}) fs::remove(path);
  }
};

// How the player reaches a board from the main view; it gives the board to expect.
struct Entry {
  const char* what;
  // Does the presses that lead from the main view into the play, so the play is the current screen
  // when it returns.
  std::function<PuzzleSource(MainMenu&)> reach;
  int mines;  // lives lost before the win
};

TEST_F(MenuGeneratedFlowTest, EachEntryPlaysItsBoardToAWinThatIsCopiedAndSaved) {
  const PuzzleRecipe typed{4242, 7, 9, Difficulty::EASY};
  const Entry entries[] = {
      {"a new endless board of the chosen size and difficulty",
       [this](MainMenu& m) {
         press(m.main_view().endless_button());
         MenuEndlessView& view = m.endless_view();
         press(view.difficulty_button(Difficulty::HARD));
         press(view.width_less());
         press(view.width_less());
         press(view.height_more());
         // The seed is read before the press, which uses it up. The view starts at 10 x 10, so two
         // steps less in width and one more in height give 8 x 11.
         const PuzzleSource expected = PuzzleSource::endless({next_seed(), 8, 11, Difficulty::HARD});
         press(view.new_puzzle_button());
         return expected;
       },
       0},
      {"a code typed into the Endless view",
       [this, typed](MainMenu& m) {
         press(m.main_view().endless_button());
         press(m.endless_view().code_field());
         type(PuzzleCode::of(typed));
         press(m.endless_view().play_code_button());
         return PuzzleSource::endless(typed);
       },
       2},
      {"today's board",
       [this](MainMenu& m) {
         press(m.main_view().daily_button());
         return PuzzleSource::daily(CalendarDate::local_today());
       },
       1},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.what);
    remove_saved_files();
    MainMenu& home = open_menu();
    EXPECT_EQ(home.main_view().daily_label().text(), "Today: not played  Streak 0  Best 0");
    const PuzzleSource expected = entry.reach(home);
    const bool daily = expected.kind == PuzzleSource::Kind::DAILY;
    const std::string code = PuzzleCode::of(expected.recipe);

    Main& play = screen();
    ASSERT_TRUE(play.source);
    EXPECT_EQ(play.source->kind, expected.kind);
    EXPECT_EQ(play.source->recipe, expected.recipe);
    EXPECT_EQ(play.source->date, expected.date);
    ASSERT_TRUE(play.layout_box().is_visible()) << play.error_label().text();
    EXPECT_EQ(play.game_state().model().grid()->width(), expected.recipe.width);
    EXPECT_EQ(play.game_state().model().grid()->height(), expected.recipe.height);
    EXPECT_EQ(play.hud().board_label().text(),
              (daily ? "Daily " + expected.date.text() + "   Code " : std::string("Code ")) + code);

    // The time is spent before the win because the clock stops there; the reveal that follows does
    // not add to the 1:15.
    run_seconds(PLAYED_S);
    win(play, entry.mines);
    ASSERT_EQ(play.game_state().result(), GameState::Result::WON);
    run_seconds(REVEAL_S);
    WinPanel& panel = play.win_panel();
    ASSERT_TRUE(panel.is_visible());
    // With the stats file removed beforehand, the lifetime total equals this one board's safe
    // cells, hence the same number three times in the summary.
    const int safe = play.game_state().safe_total();
    EXPECT_EQ(panel.summary_label().text(),
              format_text("Cleared %d / %d   Total: %d   Time %s", safe, safe, safe, PLAYED_TIME));
    EXPECT_TRUE(panel.next_button().is_visible());
    EXPECT_EQ(panel.next_button().text(), Main::NEW_PUZZLE_TEXT);
    ASSERT_TRUE(panel.copy_button().is_visible());
    press(panel.copy_button());
    // The entries lose 0, 2 and 1 lives, so both the plural and the singular wording are met.
    const std::string lost = format_text(entry.mines == 1 ? "%d life lost" : "%d lives lost", entry.mines);
    EXPECT_EQ(
        clipboard_text(),
        format_text("Glitchfield %s - %dx%d %s - %s - %s", (daily ? "daily " + expected.date.text() : code).c_str(),
                    expected.recipe.width, expected.recipe.height,
                    std::string(difficulty_title(expected.recipe.difficulty)).c_str(), lost.c_str(), PLAYED_TIME));

    // Back home, the menu reads what the win saved.
    press(panel.menu_button());
    MainMenu& back = menu();
    EXPECT_EQ(back.main_view().total_label().text(), format_text("Total cleared: %d", safe));
    EXPECT_EQ(back.main_view().daily_label().text(),
              daily ? "Today: done  Streak 1  Best 1" : "Today: not played  Streak 0  Best 0");
    // The expected text goes through parse and serialize as well, so the comparison does not
    // depend on how the file is laid out.
    EXPECT_EQ(read_file(stats_file), Stats::parse(format_text(R"({"lifetime_cleared": %d})", safe)).serialize())
        << "a generated board counts its cells and records no level";
    GeneratedResults results;
    ASSERT_TRUE(results.load_from(endless_path()));
    // The best result is kept under the board's code, for the daily board too: lives lost, then
    // whole seconds.
    EXPECT_EQ(results.best(code), (GeneratedResults::Best{entry.mines, static_cast<std::int64_t>(PLAYED_S)}));
    DailyRecord days;
    // Loading succeeds only after the daily win, as the other entries leave no daily file behind.
    EXPECT_EQ(days.load_from(daily_path()), daily);
    EXPECT_EQ(days.is_done(expected.date), daily);
  }
}

// The menu and the result panel share the endless file's counter, so no
// board comes twice, and the size and difficulty chosen stay.
TEST_F(MenuGeneratedFlowTest, NewPuzzlesFromTheMenuAndThePanelAreEachANewBoardOfTheChoice) {
  MainMenu& home = open_menu();
  press(home.main_view().endless_button());
  press(home.endless_view().difficulty_button(Difficulty::EXPERT));
  press(home.endless_view().height_less());
  press(home.endless_view().new_puzzle_button());
  std::vector<std::uint32_t> seeds{screen().source->recipe.seed};

  win(screen());
  run_seconds(REVEAL_S);
  press(screen().win_panel().next_button());
  const PuzzleRecipe next = screen().source->recipe;
  // The seed is compared with itself here, so this line checks size and difficulty alone; the
  // seeds are compared at the end.
  EXPECT_EQ(next, (PuzzleRecipe{next.seed, 10, 9, Difficulty::EXPERT}));
  seeds.push_back(next.seed);

  press(screen().hud().menu_button());
  MainMenu& again = menu();
  press(again.main_view().endless_button());
  EXPECT_EQ(again.endless_view().choice(), (GeneratedResults::Choice{10, 9, Difficulty::EXPERT}));
  press(again.endless_view().new_puzzle_button());
  seeds.push_back(screen().source->recipe.seed);

  EXPECT_NE(seeds[0], seeds[1]);
  EXPECT_NE(seeds[1], seeds[2]);
  EXPECT_NE(seeds[0], seeds[2]);
}

}  // namespace
}  // namespace gf::testing
