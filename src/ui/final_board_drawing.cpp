// The board as a lost play left it, shown from the result panel: the play's
// own drawing, then every mine and what the player's marks came to.
#include <algorithm>

#include "core/grid.h"
#include "core/play_model.h"
#include "platform/canvas.h"
#include "ui/grid_view.h"

namespace gf {

namespace {

constexpr float MINE_MARK_INSET = 0.3f;  // of the cell, from each side
constexpr float FATAL_RING_WIDTH = 3.0f;
constexpr float STRIKE_WIDTH_SCALE = 0.1f;
constexpr float MIN_STRIKE_WIDTH = 2.0f;

}  // namespace

void GridView::_draw_final_board(Canvas& canvas) {
  _draw_play(canvas);
  for (int y = 0; y < _grid()->height(); ++y) {
    for (int x = 0; x < _grid()->width(); ++x) _draw_final_mark(canvas, {x, y}, _cell_square({x, y}));
  }
}

void GridView::_draw_final_mark(Canvas& canvas, CellCoord cell, const Rect& square) {
  const bool mine = _grid()->is_mine(cell.x, cell.y);
  switch (_model->cell(cell)) {
    case PlayModel::CellState::EXPLODED: {
      const Rect ring = square.grown(-FATAL_RING_WIDTH / 2.0f);
      _draw_glow(canvas, square, COLOR_FATAL);
      canvas.stroke_rect(ring, COLOR_FATAL, FATAL_RING_WIDTH);
      break;
    }
    case PlayModel::CellState::HIDDEN:
      if (mine) _draw_hidden_mine(canvas, square);
      break;
    case PlayModel::CellState::FLAGGED:
      if (!mine) {
        const float width = std::max(_cell_size * STRIKE_WIDTH_SCALE, MIN_STRIKE_WIDTH);
        canvas.line({square.x + 2.0f, square.bottom() - 2.0f}, {square.right() - 2.0f, square.y + 2.0f},
                    COLOR_WRONG_FLAG, width, true);
      }
      break;
    case PlayModel::CellState::CLEARED: break;
  }
}

// A mine the play never reached: a red diamond on the mine's dark fill.
void GridView::_draw_hidden_mine(Canvas& canvas, const Rect& square) {
  canvas.fill_rect(square.grown(-1.0f), COLOR_MINE);
  canvas.fill_diamond(square.center(), square.w / 2.0f - _cell_size * MINE_MARK_INSET, COLOR_MINE_SYMBOL);
}

}  // namespace gf
