/*
 * Drives a grid view through direct calls, pointer and key events and timed frames, and checks the
 * cell states, events, clue texts, layout numbers and reveal phases that result. Each board runs
 * the same way: a grid is built from text rows, a play model is started from it, and the view is
 * given that model in setup. A Recorder attached to the view collects what it raises, so the
 * moment it is attached decides which layout passes it counts. The static checks use a bare view
 * without an app, while the reveal tests and one layout test step a HeadlessBoard, because they
 * need frames and time.
 */
#include "ui/grid_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "board_fixtures.h"
#include "core/hack_map.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

using testing::grid_of;
using testing::key;
using testing::LIVES;
using testing::pointer;
using testing::Recorder;
using State = GridView::CellState;

// A 5 x 5 board: mines at (0, 0), (4, 0), (0, 2), (1, 2), (3, 2), (2, 4).
const std::vector<std::string> SMALL_ROWS = {"#...#", ".....", "##.#.", ".....", "..#.."};

// Longest row clue 3 entries (row 0), longest column clue 4 entries (column 9).
const std::vector<std::string> TEN_ROWS = {"#.#......#", "..........", ".........#", "..........", ".........#",
                                           "..........", ".........#", "..........", "..........", ".........."};

// Gives each test a fresh, set-up view of the small board. Members are built in the order they are
// declared: the model needs the grid, and the recorder needs the view. The recorder exists before
// setup runs, so it has already counted one layout pass when a test body starts.
class GridViewTest : public ::testing::Test {
 protected:
  GridViewTest() : grid(grid_of(SMALL_ROWS)), play(PlayModel::start(grid, LIVES)), events(view) {
    view.set_size({400, 400});
    view.setup(play);
  }
  Grid grid;
  PlayModel play;
  GridView view;
  Recorder events;
};

// Every clear is made twice, so a repeat on an open cell must raise nothing. A mine raises only
// the detonation, never a count, and still ends up CLEARED.
TEST_F(GridViewTest, ClearingRaisesTheCountOrTheDetonationOnceAfterTheStateChanged) {
  std::optional<State> seen;
  // Reads the state from inside the event, which shows that the view stores the new state before
  // it tells its subscribers. A check after the call could not tell the two orders apart.
  view.cell_cleared.subscribe([&](CellCoord c, int) { seen = view.get_cell_state(c); });

  view.clear_cell({1, 1});
  view.clear_cell({1, 1});
  view.clear_cell({0, 0});
  view.clear_cell({0, 0});

  ASSERT_EQ(events.cleared.size(), 1u);
  EXPECT_EQ(events.cleared[0].first, (CellCoord{1, 1}));
  EXPECT_EQ(events.cleared[0].second, 3);  // (0, 0), (0, 2) and (1, 2)
  EXPECT_EQ(seen, State::CLEARED);
  EXPECT_EQ(events.detonated, (std::vector<CellCoord>{{0, 0}}));
  EXPECT_EQ(view.get_cell_state({0, 0}), State::CLEARED);
}

// A flag makes clear_cell do nothing until it is taken off, and an open cell refuses a flag.
TEST_F(GridViewTest, FlagsToggleBothWaysAndBlockClearing) {
  view.toggle_flag({2, 2});
  view.clear_cell({2, 2});
  EXPECT_EQ(view.get_cell_state({2, 2}), State::FLAGGED);
  view.toggle_flag({2, 2});

  const std::vector<std::pair<CellCoord, bool>> expected = {{{2, 2}, true}, {{2, 2}, false}};
  EXPECT_EQ(events.flagged, expected);
  EXPECT_TRUE(events.cleared.empty());

  view.clear_cell({2, 2});
  // The cell is open by now, so this toggle is ignored and the event list stays at the two entries
  // from before.
  view.toggle_flag({2, 2});
  EXPECT_EQ(view.get_cell_state({2, 2}), State::CLEARED);
  EXPECT_EQ(events.flagged.size(), 2u);
}

