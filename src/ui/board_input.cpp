// The board's input: mouse presses and fingers on cells, the keyboard's cell
// cursor, and the ring of a held finger.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/chord_move.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "platform/screen.h"
#include "ui/grid_view.h"

namespace gf {

namespace {

// Segments of a whole ring; a part of it takes its share.
constexpr int RING_SEGMENTS = 48;

}  // namespace

// The end of a play shows the whole board again, for its blasts and its picture.
void GridView::set_input_enabled(bool enabled) {
  _input_enabled = enabled;
  if (!enabled) {
    _end_press();
    _stop_tracking();
    if (_viewport.is_zoomed()) _zoom_to(_viewport.fit_cell(), {}, std::nullopt);
  }
  _place_zoom_button();
}

void GridView::chord(CellCoord cell) {
  if (!_input_enabled || !_model) return;
  for (const CellCoord around : ChordMove::cells_to_clear(*_grid(), _shown_hacks(), *_model, cell)) {
    clear_cell(around);
    if (_model->cell(around) == PlayModel::CellState::EXPLODED) return;
  }
}

void GridView::_secondary_action(CellCoord cell) {
  if (get_cell_state(cell) == CellState::CLEARED) {
    chord(cell);
  } else {
    toggle_flag(cell);
  }
}

// Zoomed in, a cell half under the clues takes no press there.
std::optional<CellCoord> GridView::_cell_at(Vec2 screen_point) const {
  if (!_grid()) return std::nullopt;
  const Vec2 at = to_local(screen_point) - _view.position();
  return _viewport.cell_at({at.x, at.y});
}

// --- Pointer -------------------------------------------------------------------------

void GridView::on_pointer(InputEvent& event) {
  if (event.is_touch()) {
    _on_touch(event);
  } else if (!event.from_touch) {
    // A finger's own events act; the presses SDL makes of them would act twice.
    _on_mouse(event);
  }
}

void GridView::_on_mouse(InputEvent& event) {
  if (event.type != InputType::POINTER_DOWN && event.type != InputType::SECONDARY_DOWN) return;
  const std::optional<CellCoord> cell = _cell_at(event.position);
  if (!cell) return;
  event.consumed = true;
  _cursor = *cell;
  _cursor_shown = false;
  if (event.type == InputType::POINTER_DOWN) {
    apply_mode_to_cell(*cell);
  } else {
    _secondary_action(*cell);
  }
}

// --- Touch ---------------------------------------------------------------------------

// The press's own finger reaches the board by the screen's touch capture:
// another finger would have taken the capture, but it cancels the press first.
// A finger on the clues counts for a pinch too, where the board can zoom.
void GridView::_on_touch(InputEvent& event) {
  const std::optional<CellCoord> cell = _cell_at(event.position);
  if (event.type == InputType::TOUCH_DOWN) {
    if (!cell && !can_zoom()) return;
    event.consumed = true;
    _track_finger(event);
    if (cell && event.fingers_down <= 1 && _input_enabled) _start_press(event.touch_index, *cell);
    return;
  }
  if (!_press || event.touch_index != _press->finger) return;
  event.consumed = true;
  const CellCoord pressed = _press->cell;
  if (cell == pressed && event.type == InputType::TOUCH_DRAG) return;
  _end_press();
  // Last: the move may end the play, and whoever listens may take the board down.
  if (cell == pressed && event.type == InputType::TOUCH_UP) apply_mode_to_cell(pressed);
}

void GridView::_start_press(int finger, CellCoord cell) {
  if (!screen()) return;
  _end_press();
  // Where the zoom button zooms in, as a mouse press leaves it.
  _cursor = cell;
  _cursor_shown = false;
  _press = FingerPress{finger, cell};
  _press_progress = 0.0f;
  // A cleared cell takes no flag: its press can only be a tap, and it shows no ring.
  if (get_cell_state(cell) == CellState::CLEARED) return;
  const auto fill = [this](float progress) {
    _press_progress = progress;
    if (progress >= PRESS_RING_SHOWN_FROM) request_repaint();
  };
  _press_animation.start({PropertyTrack::of(fill, 0.0f, 1.0f, LONG_PRESS_SECONDS)}, [this] { _long_press(); });
}

void GridView::_end_press() {
  if (!_press) return;
  const bool ring_shown = _press_progress >= PRESS_RING_SHOWN_FROM;
  _press.reset();
  _press_animation.stop();
  _press_progress = 0.0f;
  if (ring_shown) request_repaint();
}

void GridView::_long_press() {
  if (!_press) return;
  const CellCoord cell = _press->cell;
  _end_press();
  if (get_cell_state(cell) != CellState::CLEARED) toggle_flag(cell);
}

std::optional<CellCoord> GridView::pressed_cell() const {
  if (!_press) return std::nullopt;
  return _press->cell;
}

// --- Fingers and the pinch ------------------------------------------------------------

namespace {

float spread_of(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// A finger landing while SDL counts no other forgets fingers whose lift never came.
void GridView::_track_finger(const InputEvent& event) {
  Screen* root = screen();
  if (!root) return;
  if (event.fingers_down <= 1) _stop_tracking();
  if (_fingers.empty()) _finger_watch.start(*root, [this](InputEvent& seen) { _on_watched_touch(seen); });
  if (_fingers.size() < 2) _fingers.push_back({event.touch_index, to_local(event.position)});
}

// Another finger landing anywhere, on a button or the margins too, cancels the
// press; on the board, it starts a pinch where the board can zoom. The
// pinch's fingers are the board's alone until they lift.
void GridView::_on_watched_touch(InputEvent& event) {
  const auto tracked = std::find_if(_fingers.begin(), _fingers.end(),
                                    [&](const TrackedFinger& f) { return f.finger == event.touch_index; });
  if (event.type == InputType::TOUCH_DOWN) {
    if (_press && event.touch_index != _press->finger) _end_press();
    // One landing off the board, on a button say, is that control's.
    if (tracked != _fingers.end() || _fingers.size() != 1 || event.fingers_down == 1 || _pinch || !can_zoom() ||
        !global_rect().contains(event.position)) {
      return;
    }
    _fingers.push_back({event.touch_index, to_local(event.position)});
    _start_pinch();
    event.consumed = true;
    return;
  }
  if (tracked == _fingers.end()) return;
  if (event.type == InputType::TOUCH_DRAG) {
    tracked->at = to_local(event.position);
    if (!_pinch) return;
    event.consumed = true;
    _follow_pinch();
    return;
  }
  // A lift: the pinch ends with either finger; the other one then does nothing.
  if (_pinch) event.consumed = true;
  _pinch.reset();
  _fingers.erase(tracked);
  if (_fingers.empty()) _finger_watch.stop();
}

void GridView::_start_pinch() {
  const Vec2 middle = (_fingers[0].at + _fingers[1].at) * 0.5f - _view.position();
  _pinch =
      Pinch{_viewport.board_point({middle.x, middle.y}), spread_of(_fingers[0].at, _fingers[1].at), _viewport.cell()};
}

// The board point under the fingers' middle stays under it while their spread scales the cells.
void GridView::_follow_pinch() {
  if (!_pinch || _fingers.size() != 2) return;
  const float spread = spread_of(_fingers[0].at, _fingers[1].at);
  const float scale = _pinch->spread >= 1.0f ? spread / _pinch->spread : 1.0f;
  _zoom_to(_pinch->cell * scale, _pinch->board, (_fingers[0].at + _fingers[1].at) * 0.5f);
}

void GridView::_stop_tracking() {
  _pinch.reset();
  _fingers.clear();
  _finger_watch.stop();
}

void GridView::FingerWatch::start(Screen& screen, std::function<void(InputEvent&)> listener) {
  stop();
  _screen = &screen;
  _screen_alive = screen.lifetime();
  _listener = screen.pointer_observed.subscribe([listener = std::move(listener)](InputEvent& event) {
    if (event.is_touch()) listener(event);
  });
}

void GridView::FingerWatch::stop() {
  if (_screen && !_screen_alive.expired()) _screen->pointer_observed.unsubscribe(_listener);
  _screen = nullptr;
}

void GridView::_draw_press_ring(Canvas& canvas) {
  if (!_press || _press_progress < PRESS_RING_SHOWN_FROM) return;
  const float filled = (_press_progress - PRESS_RING_SHOWN_FROM) / (1.0f - PRESS_RING_SHOWN_FROM);
  const Vec2 centre = _cell_square(_press->cell).center();
  const float outer = std::max(_cell_size * PRESS_RING_RADIUS_CELLS, PRESS_RING_MIN_RADIUS);
  const float inner = outer - PRESS_RING_WIDTH;
  const auto point = [&](float radius, float turn) {
    // From twelve o'clock, clockwise on the screen.
    const float angle = 2.0f * std::numbers::pi_v<float> * turn;
    return Vec2{centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
  };
  const auto arc = [&](float from, float to, float grow, const Color& color) {
    const int segments = std::max(1, static_cast<int>(std::ceil((to - from) * RING_SEGMENTS)));
    for (int i = 0; i < segments; ++i) {
      const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
      const float b = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments);
      const Vec2 quad[] = {point(inner - grow, a), point(outer + grow, a), point(outer + grow, b),
                           point(inner - grow, b)};
      canvas.fill_convex(quad, 4, color);
    }
  };
  // A dark track under the fill, so the ring shows on every cell it crosses.
  arc(0.0f, 1.0f, 1.5f, COLOR_PRESS_TRACK);
  if (filled > 0.0f) arc(0.0f, filled, 0.0f, COLOR_PRESS_RING);
}

// --- Keyboard ------------------------------------------------------------------------

void GridView::on_key(InputEvent& event) {
  // The cursor stands on a cell from setup on, unless the board has none.
  if (event.type != InputType::KEY_DOWN || !_is_on_board(_cursor)) return;
  bool moved = true;
  switch (event.key) {
    case Key::LEFT: moved = _move_cursor(-1, 0); break;
    case Key::RIGHT: moved = _move_cursor(1, 0); break;
    case Key::UP: moved = _move_cursor(0, -1); break;
    case Key::DOWN: moved = _move_cursor(0, 1); break;
    // A held key repeats; only its first press acts on the cell.
    case Key::ENTER:
      if (!event.repeat) apply_mode_to_cell(_cursor);
      break;
    case Key::SPACE:
      if (!event.repeat) _secondary_action(_cursor);
      break;
    default: return;
  }
  // At the edge a pad's arrow goes on to the screen, which moves the focus to the buttons.
  if (!moved && event.from_pad) return;
  event.consumed = true;
  _keep_in_view({_cursor, _cursor});
  if (!_cursor_shown) request_repaint();
  _cursor_shown = true;
}

void GridView::on_focus_changed(bool) { request_repaint(); }

bool GridView::_move_cursor(int dx, int dy) {
  const CellCoord moved{std::clamp(_cursor.x + dx, 0, _grid()->width() - 1),
                        std::clamp(_cursor.y + dy, 0, _grid()->height() - 1)};
  if (moved == _cursor) return false;
  _cursor = moved;
  request_repaint();
  return true;
}

}  // namespace gf
