#pragma once

#include <functional>

#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/scheduler.h"

namespace gf {

class ScrollArea;

// Drag-to-scroll with inertia for a list of buttons, fed the screen's
// pointer events before any control sees them. A press that moves less than
// the threshold stays a tap for the button under it; a longer move cancels
// that button's press and drags the list, and the release flings it.
//
// idle -> pressed -> dragging -> fling -> idle, or pressed -> idle on a tap;
// any left press stops a fling.
class MenuDragScroll {
 public:
  static constexpr float DRAG_THRESHOLD = 10.0f;
  static constexpr double VELOCITY_SMOOTHING = 0.4;
  static constexpr double INERTIA_KEEP_PER_SEC = 0.02;
  static constexpr double INERTIA_STOP_SPEED = 20.0;
  // The shortest frame a speed sample divides by.
  static constexpr double MIN_SAMPLE_SECONDS = 0.001;
  // Pixels the list moves for one notch of a mouse wheel.
  static constexpr double WHEEL_STEP = 60.0;

  // `reduce_motion` is asked when a drag ends: with it on the list stops at
  // the release.
  MenuDragScroll(ScrollArea& area, Scheduler& scheduler, std::function<bool()> reduce_motion);
  ~MenuDragScroll();
  MenuDragScroll(const MenuDragScroll&) = delete;
  MenuDragScroll& operator=(const MenuDragScroll&) = delete;

  // Looks at one pointer or touch event; `last_frame_seconds` is the
  // duration of the frame before the one delivering it.
  void observe(InputEvent& event, double last_frame_seconds);
  // Stops everything and puts the list back at its top.
  void reset_to_top();
  // Moves the list by `amount` pixels, keeping the fraction for next time.
  void scroll_by(double amount);

  bool is_pressing() const { return _pressing; }
  bool is_dragging() const { return _dragging; }
  bool is_flinging() const { return _fling_update != 0; }
  double velocity() const { return _velocity; }
  double scroll_pos() const { return _scroll_pos; }

 private:
  void _on_press(const InputEvent& event);
  void _on_motion(InputEvent& event, double last_frame_seconds);
  void _on_release(InputEvent& event);
  void _on_wheel(InputEvent& event);
  void _begin_drag();
  void _start_fling();
  void _stop_fling();
  void _fling_step(double dt);
  double _max_offset() const;
  bool _inside_area(Vec2 screen_point) const;

  ScrollArea& _area;
  Scheduler& _scheduler;
  std::function<bool()> _reduce_motion;
  bool _pressing = false;
  bool _dragging = false;
  Vec2 _press_pos;
  double _scroll_pos = 0.0;
  double _velocity = 0.0;
  Scheduler::Id _fling_update = 0;
};

}  // namespace gf