// Covers three ways to be ignored: a cell off the board, disabled input, and a view that was never
// set up. The recorder's event_count leaves layout passes out, since setup has already made one
// here and the count must still be 0.
TEST_F(GridViewTest, IgnoredOperationsRaiseNothing) {
  // One cell beyond each edge of the 5 x 5 board. Asking for the state of such a cell is allowed
  // and answers HIDDEN.
  for (const CellCoord off : {CellCoord{-1, 0}, CellCoord{5, 0}, CellCoord{0, 5}, CellCoord{0, -1}}) {
    view.clear_cell(off);
    view.toggle_flag(off);
    EXPECT_EQ(view.get_cell_state(off), State::HIDDEN);
  }
  // Disabled input blocks these direct calls as well as presses, so code that drives the view must
  // enable input first.
  view.set_input_enabled(false);
  view.clear_cell({1, 1});
  view.toggle_flag({1, 1});
  EXPECT_EQ(events.event_count(), 0u);
  EXPECT_EQ(view.get_cell_state({1, 1}), State::HIDDEN);

  GridView empty;
  Recorder empty_events(empty);
  empty.clear_cell({0, 0});
  empty.toggle_flag({0, 0});
  // Without a board there is nothing to reveal, so the phase stays NONE and no reveal starts.
  empty.play_win_reveal(false);
  EXPECT_EQ(empty_events.event_count(), 0u);
  EXPECT_EQ(empty.reveal_phase(), GridView::RevealPhase::NONE);
}

TEST_F(GridViewTest, ResetHidesEveryCellKeepsTheModeAndEnablesInput) {
  view.set_mode(GridView::Mode::FLAG);
  view.clear_cell({1, 1});
  view.toggle_flag({2, 2});
  // Input goes off last, because the clear and the flag above would be ignored after it.
  view.set_input_enabled(false);
  const int layouts_before = events.layouts;

  view.reset();

  EXPECT_EQ(view.get_cell_state({1, 1}), State::HIDDEN);
  EXPECT_EQ(view.get_cell_state({2, 2}), State::HIDDEN);
  EXPECT_TRUE(view.is_input_enabled());
  EXPECT_EQ(view.mode(), GridView::Mode::FLAG);
  // A reset runs exactly one layout pass of its own.
  EXPECT_EQ(events.layouts, layouts_before + 1);
}

// --- Pointer ------------------------------------------------------------------------

struct PressCase {
  const char* name;
  Vec2 local;  // in the control, which stands at (10, 20) on the screen
  // Empty when the press lies outside the cells; such a press must stay unconsumed and raise
  // nothing.
  std::optional<CellCoord> cell;
};

TEST(GridViewPointer, PressesMapToCellsByTheOriginAndTheCellSize) {
  // 800 x 600 with a 10 x 10 board: cells of 48 from the origin (200.6, 117.2).
  const PressCase cases[] = {
      {"first cell", {200.7f, 117.3f}, CellCoord{0, 0}},
      {"inside a cell", {200.6f + 2 * 48 + 47, 117.2f + 3 * 48 + 1}, CellCoord{2, 3}},
      {"last cell", {200.6f + 479, 117.2f + 479}, CellCoord{9, 9}},
      {"row clue margin", {150, 300}, std::nullopt},
      {"column clue margin", {300, 100}, std::nullopt},
      {"right of the cells", {200.6f + 481, 300}, std::nullopt},
      {"below the cells", {300, 117.2f + 481}, std::nullopt},
      {"far away", {-3e38f, 3e38f}, std::nullopt},
      {"not a number", {std::nanf(""), 300}, std::nullopt},
  };
  // The right button flags in either mode, as the left does in Flag.
  const std::pair<GridView::Mode, InputType> presses[] = {{GridView::Mode::CLEAR, InputType::POINTER_DOWN},
                                                          {GridView::Mode::FLAG, InputType::POINTER_DOWN},
                                                          {GridView::Mode::CLEAR, InputType::SECONDARY_DOWN}};
  for (const auto& [mode, type] : presses) {
    for (const PressCase& c : cases) {
      SCOPED_TRACE(c.name);
      const Grid grid = grid_of(TEN_ROWS);
      PlayModel play = PlayModel::start(grid, LIVES);
      GridView view;
      view.set_rect({10, 20, 800, 600});
      view.setup(play);
      view.set_mode(mode);
      // Attached after setup, so it sees only what the press causes.
      Recorder events(view);

      // Events carry screen positions, so the control's corner is added; a view that forgot to
      // subtract it would miss the first cell.
      InputEvent event = pointer(type, Vec2{10, 20} + c.local);
      view.on_pointer(event);

      EXPECT_EQ(event.consumed, c.cell.has_value());
      if (!c.cell) {
        EXPECT_EQ(events.event_count(), 0u);
      } else if (mode == GridView::Mode::FLAG || type == InputType::SECONDARY_DOWN) {
        ASSERT_EQ(events.flagged.size(), 1u);
        EXPECT_EQ(events.flagged[0], std::make_pair(*c.cell, true));
      } else {
        EXPECT_EQ(view.get_cell_state(*c.cell), State::CLEARED);
        // Cell (0, 0) is a mine and detonates; the other two raise a count. Cell (2, 3) has no
        // mine around it and still gives a single event, so clearing does not spread to its
        // neighbours.
        EXPECT_EQ(events.cleared.size() + events.detonated.size(), 1u);
      }
    }
  }
}

