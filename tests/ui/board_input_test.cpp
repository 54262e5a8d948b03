#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board_fixtures.h"
#include "core/hack_map.h"
#include "core/png_image.h"
#include "platform/button.h"
#include "platform/screen.h"
#include "screen_support/pixels.h"
#include "screen_support/widget_fixture.h"
#include "support/play_marks.h"
#include "ui/grid_view.h"

namespace gf {
namespace {

using testing::grid_of;
using testing::pixel_near;
using testing::Recorder;
using Mode = GridView::Mode;

// (1, 0) counts 2: the mines (0, 0) and (2, 0); (4, 4) is a mine too.
const std::vector<std::string> ROWS = {"#.#..", ".....", ".....", ".....", "....#"};
// A point left of the cells, on the row clues' margin.
constexpr CellCoord MARGIN{-1, 2};

// One thing the player does: a press, a finger's move, or holding still.
struct Step {
  InputType type;
  CellCoord cell;
  int finger = 1;
  double hold = 0.0;  // seconds of frames run afterwards
  bool from_touch = false;
  float fx = 0.5f;  // where in the cell, as fractions from its corner
  float fy = 0.5f;
  bool reaches_board = true;  // false: SDL saw it, the board never did
};

Step mouse(InputType type, CellCoord cell) { return {type, cell}; }
Step finger(InputType type, CellCoord cell, int id = 1, double hold = 0.0) { return {type, cell, id, hold}; }
// A finger's lift that SDL counted but that never reached the board.
Step lost_lift(int id) { return {InputType::TOUCH_UP, {0, 0}, id, 0.0, false, 0.5f, 0.5f, false}; }
std::vector<Step> tap(CellCoord cell) {
  return {finger(InputType::TOUCH_DOWN, cell), finger(InputType::TOUCH_UP, cell)};
}
std::vector<Step> held(CellCoord cell, double seconds) {
  return {finger(InputType::TOUCH_DOWN, cell, 1, seconds), finger(InputType::TOUCH_UP, cell)};
}
// A tap as SDL delivers it: the pointer events it makes of the finger, then the finger's own.
std::vector<Step> sdl_tap(CellCoord cell) {
  return {{InputType::POINTER_DOWN, cell, 0, 0.0, true},
          finger(InputType::TOUCH_DOWN, cell),
          {InputType::POINTER_UP, cell, 0, 0.0, true},
          finger(InputType::TOUCH_UP, cell)};
}

// A headless screen holding one board with a play of the marks (as
// play_of_marks reads them); events go through the app, a frame each.
struct BoardInput {
  BoardInput(const std::vector<std::string>& marks, Mode mode, std::vector<CellCoord> hacked = {})
      : play(testing::play_of_marks(grid, marks, testing::LIVES)) {
    if (!board.app) return;
    hacks.cells = std::move(hacked);
    board.view->set_hacks(&hacks);
    board.view->setup(play);
    board.view->set_mode(mode);
    events.emplace(*board.view);
    board.step();
  }

  Vec2 point(CellCoord cell, float fx = 0.5f, float fy = 0.5f) const {
    const float c = board.view->cell_size();
    return board.view->global_rect().position() + board.view->origin() +
           Vec2{(static_cast<float>(cell.x) + fx) * c, (static_cast<float>(cell.y) + fy) * c};
  }

  // Counts the fingers down as SDL does.
  void run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (step.type == InputType::TOUCH_DOWN) fingers.insert(step.finger);
      if (step.type == InputType::TOUCH_UP) fingers.erase(step.finger);
      if (!step.reaches_board) continue;
      InputEvent event = testing::pointer(step.type, point(step.cell, step.fx, step.fy));
      event.touch_index = step.finger;
      event.from_touch = step.from_touch;
      if (event.is_touch()) event.fingers_down = static_cast<int>(fingers.size());
      board.app->inject(event);
      board.step();
      board.run_for(step.hold);
    }
  }

  Grid grid = grid_of(ROWS);
  HackMap hacks;
  PlayModel play;
  testing::HeadlessBoard board;
  std::optional<Recorder> events;
  std::set<int> fingers;
};

