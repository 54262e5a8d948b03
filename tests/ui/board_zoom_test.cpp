/*
 * Drives a real board view in a headless app through presses, two-finger touches and keys, and
 * checks how it zooms, scrolls and returns to the fitted size. ZoomBoard joins the grid, the play,
 * the app and an event recorder; its senders inject one event and step one frame, so what follows
 * sees the view already updated. Positions come from the view's current geometry, so a cell's
 * centre has to be asked for again after a zoom, a drag or a resize. Results are read from the
 * view, the play's cell states, the recorder's log and the calls recorded on a canvas. Each test
 * ends early if the app could not be created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board_fixtures.h"
#include "core/hint_finder.h"
#include "platform/button.h"
#include "platform/font.h"
#include "platform/theme.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/mobile_layout.h"

namespace gf {
namespace {

using testing::grid_of;
using testing::Recorder;
using Kind = testing::RecordingCanvas::Kind;

// A 12 x 12 board whose clues are all decimal; (8, 7) and the rows below are clear of mines.
const std::vector<std::string> ROWS = {
    "#.#####.####", "#.#####.##.#", "...####..###", "##...##..###", "##...##..###", "##...##.....",
    ".....##.....", "............", "............", "............", "............", "............",
};
// At scale 1 a CSS pixel is a base pixel: cells zoom to 40 at least, and to
// 48 for clue digits of 11 (a 17 px font of digits 0.65 em tall).
constexpr float ZOOMED_CELL = 48.0f;

// A phone-sized board in a headless app, zoom offered; events go through the app, a frame each.
struct ZoomBoard {
  // The play is started from the grid, so the grid has to be declared, and thereby initialised,
  // before it. The same order destroys the board before the play that its view acts on.
  explicit ZoomBoard(IntSize size = {390, 520}, bool offered = true)
      : play(PlayModel::start(grid, testing::LIVES)), board(size) {
    // Without an app the recorder stays empty, so a test must check the app before it reads
    // events.
    if (!board.app) return;
    board.view->set_zoom_offered(offered);
    board.view->setup(play);
    events.emplace(*board.view);
    // One frame runs here so that the tests start from a view that is already laid out.
    board.step();
  }
  GridView& view() const { return *board.view; }
  Vec2 centre(CellCoord cell) const { return view().cell_centre_global(cell); }
  void send(InputEvent event) {
    board.app->inject(event);
    board.step();
  }
  // The count of fingers is the one after the event: 2 when the second lands, 1 when one of two
  // lifts, 0 when the last is gone.
  void touch(InputType type, int finger, Vec2 at, int fingers_down) {
    InputEvent event = testing::pointer(type, at);
    event.touch_index = finger;
    event.fingers_down = fingers_down;
    send(event);
  }
  void press(Vec2 at) {
    send(testing::pointer(InputType::POINTER_DOWN, at));
    send(testing::pointer(InputType::POINTER_UP, at));
  }
  void press_zoom_button() { press(view().zoom_button().global_rect().center()); }
  // The board point under a screen point, in cells.
  Vec2 board_point(Vec2 at) const {
    // Undoes the control's position, the scrolled origin and the cell size in turn, without
    // rounding or clamping. The centre of cell (5, 5) comes out as (5.5, 5.5) at any zoom, so a
    // point can be compared before and after a pinch.
    return (at - view().global_rect().position() - view().origin()) * (1.0f / view().cell_size());
  }
  testing::RecordingCanvas paint() const {
    testing::RecordingCanvas canvas;
    view().draw(canvas);
    return canvas;
  }

  Grid grid = grid_of(ROWS);
  PlayModel play;
  testing::HeadlessBoard board;
  std::optional<Recorder> events;
};

// The hundredth of a pixel of slack absorbs float rounding, so a rectangle that shares an edge
// with the outer one still counts as inside.
bool inside(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.right() <= outer.right() + 0.01f &&
         inner.bottom() <= outer.bottom() + 0.01f;
}

TEST(BoardZoom, IsOfferedWhereFittedCellsAreSmallerThanAFingertipNeeds) {
  struct Case {
    const char* name;
    IntSize size;
    bool offered;
    bool can_zoom;
  };
  const Case cases[] = {
      {"small cells on a phone", {390, 520}, true, true},
      {"the desktop: never", {390, 520}, false, false},
      {"cells large enough already", {900, 900}, true, false},
  };
  for (const Case& c : cases) {
    ZoomBoard zoom(c.size, c.offered);
    if (!zoom.board.app) return;
    EXPECT_EQ(zoom.view().can_zoom(), c.can_zoom) << c.name;
    EXPECT_EQ(zoom.view().zoom_button().is_visible(), c.can_zoom) << c.name;
    // Toggling must do nothing where zoom is not possible, so the zoomed state is expected to
    // equal can_zoom in all three cases.
    zoom.view().toggle_zoom();
    EXPECT_EQ(zoom.view().is_zoomed(), c.can_zoom) << c.name;
  }
}

TEST(BoardZoom, TheButtonZoomsInRoundTheCursorWithTheCluesPinnedAndBackOut) {
  ZoomBoard zoom;
  if (!zoom.board.app) return;
  GridView& view = zoom.view();
  const Rect fitted = view.get_cell_rect_global();
  const Vec2 fitted_origin = view.origin();
  // Twelve columns in 390 px leave at most 32.5 px a cell even before the clues take their share,
  // so zooming in has something to enlarge.
  ASSERT_LT(view.cell_size(), 40.0f);
  zoom.press(zoom.centre({8, 7}));  // clears it and puts the cursor there

  const Rect button = view.zoom_button().global_rect();
  EXPECT_GE(std::min(button.w, button.h), MobileLayout::touch_min_h());
  EXPECT_TRUE(inside(view.global_rect(), button));
  zoom.press_zoom_button();
  ASSERT_TRUE(view.is_zoomed());
  EXPECT_FLOAT_EQ(view.cell_size(), ZOOMED_CELL);
  const Rect window = view.get_cell_rect_global();
  // The whole cell has to lie in the window, not just its centre: the rectangle reaches half of 48
  // px to each side of it.
  EXPECT_TRUE(inside(window, {zoom.centre({8, 7}).x - ZOOMED_CELL / 2, zoom.centre({8, 7}).y - ZOOMED_CELL / 2,
                              ZOOMED_CELL, ZOOMED_CELL}));
  // The button keeps the clues' corner, clear of the window and of the clues.
  const Rect corner = view.zoom_button().global_rect();
  EXPECT_LE(corner.right(), window.x);
  EXPECT_LE(corner.bottom(), window.y);
  EXPECT_GE(std::min(corner.w, corner.h), MobileLayout::touch_min_h());

  // The clues of the rows and columns shown stand beside the window, each inside its band.
  const testing::RecordingCanvas canvas = zoom.paint();
  EXPECT_TRUE(canvas.balanced());
  int row_clues = 0, column_clues = 0;
  for (const auto& call : canvas.of_kind(Kind::TEXT)) {
    // Texts are sorted by where they start: left of the window and below its top for row clues,
    // above it and not left of it for column clues, with a pixel of slack. Texts that fit neither
    // are left unchecked.
    if (call.from.x < window.x && call.from.y > window.y) {
      ++row_clues;
      EXPECT_EQ(call.clip, (Rect{0, window.y, window.x, window.h})) << call.text;
      // Their digits stand 11 px tall at least.
      EXPECT_GE(theme().font->rasterize(U'3', call.pixel_size).height, 11) << call.pixel_size;
    } else if (call.from.y < window.y && call.from.x >= window.x - 1.0f) {
      ++column_clues;
      EXPECT_EQ(call.clip, (Rect{window.x, 0, window.w, window.y})) << call.text;
    }
  }
  // The checks in the loop would pass on a canvas without clues, so some of each kind must have
  // been seen.
  EXPECT_GT(row_clues, 0);
  EXPECT_GT(column_clues, 0);
  for (const auto& fill : canvas.of_kind(Kind::FILL)) {
    // Only fills of exactly one zoomed cell are looked at. Their clip has to be the window, or a
    // cell scrolled partly out would paint over the clue bands.
    if (fill.rect.w == ZOOMED_CELL && fill.rect.h == ZOOMED_CELL) {
      EXPECT_EQ(fill.clip, window);
    }
  }

  zoom.press_zoom_button();
  EXPECT_FALSE(view.is_zoomed());
  EXPECT_EQ(view.get_cell_rect_global(), fitted);
  EXPECT_EQ(view.origin(), fitted_origin);
}

TEST(BoardZoom, TwoFingersPinchRoundTheirMiddleAndDragWithoutPlayingACell) {
  ZoomBoard zoom;
  if (!zoom.board.app) return;
  GridView& view = zoom.view();
  const float fit = view.cell_size();
  const Vec2 a = zoom.centre({5, 5});
  const Vec2 b = a + Vec2{40, 0};
  const Vec2 middle = (a + b) * 0.5f;
  const Vec2 held = zoom.board_point(middle);
  zoom.touch(InputType::TOUCH_DOWN, 1, a, 1);
  zoom.touch(InputType::TOUCH_DOWN, 2, b, 2);
  // Spread from 40 to 60 px: half as large again.
  zoom.touch(InputType::TOUCH_DRAG, 2, b + Vec2{20, 0}, 2);
  zoom.board.run_for(0.6);  // longer than a long press: the first finger flags nothing
  // The spread grows by 60 / 40 = 1.5, but the size stops at the zoomed cell: a fitted cell of
  // 32.5 px would give 48.75 and is held at 48.
  EXPECT_FLOAT_EQ(view.cell_size(), std::min(fit * 1.5f, ZOOMED_CELL));
  // Only the second finger moved, by 20 px, so the middle moved by 10. The board point first held
  // between the fingers has to be under that new middle.
  const Vec2 now = zoom.board_point(middle + Vec2{10, 0});
  EXPECT_NEAR(now.x, held.x, 0.05f);
  EXPECT_NEAR(now.y, held.y, 0.05f);

  // Both fingers 30 px left and 20 up: the board goes with them, as far as its edge lets it.
  const Vec2 origin = view.origin();
  const BoardViewport before = view.viewport();
  // The first finger goes from a and the second from b + (20, 0), each by (-30, -20). Their spread
  // ends at 60 px again, which leaves only the shift to measure.
  zoom.touch(InputType::TOUCH_DRAG, 1, a + Vec2{-30, -20}, 2);
  zoom.touch(InputType::TOUCH_DRAG, 2, b + Vec2{-10, -20}, 2);
  // What is left to scroll is the board's height less the window's and less the scroll so far. A
  // 576 px board in a 400 px window, scrolled by 170, has 6 px left, so it would move up 6 and not
  // 20.
  const float room_down = 12.0f * before.cell() - before.window().y - before.scroll().y;
  EXPECT_NEAR(view.origin().x - origin.x, -30.0f, 1.0f);
  EXPECT_NEAR(view.origin().y - origin.y, -std::min(20.0f, room_down), 1.0f);
  zoom.touch(InputType::TOUCH_UP, 2, b, 1);
  zoom.touch(InputType::TOUCH_UP, 1, a, 0);
  EXPECT_EQ(zoom.events->event_count(), 0u) << zoom.events->joined_log();

  // Together again: the whole board, as it was.
  const Vec2 c = zoom.centre({3, 3});
  zoom.touch(InputType::TOUCH_DOWN, 1, c, 1);
  zoom.touch(InputType::TOUCH_DOWN, 2, c + Vec2{100, 0}, 2);
  // Closing from 100 to 10 px asks for a tenth of the size; the fitted size is the lower limit,
  // and reaching it ends the zoom.
  zoom.touch(InputType::TOUCH_DRAG, 2, c + Vec2{10, 0}, 2);
  zoom.touch(InputType::TOUCH_UP, 1, c, 1);
  zoom.touch(InputType::TOUCH_UP, 2, c, 0);
  EXPECT_FALSE(view.is_zoomed());
  EXPECT_FLOAT_EQ(view.cell_size(), fit);
  EXPECT_EQ(zoom.events->event_count(), 0u) << zoom.events->joined_log();

  // A second finger off the board, where a button could be, pinches nothing; it still cancels the press.
  view.set_rect({0, 0, 390, 420});
  const Vec2 d = zoom.centre({2, 2});
  zoom.touch(InputType::TOUCH_DOWN, 1, d, 1);
  zoom.touch(InputType::TOUCH_DOWN, 2, {100, 480}, 2);
  zoom.touch(InputType::TOUCH_DRAG, 2, {300, 480}, 2);
  // Half a second is enough for a long press to flag a cell, as the next test shows, so an empty
  // log proves that the first finger's press was cancelled.
  zoom.board.run_for(0.5);
  zoom.touch(InputType::TOUCH_UP, 2, {300, 480}, 1);
  zoom.touch(InputType::TOUCH_UP, 1, d, 0);
  EXPECT_FALSE(view.is_zoomed());
  EXPECT_EQ(zoom.events->event_count(), 0u) << zoom.events->joined_log();
}

TEST(BoardZoom, ZoomedInFingersPlayTheCellShownUnderThemAndNotOneUnderTheClues) {
  ZoomBoard zoom;
  if (!zoom.board.app) return;
  GridView& view = zoom.view();
  zoom.press(zoom.centre({8, 8}));
  view.toggle_zoom();
  ASSERT_TRUE(view.is_zoomed());
  const Rect window = view.get_cell_rect_global();
  // Half a cell to the right: the window's first column lies half under the row clues.
  const CellCoord first = view.viewport().visible().first;
  const Vec2 dragged_from = zoom.centre({9, 9});
  zoom.touch(InputType::TOUCH_DOWN, 1, dragged_from, 1);
  zoom.touch(InputType::TOUCH_DOWN, 2, dragged_from + Vec2{40, 0}, 2);
  // Both fingers move by the same 24 px and end 40 px apart as they began, so the board scrolls
  // and keeps its size.
  zoom.touch(InputType::TOUCH_DRAG, 1, dragged_from + Vec2{ZOOMED_CELL / 2, 0}, 2);
  zoom.touch(InputType::TOUCH_DRAG, 2, dragged_from + Vec2{40 + ZOOMED_CELL / 2, 0}, 2);
  zoom.touch(InputType::TOUCH_UP, 1, dragged_from, 1);
  zoom.touch(InputType::TOUCH_UP, 2, dragged_from, 0);
  const CellCoord hidden{first.x - 1, first.y + 2};
  // If the window began on a cell edge, the column before it now reaches from 24 px left of the
  // window to 24 px inside. A quarter cell left of its centre is then 12 px under the clues, and
  // the assertion below confirms that the point is outside the window.
  const Vec2 under_clues = zoom.centre(hidden) - Vec2{ZOOMED_CELL / 4, 0};
  ASSERT_LT(under_clues.x, window.x);
  zoom.touch(InputType::TOUCH_DOWN, 1, under_clues, 1);
  zoom.touch(InputType::TOUCH_UP, 1, under_clues, 0);
  EXPECT_EQ(zoom.play.cell(hidden), PlayModel::CellState::HIDDEN);

  const Vec2 safe = zoom.centre({9, 9});
  zoom.touch(InputType::TOUCH_DOWN, 1, safe, 1);
  zoom.touch(InputType::TOUCH_UP, 1, safe, 0);
  EXPECT_EQ(zoom.play.cell({9, 9}), PlayModel::CellState::CLEARED);
  const Vec2 held = zoom.centre({10, 10});
  zoom.touch(InputType::TOUCH_DOWN, 1, held, 1);
  zoom.board.run_for(0.5);
  zoom.touch(InputType::TOUCH_UP, 1, held, 0);
  // Lifting the finger after the long press must not act as a tap as well: the cell stays flagged.
  EXPECT_EQ(zoom.play.cell({10, 10}), PlayModel::CellState::FLAGGED);
}

TEST(BoardZoom, TheCursorAndAShownHintBringTheirCellsIntoView) {
  ZoomBoard zoom;
  if (!zoom.board.app) return;
  GridView& view = zoom.view();
  view.toggle_zoom();  // round (0, 0)
  view.grab_focus();
  // Tells whether a cell is shown whole, at the zoomed size; one cut by the window's edge does not
  // count.
  const auto shown = [&](CellCoord cell) {
    const Vec2 c = zoom.centre(cell);
    return inside(view.get_cell_rect_global(),
                  {c.x - ZOOMED_CELL / 2, c.y - ZOOMED_CELL / 2, ZOOMED_CELL, ZOOMED_CELL});
  };
  // Eleven diagonal steps lead from (0, 0) to the last cell, (11, 11), and the view has to follow
  // at every one of them.
  for (int i = 0; i < 11; ++i) {
    zoom.send(testing::key(Key::RIGHT));
    zoom.send(testing::key(Key::DOWN));
    EXPECT_TRUE(shown(view.cursor())) << i;
  }
  EXPECT_EQ(view.cursor(), (CellCoord{11, 11}));

  Hint hint;
  hint.kind = Hint::Kind::STEP;
  hint.premise = Hint::Premise::ROW;
  hint.line = 0;
  hint.mines = {{0, 0}};
  // The view is at the bottom right by now, so showing a mine at (0, 0) takes a scroll across the
  // whole board.
  view.show_hint(hint);
  EXPECT_TRUE(shown({0, 0}));
}

TEST(BoardZoom, TheEndOfAPlayShowsTheWholeBoardForItsBlastsAndARestartOffersZoomAgain) {
  ZoomBoard zoom;
  if (!zoom.board.app) return;
  GridView& view = zoom.view();
  const Rect fitted = view.get_cell_rect_global();
  view.toggle_zoom();
  ASSERT_TRUE(view.is_zoomed());
  // A blast while zoomed in goes off on the cell shown.
  zoom.press(zoom.centre({0, 0}));
  ASSERT_EQ(zoom.events->detonated.size(), 1u);
  EXPECT_TRUE(view.get_cell_rect_global().contains(zoom.centre({0, 0})));

  // Disabling input is what ends the play for the view: it drops the zoom and hides the button
  // without a toggle.
  view.set_input_enabled(false);
  EXPECT_FALSE(view.is_zoomed());
  EXPECT_FALSE(view.zoom_button().is_visible());
  EXPECT_EQ(view.get_cell_rect_global(), fitted);
  const float c = view.cell_size();
  // The last cell's centre is 11.5 cells from the fitted corner on both axes, so positions asked
  // for after the play follow the fitted geometry and no leftover scroll.
  EXPECT_EQ(zoom.centre({11, 11}), (Vec2{fitted.x + 11.5f * c, fitted.y + 11.5f * c}));
  view.reset();
  EXPECT_TRUE(view.zoom_button().is_visible());
}

}  // namespace
}  // namespace gf