// Keeps apart two kinds of press that change nothing: those the view does not handle stay
// unconsumed, and those on a disabled board are consumed.
TEST(GridViewPointer, OnlyMousePressesActAndDisabledInputStillConsumes) {
  const Grid grid = grid_of(SMALL_ROWS);
  PlayModel play = PlayModel::start(grid, LIVES);
  GridView view;
  view.set_size({400, 400});
  view.setup(play);
  Recorder events(view);
  // One and a half cells from the origin on both axes is the middle of cell (1, 1).
  const Vec2 on_cell = view.origin() + Vec2{view.cell_size() * 1.5f, view.cell_size() * 1.5f};

  // The presses SDL makes from a finger are left to the finger's own events.
  for (const InputType type :
       {InputType::POINTER_UP, InputType::POINTER_MOTION, InputType::POINTER_DOWN, InputType::SECONDARY_DOWN}) {
    InputEvent event = pointer(type, on_cell);
    // Only the two presses are marked as coming from a finger; the release and the motion are
    // ignored even from a mouse.
    event.from_touch = type == InputType::POINTER_DOWN || type == InputType::SECONDARY_DOWN;
    view.on_pointer(event);
    EXPECT_FALSE(event.consumed);
  }
  view.set_input_enabled(false);
  for (const InputType type : {InputType::POINTER_DOWN, InputType::SECONDARY_DOWN}) {
    InputEvent disabled = pointer(type, on_cell);
    view.on_pointer(disabled);
    EXPECT_TRUE(disabled.consumed);
  }
  EXPECT_EQ(events.event_count(), 0u);
  EXPECT_EQ(view.get_cell_state({1, 1}), State::HIDDEN);

  GridView empty;
  empty.set_size({400, 400});
  InputEvent before_setup = pointer(InputType::POINTER_DOWN, {200, 200});
  empty.on_pointer(before_setup);
  EXPECT_FALSE(before_setup.consumed);
}

// --- Keyboard -----------------------------------------------------------------------

TEST_F(GridViewTest, ArrowsMoveTheCursorWithinTheBoardAndTheKeysApplyToIt) {
  // From (0, 0) the cursor goes to (1, 0), (2, 0), (2, 1) and (2, 0), stays there on the second
  // UP, and ends at (1, 0). The UP against the edge is consumed too.
  for (const Key k : {Key::RIGHT, Key::RIGHT, Key::DOWN, Key::UP, Key::UP, Key::LEFT}) {
    InputEvent event = key(k);
    view.on_key(event);
    EXPECT_TRUE(event.consumed);
  }
  EXPECT_EQ(view.cursor(), (CellCoord{1, 0}));
  // Nine steps are more than the board has rows, so the cursor must stop at the last one, 4, and
  // not wrap round.
  for (int step = 0; step < 9; ++step) {
    InputEvent event = key(Key::DOWN);
    view.on_key(event);
  }
  EXPECT_EQ(view.cursor(), (CellCoord{1, 4}));

  InputEvent flag = key(Key::SPACE);
  view.on_key(flag);
  InputEvent held = key(Key::SPACE);
  // A held key repeats. If repeats counted, this one would take the flag off again, so it is
  // consumed without any effect.
  held.repeat = true;
  view.on_key(held);
  EXPECT_TRUE(held.consumed);
  EXPECT_EQ(view.get_cell_state({1, 4}), State::FLAGGED);
  // The flag has to go first, since Enter cannot clear a flagged cell.
  InputEvent unflag = key(Key::SPACE);
  view.on_key(unflag);
  InputEvent apply = key(Key::ENTER);
  view.on_key(apply);
  EXPECT_EQ(view.get_cell_state({1, 4}), State::CLEARED);
  EXPECT_EQ(events.cleared.size(), 1u);

  InputEvent tab = key(Key::TAB);
  view.on_key(tab);
  EXPECT_FALSE(tab.consumed);
}

