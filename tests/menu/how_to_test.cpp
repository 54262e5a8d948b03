// The how-to: met by a new player as the game's first screen, turned by keys
// and presses, recorded as seen when finished or skipped, opened again from
// the menu, and readable on a phone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/audio_manager.h"
#include "core/audio_settings.h"
#include "core/clue_solver.h"
#include "core/game_args.h"
#include "core/store_file.h"
#include "core/text_rules.h"
#include "main/menu_screen.h"
#include "main/play_screen.h"
#include "menu_fixture.h"
#include "platform/button.h"
#include "platform/label.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/how_to_cards.h"
#include "ui/how_to_screen.h"
#include "ui/menu_main_view.h"
#include "ui/mobile_layout.h"
#include "ui/picture_view.h"

namespace gf::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Cards count from 0 in the code but from 1 in the step label and in --demo-how-to: card 5 reads
// "6 / 6" and is asked for with --demo-how-to=6.
constexpr int LAST_CARD = 5;

// Starts the game through make_first_screen, so that arguments and saved files choose the screen
// as they do for a player. The helpers ask the app for its present screen at each call, because
// leaving the how-to puts a menu in its place.
class HowToTest : public MenuTest {
 protected:
  // The game's first screen for these arguments (with the scratch statistics), as it starts.
  Screen& start(std::vector<std::string> args = {}) {
    // The process-wide arguments come first, since the screen is made from them. The frame stepped
    // afterwards lets the screen start before a test looks at it.
    set_args(std::move(args));
    Screen& first = app().add_screen(make_first_screen(GameArgs::process()));
    app().step(FRAME_S);
    return first;
  }
  void set_args(std::vector<std::string> args) {
    // Added to every start, so that saved data is looked for in the scratch folder, where
    // seen_file() finds the how-to's record too.
    args.push_back("--stats-file=" + stats_file);
    GameArgs::set_process(GameArgs::from_list(std::move(args)));
  }
  HowToScreen* how_to() const { return dynamic_cast<HowToScreen*>(app().screen()); }
  HowToScreen& shown() const {
    HowToScreen* screen = how_to();
    // An ASSERT macro cannot be used here, as it returns without a value; a missing how-to ends
    // the whole run instead of giving a reference to nothing.
    if (screen == nullptr) std::abort();
    return *screen;
  }
  bool on_menu() const { return dynamic_cast<MainMenu*>(app().screen()) != nullptr; }
  std::string seen_file() const { return scratch.file("how_to.json"); }
  bool seen_recorded() const {
    // The file must exist before it is read; a missing file, or an object without "seen", counts
    // as not recorded.
    return fs::exists(seen_file()) && json::parse(read_file(seen_file()), nullptr, false).value("seen", false);
  }
  void press(Key k) {
    app().inject(key(k));
    app().step(FRAME_S);
  }
  void escape() {
    app().inject(action(InputType::CANCEL));
    app().step(FRAME_S);
  }
};

// Only the choice of screen is tested: each screen is made but not added to the app, so no frame
// runs and no input reaches it.
TEST_F(HowToTest, ANewPlayerMeetsItFirstUnlessADemoOrSavedDataSaysOtherwise) {
  enum class First { HOW_TO, MENU, PLAY };
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* saved;  // a file in the statistics' folder, or null
    First first;
    int card;
  };
  // The saved files hold just "{}", so their presence alone makes the player no newcomer. A card
  // asked for wins over them: --demo-how-to=3 opens card 2 although how_to.json is there. A number
  // past the last card does not, and the saved statistics lead to the menu.
  const Case cases[] = {
      {"nothing saved", {}, nullptr, First::HOW_TO, 0},
      {"statistics saved", {}, "stats.json", First::MENU, 0},
      {"settings saved", {}, "settings.json", First::MENU, 0},
      {"seen before", {}, "how_to.json", First::MENU, 0},
      {"a menu demo", {"--demo-settings"}, nullptr, First::MENU, 0},
      {"a group demo", {"--demo-group=1"}, nullptr, First::MENU, 0},
      {"a puzzle", {"--puzzle=level_01.json"}, nullptr, First::PLAY, 0},
      {"a card asked for", {"--demo-how-to=3"}, "how_to.json", First::HOW_TO, 2},
      {"the last card asked for", {"--demo-how-to=6"}, "stats.json", First::HOW_TO, LAST_CARD},
      {"no such card", {"--demo-how-to=7"}, "stats.json", First::MENU, 0},
      {"no number", {"--demo-how-to=x"}, nullptr, First::HOW_TO, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is emptied for each case, since a file left by the one before would count as
    // saved data.
    fs::remove_all(scratch.path());
    fs::create_directories(scratch.path());
    if (c.saved) scratch.write(c.saved, "{}");
    set_args(c.args);
    const std::unique_ptr<Screen> first = make_first_screen(GameArgs::process());
    const auto* how_to = dynamic_cast<const HowToScreen*>(first.get());
    EXPECT_EQ(how_to != nullptr, c.first == First::HOW_TO);
    EXPECT_EQ(dynamic_cast<const MainMenu*>(first.get()) != nullptr, c.first == First::MENU);
    EXPECT_EQ(dynamic_cast<const Main*>(first.get()) != nullptr, c.first == First::PLAY);
    if (how_to) {
      EXPECT_EQ(how_to->current_card(), c.card);
    }
    EXPECT_EQ(fs::exists(seen_file()), c.saved && std::string(c.saved) == "how_to.json") << "nothing is written yet";
  }
}

