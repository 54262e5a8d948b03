/*
 * Follows a hint from the request to the screen: the play works it out, the board draws it, the
 * line under it shows its words and a counter records it. A hint stays until the next move,
 * restart or end, and asking again in between brings back the same one uncounted. When the clues
 * run out, the hint offers a cell to reveal, which counts only when taken. The first fixture asks
 * and plays by hand; the second lets the demo win whole boards by hints and checks what the
 * statistics keep.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/puzzle_code.h"
#include "core/stats.h"
#include "platform/button.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "screen_support/widget_fixture.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hint_line.h"
#include "ui/hud.h"
#include "ui/mobile_layout.h"
#include "ui/win_panel.h"

namespace gf::testing {
namespace {

// The wait after a win before the panel is expected, with a margin over the dissolve.
constexpr double REVEAL_S = GridView::REVEAL_DISSOLVE_SECONDS + 0.1;

// After a blast at its corner, Moon's hints run out of clues before its end.
std::string moon_path() { return (source_dir() / "assets/data/puzzles/level_05_moon.json").string(); }
// Hits the mine in the corner, which costs one life before the test or the demo goes on.
constexpr const char* MOON_BLAST = "--demo-hit=0,0";

class HintPlayTest : public PlayScreenTest {
 protected:
  // Goes through a real click at the button's centre, so a covered or disabled button would not
  // answer as it would to a direct call.
  void press_hint_button() { click(screen().hint_button().global_rect().center()); }
  void press_h() { send(key(Key::H)); }
  // The shown hint, or a NONE one.
  Hint shown() const { return screen().grid_view().shown_hint().value_or(Hint{}); }
  bool hint_shown() const { return screen().grid_view().shown_hint().has_value(); }
  // Takes every hint's move as the player would, up to the first hint that
  // `stops` (shown), an offer of a cell or the end.
  void play_hints_until(Main& play, const std::function<bool(const Hint&)>& stops) {
    // The bound of 200 rounds ends the loop if hints stop making progress. A caller therefore
    // checks the kind of hint it was left with.
    for (int step = 0; step < 200 && play.game_state().result() == GameState::Result::PLAYING; ++step) {
      press_h();
      // A copy, because the first move below takes the hint off the board while its cells are
      // still being walked.
      const Hint hint = shown();
      if (stops(hint) || hint.kind == Hint::Kind::STUCK || hint.kind == Hint::Kind::NONE) return;
      for (CellCoord cell : hint.mines) play.grid_view().toggle_flag(cell);
      for (CellCoord cell : hint.safes) play.grid_view().clear_cell(cell);
    }
  }
};

TEST_F(HintPlayTest, TheButtonAndTheKeyShowOneHintAndCountItOnce) {
  Main& play = start({});
  EXPECT_FALSE(hint_shown());
  EXPECT_EQ(play.hint_line().text(), "");
  press_hint_button();
  ASSERT_TRUE(hint_shown());
  const Hint first = shown();
  EXPECT_EQ(first.kind, Hint::Kind::STEP);
  EXPECT_FALSE(first.text.empty());
  EXPECT_EQ(play.hint_line().text(), first.text);
  EXPECT_FALSE(play.hint_line().offers_reveal());
  EXPECT_EQ(play.hints_used(), 1);
  EXPECT_EQ(play.game_state().model().cleared(), 0) << "a hint does not play its move";

  // Asked again with no move in between: the same hint, not counted again.
  press_h();
  press_hint_button();
  // Text and cells are both compared, since a new hint could share one of them with the old.
  EXPECT_EQ(shown().text, first.text);
  EXPECT_EQ(shown().safes, first.safes);
  EXPECT_EQ(play.hints_used(), 1);
}

TEST_F(HintPlayTest, AMoveARestartOrTheEndTakeTheHintAway) {
  Main& play = start({});
  press_h();
  ASSERT_TRUE(hint_shown());
  ASSERT_FALSE(shown().safes.empty());
  // A real press on the concluded cell, so the hint goes away by the same path as in play.
  click(cell_point(shown().safes.front()));
  EXPECT_FALSE(hint_shown());
  EXPECT_EQ(play.hint_line().text(), "");

  press_h();
  EXPECT_TRUE(hint_shown());
  EXPECT_EQ(play.hints_used(), 2) << "the move made the next hint a new one";
  // Restarting clears both the hint and its count, so the next request starts from one.
  play.game_state().restart();
  EXPECT_FALSE(hint_shown());
  EXPECT_EQ(play.hints_used(), 0);

  press_h();
  win(play);
  EXPECT_FALSE(hint_shown());
  EXPECT_TRUE(play.hint_button().is_disabled());
  // Tried right after the win and again after the reveal, because neither the running sequence nor
  // the finished board may let a hint through. The count stays at the one taken before the win.
  press_h();
  EXPECT_FALSE(hint_shown()) << "a finished play has nothing to hint";
  run_seconds(REVEAL_S);
  EXPECT_TRUE(play.hint_button().is_disabled());
  press_h();
  EXPECT_FALSE(hint_shown());
  EXPECT_EQ(play.hints_used(), 1);

  play.game_state().restart();
  EXPECT_FALSE(play.hint_button().is_disabled());
  press_hint_button();
  EXPECT_TRUE(hint_shown());
  EXPECT_EQ(play.hints_used(), 1) << "counted afresh in the new play";
}

// The question stands over the play: the key asks nothing of the board behind it.
TEST_F(HintPlayTest, TheKeyShowsNoHintWhileTheRestartQuestionIsOpen) {
  Main& play = start({});
  // The flag makes the board a touched one, so the restart request opens the question instead of
  // restarting at once.
  play.grid_view().toggle_flag({0, 0});
  play.hud().restart_requested.emit();
  ASSERT_TRUE(play.restart_confirm().is_open());
  press_h();
  EXPECT_FALSE(hint_shown());
  EXPECT_EQ(play.hints_used(), 0);

  // Cancelling closes the question and leaves the play as it was, so the same key works again.
  send(action(InputType::CANCEL));
  ASSERT_FALSE(play.restart_confirm().is_open());
  press_h();
  EXPECT_TRUE(hint_shown());
  EXPECT_EQ(play.hints_used(), 1);
}

TEST_F(HintPlayTest, AFlagTheCluesRuleOutIsPointedAtAndCounted) {
  Main& play = start({});
  // Sunset's row 1 has no mine at all.
  play.grid_view().toggle_flag({1, 1});
  press_h();
  EXPECT_EQ(shown().kind, Hint::Kind::WRONG_FLAG);
  // The wrongly flagged cell is listed among the safe ones, because the clues show that it holds
  // no mine.
  EXPECT_EQ(shown().safes, (std::vector<CellCoord>{{1, 1}}));
  EXPECT_EQ(play.hints_used(), 1);
}

TEST_F(HintPlayTest, StuckOffersACellThatRevealClearsAsAPressWould) {
  Main& play = start({MOON_BLAST}, moon_path());
  // The condition stops at nothing, so the loop ends at the offer; the kind is asserted because it
  // could also end with the play.
  play_hints_until(play, [](const Hint&) { return false; });
  ASSERT_EQ(shown().kind, Hint::Kind::STUCK);
  ASSERT_EQ(shown().safes.size(), 1u);
  const CellCoord offered = shown().safes.front();
  EXPECT_TRUE(play.hint_line().offers_reveal());
  EXPECT_EQ(play.hint_line().text(), shown().text);
  // Taken before the offer is accepted, so the checks below measure the reveal alone.
  const int counted = play.hints_used();
  const int cleared = play.game_state().model().cleared();
  press_h();
  EXPECT_EQ(play.hints_used(), counted) << "an offer counts once it is taken";
  // The button stands beside the words, on the screen.
  const Rect words = play.hint_line().label().global_rect();
  const Rect reveal = play.hint_line().reveal_button().global_rect();
  // The button starts at or after the right edge of the words, ends inside the screen and is
  // centred on the same height to within a pixel.
  EXPECT_GE(reveal.x, words.right());
  EXPECT_LE(reveal.right(), play.size().x);
  EXPECT_NEAR(reveal.center().y, words.center().y, 1.0f);

  int changes = 0;
  play.play_changed.subscribe([&] { ++changes; });
  click(play.hint_line().reveal_button().global_rect().center());
  EXPECT_EQ(play.grid_view().get_cell_state(offered), GridView::CellState::CLEARED);
  EXPECT_EQ(play.hints_used(), counted + 1);
  // One press of the button raises one change, just as one press on the board would.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(play.hud().cleared_label().text(),
            "Cleared: " + std::to_string(cleared + 1) + " / " + std::to_string(play.game_state().safe_total()));
  EXPECT_FALSE(hint_shown());
  EXPECT_FALSE(play.hint_line().offers_reveal());
}

// An offered cell the player has flagged is revealed as one move: one change, one save.
TEST_F(HintPlayTest, RevealOnAFlaggedOfferedCellIsOneMove) {
  Main& play = start({MOON_BLAST}, moon_path());
  play_hints_until(play, [](const Hint&) { return false; });
  ASSERT_EQ(shown().kind, Hint::Kind::STUCK);
  const CellCoord offered = shown().safes.front();
  // Flagging is a move and takes the offer away, so it has to be asked for again. The same cell
  // must come back.
  play.grid_view().toggle_flag(offered);
  press_h();
  ASSERT_EQ(shown().kind, Hint::Kind::STUCK);
  ASSERT_EQ(shown().safes.front(), offered) << "the flag is the player's note, not a premise";
  const std::string mines_before = play.hud().mines_label().text();
  int changes = 0;
  play.play_changed.subscribe([&] { ++changes; });
  click(play.hint_line().reveal_button().global_rect().center());
  EXPECT_EQ(play.grid_view().get_cell_state(offered), GridView::CellState::CLEARED);
  // Removing the flag and clearing the cell are two steps on the board, but listeners must hear of
  // them once.
  EXPECT_EQ(changes, 1);
  EXPECT_NE(play.hud().mines_label().text(), mines_before) << "the flag is gone from the count";
}

// A long hint on a 390 x 844 phone: at least 16 of the page's pixels high,
// wrapped onto a second line inside the screen rather than off its sides.
TEST_F(HintPlayTest, OnAPhoneTheWordsAreLargeAndWrapInsideTheScreen) {
  constexpr IntSize PHONE{390, 844};
  // Set before the start, so the screen is laid out for the phone from its first frame.
  app().set_window_size_px(PHONE);
  const std::string cocktail = (source_dir() / "assets/data/puzzles/level_20_cocktail.json").string();
  // The forced layout does not depend on a touch device, and the demo steps bring up a long hint
  // without any input.
  Main& play = start({MobileLayout::FORCE_ARG, "--demo-hit=0,0", DemoSwitches::SHOW_HINT_ARG}, cocktail);
  run_seconds(0.1);
  ASSERT_TRUE(play.is_portrait());
  const Label& words = play.hint_line().label();
  ASSERT_GT(words.text().size(), 60u) << "a hint long enough to wrap";
  // The font size is in layout units; the base scale for this window turns it into the pixels the
  // player sees.
  EXPECT_GE(static_cast<float>(words.font_size()) * MobileLayout::base_scale(PHONE), 16.0f);
  const Rect rect = words.global_rect();
  EXPECT_GE(rect.x, 0.0f);
  EXPECT_LE(rect.right(), play.size().x);
  // A box at least two font sizes high means that the text has wrapped.
  EXPECT_GE(rect.h, 2.0f * static_cast<float>(words.font_size()));
}

// The board draws the shown hint: the premise washed, a concluded safe cell's
// dot and a concluded mine's cross in their own colours; gone after the move.
TEST_F(HintPlayTest, TheBoardDrawsTheShownHint) {
  Main& play = start({});
  // A fixed window keeps the cells the same size, so the sample points below land on the same
  // parts of them.
  app().set_window_size_px({1280, 720});
  press_h();
  const Hint hint = shown();
  ASSERT_FALSE(hint.premise_cells.empty());
  ASSERT_FALSE(hint.safes.empty());
  const CellCoord premise = hint.premise_cells.front();
  // The wash is half-transparent over the hidden cell, so the expected colour is a mix of the two.
  const Rgba8 washed =
      Rgba8::from_color(GridView::COLOR_HIDDEN.lerp(GridView::COLOR_HINT_PREMISE, GridView::HINT_PREMISE_WASH_ALPHA));
  PngImage image = frame();
  // Sampled at 0.12 of the cell's width, near its left edge and clear of a mark in the centre.
  // Each channel may differ by a few steps because of rounding.
  EXPECT_PRED3(pixel_near, pixel_at(image, cell_point(premise, 0.12f, 0.5f)), washed, 3);
  for (CellCoord cell : hint.safes) {
    EXPECT_PRED3(pixel_near, pixel_at(image, cell_point(cell)), Rgba8::from_color(GridView::COLOR_HINT_SAFE), 3);
  }
  // Any move will do; this flag goes on one of Sunset's mines, and the premise must go back to the
  // plain hidden colour.
  play.grid_view().toggle_flag({0, 0});
  image = frame();
  EXPECT_PRED3(pixel_near, pixel_at(image, cell_point(premise, 0.12f, 0.5f)), Rgba8::from_color(GridView::COLOR_HIDDEN),
               3);

  // The first hint has safe cells, so hints are played on until one concludes a mine and its cross
  // can be sampled.
  play_hints_until(play, [](const Hint& next) { return !next.mines.empty(); });
  ASSERT_FALSE(shown().mines.empty());
  image = frame();
  for (CellCoord cell : shown().mines) {
    EXPECT_PRED3(pixel_near, pixel_at(image, cell_point(cell)), Rgba8::from_color(GridView::COLOR_HINT_MINE), 3);
  }
}

// The hint-only demo, as `glitchfield_shot ... --demo-hints` runs it: a win
// with every life kept, recorded in the statistics, every move from a hint.
class HintDemoTest : public PlayScreenTest {
 protected:
  // Steps frame by frame because the demo spreads its moves over time; 2000 frames is the limit
  // for a run that gets nowhere. A failed ASSERT leaves only this helper and the calling test goes
  // on, so the name passed in tells which board failed.
  void expect_win(Main& play, const std::string& what, int lives_lost = 0) {
    for (int frame = 0; frame < 2000 && play.game_state().result() == GameState::Result::PLAYING; ++frame) {
      app().step(FRAME_S);
    }
    ASSERT_EQ(play.game_state().result(), GameState::Result::WON) << what;
    EXPECT_EQ(play.game_state().lives(), play.game_state().model().starting_lives() - lives_lost) << what;
    EXPECT_GT(play.hints_used(), 0) << what;
    run_seconds(REVEAL_S);
    EXPECT_TRUE(play.win_panel().is_visible()) << what;
    // The panel must show the same count as the play, as part of a longer line.
    const std::string hints_text = std::to_string(play.hints_used()) + " hints used";
    EXPECT_NE(play.win_panel().details_label().text().find(hints_text), std::string::npos) << what;
  }
  int recorded_fails(const std::string& level_file) const { return saved_stats().best_fails(level_file); }
};

TEST_F(HintDemoTest, EveryShippedLevelIsWonByHintsAloneWithNoLifeLost) {
  std::vector<std::filesystem::path> levels;
  for (const auto& entry : std::filesystem::directory_iterator(source_dir() / "assets/data/puzzles")) {
    levels.push_back(entry.path());
  }
  // An empty or misplaced folder would otherwise pass without playing a single level.
  ASSERT_GE(levels.size(), 30u);
  for (const auto& level : levels) {
    Main& play = start({DemoSwitches::HINTS_ARG}, level.string());
    expect_win(play, level.filename().string());
    EXPECT_EQ(recorded_fails(level.filename().string()), 0) << level;
    // Read from the saved file, where a win by hints must be kept apart from one without them,
    // even with no life lost.
    EXPECT_FALSE(saved_stats().is_won_without_hints(level.filename().string())) << "a win by hints is not hint-free";
  }
}

TEST_F(HintDemoTest, AGeneratedBoardIsWonByHintsAlone) {
  // The code fixes the recipe, so the same board is played on each run. No lost life is allowed,
  // as the default of expect_win says.
  Main& play = start({DemoSwitches::HINTS_ARG, "--code=UZQTK-FLLXQ"});
  expect_win(play, "UZQTK-FLLXQ");
}

TEST_F(HintDemoTest, AfterABlastTheDemoTakesTheOfferedCellsToo) {
  Main& play = start({MOON_BLAST, DemoSwitches::HINTS_ARG}, moon_path());
  // The one life lost is the blast itself, so each cell the demo takes from an offer must be free
  // of mines.
  expect_win(play, "moon", 1);
  EXPECT_EQ(recorded_fails("level_05_moon.json"), 1);
}

TEST_F(HintDemoTest, TheShownHintFollowsTheOtherSteps) {
  Main& play = start({"--demo-half", DemoSwitches::SHOW_HINT_ARG});
  // The half run clears nine cells and the hint adds none: it is worked out for the board as that
  // run left it, then shown and counted but not played.
  EXPECT_EQ(play.game_state().model().cleared(), 9);
  ASSERT_TRUE(play.grid_view().shown_hint().has_value());
  EXPECT_EQ(play.hints_used(), 1);
  EXPECT_EQ(play.hint_line().text(), play.grid_view().shown_hint()->text);
}

}  // namespace
}  // namespace gf::testing
