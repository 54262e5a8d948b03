/*
 * Plays boards made from a recipe, either an endless code or a day's puzzle, from the command-line
 * switch through to the saved records and the win panel. A switch gives a source, the source's
 * recipe gives the board, and the end of the play passes its time and lost lives to the record
 * files and the panel's texts. The tests share a scratch folder with the statistics, daily and
 * endless files, so a test that loops over cases resets or compares those files itself. After a
 * win the reveal must run out before the panel can be read or clicked.
 */
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/daily_puzzle.h"
#include "core/daily_record.h"
#include "core/game_args.h"
#include "core/generated_results.h"
#include "core/puzzle_code.h"
#include "core/stats.h"
#include "core/text_rules.h"
#include "main/board_switches.h"
#include "main/menu_screen.h"
#include "main/result_texts.h"
#include "platform/button.h"
#include "platform/clipboard.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/main_menu.h"
#include "ui/win_panel.h"

namespace gf::testing {
namespace {

namespace fs = std::filesystem;

// The dissolve plus a small margin; the win panel is looked for only after this wait.
constexpr double REVEAL_S = GridView::REVEAL_DISSOLVE_SECONDS + 0.1;
// Seed, width, height and difficulty, in that order; the expected lines call this board "8x6
// Hard".
const PuzzleRecipe ENDLESS_RECIPE{4242, 8, 6, Difficulty::HARD};
const CalendarDate DAY{2027, 1, 4};  // a Monday

// Maps the name of each entry directly in the folder to its whole content, so comparing two of
// these maps shows a file that was added, removed or changed. Subfolders are marked but not
// entered. The folder must exist, or the iterator throws.
std::map<std::string, std::string> files_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = entry.is_regular_file() ? read_file(entry.path().string()) : "(folder)";
  }
  return files;
}

class GeneratedPlayTest : public PlayScreenTest {
 protected:
  std::string code_arg(const PuzzleRecipe& recipe) const { return BoardSwitches::CODE_PREFIX + PuzzleCode::of(recipe); }
  std::string daily_arg() const { return BoardSwitches::DAILY_PREFIX + DAY.text(); }
};

TEST(ResultTexts, DurationsAndSharedLinesReadRight) {
  struct Case {
    std::int64_t seconds;
    const char* shown;
  };
  // A negative time shows as zero. Hours appear from 3600 s on and are not turned into days: 90061
  // s is 25 hours, one minute and one second.
  for (const Case c : {Case{-5, "0:00"}, Case{0, "0:00"}, Case{59, "0:59"}, Case{205, "3:25"}, Case{3599, "59:59"},
                       Case{3600, "1:00:00"}, Case{90061, "25:01:01"}}) {
    EXPECT_EQ(ResultTexts::duration(c.seconds), c.shown) << c.seconds;
  }
  const PuzzleSource daily = PuzzleSource::daily(DAY);
  // The size and difficulty of a daily follow from its date, so the expected line is built from
  // the recipe rather than written out.
  const PuzzleRecipe& r = daily.recipe;
  EXPECT_EQ(ResultTexts::share(daily, 0, 205),
            format_text("Glitchfield daily 2027-01-04 - %dx%d %s - 0 lives lost - 3:25", r.width, r.height,
                        std::string(difficulty_title(r.difficulty)).c_str()));
  // An endless board is named by its code where a daily shows its date. One life is singular; zero
  // and two are plural.
  EXPECT_EQ(ResultTexts::share(PuzzleSource::endless(ENDLESS_RECIPE), 1, 130),
            "Glitchfield " + PuzzleCode::of(ENDLESS_RECIPE) + " - 8x6 Hard - 1 life lost - 2:10");
  EXPECT_TRUE(ResultTexts::share(PuzzleSource::endless(ENDLESS_RECIPE), 2, 0).ends_with(" - 2 lives lost - 0:00"));
}