TEST_F(HowToTest, SkippingOrFinishingRecordsItAndItIsNotShownAgain) {
  // Each way starts on the first card of a fresh how-to and has to end on the menu with the record
  // written.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"Escape", [this] { escape(); }},
      {"Skip", [this] { click(centre_of(shown().skip_button())); }},
      {"Next to the end, then Done",
       [this] {
         // Five presses of Next lead from card 0 to card 5, where the same button reads Done and
         // one more press leaves.
         for (int i = 0; i < LAST_CARD; ++i) click(centre_of(shown().next_button()));
         // A failure here returns from the lambda only; the checks after leave() still run.
         ASSERT_EQ(shown().next_button().text(), HowToScreen::DONE_TEXT);
         click(centre_of(shown().next_button()));
       }},
      {"the platform's back on the first card", [this] { send(InputType::BACK_REQUEST, {}); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    fs::remove_all(scratch.path());
    fs::create_directories(scratch.path());
    start();
    ASSERT_NE(how_to(), nullptr);
    // Being shown is not enough to be recorded: the file may appear only once the how-to is left.
    EXPECT_FALSE(fs::exists(seen_file()));
    leave();
    EXPECT_TRUE(on_menu());
    EXPECT_TRUE(seen_recorded());
    start();
    EXPECT_TRUE(on_menu()) << "a second start goes straight to the menu";
  }
}

TEST_F(HowToTest, KeysTurnTheCardsAndEnterPressesTheFocusedButton) {
  start();
  HowToScreen& h = shown();
  EXPECT_TRUE(h.next_button().has_focus());
  EXPECT_TRUE(h.back_button().is_disabled());
  press(Key::LEFT);
  EXPECT_EQ(h.current_card(), 0);
  // Each Right moves on by one, and the label runs one ahead of the index: card 1 reads "2 / 6".
  for (int card = 1; card <= LAST_CARD; ++card) {
    press(Key::RIGHT);
    EXPECT_EQ(h.current_card(), card);
    EXPECT_EQ(h.step_label().text(), format_text("%d / 6", card + 1));
  }
  press(Key::RIGHT);
  EXPECT_EQ(how_to(), &h) << "the arrows stop at the last card; only Done leaves";
  EXPECT_EQ(h.current_card(), LAST_CARD);
  press(Key::LEFT);
  EXPECT_EQ(h.current_card(), LAST_CARD - 1);
  EXPECT_EQ(h.next_button().text(), HowToScreen::NEXT_TEXT);
  // The arrows have left the focus on Next, so Enter turns card 4 to card 5.
  press(Key::ENTER);
  EXPECT_EQ(h.current_card(), LAST_CARD);

  // Back by the keyboard: once it is disabled on the first card, the focus goes to Next.
  h.show_card(1);
  h.set_focus(&h.back_button());
  press(Key::ENTER);
  EXPECT_EQ(h.current_card(), 0);
  EXPECT_TRUE(h.next_button().has_focus());
  press(Key::TAB);
  EXPECT_TRUE(h.skip_button().has_focus()) << "Tab passes the disabled Back by";
  press(Key::RIGHT);
  EXPECT_EQ(h.current_card(), 1) << "the arrows turn the cards from any of the buttons";
  // Turning cards, by whatever key, records nothing as long as the how-to stays open.
  EXPECT_FALSE(fs::exists(seen_file()));
}

TEST_F(HowToTest, TheMainViewOpensItAgainAndItReturnsToANewMenu) {
  // The 12 is read back at the end, to show that the menu made after the how-to loads the same
  // statistics.
  write_stats(R"({"lifetime_cleared": 12})");
  MainMenu& m = open();
  m.show_view(MainMenu::View::SETTINGS);
  EXPECT_FALSE(m.how_to_button().is_visible_in_tree()) << "it goes with the main view";
  m.show_view(MainMenu::View::MAIN);
  ASSERT_TRUE(m.how_to_button().is_visible_in_tree());
  // After this click the screen is the how-to and later a new menu, so the checks below go through
  // menu() and no longer use m.
  click(centre_of(m.how_to_button()));
  HowToScreen* h = how_to();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->current_card(), 0);
  click(centre_of(h->next_button()));
  EXPECT_EQ(h->current_card(), 1);
  click(centre_of(h->back_button()));
  EXPECT_EQ(h->current_card(), 0);
  click(centre_of(h->skip_button()));
  ASSERT_TRUE(on_menu());
  EXPECT_EQ(menu().main_view().total_label().text(), "Total cleared: 12");
  EXPECT_TRUE(seen_recorded());
}

