#pragma once

#include <string>

#include "core/event.h"
#include "platform/element.h"

namespace gf {

// A horizontal slider over [min, max], snapped to `step` (0: no snapping).
// Dragging the grabber or pressing on the track sets the value; with the
// focus, Left and Right move it by one step.
class Slider : public Element {
 public:
  explicit Slider(std::string name = {});

  // Raised on every change of the value, also while dragging.
  Event<double> value_changed;
  // Raised when a drag ends, however it ends.
  Event<> released;

  double value() const { return _value; }
  // Clamps and snaps; raises `value_changed` when the value changes.
  void set_value(double value);
  double min_value() const { return _min; }
  double max_value() const { return _max; }
  double step() const { return _step; }
  // An empty or reversed range collapses to `min`.
  void set_range(double min, double max);
  void set_step(double step);

  bool is_disabled() const { return _disabled; }
  void set_disabled(bool disabled);
  bool is_dragging() const { return _dragging; }

  void draw(Canvas& canvas) override;
  void on_pointer(InputEvent& event) override;
  void on_key(InputEvent& event) override;
  void on_hover_changed(bool hovered) override;
  void on_capture_lost() override;
  void on_focus_changed(bool focused) override;
  bool can_take_focus(bool by_keyboard) const override;

 protected:
  Vec2 compute_least_size() const override;

 private:
  double _snapped(double value) const;
  double _fraction() const;
  void _set_from_position(Vec2 screen_point);
  void _end_drag();
  float _track_left() const;
  float _track_width() const;

  double _min = 0.0;
  double _max = 1.0;
  double _step = 0.0;
  double _value = 0.0;
  bool _disabled = false;
  bool _dragging = false;
};

}  // namespace gf
