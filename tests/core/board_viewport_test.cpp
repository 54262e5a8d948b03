#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/board_viewport.h"

namespace gf {
namespace {

using Point = BoardViewport::Point;
using Span = BoardViewport::CellSpan;
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A 12 x 12 board fitted at 20 px a cell, zoomed in at 40 behind a window of 200 x 300:
// 480 px of cells, so the scroll runs from 0 to 280 across and to 180 down.
BoardViewport zoomed_in() {
  BoardViewport viewport = BoardViewport::fitted(12, 12, 20.0f, 40.0f);
  viewport.set_cell(40.0f, {200.0f, 300.0f});
  return viewport;
}

// Scrolls to `scroll` by holding the board's corner that far before the window's.
void scroll_to(BoardViewport& viewport, Point scroll) { viewport.hold({0.0f, 0.0f}, {-scroll.x, -scroll.y}); }

TEST(BoardViewport, ZoomsOnlyBetweenTheFittedAndTheZoomedCell) {
  struct Case {
    float fit;
    float zoomed;
    float asked;
    float kept;
    bool can_zoom;
  };
  const Case cases[] = {
      {20.0f, 40.0f, 30.0f, 30.0f, true},        {20.0f, 40.0f, 90.0f, 40.0f, true},  // no further than the zoomed size
      {20.0f, 40.0f, 5.0f, 20.0f, true},                                              // nor below the fit
      {20.0f, 40.0f, NOT_A_NUMBER, 20.0f, true}, {50.0f, 40.0f, 45.0f, 50.0f, false},  // cells already large enough
      {50.0f, 50.0f, 60.0f, 50.0f, false},
  };
  for (const Case& c : cases) {
    BoardViewport viewport = BoardViewport::fitted(12, 12, c.fit, c.zoomed);
    EXPECT_FALSE(viewport.is_zoomed());
    EXPECT_EQ(viewport.can_zoom(), c.can_zoom) << c.fit << " " << c.zoomed;
    viewport.set_cell(c.asked, {100.0f, 100.0f});
    EXPECT_FLOAT_EQ(viewport.cell(), c.kept) << c.asked;
    EXPECT_EQ(viewport.is_zoomed(), c.kept > c.fit) << c.asked;
  }
}

TEST(BoardViewport, HoldsABoardPointUnderAWindowPointAsFarAsTheBoardReaches) {
  struct Case {
    Point board;
    Point at;
    Point scroll;
  };
  const Case cases[] = {
      {{6.0f, 6.0f}, {100.0f, 150.0f}, {140.0f, 90.0f}},
      {{6.01f, 5.99f}, {100.0f, 150.0f}, {140.0f, 90.0f}},   // on whole pixels
      {{0.5f, 0.5f}, {100.0f, 150.0f}, {0.0f, 0.0f}},        // the top-left edge holds
      {{11.5f, 11.5f}, {100.0f, 150.0f}, {280.0f, 180.0f}},  // so does the bottom-right
      {{NOT_A_NUMBER, 2.0f}, {0.0f, 0.0f}, {0.0f, 80.0f}},
  };
  for (const Case& c : cases) {
    BoardViewport viewport = zoomed_in();
    viewport.hold(c.board, c.at);
    EXPECT_EQ(viewport.scroll(), c.scroll) << c.board.x << "," << c.board.y;
  }
  BoardViewport viewport = zoomed_in();
  viewport.hold({6.0f, 6.0f}, {100.0f, 150.0f});
  EXPECT_EQ(viewport.board_point({100.0f, 150.0f}), (Point{6.0f, 6.0f}));
}

TEST(BoardViewport, StaysPutOnAnAxisTheWindowHoldsWhole) {
  BoardViewport viewport = zoomed_in();
  // A window taller than the board's 480 px: nothing to scroll down there.
  viewport.set_cell(40.0f, {200.0f, 600.0f});
  viewport.hold({11.0f, 11.0f}, {0.0f, 0.0f});
  EXPECT_EQ(viewport.scroll(), (Point{280.0f, 0.0f}));
  // Nor after the window shrinks: the scroll it had stays on the board.
  viewport.set_cell(40.0f, {400.0f, 300.0f});
  EXPECT_EQ(viewport.scroll(), (Point{80.0f, 0.0f}));
}

TEST(BoardViewport, KeepsCellsInViewScrollingAsLittleAsItCan) {
  struct Case {
    const char* name;
    Point scroll;  // before
    Span span;
    Point expected;
  };
  const Case cases[] = {
      {"already shown", {40.0f, 40.0f}, {{2, 2}, {2, 2}}, {40.0f, 40.0f}},
      {"left and above", {200.0f, 100.0f}, {{1, 1}, {1, 1}}, {40.0f, 40.0f}},
      {"right and below: their far edges at the window's", {0.0f, 0.0f}, {{7, 9}, {7, 9}}, {120.0f, 100.0f}},
      {"partly under the edge", {10.0f, 0.0f}, {{0, 0}, {0, 0}}, {0.0f, 0.0f}},
      {"wider than the window: its first cells", {0.0f, 0.0f}, {{3, 0}, {9, 0}}, {120.0f, 0.0f}},
      {"the board's last cell", {0.0f, 0.0f}, {{11, 11}, {11, 11}}, {280.0f, 180.0f}},
  };
  for (const Case& c : cases) {
    BoardViewport viewport = zoomed_in();
    scroll_to(viewport, c.scroll);
    viewport.keep_in_view(c.span);
    EXPECT_EQ(viewport.scroll(), c.expected) << c.name;
  }
}

TEST(BoardViewport, FindsTheCellUnderAWindowPointAndTheCellsShown) {
  BoardViewport viewport = zoomed_in();
  scroll_to(viewport, {30.0f, 50.0f});
  struct Case {
    Point at;
    std::optional<CellCoord> cell;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, CellCoord{0, 1}}, {{15.0f, 35.0f}, CellCoord{1, 2}},     {{199.0f, 299.0f}, CellCoord{5, 8}},
      {{200.0f, 10.0f}, std::nullopt},  // past the window, though the board goes on
      {{-1.0f, 10.0f}, std::nullopt},  {{NOT_A_NUMBER, 10.0f}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(viewport.cell_at(c.at), c.cell) << c.at.x << "," << c.at.y;
  EXPECT_EQ(viewport.visible(), (Span{{0, 1}, {5, 8}}));

  // The whole board shows when fitted; nothing is under a point off it.
  BoardViewport fitted = BoardViewport::fitted(12, 10, 20.0f, 40.0f);
  fitted.set_cell(20.0f, {240.0f, 200.0f});
  EXPECT_EQ(fitted.visible(), (Span{{0, 0}, {11, 9}}));
  EXPECT_EQ(fitted.cell_at({239.0f, 199.0f}), (CellCoord{11, 9}));
  EXPECT_EQ(fitted.cell_at({240.0f, 10.0f}), std::nullopt);
}

TEST(BoardViewport, ARefitKeepsTheZoomWhereItCanAndFitsAgainWhereItCannot) {
  struct Case {
    const char* name;
    float cell;  // before, with 20 and 40
    float fit;
    float zoomed;
    float after;
  };
  const Case cases[] = {
      {"fully zoomed in takes the new zoomed size", 40.0f, 24.0f, 48.0f, 48.0f},
      {"part way stays", 30.0f, 24.0f, 48.0f, 30.0f},
      {"part way, under the new fit", 22.0f, 24.0f, 48.0f, 24.0f},
      {"large enough cells fit again", 40.0f, 44.0f, 40.0f, 44.0f},
      {"fitted stays fitted", 20.0f, 24.0f, 48.0f, 24.0f},
  };
  for (const Case& c : cases) {
    BoardViewport viewport = zoomed_in();
    viewport.set_cell(c.cell, {200.0f, 300.0f});
    scroll_to(viewport, {100.0f, 100.0f});
    viewport.refit(c.fit, c.zoomed);
    EXPECT_FLOAT_EQ(viewport.cell(), c.after) << c.name;
    EXPECT_EQ(viewport.is_zoomed(), c.after > c.fit) << c.name;
  }
}

}  // namespace
}  // namespace gf
