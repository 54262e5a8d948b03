/*
 * Tests the menu's generated puzzles: the daily board with its streaks, and the endless view with
 * its size, difficulty, seeds and typed codes. The tests act by clicks, keys and text, then read
 * what was asked to be played from started_sources, or what was kept from the files beside the
 * statistics. Opening the menu a second time shows what was saved, since the new menu has to take
 * its state from those files. Expected seeds, recipes and error texts mostly come from the game's
 * own classes, asked separately from the menu.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/calendar_date.h"
#include "core/daily_record.h"
#include "core/generated_results.h"
#include "core/puzzle_code.h"
#include "core/text_rules.h"
#include "menu_fixture.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/text_field.h"
#include "screen_support/widget_fixture.h"
#include "ui/menu_endless_view.h"
#include "ui/menu_main_view.h"

namespace gf::testing {
namespace {

namespace fs = std::filesystem;
using View = MainMenu::View;
using Choice = GeneratedResults::Choice;

class MenuEndlessTest : public MenuTest {
 protected:
  std::string endless_file() const { return GeneratedResults::path_beside(stats_file); }
  std::string daily_file() const { return DailyRecord::path_beside(stats_file); }
  // Looked up at each call, because open() brings another menu, and a reference kept from the old
  // one would not follow it.
  MenuEndlessView& endless() const { return menu().endless_view(); }

  void press(Key k) {
    app().inject(key(k));
    app().step(FRAME_S);
  }
  // Text typed (or pasted) into the field as the window delivers it.
  void type(const std::string& text, InputType how = InputType::TEXT_INPUT) {
    // Nothing here chooses the field: the text goes through the app's input, so a test focuses the
    // field first.
    app().inject(typed(how, text));
    app().step(FRAME_S);
  }
  // The field emptied and given the text as the player would, then Enter.
  void enter_code(const std::string& text) {
    MenuEndlessView& view = endless();
    // The click gives the field the focus, which the text and Enter need. The old text is cleared
    // directly, as typing would add to it.
    click(centre_of(view.code_field()));
    view.code_field().set_text({});
    type(text);
    press(Key::ENTER);
  }
  // The seed the next "New puzzle" takes from the endless file as it is now.
  std::uint32_t next_seed() const {
    // The seed is taken from a separate copy that is not saved, so the counter in the file does
    // not move and the menu's next puzzle should get this very seed. Ask before the click that
    // starts the puzzle; afterwards the answer is the following seed.
    GeneratedResults results;
    results.load_from(endless_file());
    return results.take_next_seed();
  }
  // Every saved file in the scratch folder with its bytes.
  std::map<std::string, std::string> saved_files() const {
    // Keyed by file name, so the order in which the folder is read does not matter and two
    // snapshots can be compared as a whole.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      std::ostringstream bytes;
      bytes << std::ifstream(entry.path()).rdbuf();
      files[entry.path().filename().string()] = bytes.str();
    }
    return files;
  }
};

TEST_F(MenuEndlessTest, TheEndlessEntryOpensItsViewAndEscapeAndBackReturn) {
  MainMenu& m = open();
  click(centre_of(m.main_view().endless_button()));
  EXPECT_EQ(m.current_view(), View::ENDLESS);
  EXPECT_TRUE(endless().is_visible());
  EXPECT_FALSE(m.main_view().is_visible());
  EXPECT_EQ(m.focused(), &endless().new_puzzle_button());

  // The view is left in three ways in turn: the cancel action, the platform's back request and its
  // own button. Each must lead to the main view without starting a puzzle.
  send(InputType::CANCEL, {});
  EXPECT_EQ(m.current_view(), View::MAIN);
  EXPECT_EQ(m.focused(), &m.main_view().start_button());
  m.show_view(View::ENDLESS);
  send(InputType::BACK_REQUEST, {});
  EXPECT_EQ(m.current_view(), View::MAIN);
  m.show_view(View::ENDLESS);
  click(centre_of(endless().back_button()));
  EXPECT_EQ(m.current_view(), View::MAIN);
  EXPECT_TRUE(started_sources.empty());
}

TEST_F(MenuEndlessTest, DailyStartsTodaysBoard) {
  MainMenu& m = open();
  // The day is read before and after the click, since midnight may pass between them; either date
  // is then right. The recipe is checked against the date the source carries.
  const CalendarDate before = CalendarDate::local_today();
  click(centre_of(m.main_view().daily_button()));
  const CalendarDate after = CalendarDate::local_today();
  ASSERT_EQ(started_sources.size(), 1u);
  const PuzzleSource& source = started_sources[0];
  EXPECT_EQ(source.kind, PuzzleSource::Kind::DAILY);
  EXPECT_TRUE(source.date == before || source.date == after) << source.date.text();
  EXPECT_EQ(source.recipe, DailyPuzzle::recipe_for(source.date));
}

struct DailyCase {
  const char* what;
  std::vector<int> days_won_ago;  // 0 is today
  const char* shown;
};

TEST_F(MenuEndlessTest, TheDailyStateShowsTodayAndTheStreaksFromTheDailyFile) {
  // The streak is the run that ends today or yesterday, the best is the longest run of all. In the
  // third row days 0 and 1 make a streak of 2, and days 3 to 7 a best of 5.
  const DailyCase cases[] = {
      {"no file", {}, "Today: not played  Streak 0  Best 0"},
      {"yesterday's run goes on until today is missed", {1, 2}, "Today: not played  Streak 2  Best 2"},
      {"a longer run before a gap", {0, 1, 3, 4, 5, 6, 7}, "Today: done  Streak 2  Best 5"},
      {"a run broken the day before yesterday", {2, 3}, "Today: not played  Streak 0  Best 2"},
      {"today alone", {0}, "Today: done  Streak 1  Best 1"},
  };
  for (const DailyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Wins left in the file by the case before would lengthen the runs of this one.
    fs::remove(daily_file());
    // The case without wins writes no file at all, so it tests a missing file and not an empty
    // record.
    if (!c.days_won_ago.empty()) {
      const std::int64_t today = CalendarDate::local_today().days_since_epoch();
      DailyRecord record;
      // Days are counted back from today, so the table holds on whatever day it runs.
      for (int ago : c.days_won_ago) record.record_win(CalendarDate::from_days(today - ago));
      ASSERT_TRUE(record.save_to(daily_file()));
    }
    // A new menu is opened for each case, so the label is made from the file just written.
    EXPECT_EQ(open().main_view().daily_label().text(), c.shown);
  }
}

TEST_F(MenuEndlessTest, NewPuzzlePlaysTheChosenSizeAndDifficultyWithTheCountersSeed) {
  open({"--demo-endless"});
  // From the first choice of 10 x 10, two steps less in width and one more in height give 8 x 11.
  click(centre_of(endless().difficulty_button(Difficulty::HARD)));
  click(centre_of(endless().width_less()));
  click(centre_of(endless().width_less()));
  click(centre_of(endless().height_more()));
  EXPECT_EQ(endless().width_value().text(), "8");
  EXPECT_EQ(endless().height_value().text(), "11");
  // Read before the click, because starting the puzzle moves the counter on.
  const std::uint32_t seed = next_seed();

  click(centre_of(endless().new_puzzle_button()));
  ASSERT_EQ(started_sources.size(), 1u);
  EXPECT_EQ(started_sources[0].kind, PuzzleSource::Kind::ENDLESS);
  EXPECT_EQ(started_sources[0].recipe, (PuzzleRecipe{seed, 8, 11, Difficulty::HARD}));
  EXPECT_EQ(app().screen()->name(), "Played");

  // The counter was kept: the next new puzzle has another seed.
  open({"--demo-endless"});
  const std::uint32_t second = next_seed();
  EXPECT_NE(second, seed);
  // New puzzle has the focus when the view opens, so Enter alone starts it. The recipe must still
  // be 8 x 11 Hard, though nothing was chosen in this menu.
  press(Key::ENTER);
  ASSERT_EQ(started_sources.size(), 2u);
  EXPECT_EQ(started_sources[1].recipe, (PuzzleRecipe{second, 8, 11, Difficulty::HARD}));
}

TEST_F(MenuEndlessTest, TheChoiceIsKeptForTheNextMenuAndSizesStopAtTheirLimits) {
  open({"--demo-endless"});
  EXPECT_EQ(endless().choice().width, 10) << "10 x 10 Normal at first";
  EXPECT_TRUE(endless().difficulty_button(Difficulty::NORMAL).is_pressed());
  click(centre_of(endless().difficulty_button(Difficulty::EXPERT)));
  // Five clicks bring the width from 10 to 5, and the other four fall on a disabled button and
  // change nothing. The height goes from 10 to 12 in two clicks, and the third is lost in the same
  // way.
  for (int i = 0; i < 9; ++i) click(centre_of(endless().width_less()));
  for (int i = 0; i < 3; ++i) click(centre_of(endless().height_more()));
  EXPECT_EQ(endless().width_value().text(), "5");
  EXPECT_EQ(endless().height_value().text(), "12");
  EXPECT_TRUE(endless().width_less().is_disabled());
  EXPECT_FALSE(endless().width_more().is_disabled());
  EXPECT_TRUE(endless().height_more().is_disabled());
  EXPECT_TRUE(started_sources.empty());

  // Nothing was played in the first menu, so the choice must have been saved by the clicks
  // themselves.
  open({"--demo-endless"});
  const Choice kept = endless().choice();
  EXPECT_EQ(kept.width, 5);
  EXPECT_EQ(kept.height, 12);
  EXPECT_EQ(kept.difficulty, Difficulty::EXPERT);
  EXPECT_TRUE(endless().difficulty_button(Difficulty::EXPERT).is_pressed());
  EXPECT_FALSE(endless().difficulty_button(Difficulty::NORMAL).is_pressed());
  EXPECT_EQ(endless().width_value().text(), "5");
}

TEST_F(MenuEndlessTest, AGoodCodePlaysItsBoardInEitherCase) {
  const PuzzleRecipe recipe{4242, 7, 9, Difficulty::EASY};
  std::string code = PuzzleCode::of(recipe);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // where char may be signed.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  open({"--demo-endless"});
  enter_code(code);
  ASSERT_EQ(started_sources.size(), 1u);
  EXPECT_EQ(started_sources[0].kind, PuzzleSource::Kind::ENDLESS);
  EXPECT_EQ(started_sources[0].recipe, recipe);
}

TEST_F(MenuEndlessTest, APastedCodeIsPlayedByThePlayCodeButton) {
  const PuzzleRecipe recipe{77, 12, 5, Difficulty::EXPERT};
  open({"--demo-endless"});
  click(centre_of(endless().code_field()));
  // The space and the line break are what copied text often brings along; they must not spoil the
  // code.
  type(" " + PuzzleCode::of(recipe) + "\n", InputType::PASTE);
  click(centre_of(endless().play_code_button()));
  ASSERT_EQ(started_sources.size(), 1u);
  EXPECT_EQ(started_sources[0].recipe, recipe);
}

struct BadCode {
  std::string text;
  std::string message;
};

TEST_F(MenuEndlessTest, ABadCodeSaysWhatIsWrongAndChangesNothing) {
  const std::string good = PuzzleCode::of({99, 6, 6, Difficulty::NORMAL});
  std::string wrong_check = good;
  // The last character is swapped for another one of the alphabet: '2' becomes '3', and anything
  // else becomes '2'. Length and characters stay valid, so only the check can fail.
  wrong_check.back() = wrong_check.back() == '2' ? '3' : '2';
  const BadCode cases[] = {
      {good.substr(0, 6), std::string(PuzzleCode::TOO_SHORT)},
      {"O" + good.substr(1), format_text(PuzzleCode::NOT_IN_ALPHABET, "O")},
      {wrong_check, std::string(PuzzleCode::WRONG_CHECK)},
      {"", std::string(PuzzleCode::EMPTY)},
  };
  MainMenu& m = open({"--demo-endless"});
  // Makes the width 11 before the snapshot, so that a bad code which put the choice back to its
  // default of 10 would be noticed.
  click(centre_of(endless().width_more()));
  const auto files_before = saved_files();
  const Choice choice = endless().choice();
  for (const BadCode& c : cases) {
    SCOPED_TRACE(c.text);
    enter_code(c.text);
    EXPECT_EQ(endless().code_message().text(), c.message);
    // The same menu must still be there: a refused code neither opens a new one nor leaves the
    // view.
    EXPECT_EQ(&menu(), &m);
    EXPECT_EQ(m.current_view(), View::ENDLESS);
    EXPECT_EQ(endless().code_field().text(), c.text) << "the text stays to be put right";
    // The focus stays in the field, so the player can correct the code at once; the typing after
    // the loop relies on it.
    EXPECT_EQ(menu().focused(), &endless().code_field());
  }
  EXPECT_TRUE(started_sources.empty());
  EXPECT_EQ(saved_files(), files_before);
  EXPECT_EQ(endless().choice().width, choice.width);

  type("X");
  EXPECT_EQ(endless().code_message().text(), "") << "typing on clears the message";
}

TEST_F(MenuEndlessTest, TheFieldTakesOnlyCodeCharactersUpToItsLength) {
  open({"--demo-endless"});
  TextField& field = endless().code_field();
  click(centre_of(field));
  // Letters become capitals, and the hyphen, the space and digits are kept. The punctuation, the
  // underscore and the two-byte letter are dropped without stopping the rest.
  type("ab-1 2!?.\xc3\xa4_");
  EXPECT_EQ(field.text(), "AB-1 2");
  // The paste of 40 characters comes on top of the six already there, and is cut at the limit
  // instead of being refused as a whole.
  type(std::string(40, 'K'), InputType::PASTE);
  EXPECT_EQ(field.text().size(), MenuEndlessView::CODE_MAX_LENGTH);
}

TEST_F(MenuEndlessTest, TabGoesThroughTheViewInReadingOrder) {
  open({"--demo-endless"});
  MenuEndlessView& view = endless();
  // Twelve stops, with the first repeated at the end to show that Tab comes round. The size must
  // be the first 10 x 10: at a limit one of the size buttons is disabled.
  const std::vector<const Element*> order = {&view.new_puzzle_button(),
                                             &view.code_field(),
                                             &view.play_code_button(),
                                             &view.back_button(),
                                             &view.difficulty_button(Difficulty::EASY),
                                             &view.difficulty_button(Difficulty::NORMAL),
                                             &view.difficulty_button(Difficulty::HARD),
                                             &view.difficulty_button(Difficulty::EXPERT),
                                             &view.width_less(),
                                             &view.width_more(),
                                             &view.height_less(),
                                             &view.height_more(),
                                             &view.new_puzzle_button()};
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The focus is compared before Tab is pressed, so stop 0 is where the view puts it on opening.
    EXPECT_EQ(menu().focused(), order[i]) << "stop " << i;
    press(Key::TAB);
  }
}

TEST_F(MenuEndlessTest, DemoCodeTypesItsTextAndAnswersIt) {
  MainMenu& m = open({"--demo-code=K7Q"});
  EXPECT_EQ(m.current_view(), View::ENDLESS);
  EXPECT_EQ(endless().code_field().text(), "K7Q");
  EXPECT_EQ(m.focused(), &endless().code_field());
  // The expected message is the parser's own for the same text, so the demo must have submitted
  // the code and not just typed it.
  EXPECT_EQ(endless().code_message().text(), PuzzleCode::parse("K7Q").error);
  EXPECT_TRUE(started_sources.empty());
}

// Every control of the new views lies within the window, on a desktop and on a phone.
TEST_F(MenuEndlessTest, TheMainAndEndlessViewsFitLandscapeAndPortrait) {
  struct Shape {
    IntSize window;
    std::vector<std::string> args;
  };
  const Shape shapes[] = {{{1280, 720}, {}}, {{540, 960}, {"--mobile", "--safe-top=40"}}};
  for (const Shape& shape : shapes) {
    // Set before the menu is opened, so that it is laid out for this window from the start.
    app().set_window_size_px(shape.window);
    std::vector<std::string> args = shape.args;
    // The quit button is among the controls checked below, and they must be visible.
    args.push_back("--show-quit");
    MainMenu& m = open(args);
    frames(1);
    const Rect screen = m.global_rect();
    const auto inside = [&](const Element& e) {
      const Rect r = e.global_rect();
      // A hidden control could lie within the window and prove nothing, so being shown is checked
      // as well.
      EXPECT_TRUE(e.is_visible_in_tree()) << e.name();
      EXPECT_GE(r.x, screen.x) << e.name();
      EXPECT_GE(r.y, screen.y) << e.name();
      EXPECT_LE(r.x + r.w, screen.x + screen.w) << e.name();
      EXPECT_LE(r.y + r.h, screen.y + screen.h) << e.name();
    };
    const MenuMainView& main = m.main_view();
    // The main view is measured before the switch to the endless one, which hides it.
    for (const Element* e :
         std::vector<const Element*>{&main.start_button(), &main.endless_button(), &main.daily_button(),
                                     &main.daily_label(), &main.settings_button(), &main.quit_button()}) {
      inside(*e);
    }
    m.show_view(View::ENDLESS);
    // The endless view needs a frame of its own to be laid out before it is measured.
    frames(1);
    const MenuEndlessView& view = endless();
    for (Difficulty d : ALL_DIFFICULTIES) inside(view.difficulty_button(d));
    for (const Element* e :
         std::vector<const Element*>{&view.width_less(), &view.height_more(), &view.new_puzzle_button(),
                                     &view.code_field(), &view.play_code_button(), &view.back_button()}) {
      inside(*e);
    }
  }
}

}  // namespace
}  // namespace gf::testing