TEST(BoardInputTable, PressesAndFingersActOnCellsAsTheTableSays) {
  using T = InputType;
  struct Case {
    const char* name;
    std::vector<std::string> marks;  // before: . hidden, o cleared, F flagged, X exploded
    Mode mode;
    std::vector<Step> steps;
    const char* log;
    std::vector<CellCoord> hacked = {};
    bool enabled = true;
  };
  const std::vector<std::string> fresh;
  const std::vector<std::string> both_flagged = {"FoF"};
  const std::vector<std::string> one_wrong = {"Fo.", "F"};
  const Case cases[] = {
      // The left button keeps the mode; the right flags in either mode.
      {"left press, Clear", fresh, Mode::CLEAR, {mouse(T::POINTER_DOWN, {1, 1})}, "cleared 1,1"},
      {"left press on a mine, Clear", fresh, Mode::CLEAR, {mouse(T::POINTER_DOWN, {0, 0})}, "mine 0,0"},
      {"left press, Flag", fresh, Mode::FLAG, {mouse(T::POINTER_DOWN, {1, 1})}, "flag 1,1"},
      {"left press on a cleared cell, Flag", {"", "o"}, Mode::FLAG, {mouse(T::POINTER_DOWN, {0, 1})}, ""},
      {"right press on a hidden cell", fresh, Mode::CLEAR, {mouse(T::SECONDARY_DOWN, {0, 0})}, "flag 0,0"},
      {"right press on a flagged cell", {"F"}, Mode::FLAG, {mouse(T::SECONDARY_DOWN, {0, 0})}, "unflag 0,0"},
      {"right press on a cleared cell short of flags", {"Fo"}, Mode::CLEAR, {mouse(T::SECONDARY_DOWN, {1, 0})}, ""},
      {"right press on the margin", fresh, Mode::CLEAR, {mouse(T::SECONDARY_DOWN, MARGIN)}, ""},
      // Chords: the count's neighbours in reading order, up to the first blast.
      {"chord with the right flags",
       both_flagged,
       Mode::FLAG,
       {mouse(T::SECONDARY_DOWN, {1, 0})},
       "cleared 0,1, cleared 1,1, cleared 2,1"},
      {"chord with an exploded mine",
       {"XoF"},
       Mode::CLEAR,
       {mouse(T::SECONDARY_DOWN, {1, 0})},
       "cleared 0,1, cleared 1,1, cleared 2,1"},
      {"chord with a wrong flag stops at the blast",
       one_wrong,
       Mode::CLEAR,
       {mouse(T::SECONDARY_DOWN, {1, 0})},
       "mine 2,0"},
      {"chord on a hacked count", both_flagged, Mode::CLEAR, {mouse(T::SECONDARY_DOWN, {1, 0})}, "", {{1, 0}}},
      // Touch: the lift acts, on the cell the finger landed on.
      {"tap, Clear", fresh, Mode::CLEAR, tap({1, 1}), "cleared 1,1"},
      {"tap, Flag", fresh, Mode::FLAG, tap({1, 1}), "flag 1,1"},
      {"tap as SDL sends it acts once", fresh, Mode::FLAG, sdl_tap({1, 1}), "flag 1,1"},
      {"a finger moving inside its cell still taps",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), {T::TOUCH_DRAG, {1, 1}, 1, 0.0, false, 0.9f, 0.9f}, finger(T::TOUCH_UP, {1, 1})},
       "cleared 1,1"},
      {"sliding off the cell cancels",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_DRAG, {2, 1}), finger(T::TOUCH_UP, {2, 1})},
       ""},
      {"sliding back does not bring the tap back",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_DRAG, {2, 1}), finger(T::TOUCH_DRAG, {1, 1}),
        finger(T::TOUCH_UP, {1, 1})},
       ""},
      {"a lift elsewhere with no move between",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_UP, {3, 3})},
       ""},
      {"a finger landing on the margin does nothing",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, MARGIN), finger(T::TOUCH_DRAG, {1, 1}), finger(T::TOUCH_UP, {1, 1})},
       ""},
      // Long presses flag, whatever the mode, and the lift then does nothing.
      {"short of the long press it is a tap", fresh, Mode::CLEAR, held({1, 1}, 0.3), "cleared 1,1"},
      {"long press on a hidden mine flags it", fresh, Mode::CLEAR, held({0, 0}, 0.45), "flag 0,0"},
      {"long press in Flag mode flags once", fresh, Mode::FLAG, held({1, 1}, 0.45), "flag 1,1"},
      {"long press on a flagged cell", {"F"}, Mode::CLEAR, held({0, 0}, 0.45), "unflag 0,0"},
      {"long press on a cleared cell", both_flagged, Mode::CLEAR, held({1, 0}, 0.45), ""},
      {"a slide cancels the long press too",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_DRAG, {2, 1}, 1, 0.5), finger(T::TOUCH_UP, {2, 1})},
       ""},
      // Two fingers: nothing, and nothing stays stuck once they are gone.
      {"a second finger cancels the press, held or not",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_DOWN, {3, 3}, 2, 0.5), finger(T::TOUCH_UP, {1, 1}),
        finger(T::TOUCH_UP, {3, 3}, 2), tap({2, 2})[0], tap({2, 2})[1]},
       "cleared 2,2"},
      {"a second finger on the margin cancels",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_DOWN, MARGIN, 2), finger(T::TOUCH_UP, {1, 1})},
       ""},
      {"a second finger starts no press of its own",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_DOWN, {3, 3}, 2), finger(T::TOUCH_UP, {1, 1}),
        finger(T::TOUCH_UP, {3, 3}, 2)},
       ""},
      {"a finger held on the screen elsewhere starts no press",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, MARGIN, 2), finger(T::TOUCH_DOWN, {1, 1}), finger(T::TOUCH_UP, {1, 1})},
       ""},
      {"a lift the board never saw holds back no later tap",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), lost_lift(1), finger(T::TOUCH_DOWN, {2, 2}, 2), finger(T::TOUCH_UP, {2, 2}, 2)},
       "cleared 2,2"},
      {"a finger down again after a lost lift taps afresh",
       fresh,
       Mode::CLEAR,
       {finger(T::TOUCH_DOWN, {1, 1}), lost_lift(1), finger(T::TOUCH_DOWN, {2, 2}), finger(T::TOUCH_UP, {2, 2})},
       "cleared 2,2"},
      // Input disabled: nothing at all.
      {"disabled: left press", fresh, Mode::CLEAR, {mouse(T::POINTER_DOWN, {1, 1})}, "", {}, false},
      {"disabled: right press", both_flagged, Mode::CLEAR, {mouse(T::SECONDARY_DOWN, {1, 0})}, "", {}, false},
      {"disabled: tap", fresh, Mode::CLEAR, tap({1, 1}), "", {}, false},
      {"disabled: long press", fresh, Mode::CLEAR, held({1, 1}, 0.45), "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardInput input(c.marks, c.mode, c.hacked);
    ASSERT_TRUE(input.board.app);
    input.board.view->set_input_enabled(c.enabled);
    input.run(c.steps);
    EXPECT_EQ(input.events->joined_log(), c.log);
    EXPECT_FALSE(input.board.view->pressed_cell().has_value());
  }
}