// --- Clue texts ---------------------------------------------------------------------

TEST_F(GridViewTest, ClueTextsAreDecimalNumbersJoinedBySpaces) {
  // A line without mines has the single entry 0, so its clue is never blank.
  const std::vector<std::string> rows = {"1 1", "0", "2 1", "0", "1"};
  EXPECT_EQ(GridViewProbe::row_texts(view), rows);
  const std::vector<std::vector<std::string>> columns = {{"1", "1"}, {"1"}, {"1"}, {"1"}, {"1"}};
  EXPECT_EQ(GridViewProbe::column_entries(view), columns);
  // The margins are measured in cells: half a cell for each entry of the longest row clue, 0.55
  // for each entry of the longest column clue, and 0.2 on top. Both longest clues have 2 entries
  // here, which gives 1.2 and 1.3.
  EXPECT_FLOAT_EQ(GridViewProbe::clue_left_units(view), 2 * 0.5f + 0.2f);
  EXPECT_FLOAT_EQ(GridViewProbe::clue_top_units(view), 2 * 0.55f + 0.2f);
}

// Hacking swaps the numbers of a line for glyphs but keeps the number of entries, so a player can
// still see how many there are and the margins stay as they were. Rows 2 and up and column 1 are
// not in the map and keep their real clues.
TEST(GridViewClues, HackedLinesShowOneGlyphPerEntryFromTheLevelSeed) {
  const Grid grid = grid_of(SMALL_ROWS);
  PlayModel play = PlayModel::start(grid, LIVES);
  HackMap hacks;
  hacks.rows = {0, 1};
  hacks.cols = {0};
  hacks.cells = {{2, 4}};
  GridView view;
  view.level_id = "demo";
  view.set_hacks(&hacks);
  EXPECT_TRUE(GridViewProbe::row_texts(view).empty());  // nothing is built before setup

  view.setup(play);

  const auto& rows = GridViewProbe::row_texts(view);
  // Counts entries as spaces plus one, which works because entries are joined by single spaces.
  const auto pieces = [](const std::string& text) { return std::count(text.begin(), text.end(), ' ') + 1; };
  EXPECT_EQ(pieces(rows[0]), 2);  // the clue 1 1
  EXPECT_EQ(pieces(rows[1]), 1);  // the clue 0 still shows one glyph
  EXPECT_NE(rows[1], "0");
  EXPECT_EQ(rows[2], "2 1");
  EXPECT_EQ(GridViewProbe::column_entries(view)[0].size(), 2u);
  EXPECT_EQ(GridViewProbe::column_entries(view)[1], std::vector<std::string>{"1"});
  EXPECT_EQ(GridViewProbe::cell_glyphs(view).at({2, 4}), "|");
  EXPECT_FLOAT_EQ(GridViewProbe::clue_left_units(view), 1.2f);  // hacking never changes the layout
}

// Pins exact glyphs for fixed keys, so a change to the key format or to the choice of glyph shows
// up here. The cell glyph matches the one in the test above, where the hacks came before setup, so
// the order of the two calls does not matter.
TEST(GridViewClues, TheDemoKeysGiveTheirReferenceGlyphs) {
  const Grid grid = grid_of(SMALL_ROWS);
  PlayModel play = PlayModel::start(grid, LIVES);
  HackMap hacks;
  hacks.rows = {0};
  hacks.cells = {{2, 4}};
  GridView view;
  view.level_id = "demo";
  view.setup(play);
  view.set_hacks(&hacks);  // after setup: rebuilt at once

  EXPECT_EQ(GridViewProbe::row_texts(view)[0].substr(0, 1), "*");  // "demo|row|0|0"
  EXPECT_EQ(GridViewProbe::cell_glyphs(view).at({2, 4}), "|");     // "demo|cell|2,4"

  // An empty map brings the real clues back and drops the cell glyphs, without another setup.
  const HackMap empty;
  view.set_hacks(&empty);
  EXPECT_EQ(GridViewProbe::row_texts(view)[0], "1 1");
  EXPECT_TRUE(GridViewProbe::cell_glyphs(view).empty());
}

