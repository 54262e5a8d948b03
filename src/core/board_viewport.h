#pragma once

#include <optional>

#include "core/cell_coord.h"

namespace gf {

// What part of a board a small screen shows: the cell size, from the one at
// which the whole board fits up to the zoomed one, and how far the window
// the cells show through is scrolled. Sizes and window points are pixels,
// window points measured from the window's top-left corner; board points are
// in cells from the board's. The scroll is in whole pixels and always keeps
// the window on the board (at 0 on an axis the board does not fill).
class BoardViewport {
 public:
  struct Point {
    float x = 0.0f;
    float y = 0.0f;
    friend constexpr bool operator==(const Point&, const Point&) = default;
  };
  // The columns and rows from `first` to `last`, both included.
  struct CellSpan {
    CellCoord first;
    CellCoord last;
    friend constexpr bool operator==(const CellSpan&, const CellSpan&) = default;
  };

  // A board of `columns` x `rows` shown whole at `fit_cell`; it zooms up to
  // `zoomed_cell`, or not at all where that is no larger.
  static BoardViewport fitted(int columns, int rows, float fit_cell, float zoomed_cell);

  bool can_zoom() const { return _zoomed_cell > _fit_cell; }
  bool is_zoomed() const { return _cell > _fit_cell; }
  float cell() const { return _cell; }
  float fit_cell() const { return _fit_cell; }
  float zoomed_cell() const { return _zoomed_cell; }
  Point scroll() const { return _scroll; }
  Point window() const { return _window; }
  // The cell size kept of `cell`: between the fitted and the zoomed one.
  float clamped(float cell) const;

  // New sizes for the same board (its area changed): a zoomed board stays as
  // zoomed as the new sizes allow, one that can no longer zoom fits again.
  void refit(float fit_cell, float zoomed_cell);
  // Takes the cell size (clamped) and the window's size at it.
  void set_cell(float cell, Point window);
  // Scrolls so that the board point lies under the window point, as far as the board reaches.
  void hold(Point board, Point at);
  // The board point under a window point.
  Point board_point(Point at) const;
  // Scrolls as little as shows the cells of `span` whole; where they do not
  // fit the window, their first ones.
  void keep_in_view(CellSpan span);
  // The cell under a window point; none off the window or the board.
  std::optional<CellCoord> cell_at(Point at) const;
  // The cells the window shows, wholly or in part.
  CellSpan visible() const;

 private:
  void _clamp_scroll();

  int _columns = 0;
  int _rows = 0;
  float _fit_cell = 0.0f;
  float _zoomed_cell = 0.0f;
  float _cell = 0.0f;
  Point _window;
  Point _scroll;
};

}  // namespace gf