TEST(BoardInputFingers, APressHeldAcrossANewSetupActsOnNeitherPlay) {
  BoardInput input({}, Mode::CLEAR);
  ASSERT_TRUE(input.board.app);
  input.run({finger(InputType::TOUCH_DOWN, {1, 1}, 1, 0.1)});
  PlayModel next = testing::play_of_marks(input.grid, {}, testing::LIVES);
  input.board.view->setup(next);
  input.board.run_for(GridView::LONG_PRESS_SECONDS);
  input.run({finger(InputType::TOUCH_UP, {1, 1})});
  EXPECT_EQ(input.events->joined_log(), "");
  EXPECT_FALSE(input.board.view->pressed_cell().has_value());
}

// --- The ring of a held finger ------------------------------------------------------

TEST(BoardPressRing, FillsClockwiseWhileHeldAndCostsNoFrameOnceLifted) {
  BoardInput input({"", "", "", "o"}, Mode::CLEAR);
  testing::HeadlessBoard& board = input.board;
  ASSERT_TRUE(board.app);
  const float c = board.view->cell_size();
  const float mid =
      std::max(c * GridView::PRESS_RING_RADIUS_CELLS, GridView::PRESS_RING_MIN_RADIUS) - GridView::PRESS_RING_WIDTH / 2;
  const Vec2 centre = input.point({1, 1});
  const Vec2 at_three = centre + Vec2{mid, 0};  // a quarter round from twelve
  const Vec2 at_eleven = centre + Vec2{-mid * 0.5f, -mid * 0.866f};
  const auto frame = [&](const std::string& name) {
    EXPECT_EQ(board.app->save_frame_png(std::string(GF_BIN_DIR) + "/frames/press_ring_" + name + ".png"), 0);
    return board.app->capture_frame();
  };
  const Rgba8 ring = Rgba8::from_color(GridView::COLOR_PRESS_RING);
  const PngImage before_image = frame("before");
  const Rgba8 before = testing::pixel_at(before_image, at_three);

  input.run({finger(InputType::TOUCH_DOWN, {1, 1}, 1, 0.05)});
  EXPECT_EQ(testing::pixel_at(frame("tap_time"), at_three), before);  // a tap shows no ring

  board.run_for(0.25);  // three quarters of the long press: two thirds of the ring
  const PngImage held = frame("held");
  EXPECT_TRUE(pixel_near(testing::pixel_at(held, at_three), ring, 12));
  // Not filled so far yet, the track under it drawn.
  EXPECT_FALSE(pixel_near(testing::pixel_at(held, at_eleven), ring, 60));
  EXPECT_FALSE(testing::pixel_at(held, at_eleven) == testing::pixel_at(before_image, at_eleven));

  input.run({finger(InputType::TOUCH_UP, {1, 1})});
  EXPECT_EQ(input.events->joined_log(), "cleared 1,1");
  EXPECT_FALSE(pixel_near(testing::pixel_at(frame("lifted"), at_three), ring, 60));
  EXPECT_FALSE(board.app->scheduler().has_frame_updates());
  const std::uint64_t drawn = board.app->frames_drawn();
  board.run_for(0.5);
  EXPECT_EQ(board.app->frames_drawn(), drawn);

  // A cleared cell takes no flag: no ring, and no frames while it is held.
  input.run({finger(InputType::TOUCH_DOWN, {0, 3}, 2)});
  EXPECT_EQ(input.board.view->pressed_cell(), (CellCoord{0, 3}));
  EXPECT_FALSE(board.app->scheduler().has_frame_updates());
}