TEST_F(GeneratedPlayTest, CodeAndDailySwitchesStartTheirBoardsAndShowTheCode) {
  const PuzzleRecipe daily_recipe = DailyPuzzle::recipe_for(DAY);
  const std::string daily_code = PuzzleCode::of(daily_recipe);
  // The switch without a date means today's local date, so its board and label have to be worked
  // out when the test runs.
  const PuzzleSource today = PuzzleSource::daily(CalendarDate::local_today());
  struct Case {
    std::string arg;
    PuzzleSource::Kind kind;
    PuzzleRecipe recipe;
    std::string label;
  };
  const Case cases[] = {
      {code_arg(ENDLESS_RECIPE), PuzzleSource::Kind::ENDLESS, ENDLESS_RECIPE, "Code " + PuzzleCode::of(ENDLESS_RECIPE)},
      {daily_arg(), PuzzleSource::Kind::DAILY, daily_recipe, "Daily 2027-01-04   Code " + daily_code},
      {BoardSwitches::DAILY_ARG, PuzzleSource::Kind::DAILY, today.recipe, ResultTexts::board_label(today)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    // With either switch the program opens on the play screen instead of the menu.
    EXPECT_TRUE(dynamic_cast<Main*>(make_first_screen(GameArgs::from_list({c.arg})).get()) != nullptr);
    // A level file is named as well, to show that the generated board takes precedence over it.
    Main& play = start({c.arg, "--puzzle=assets/data/puzzles/level_02_skyline.json"});
    ASSERT_TRUE(play.source);
    EXPECT_EQ(play.source->kind, c.kind);
    EXPECT_EQ(play.source->recipe, c.recipe);
    EXPECT_TRUE(play.layout_box().is_visible());
    EXPECT_EQ(play.game_state().model().grid()->width(), c.recipe.width);
    EXPECT_EQ(play.game_state().model().grid()->height(), c.recipe.height);
    EXPECT_TRUE(play.hud().board_label().is_visible());
    EXPECT_EQ(play.hud().board_label().text(), c.label);
  }
}

// Nothing is played, so nothing is saved: the scratch folder stays as it was.
TEST_F(GeneratedPlayTest, BadSwitchValuesSayWhyAndChangeNoFile) {
  // The three files exist beforehand, so a rewrite shows up as well as a new file.
  scratch.write("stats.json", R"({"lifetime_cleared": 7})");
  scratch.write("daily.json", "{}");
  scratch.write("endless.json", "{}");
  const auto before = files_in(scratch.path());
  const std::string bad_date = BoardSwitches::BAD_DATE_MESSAGE;
  std::string typo = PuzzleCode::of(ENDLESS_RECIPE);
  // Replaces the first character with a different one, whatever it was: A becomes B and anything
  // else becomes A. The code keeps its length and form but must still be refused.
  typo[0] = typo[0] == 'A' ? 'B' : 'A';
  struct Case {
    std::string arg;
    std::string message;
  };
  // A day that does not exist, a word, a year before 1970 and a five-digit year all give the same
  // message. An empty value after the equals sign is an error too, unlike the bare daily switch,
  // which means today.
  const Case cases[] = {
      {"--daily=2026-02-30", bad_date},
      {"--daily=tomorrow", bad_date},
      {"--daily=1969-12-31", bad_date},
      {"--daily=10000-01-01", bad_date},
      {"--daily=", bad_date},
      {"--code=NOT-A-CODE", PuzzleCode::parse("NOT-A-CODE").error},
      {"--code=" + typo, PuzzleCode::parse(typo).error},
      {"--code=", PuzzleCode::parse("").error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    // Guards the comparison below: an empty expected message would match a screen that gives no
    // reason.
    ASSERT_FALSE(c.message.empty());
    // The demo win is there as a trap: if a board started in spite of the bad value, it would be
    // won and recorded, and the files would change.
    Main& play = start({c.arg, "--demo-win"});
    EXPECT_FALSE(play.source);
    EXPECT_FALSE(play.layout_box().is_visible());
    ASSERT_TRUE(play.error_label().is_visible());
    EXPECT_EQ(play.error_label().text(), "Could not load puzzle:\n" + c.arg + "\n" + c.message);
    auto* menu = dynamic_cast<Button*>(play.find_descendant("ErrorMenuButton"));
    ASSERT_NE(menu, nullptr);
    click(menu->global_rect().center());
    EXPECT_NE(dynamic_cast<MainMenu*>(app().screen()), nullptr);
    // Compared after the click, so going back to the menu must not write anything either.
    EXPECT_EQ(files_in(scratch.path()), before);
  }
}

// A generated board's win goes to daily.json and endless.json beside the
// statistics; stats.json only counts its cells, in its own layout.
TEST_F(GeneratedPlayTest, AWonBoardIsRecordedBesideTheStatisticsWhichOnlyCountItsCells) {
  struct Case {
    bool daily;
    int mines;
  };
  // The second number is how many mines are hit on the way to the win, and it has to come back as
  // the recorded fails.
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.daily);
    scratch.write("stats.json", R"({"lifetime_cleared": 7, "levels": {"other.json": 2}})");
    // Without this the records of the first case could satisfy the checks of the second.
    fs::remove(daily_path());
    fs::remove(endless_path());
    Main& play = start({c.daily ? daily_arg() : code_arg(ENDLESS_RECIPE)});
    // Time passes with no move made, so the clock counts from the start of the board, not from the
    // first press.
    run_seconds(65.0);
    win(play, c.mines);
    ASSERT_EQ(play.game_state().result(), GameState::Result::WON);
    EXPECT_EQ(play.play_seconds(), 65);

    const int safe = play.game_state().safe_total();
    // The expected text goes through the same parse and serialize as the real file, so only the
    // values count and not the spacing. The lifetime total grows by the safe cells, while the
    // levels keep their single old entry.
    EXPECT_EQ(
        read_file(stats_file),
        Stats::parse(format_text(R"({"lifetime_cleared": %d, "levels": {"other.json": 2}})", 7 + safe)).serialize());
    GeneratedResults results;
    ASSERT_TRUE(results.load_from(endless_path()));
    // Daily wins are stored here as well, under the code of the day's recipe.
    const auto best = results.best(PuzzleCode::of(play.source->recipe));
    ASSERT_TRUE(best);
    EXPECT_EQ(best->fails, c.mines);
    EXPECT_EQ(best->seconds, 65);
    DailyRecord daily;
    // For the endless case this must come out false, whether the file is absent or does not have
    // the day.
    EXPECT_EQ(daily.load_from(daily_path()) && daily.is_done(DAY), c.daily);

    run_seconds(REVEAL_S);
    ASSERT_TRUE(play.win_panel().is_visible());
    EXPECT_EQ(play.win_panel().summary_label().text(),
              format_text("Cleared %d / %d   Total: %d   Time 1:05", safe, safe, 7 + safe));
    EXPECT_EQ(play.win_panel().next_button().text(), Main::NEW_PUZZLE_TEXT);
    EXPECT_TRUE(play.win_panel().next_button().is_visible());
    EXPECT_TRUE(play.win_panel().copy_button().is_visible());
  }
}