TEST_F(HowToTest, ABadSeenFileIsNoFirstStartAndLeavingStillWorks) {
  // Damaged: kept aside and replaced when the how-to is left.
  scratch.write("how_to.json", "{\"seen\": tr");
  // The damaged text still counts as saved data: the file is there, so the menu comes first and
  // the how-to has to be opened from it.
  start();
  ASSERT_TRUE(on_menu());
  click(centre_of(menu().how_to_button()));
  ASSERT_NE(how_to(), nullptr);
  escape();
  EXPECT_TRUE(on_menu());
  EXPECT_TRUE(seen_recorded());
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    // Only the start of the name is compared, as the copy's name may go on after the suffix. Each
    // match adds 1, so exactly one copy must have been kept.
    copies += entry.path().filename().string().starts_with(std::string("how_to.json") + StoreFile::DAMAGED_SUFFIX);
  }
  EXPECT_EQ(copies, 1);

  // Unreadable (a folder in its place): left as it is, and the menu still follows.
  fs::remove_all(scratch.path());
  // A folder of this name cannot be written as a file, so the record fails, and leaving must not
  // depend on it.
  fs::create_directories(scratch.path() / "how_to.json");
  start();
  ASSERT_TRUE(on_menu());
  click(centre_of(menu().how_to_button()));
  ASSERT_NE(how_to(), nullptr);
  click(centre_of(shown().skip_button()));
  EXPECT_TRUE(on_menu());
  EXPECT_TRUE(fs::is_directory(scratch.path() / "how_to.json"));
}

TEST_F(HowToTest, EachCardShowsItsBoardWhichTakesNoMoves) {
  start();
  HowToScreen& h = shown();
  const Grid& grid = HowToCards::grid();
  int painted = 0;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) painted += h.picture().is_painted({x, y});
  }
  EXPECT_EQ(painted, 14) << "the goal's picture is well on its way";

  h.show_card(1);
  // One board serves the cards: this reference is taken on card 1 and read again after the later
  // calls of show_card().
  GridView& board = h.board();
  EXPECT_FALSE(board.can_take_focus(true));
  click(board.get_cell_rect_global().center());
  EXPECT_EQ(board.get_cell_state({2, 2}), GridView::CellState::HIDDEN) << "a press clears nothing";
  EXPECT_EQ(how_to(), &h);

  h.show_card(4);
  // The model is built from the card itself, not read from the board. It shows the state after one
  // lost life, with the clues of rows 2, 3 and 4 gone.
  const PlayModel blasted = HowToCards::play_of(HowToCards::all()[4]);
  EXPECT_EQ(blasted.lives(), HowToCards::LIVES - 1);
  for (int row : {2, 3, 4}) EXPECT_TRUE(blasted.damage().is_row_clue_lost(row)) << row;
  // Null means a board without hacks. The last card gets the shared set instead, and the check
  // compares its address.
  EXPECT_EQ(board.hacks(), nullptr);

  h.show_card(LAST_CARD);
  EXPECT_EQ(board.hacks(), &HowToCards::hacks());
  EXPECT_FALSE(HowToCards::hacks().is_empty());
  // The solver is given the same hacks as the board, so the promise is tested on the puzzle the
  // player sees.
  EXPECT_TRUE(ClueSolver().is_solvable(grid, {}, &HowToCards::hacks())) << "the card says no guessing is needed";
  for (const HowToCard& card : HowToCards::all()) {
    EXPECT_LE(card.lines.size(), static_cast<std::size_t>(HowToCards::MAX_LINES)) << card.title;
    EXPECT_FALSE(HowToCards::play_of(card).is_finished()) << card.title;
  }
}

