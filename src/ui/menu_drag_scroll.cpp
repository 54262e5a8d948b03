/*
 * Turns the pointer events of one list into scroll offsets. The observe method hands each event to
 * a handler, and drag, wheel and fling all move the list through scroll_by, which clamps the
 * position and rounds it. A drag also keeps a smoothed velocity, which the release passes on to a
 * frame update in the scheduler. A press is left unconsumed so that the button below can take it,
 * which is why that press must be cancelled once a drag begins.
 */
#include "ui/menu_drag_scroll.h"

#include <algorithm>
#include <cmath>

#include "core/text_rules.h"
#include "platform/button.h"
#include "platform/screen.h"
#include "platform/scroll_area.h"

namespace gf {

namespace {

// The button that holds the press at a point of the list, if any.
BaseButton* button_at(const ScrollArea& area, Vec2 screen_point) {
  const Screen* screen = area.screen();
  if (screen == nullptr) return nullptr;
  // The hit may be something inside a button, so the walk climbs the parents; it ends at the list,
  // so a button around the list is not found.
  for (Element* e = screen->hit_test(screen_point); e != nullptr && e != &area; e = e->parent()) {
    if (auto* button = dynamic_cast<BaseButton*>(e)) return button;
  }
  return nullptr;
}

}  // namespace

MenuDragScroll::MenuDragScroll(ScrollArea& area, Scheduler& scheduler, std::function<bool()> reduce_motion)
    : _area(area), _scheduler(scheduler), _reduce_motion(std::move(reduce_motion)) {}

// The frame update captures this object, so it must not outlive it.
MenuDragScroll::~MenuDragScroll() { _stop_fling(); }

void MenuDragScroll::observe(InputEvent& event, double last_frame_seconds) {
  if (event.is_touch()) {
    // Touches also arrive as pointer events, which do the scrolling; here
    // they only must not reach the buttons of the list.
    if (_pressing || _inside_area(event.position)) event.consumed = true;
    return;
  }
  switch (event.type) {
    case InputType::POINTER_DOWN: _on_press(event); break;
    case InputType::POINTER_MOTION: _on_motion(event, last_frame_seconds); break;
    case InputType::POINTER_UP: _on_release(event); break;
    case InputType::WHEEL: _on_wheel(event); break;
    default: break;
  }
}

// The wheel moves the list directly and stops a fling; a drag in progress keeps the list.
void MenuDragScroll::_on_wheel(InputEvent& event) {
  if (_pressing || !_inside_area(event.position)) return;
  _stop_fling();
  scroll_by(-event.relative.y * WHEEL_STEP);
  event.consumed = true;
}

void MenuDragScroll::reset_to_top() {
  _stop_fling();
  _pressing = false;
  _dragging = false;
  _velocity = 0.0;
  _scroll_pos = 0.0;
  _area.set_scroll_offset(0);
}

void MenuDragScroll::scroll_by(double amount) {
  _scroll_pos = std::clamp(_scroll_pos + amount, 0.0, _max_offset());
  // The fraction stays in _scroll_pos: three moves of 0.4 from the top show offsets 0, 1 and 1,
  // where a rounded position would never leave 0.
  _area.set_scroll_offset(static_cast<int>(round_half_away(_scroll_pos)));
}

void MenuDragScroll::_on_press(const InputEvent& event) {
  _stop_fling();
  if (!_inside_area(event.position)) return;
  _pressing = true;
  _dragging = false;
  _press_pos = event.position;
  _velocity = 0.0;
  // The list may have moved by other means, such as the keyboard focus.
  _scroll_pos = _area.scroll_offset();
}

void MenuDragScroll::_on_motion(InputEvent& event, double last_frame_seconds) {
  if (!_pressing) return;
  if (!_dragging) {
    const Vec2 moved = event.position - _press_pos;
    // Distance counts in every direction: 6 across and 8 down make 10 and start the drag. Travel
    // before that is not caught up.
    if (std::hypot(moved.x, moved.y) < DRAG_THRESHOLD) return;
    _begin_drag();
  }
  const double dy = -event.relative.y;
  scroll_by(dy);
  // In pixels per second: 12 pixels in 1/60 s is a sample of 720, which lifts a velocity of 0 to
  // 288, and the same sample again to 460.8.
  const double sample = dy / std::max(last_frame_seconds, MIN_SAMPLE_SECONDS);
  _velocity += (sample - _velocity) * VELOCITY_SMOOTHING;
  event.consumed = true;
}

void MenuDragScroll::_on_release(InputEvent& event) {
  if (!_pressing) return;
  _pressing = false;
  if (!_dragging) return;
  _dragging = false;
  event.consumed = true;
  const bool calm = _reduce_motion && _reduce_motion();
  if (!calm && std::fabs(_velocity) > INERTIA_STOP_SPEED) _start_fling();
}

void MenuDragScroll::_begin_drag() {
  _dragging = true;
  // Looked up at the press point while the list has not yet moved, so it finds the button that was
  // pressed.
  if (BaseButton* button = button_at(_area, _press_pos)) button->cancel_press();
}

void MenuDragScroll::_start_fling() {
  _stop_fling();
  _fling_update = _scheduler.add_frame_update([this](float dt) { _fling_step(dt); }, _area.lifetime());
}

void MenuDragScroll::_stop_fling() {
  if (_fling_update == 0) return;
  _scheduler.remove_frame_update(_fling_update);
  _fling_update = 0;
}

void MenuDragScroll::_fling_step(double dt) {
  scroll_by(_velocity * dt);
  // Raising to dt makes the decay independent of the frame rate: after one second 2 % is left, so
  // 1000 becomes 20.
  _velocity *= std::pow(INERTIA_KEEP_PER_SEC, dt);
  const bool at_end = _scroll_pos <= 0.0 || _scroll_pos >= _max_offset();
  if (std::fabs(_velocity) < INERTIA_STOP_SPEED || at_end) _stop_fling();
}

double MenuDragScroll::_max_offset() const {
  // A list shorter than its view gives 0, not a negative number, which would put the bounds of the
  // clamp in scroll_by in the wrong order.
  return std::max(0.0, static_cast<double>(_area.scroll_range()) - static_cast<double>(_area.visible_height()));
}

bool MenuDragScroll::_inside_area(Vec2 screen_point) const {
  return _area.is_visible_in_tree() && _area.global_rect().contains(screen_point);
}

}  // namespace gf