// --- Layout -------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  std::vector<std::string> rows;
  Vec2 control;
  float padding;
  bool mirror;
  float cell;
  // Top left corner of cell (0, 0), after the clue margins.
  Vec2 origin;
  // Top left corner of the picture, which is centred across the control without regard to the row
  // clues: (800 - 480) / 2 = 160. It shares its y with the cells.
  Vec2 picture_origin;
};

TEST(GridViewLayout, FitsTheBoardAndItsMarginsIntoTheControl) {
  std::vector<std::string> twelve;
  // Six separate mines in every even row and every even column, so both longest clues have 6
  // entries: 6 * 0.5 + 0.2 = 3.2 and 6 * 0.55 + 0.2 = 3.5.
  for (int y = 0; y < 12; ++y) twelve.push_back(y % 2 == 0 ? "#.#.#.#.#.#." : "............");
  const LayoutCase cases[] = {
      // Margins of 1.7 and 2.4 units: 800 / 11.7 against 600 / 12.4.
      {"fitted", TEN_ROWS, {800, 600}, 0, false, 48, {200.6f, 117.2f}, {160, 117.2f}},
      // Margins of 3.2 and 3.5 units force the least cell size; the board overflows evenly.
      {"least cell size", twelve, {60, 60}, 0, false, 8, {-31 + 3.2f * 8, -32 + 3.5f * 8}, {-18, -4}},
      // Padding 10 and a mirrored margin: 780 / 13.4 against 580 / 12.4.
      {"padded and mirrored",
       TEN_ROWS,
       {800, 600},
       10,
       true,
       46,
       {91 + 1.7f * 46, 14 + 2.4f * 46},
       {170, 14 + 2.4f * 46}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid grid = grid_of(c.rows);
    PlayModel play = PlayModel::start(grid, LIVES);
    GridView view;
    view.set_size(c.control);
    view.set_fit_padding(c.padding);
    view.set_mirror_clue_margin(c.mirror);
    view.setup(play);
    EXPECT_FLOAT_EQ(view.cell_size(), c.cell);
    EXPECT_NEAR(view.origin().x, c.origin.x, 1e-3);
    EXPECT_NEAR(view.origin().y, c.origin.y, 1e-3);
    EXPECT_NEAR(view.picture_origin().x, c.picture_origin.x, 1e-3);
    EXPECT_NEAR(view.picture_origin().y, c.picture_origin.y, 1e-3);
  }
}

TEST(GridViewLayout, EveryPassRaisesLayoutChangedAndResizingRedoesIt) {
  const Grid grid = grid_of(TEN_ROWS);
  PlayModel play = PlayModel::start(grid, LIVES);
  GridView view;
  Recorder events(view);
  view.set_size({800, 600});
  EXPECT_EQ(events.layouts, 0);  // without a grid there is no layout

  view.setup(play);
  view.set_fit_padding(4);
  view.set_mirror_clue_margin(true);
  view.set_size({400, 300});
  // One pass each for setup, the padding, the mirrored margin and the new size.
  EXPECT_EQ(events.layouts, 4);
  // Padding 4 comes off both sides, 400 - 8 and 300 - 8. The height decides: 292 / 12.4 = 23.5, so
  // 23.
  EXPECT_FLOAT_EQ(view.cell_size(), std::floor(std::min(392 / 13.4f, 292 / 12.4f)));

  view.set_size({400, 300});  // the same size: no new pass
  EXPECT_EQ(events.layouts, 4);
}

TEST(GridViewLayout, FramesWithoutChangesRaiseNoLayoutChanged) {
  const Grid grid = grid_of(TEN_ROWS);
  PlayModel play = PlayModel::start(grid, LIVES);
  testing::HeadlessBoard board;
  ASSERT_TRUE(board.app);
  board.view->setup(play);
  // One frame passes before the recorder is attached, so layout work from setup or the first frame
  // is not counted; only the three repaints are.
  board.step();
  Recorder events(*board.view);
  for (int frame = 0; frame < 3; ++frame) {
    board.view->request_repaint();
    board.step();
  }
  EXPECT_EQ(events.layouts, 0);
}

TEST(GridViewLayout, GlobalRectanglesFollowTheControlOnTheScreen) {
  const Grid grid = grid_of(TEN_ROWS);
  PlayModel play = PlayModel::start(grid, LIVES);
  GridView view;
  view.set_rect({10, 20, 800, 600});
  // Before setup there are no cells to measure, so both rectangles fall back to the whole control.
  EXPECT_EQ(view.get_cell_rect_global(), (Rect{10, 20, 800, 600}));
  EXPECT_EQ(view.get_picture_rect_global(), (Rect{10, 20, 800, 600}));

  view.setup(play);
  const Rect cells = view.get_cell_rect_global();
  // The control's corner plus the origin: 10 + 200.6 and 20 + 117.2. The picture starts at 10 +
  // 160 = 170.
  EXPECT_NEAR(cells.x, 210.6f, 1e-3);
  EXPECT_NEAR(cells.y, 137.2f, 1e-3);
  EXPECT_EQ(cells.size(), (Vec2{480, 480}));
  const Rect picture = view.get_picture_rect_global();
  EXPECT_FLOAT_EQ(picture.x, 170);
  EXPECT_EQ(picture.size(), (Vec2{480, 480}));
}

// --- Reveal -------------------------------------------------------------------------

class GridViewReveal : public ::testing::Test {
 protected:
  // Leaves the view alone when the app could not start. GoogleTest does not allow fatal assertions
  // in a constructor, so each test asserts the app itself before it touches the board.
  GridViewReveal() : grid(grid_of(SMALL_ROWS)), play(PlayModel::start(grid, LIVES)) {
    if (!board.app) return;
    board.view->setup(play);
    board.view->win_reveal_finished.subscribe([this] { ++finished; });
  }
  Grid grid;
  PlayModel play;
  testing::HeadlessBoard board;
  int finished = 0;
};

// Runs both kinds of reveal, which differ in duration but pass through the same phases. The reset
// between them matters: a reveal ends with input disabled and the phase at FINAL.
TEST_F(GridViewReveal, DissolvesOverItsDurationThenShowsTheFinalPictureOnce) {
  ASSERT_TRUE(board.app);
  struct Case {
    bool reduce_motion;
    double seconds;
  } cases[] = {{false, GridView::REVEAL_DISSOLVE_SECONDS}, {true, GridView::REVEAL_FADE_SECONDS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduce_motion);
    board.view->reset();
    finished = 0;
    board.view->play_win_reveal(c.reduce_motion);
    EXPECT_FALSE(board.view->is_input_enabled());
    EXPECT_EQ(board.view->reveal_phase(), GridView::RevealPhase::DISSOLVE);
    EXPECT_FLOAT_EQ(board.view->reveal_progress(), 0);

    board.run_for(c.seconds / 2);
    EXPECT_NEAR(board.view->reveal_progress(), 0.5, 0.05);
    EXPECT_EQ(finished, 0);

    // The extra 0.1 s carries the clock past the end, since time moves in whole frames and may
    // fall just short of it.
    board.run_for(c.seconds / 2 + 0.1);
    EXPECT_EQ(board.view->reveal_phase(), GridView::RevealPhase::FINAL);
    EXPECT_FLOAT_EQ(board.view->reveal_progress(), 1);
    // Half a second more, so an event that repeats on later frames would push the count past 1.
    board.run_for(0.5);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(GridViewReveal, ResetStopsTheDissolveWithoutTheEvent) {
  ASSERT_TRUE(board.app);
  board.view->play_win_reveal(false);
  board.run_for(0.5);
  board.view->reset();
  EXPECT_EQ(board.view->reveal_phase(), GridView::RevealPhase::NONE);
  EXPECT_TRUE(board.view->is_input_enabled());
  // Long enough for the stopped reveal to have finished, had anything of it still been running.
  board.run_for(2);
  EXPECT_EQ(finished, 0);
}

// Starting again drops the first reveal's clock and its event. After 0.8 + 0.45 s the first must
// not report, and the second reports once, between 0.45 and 0.65 s after its own start.
TEST_F(GridViewReveal, ASecondRevealRestartsFromZeroAndFinishesOnce) {
  ASSERT_TRUE(board.app);
  board.view->play_win_reveal(false);
  board.run_for(0.8);
  board.view->play_win_reveal(true, true);
  EXPECT_FLOAT_EQ(board.view->reveal_progress(), 0);
  EXPECT_FALSE(board.view->is_input_enabled());
  board.run_for(0.45);
  EXPECT_EQ(finished, 0);  // the first would have ended by now
  board.run_for(0.2);
  EXPECT_EQ(finished, 1);
  board.run_for(1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace gf
