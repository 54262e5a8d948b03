// The shown hint over the board: the premise's frame (its wash lies in the
// cells' fills, board_drawing.cpp), then a mark
// on every concluded cell, mines and safe cells told apart by colour and shape.
#include <algorithm>

#include "platform/canvas.h"
#include "ui/grid_view.h"

namespace gf {

namespace {

constexpr float FRAME_WIDTH = 2.0f;
constexpr float DARK_BAND_WIDTH = 1.0f;  // inside a yellow frame, so it shows on yellow fills too
constexpr float MARK_INSET = 3.0f;
constexpr float MARK_WIDTH = 2.0f;
constexpr float MINE_CROSS_INSET = 0.32f;  // of the cell, from each corner
constexpr float SAFE_DOT_SCALE = 0.26f;    // the dot's side, of the cell

Rect bounding(const Rect& a, const Rect& b) {
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

void GridView::_draw_shown_hint(Canvas& canvas) {
  if (!_shown_hint) return;
  const Hint& hint = *_shown_hint;  // its premise's wash is in the cells' fills
  if (hint.premise != Hint::Premise::NONE) {
    // Zoomed in, a line's frame reaches into its clues' margin, not over the other clues.
    const Rect own = local_rect();
    const Rect clip = hint.premise == Hint::Premise::ROW      ? Rect{own.x, _view.y, own.w, _view.h}
                      : hint.premise == Hint::Premise::COLUMN ? Rect{_view.x, own.y, _view.w, own.h}
                                                              : _view;
    _push_zoom_clip(canvas, clip);
    const Rect frame = _hint_premise_frame(hint);
    _draw_glow(canvas, frame, COLOR_HINT_PREMISE);
    _draw_two_tone_frame(canvas, frame, FRAME_WIDTH);
    _pop_zoom_clip(canvas);
  }
  _push_zoom_clip(canvas, _view);
  _draw_hint_marks(canvas, hint);
  _pop_zoom_clip(canvas);
}

void GridView::_draw_hint_marks(Canvas& canvas, const Hint& hint) {
  if (hint.premise == Hint::Premise::COUNT && _is_on_board(hint.count_cell)) {
    _draw_two_tone_frame(canvas, _cell_square(hint.count_cell).grown(-MARK_INSET), MARK_WIDTH);
  }
  for (const CellCoord& cell : hint.mines) {
    if (_is_on_board(cell)) _draw_hint_mine(canvas, cell);
  }
  for (const CellCoord& cell : hint.safes) {
    if (_is_on_board(cell)) _draw_hint_safe(canvas, cell);
  }
}

void GridView::_draw_two_tone_frame(Canvas& canvas, const Rect& frame, float width) {
  canvas.stroke_rect(frame, COLOR_HINT_PREMISE, width);
  canvas.stroke_rect(frame.grown(-width), COLOR_RING_DARK, DARK_BAND_WIDTH);
}

// A line's frame takes in its clue margin and the cells shown of it; a
// count's, the count and its neighbours.
Rect GridView::_hint_premise_frame(const Hint& hint) const {
  const float c = _cell_size;
  const float line = static_cast<float>(hint.line);
  if (hint.premise == Hint::Premise::ROW) {
    const auto margin = static_cast<float>(_clue_left_units) * c;
    return {_view.x - margin, _origin.y + line * c, margin + _view.w, c};
  }
  if (hint.premise == Hint::Premise::COLUMN) {
    const auto margin = static_cast<float>(_clue_top_units) * c;
    return {_origin.x + line * c, _view.y - margin, c, margin + _view.h};
  }
  Rect frame = _cell_square(hint.count_cell);
  for (const CellCoord& cell : hint.premise_cells) frame = bounding(frame, _cell_square(cell));
  return frame;
}

Rect GridView::_draw_hint_ring(Canvas& canvas, CellCoord cell, const Color& color) {
  const Rect ring = _cell_square(cell).grown(-MARK_INSET);
  _draw_glow(canvas, ring, color);
  canvas.stroke_rect(ring, color, MARK_WIDTH);
  return ring;
}

void GridView::_draw_hint_mine(Canvas& canvas, CellCoord cell) {
  _draw_hint_ring(canvas, cell, COLOR_HINT_MINE);
  _draw_cross(canvas, _cell_square(cell), _cell_size * MINE_CROSS_INSET, COLOR_HINT_MINE, MARK_WIDTH);
}

void GridView::_draw_hint_safe(Canvas& canvas, CellCoord cell) {
  const Rect ring = _draw_hint_ring(canvas, cell, COLOR_HINT_SAFE);
  const float side = std::max(_cell_size * SAFE_DOT_SCALE, MARK_WIDTH * 2.0f);
  const Vec2 centre = ring.center();
  const Rect dot{centre.x - side / 2.0f, centre.y - side / 2.0f, side, side};
  canvas.fill_rounded_rect(dot, CornerRadii::all(side / 2.0f), COLOR_HINT_SAFE);
}

}  // namespace gf
