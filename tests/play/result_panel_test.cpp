/*
 * Checks what the end of a play tells the player: the wording of the result, where the panel
 * stands against the picture, what the statistics keep and which level comes next. The ResultTexts
 * tests hand made-up outcomes straight to the text functions, while the fixture tests drive a
 * started play and read its panel once the reveal has run. Earlier results reach a play through
 * stats.json in the scratch directory, so a test that needs them writes that file before it calls
 * start().
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/stats.h"
#include "core/text_rules.h"
#include "main/result_texts.h"
#include "platform/button.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/win_panel.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

// The fixture catalogue: level_01_sunset.json (5 x 5, 3 lives, mines at
// (0,0), (4,0) and (1..4,3)), then level_02_skyline.json, the last.
constexpr double REVEAL_S = GridView::REVEAL_DISSOLVE_SECONDS + 0.1;
// The length of one explosion and a tenth of a second more, so that a wait ends after the blast
// and not on its last frame.
constexpr double CHAIN_S = Explosion::TOTAL_S + 0.1;
constexpr const char* SUNSET = "level_01_sunset.json";
// The whole path matters here: next_path() is compared with it, and a copy of the same board under
// another path has no level number.
constexpr const char* FIRST_PATH = "assets/data/puzzles/level_01_sunset.json";
constexpr const char* LAST_PATH = "assets/data/puzzles/level_02_skyline.json";

// The panel's details on one line: beside the picture they break into lines.
std::string details_line(const WinPanel& panel) {
  std::string text = panel.details_label().text();
  // Three spaces are what the one-line form puts between its parts, so one expected string serves
  // both layouts of the panel.
  replace_all(text, "\n", "   ");
  return text;
}

TEST(ResultTexts, DetailsSayLivesHintsTimesAndWhetherTheWinCounts) {
  struct Case {
    PlayOutcome outcome;
    const char* text;
  };
  // A win counts with up to two lives lost; the third row loses three and gets the refusal
  // instead. Times are minutes and two-digit seconds, so 65 gives 1:05 and 5 gives 0:05. A missing
  // best time drops its part, and a loss says nothing about counting. With the second field true
  // the play's own time and the counting sentence go, while a win's best time stays.
  const Case cases[] = {
      {{true, false, 0, 0, 65, 48},
       "0 lives lost   0 hints used   Time 1:05   Best 0:48   Counts for the level's progress"},
      {{true, false, 1, 1, 5, 5},
       "1 life lost   1 hint used   Time 0:05   Best 0:05   Counts for the level's progress"},
      {{true, false, 3, 2, 5, std::nullopt},
       "3 lives lost   2 hints used   Time 0:05   Does not count: 3 or more lives lost"},
      {{false, false, 3, 0, 70, std::nullopt}, "3 lives lost   0 hints used   Time 1:10"},
      {{false, false, 3, 0, 70, 40}, "3 lives lost   0 hints used   Time 1:10   Best 0:40"},
      {{true, true, 0, 0, 65, 65}, "0 lives lost   0 hints used   Best 1:05"},
      {{false, true, 2, 4, 65, std::nullopt}, "2 lives lost   4 hints used"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultTexts::details(c.outcome), c.text) << c.text;
  // The second argument asks for the broken form: lives and hints, then the times, then whether
  // the win counts. A line with nothing to say is left out whole, as the next check shows.
  EXPECT_EQ(ResultTexts::details(cases[0].outcome, true),
            "0 lives lost   0 hints used\nTime 1:05   Best 0:48\nCounts for the level's progress");
  EXPECT_EQ(ResultTexts::details(cases[6].outcome, true), "2 lives lost   4 hints used") << "no times, no empty line";
}

TEST(ResultTexts, LevelLabelsNumberCatalogueLevels) {
  EXPECT_EQ(ResultTexts::level_label(7, "Cocktail"), "Level 7 \u00B7 Cocktail");
  // Level number 0 stands for a board outside the catalogue and leaves the name alone.
  EXPECT_EQ(ResultTexts::level_label(0, "Cocktail"), "Cocktail");
  // Long names are cut to 40 characters, dots included: 37 letters and three dots. The level
  // number before the name is not part of that limit.
  EXPECT_EQ(ResultTexts::level_label(3, std::string(60, 'x')), "Level 3 \u00B7 " + std::string(37, 'x') + "...");
}

class ResultPanelTest : public PlayScreenTest {
 protected:
  // Sunset with five lives, outside the catalogue, so that a win can cost three.
  std::string five_lives_sunset() {
    // The replacement needs the fixture to spell the lives exactly this way. Otherwise the copy
    // keeps three lives, and a test that loses three of them gets a loss where it wants a win.
    std::string text = read_file(fixture_path(SUNSET));
    replace_all(text, "\"lives\": 3", "\"lives\": 5");
    return scratch.write("five_lives.json", text);
  }
  // Goes through the pointer at the button's centre rather than its signal, so the button has to
  // be laid out where the click lands.
  void press(Button& button) { click(button.global_rect().center()); }
};

TEST_F(ResultPanelTest, AWinSaysItsLivesItsTimesAndWhetherItCounts) {
  struct Case {
    int mines;
    bool five_lives;
    const char* details;
  };
  // Three lost lives would end the normal board, so the last row plays the copy with five.
  const Case cases[] = {
      {0, false, "0 lives lost   0 hints used   Time 0:05   Best 0:03   Counts for the level's progress"},
      {2, false, "2 lives lost   0 hints used   Time 0:05   Best 0:03   Counts for the level's progress"},
      {3, true,
       "3 lives lost   0 hints used   Time 0:05   Best 0:03   "
       "Does not count: 3 or more lives lost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mines);
    // The best time of 3 seconds is in place before the play starts. Each play then runs 5
    // seconds, so its own time shows as 0:05 and the faster 0:03 must remain the best.
    scratch.write("stats.json", R"({"best_seconds": {"five_lives.json": 3, "level_01_sunset.json": 3}})");
    Main& play = start({}, c.five_lives ? five_lives_sunset() : FIRST_PATH);
    run_seconds(5.0);
    win(play, c.mines);
    run_seconds(REVEAL_S);
    ASSERT_TRUE(play.win_panel().is_visible());
    EXPECT_EQ(details_line(play.win_panel()), c.details);
    EXPECT_FALSE(play.win_panel().board_button().is_visible()) << "only a loss offers the board";
  }
}

// On a desktop window the panel stands below or beside the won picture, not
// over it and on the screen: a wide board's cells leave a narrower column.
TEST_F(ResultPanelTest, AtFullSizeTheWinPanelLeavesThePictureWhole) {
  struct Case {
    IntSize window;
    std::optional<PuzzleSource> board;
  };
  // The second and third numbers make a board 12 by 5, much wider than the 5 x 5 level, so the
  // picture takes more of the window's width.
  const PuzzleSource wide = PuzzleSource::endless({7, 12, 5, Difficulty::NORMAL});
  const Case cases[] = {{{1280, 720}, std::nullopt}, {{1280, 720}, wide}, {{1024, 768}, wide}};
  for (const Case& c : cases) {
    app().set_window_size_px(c.window);
    Main& play = c.board ? start({}, c.board) : start({}, FIRST_PATH);
    win(play);
    run_seconds(REVEAL_S);
    const std::string what = std::to_string(c.window.w) + (c.board ? " wide board" : " level");
    ASSERT_TRUE(play.win_panel().is_visible()) << what;
    const Rect panel = play.win_panel().global_rect();
    const Rect overlap = panel.intersection(play.grid_view().get_picture_rect_global());
    // The area is zero as soon as either side of the intersection is, so the panel may touch the
    // picture's edge but not cover any of it.
    EXPECT_EQ(overlap.w * overlap.h, 0.0f) << what;
    EXPECT_LE(panel.right(), play.size().x) << what;
    EXPECT_LE(panel.bottom(), play.size().y) << what;
  }
}

// A resize with the panel open moves the picture and the panel: the details
// take the lines of the layout the panel has then.
TEST_F(ResultPanelTest, AResizeWithThePanelOpenGivesTheDetailsTheirLayoutsLines) {
  app().set_window_size_px({1280, 720});
  Main& play = start({}, FIRST_PATH);
  win(play);
  run_seconds(REVEAL_S);
  WinPanel& panel = play.win_panel();
  ASSERT_TRUE(panel.is_visible());
  // The same open panel goes through both shapes and back to the first size, so a layout kept from
  // the window before would show.
  for (const IntSize window : {IntSize{1000, 1000}, IntSize{1280, 720}}) {
    app().set_window_size_px(window);
    run_seconds(0.1);
    const bool column = panel.is_side_column();
    // The test does not fix which window gives the side column; it demands that panel, play and
    // line breaks agree on it.
    EXPECT_EQ(column, play.is_picture_beside()) << window.w;
    EXPECT_EQ(panel.details_label().text().find('\n') != std::string::npos, column) << window.w;
    const Rect overlap = panel.global_rect().intersection(play.grid_view().get_picture_rect_global());
    EXPECT_EQ(overlap.w * overlap.h, 0.0f) << window.w;
  }
}

// Both plays use the same board and the same statistics. The first wins in 5 seconds but loses
// three lives, so nothing of it may be kept. The second is slower and loses two, so it counts.
TEST_F(ResultPanelTest, OnlyACountedWinRecordsItsTimeAndAHintFreeWin) {
  Main& first = start({}, five_lives_sunset());
  run_seconds(5.0);
  win(first, 3);
  Stats saved = saved_stats();
  EXPECT_EQ(saved.best_fails("five_lives.json"), Stats::NOT_PASSED);
  EXPECT_EQ(saved.best_seconds("five_lives.json"), std::nullopt);
  EXPECT_FALSE(saved.is_won_without_hints("five_lives.json"));

  Main& second = start({}, five_lives_sunset());
  run_seconds(7.0);
  win(second, 2);
  run_seconds(REVEAL_S);
  // Best equals the play's own 0:07. Had the first win been recorded, its 0:05 would stand here.
  EXPECT_EQ(details_line(second.win_panel()),
            "2 lives lost   0 hints used   Time 0:07   Best 0:07   Counts for the level's progress");
  saved = saved_stats();
  EXPECT_EQ(saved.best_fails("five_lives.json"), 2);
  EXPECT_EQ(saved.best_seconds("five_lives.json"), 7);
  EXPECT_TRUE(saved.is_won_without_hints("five_lives.json"));
}

TEST_F(ResultPanelTest, ALossOffersTheFinalBoardAndBackToThePicture) {
  Main& play = start({"--demo-fail"});
  // The blasts run before the reveal, so the panel needs both waits.
  run_seconds(CHAIN_S + REVEAL_S);
  WinPanel& panel = play.win_panel();
  ASSERT_TRUE(panel.is_visible());
  EXPECT_EQ(details_line(panel), "3 lives lost   0 hints used   Time 0:00");
  ASSERT_TRUE(panel.board_button().is_visible());
  EXPECT_EQ(panel.board_button().text(), WinPanel::SHOW_BOARD_TEXT);
  EXPECT_FALSE(play.grid_view().is_final_board_shown()) << "the picture shows first";

  app().set_window_size_px({1280, 720});
  // (3,3) is a mine the play never reached; (0,0) exploded first.
  const Rgba8 unreached = Rgba8::from_color(GridView::COLOR_MINE_SYMBOL);
  const Rgba8 fatal = Rgba8::from_color(GridView::COLOR_FATAL);
  // Taken before the button is pressed, to prove that the mine's colour found later comes from the
  // board and not from the picture. The wide tolerance of 40 makes "different" a clear difference,
  // while the matches below allow only 2.
  EXPECT_FALSE(pixel_near(pixel_at(frame(), cell_point({3, 3})), unreached, 40));

  press(panel.board_button());
  EXPECT_TRUE(play.grid_view().is_final_board_shown());
  EXPECT_EQ(panel.board_button().text(), WinPanel::SHOW_PICTURE_TEXT);
  EXPECT_FALSE(panel.title_label().is_visible());
  run_seconds(0.1);
  const PngImage board = frame();
  EXPECT_PRED3(pixel_near, pixel_at(board, cell_point({3, 3})), unreached, 2);
  // Just inside the cell's edge, where the ring of an exploded mine runs.
  const float edge = 2.5f / play.grid_view().cell_size();
  // The offset is 2.5 pixels as a share of the cell, so for a cell of 50 it is 0.05. That keeps
  // the sample on the ring whatever size the layout gives the cells.
  EXPECT_PRED3(pixel_near, pixel_at(board, cell_point({4, 0}, edge, 0.5f)), fatal, 2);
  // (2,2) holds no mine, so the same spot in it must be far from the ring's colour.
  EXPECT_FALSE(pixel_near(pixel_at(board, cell_point({2, 2}, edge, 0.5f)), fatal, 40)) << "only exploded mines";

  press(panel.board_button());
  EXPECT_FALSE(play.grid_view().is_final_board_shown());
  EXPECT_TRUE(panel.title_label().is_visible());
  EXPECT_EQ(panel.board_button().text(), WinPanel::SHOW_BOARD_TEXT);

  // The board is shown once more first, so that the restart has a final board to put away.
  press(panel.board_button());
  press(panel.restart_button());
  EXPECT_FALSE(play.grid_view().is_final_board_shown()) << "a restart plays on the board again";
}

TEST_F(ResultPanelTest, TheLastLevelOffersTheFirstUnwonUntilEveryLevelIsWon) {
  struct Case {
    const char* stats;
    const char* title;
    std::string next_path;
  };
  // With empty statistics the first level is still unwon, so the last one leads back to it. In the
  // second row the first level was passed with two lives lost; winning the last completes the set,
  // and with an empty next path the button is hidden.
  const Case cases[] = {
      {"{}", "You win", FIRST_PATH},
      {R"({"levels": {"level_01_sunset.json": 2}})", "All puzzles complete", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stats);
    scratch.write("stats.json", c.stats);
    Main& play = start({}, LAST_PATH);
    win(play);
    run_seconds(REVEAL_S);
    ASSERT_TRUE(play.win_panel().is_visible());
    EXPECT_EQ(play.win_panel().title_label().text(), c.title);
    EXPECT_EQ(play.next_path(), c.next_path);
    EXPECT_EQ(play.win_panel().next_button().is_visible(), !c.next_path.empty());
    if (c.next_path.empty()) continue;
    EXPECT_EQ(play.win_panel().next_button().text(), ResultTexts::NEXT_UNWON_TEXT);
    press(play.win_panel().next_button());
    // The screen is asked for again, because the button has replaced the play that was just won.
    EXPECT_EQ(screen().source->path, c.next_path);
  }
}

TEST_F(ResultPanelTest, AnEarlierLevelStillLeadsToTheNextInOrder) {
  // The second level is already won, so this win completes the catalogue. The first level still
  // offers the next in order with the plain title and button text, since the completion title
  // belongs to the last level.
  scratch.write("stats.json", R"({"levels": {"level_02_skyline.json": 0}})");
  Main& play = start({}, FIRST_PATH);
  win(play);
  run_seconds(REVEAL_S);
  EXPECT_EQ(play.win_panel().title_label().text(), "You win");
  EXPECT_EQ(play.next_path(), LAST_PATH);
  EXPECT_EQ(play.win_panel().next_button().text(), WinPanel::NEXT_TEXT);
}

TEST_F(ResultPanelTest, ThePlayScreenNamesTheLevel) {
  EXPECT_EQ(start({}, LAST_PATH).hud().board_label().text(), "Level 2 \u00B7 Skyline");
  EXPECT_TRUE(screen().hud().board_label().is_visible());
  // The board's own name is still read from the copied file; only the number is missing.
  EXPECT_EQ(start({}, five_lives_sunset()).hud().board_label().text(), "Sunset") << "outside the catalogue";
}

}  // namespace
}  // namespace gf::testing