// The clock restarts with the board; a loss records nothing and offers no copy.
TEST_F(GeneratedPlayTest, ALossIsTimedFromTheRestartAndRecordsNothing) {
  Main& play = start({code_arg(ENDLESS_RECIPE)});
  run_seconds(30.0);
  // No move has been made, so the board restarts at once, without the question that a touched
  // board brings up. The 30 s before it must not count.
  play.hud().restart_requested.emit();
  run_seconds(3.0);
  lose(play);
  ASSERT_EQ(play.game_state().result(), GameState::Result::FAILED);
  EXPECT_EQ(play.play_seconds(), 3);
  // Lets the loss sequence run to its panel. These ten seconds come after the end, so the time
  // stays at 0:03.
  run_seconds(10.0);
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_TRUE(play.win_panel().summary_label().text().ends_with("   Time 0:03"));
  EXPECT_FALSE(play.win_panel().copy_button().is_visible());
  EXPECT_FALSE(fs::exists(endless_path()));
  EXPECT_FALSE(fs::exists(daily_path()));
}

TEST_F(GeneratedPlayTest, AWinThatCannotBeRecordedSaysSo) {
  // A folder in the place of the results file makes writing it fail.
  fs::create_directories(endless_path());
  Main& play = start({daily_arg(), "--demo-win"});
  run_seconds(REVEAL_S);
  ASSERT_TRUE(play.win_panel().is_visible());
  EXPECT_TRUE(play.win_panel().summary_label().text().ends_with(std::string("\n") + Main::NOT_SAVED_NOTE));
  DailyRecord daily;
  EXPECT_TRUE(daily.load_from(daily_path()) && daily.is_done(DAY)) << "the day's file is written all the same";
}