TEST_F(HowToTest, ItsBoardTakesThePlayersTextSize) {
  for (const int percent : AudioSettings::TEXT_SIZES) {
    // Set before the start, so that the new how-to is made with it. A size of 100 percent has to
    // give a scale of 1.0.
    Audio().set_text_size(percent);
    // Opens card 1, which shows the board, whatever is saved in the scratch folder.
    start({"--demo-how-to=2"});
    EXPECT_FLOAT_EQ(shown().board().text_scale(), static_cast<float>(percent) / 100.0f) << percent;
  }
}

// Every element shown in the window, and every text at least `min_px` window pixels high.
void expect_fits(const Element& root, const Rect& window, float scale, float min_px) {
  // Walks the tree depth first. A hidden element ends its branch, so nothing below it is measured.
  // The std::function gives the lambda a name by which it can call itself.
  std::function<void(const Element&)> visit = [&](const Element& e) {
    if (!e.is_visible()) return;
    const Rect r = e.global_rect();
    EXPECT_GE(r.x, window.x) << e.name();
    EXPECT_GE(r.y, window.y) << e.name();
    // Half a pixel is allowed at the right and bottom edges, where position and size are added;
    // left and top must hold exactly.
    EXPECT_LE(r.x + r.w, window.x + window.w + 0.5f) << e.name();
    EXPECT_LE(r.y + r.h, window.y + window.h + 0.5f) << e.name();
    if (const auto* label = dynamic_cast<const Label*>(&e)) {
      // Font sizes are in layout units, which the scale turns into window pixels: a size of 20 at
      // a scale of 0.8 is 16 pixels high and just passes.
      EXPECT_GE(static_cast<float>(label->font_size()) * scale, min_px) << e.name();
    }
    if (const auto* button = dynamic_cast<const Button*>(&e)) {
      EXPECT_GE(static_cast<float>(button->font_size()) * scale, min_px) << e.name();
    }
    for (std::size_t i = 0; i < e.child_count(); ++i) visit(*e.child(i));
  };
  for (std::size_t i = 0; i < root.child_count(); ++i) visit(*root.child(i));
}

TEST_F(HowToTest, EveryCardFitsThePhoneWithTextOfSixteenCssPixels) {
  struct Case {
    IntSize window;
    std::vector<std::string> args;
    float min_px;  // in the window's pixels: CSS pixels on a phone
  };
  const Case cases[] = {
      {{390, 844}, {"--mobile", "--demo-how-to=1"}, 16.0f},
      {{540, 960}, {"--mobile", "--demo-how-to=1"}, 16.0f},
      {{1280, 720}, {"--demo-how-to=1"}, 16.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(format_text("%dx%d", c.window.w, c.window.h));
    // The window gets its size before the screen is made, so the how-to starts in the shape under
    // test.
    app().set_window_size_px(c.window);
    start(c.args);
    HowToScreen& h = shown();
    // A portrait layout has its own units, and base_scale turns them into window pixels. In
    // landscape one unit is taken as one pixel.
    const float scale = h.is_portrait() ? MobileLayout::base_scale(c.window) : 1.0f;
    for (int card = 0; card <= LAST_CARD; ++card) {
      SCOPED_TRACE(card);
      h.show_card(card);
      // One frame lets the new card be laid out before its rectangles are read.
      frames(1);
      expect_fits(h, h.global_rect(), scale, c.min_px);
      // The board draws its clues at 0.36 of a cell, its counts at half a cell.
      EXPECT_GE(std::floor(h.board().cell_size() * 0.36f) * scale, c.min_px);
    }
  }
}

}  // namespace
}  // namespace gf::testing
