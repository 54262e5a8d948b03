// The board's input: presses on cells, and the keyboard's cell cursor.
#include <algorithm>
#include <cmath>

#include "core/grid.h"
#include "ui/grid_view.h"

namespace gf {

void GridView::on_pointer(InputEvent& event) {
  // A tap reaches the board as a pointer press; touch events of the same
  // tap are left alone so that it does not act twice.
  if (event.type != InputType::POINTER_DOWN || !_grid()) return;
  const Vec2 local = to_local(event.position) - _origin;
  const float column = std::floor(local.x / _cell_size);
  const float row = std::floor(local.y / _cell_size);
  // Compared before the conversion, which a far-off or NaN position would overflow.
  if (!(column >= 0 && row >= 0 && column < static_cast<float>(_grid()->width()) &&
        row < static_cast<float>(_grid()->height()))) {
    return;
  }
  const CellCoord cell{static_cast<int>(column), static_cast<int>(row)};
  event.consumed = true;
  _cursor = cell;
  _cursor_shown = false;
  apply_mode_to_cell(cell);
}

void GridView::on_key(InputEvent& event) {
  // The cursor stands on a cell from setup on, unless the board has none.
  if (event.type != InputType::KEY_DOWN || !_is_on_board(_cursor)) return;
  switch (event.key) {
    case Key::LEFT: _move_cursor(-1, 0); break;
    case Key::RIGHT: _move_cursor(1, 0); break;
    case Key::UP: _move_cursor(0, -1); break;
    case Key::DOWN: _move_cursor(0, 1); break;
    // A held key repeats; only its first press acts on the cell.
    case Key::ENTER:
      if (!event.repeat) apply_mode_to_cell(_cursor);
      break;
    case Key::SPACE:
      if (!event.repeat) toggle_flag(_cursor);
      break;
    default: return;
  }
  event.consumed = true;
  if (!_cursor_shown) request_repaint();
  _cursor_shown = true;
}

void GridView::on_focus_changed(bool) { request_repaint(); }

void GridView::_move_cursor(int dx, int dy) {
  _cursor = {std::clamp(_cursor.x + dx, 0, _grid()->width() - 1), std::clamp(_cursor.y + dy, 0, _grid()->height() - 1)};
  request_repaint();
}

}  // namespace gf