// --- Keys ------------------------------------------------------------------------------

// A board over a button, on a screen of its own; the board has the focus.
struct KeyedBoard {
  explicit KeyedBoard(const std::vector<std::string>& marks)
      : play(testing::play_of_marks(grid, marks, testing::LIVES)), screen(testing::make_screen({400, 400})) {
    view = &screen->add<GridView>();
    view->set_rect({0, 0, 400, 300});
    view->setup(play);
    button = &screen->add<Button>("Below", "Below");
    button->set_rect({150, 330, 100, 40});
    screen->set_focus(view);
    events.emplace(*view);
  }
  bool press(Key k, bool from_pad = false) {
    InputEvent event = testing::key(k);
    event.from_pad = from_pad;
    return testing::send(*screen, event);
  }

  Grid grid = grid_of(ROWS);
  PlayModel play;
  std::unique_ptr<Screen> screen;
  GridView* view = nullptr;
  Button* button = nullptr;
  std::optional<Recorder> events;
};

TEST(BoardKeys, SpaceAndThePadsXTakeTheSecondaryActionEnterTheMode) {
  KeyedBoard board({"FoF"});
  board.press(Key::RIGHT);
  board.press(Key::ENTER);  // Clear on a cleared cell: nothing
  board.press(Key::SPACE);  // the chord
  board.press(Key::RIGHT);
  board.press(Key::SPACE, true);  // the pad's X
  board.press(Key::DOWN);
  board.press(Key::SPACE);
  EXPECT_EQ(board.events->joined_log(), "cleared 0,1, cleared 1,1, cleared 2,1, unflag 2,0");
  // (2, 1) is cleared now and its count, 1, is not met by a flag: no chord.
  EXPECT_EQ(board.view->get_cell_state({2, 2}), GridView::CellState::HIDDEN);
}

TEST(BoardKeys, APadArrowAtTheBoardsEdgeMovesTheFocusOnAKeyboardArrowStays) {
  struct Press {
    Key key;
    bool from_pad;
    bool consumed;
    CellCoord cursor;
    bool board_focused;
  };
  const Press presses[] = {
      {Key::LEFT, false, true, {0, 0}, true}, {Key::LEFT, true, false, {0, 0}, true},  // nothing lies left of the board
      {Key::RIGHT, true, true, {1, 0}, true}, {Key::DOWN, true, true, {1, 1}, true},
      {Key::DOWN, true, true, {1, 2}, true},  {Key::DOWN, true, true, {1, 3}, true},
      {Key::DOWN, true, true, {1, 4}, true},  {Key::DOWN, false, true, {1, 4}, true},
      {Key::DOWN, true, true, {1, 4}, false},  // on to the button below
  };
  KeyedBoard board({});
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    SCOPED_TRACE("press " + std::to_string(i));
    const Press& p = presses[i];
    EXPECT_EQ(board.press(p.key, p.from_pad), p.consumed);
    EXPECT_EQ(board.view->cursor(), p.cursor);
    EXPECT_EQ(board.view->has_focus(), p.board_focused);
  }
  EXPECT_EQ(board.screen->focused(), board.button);
}

}  // namespace
}  // namespace gf