// After a daily too, a new puzzle is an endless board of the same size and
// difficulty, on the next seed the results file hands out.
TEST_F(GeneratedPlayTest, NewPuzzleStartsAFreshBoardOfTheSameKind) {
  for (const std::string& arg : {code_arg(ENDLESS_RECIPE), daily_arg()}) {
    SCOPED_TRACE(arg);
    Main& play = start({arg, "--demo-win"});
    // Copied now, because the click below replaces this screen and play must not be used after
    // that.
    const PuzzleRecipe played = play.source->recipe;
    run_seconds(REVEAL_S);
    // Read after the win was recorded and before the click. Taking a seed from this copy in memory
    // foretells the one the game will take from the same file.
    GeneratedResults expected;
    expected.load_from(endless_path());
    const std::uint32_t seed = expected.take_next_seed();

    click(play.win_panel().next_button().global_rect().center());
    ASSERT_NE(app().screen(), &play);
    Main& next = screen();
    ASSERT_TRUE(next.source);
    EXPECT_EQ(next.source->kind, PuzzleSource::Kind::ENDLESS);
    EXPECT_EQ(next.source->recipe, (PuzzleRecipe{seed, played.width, played.height, played.difficulty}));
    EXPECT_TRUE(next.layout_box().is_visible());
    EXPECT_EQ(next.hud().board_label().text(), "Code " + PuzzleCode::of(next.source->recipe));
    GeneratedResults saved;
    ASSERT_TRUE(saved.load_from(endless_path()));
    // If the file handed out the same seed again, the next new puzzle would repeat this board.
    EXPECT_NE(saved.take_next_seed(), seed) << "the seed taken is saved";
  }
}

TEST_F(GeneratedPlayTest, CopyResultPutsTheLineOnTheClipboardAndSaysSoForAMoment) {
  const PuzzleRecipe daily = DailyPuzzle::recipe_for(DAY);
  struct Case {
    std::string arg;
    int mines;
    std::string line;
  };
  const Case cases[] = {
      {daily_arg(), 0,
       format_text("Glitchfield daily 2027-01-04 - %dx%d %s - 0 lives lost - 2:10", daily.width, daily.height,
                   std::string(difficulty_title(daily.difficulty)).c_str())},
      {code_arg(ENDLESS_RECIPE), 1,
       "Glitchfield " + PuzzleCode::of(ENDLESS_RECIPE) + " - 8x6 Hard - 1 life lost - 2:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    Main& play = start({c.arg});
    // 130 s is the 2:10 in both lines; the reveal that runs after the win adds nothing to it.
    run_seconds(130.0);
    win(play, c.mines);
    run_seconds(REVEAL_S);
    Button& copy = play.win_panel().copy_button();
    ASSERT_TRUE(copy.is_visible());
    click(copy.global_rect().center());
    EXPECT_EQ(clipboard_text(), c.line);
    EXPECT_EQ(copy.text(), WinPanel::COPIED_TEXT);
    // Just past the time the notice stays, the button must show its usual text again.
    run_seconds(WinPanel::COPIED_SECONDS + 0.1);
    EXPECT_EQ(copy.text(), WinPanel::COPY_TEXT);
  }
}

}  // namespace
}  // namespace gf::testing
