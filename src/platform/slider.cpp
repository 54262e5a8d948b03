/*
 * Turns pointer positions and arrow keys into a number within a range, and draws the track, fill
 * and grabber that show it. Pointer, key, range and step changes all end in set_value, which
 * snaps, stores and signals only a real change. A press starts the drag that later motion needs; a
 * release or lost capture ends it through _end_drag. Input and drawing share the same track
 * geometry, so the grabber's centre follows the pointer except where snapping or the track's ends
 * hold it.
 */
#include "platform/slider.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "platform/theme.h"

namespace gf {
namespace {
constexpr float LEAST_TRACK_WIDTH = 120.0f;
// Keyboard steps when the slider does not snap.
constexpr double KEY_STEPS_PER_RANGE = 20.0;
}  // namespace

Slider::Slider(std::string name) : Element(std::move(name)) {
  pointer_filter = PointerFilter::STOP;
  focus_mode = FocusMode::ALL;
  update_least_size();
}

double Slider::_snapped(double value) const {
  // NaN has to go before the clamp: it compares false with both bounds, so std::clamp would hand
  // it back.
  if (!std::isfinite(value)) value = _min;
  value = std::clamp(value, _min, _max);
  if (_step <= 0.0) return value;
  const double steps = std::round((value - _min) / _step);
  // With a step of 1/n, steps / n is the double nearest the true value, where
  // steps * step drifts (0.05 * 12 gives 0.6000000000000001).
  const double per_unit = std::round(1.0 / _step);
  const bool whole_fraction = per_unit >= 1.0 && std::abs(per_unit * _step - 1.0) < 1e-12;
  // The cap matters when steps do not divide the range: over 0 to 1 with step 0.4, a value of 1 is
  // 2.5 steps, rounds to 3 and gives 1.2, which is cut to 1.
  return std::min(_max, _min + (whole_fraction ? steps / per_unit : steps * _step));
}

void Slider::set_value(double value) {
  const double next = _snapped(value);
  if (next == _value) return;
  // Stored before the signal, so a listener that calls value() already reads the new number.
  _value = next;
  request_repaint();
  value_changed.emit(_value);
}

void Slider::set_range(double min, double max) {
  if (!std::isfinite(min)) min = 0.0;
  // Relies on min being finite by now, since max falls back to it; std::clamp in _snapped needs
  // min <= max.
  if (!std::isfinite(max) || max < min) max = min;
  _min = min;
  _max = max;
  set_value(_value);
}

void Slider::set_step(double step) {
  _step = std::isfinite(step) && step > 0.0 ? step : 0.0;
  set_value(_value);
}

void Slider::set_disabled(bool disabled) {
  _disabled = disabled;
  _dragging = false;
  if (disabled) release_focus();
  request_repaint();
}

bool Slider::can_take_focus(bool by_keyboard) const { return !_disabled && Element::can_take_focus(by_keyboard); }

// A collapsed range yields 0 instead of dividing by zero, which puts the grabber at the left end.
double Slider::_fraction() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0; }

// The grabber's centre travels between half a grabber from either end.
float Slider::_track_left() const { return theme().slider_grabber_size / 2; }
float Slider::_track_width() const { return std::max(0.0f, size().x - theme().slider_grabber_size); }

void Slider::_set_from_position(Vec2 screen_point) {
  const float width = _track_width();
  const float x = to_local(screen_point).x - _track_left();
  // With a grabber of 16 and a track 120 wide, a press at local x 38 gives (38 - 8) / 120 = 0.25.
  // Points beyond the track clamp to its ends.
  const double fraction = width > 0 ? std::clamp(static_cast<double>(x / width), 0.0, 1.0) : 0.0;
  set_value(_min + fraction * (_max - _min));
}

void Slider::on_pointer(InputEvent& event) {
  if (_disabled) return;
  switch (event.type) {
    case InputType::POINTER_DOWN:
      _dragging = true;
      _set_from_position(event.position);
      break;
    case InputType::POINTER_MOTION:
      if (_dragging) _set_from_position(event.position);
      break;
    case InputType::POINTER_UP: _end_drag(); break;
    default: return;
  }
  event.consumed = true;
}

void Slider::on_key(InputEvent& event) {
  if (event.type != InputType::KEY_DOWN || (event.key != Key::LEFT && event.key != Key::RIGHT)) return;
  // Without snapping, a range of 0 to 1 moves by 1 / 20 = 0.05 per key press.
  const double step = _step > 0.0 ? _step : (_max - _min) / KEY_STEPS_PER_RANGE;
  set_value(_value + (event.key == Key::RIGHT ? step : -step));
  event.consumed = true;
}

void Slider::on_hover_changed(bool) { request_repaint(); }

void Slider::on_capture_lost() { _end_drag(); }

void Slider::_end_drag() {
  // The flag is cleared before the signal, so a lost capture that follows a release does not raise
  // `released` twice.
  const bool was_dragging = std::exchange(_dragging, false);
  request_repaint();
  if (was_dragging) released.emit();
}
void Slider::on_focus_changed(bool) { request_repaint(); }

Vec2 Slider::compute_least_size() const {
  const Theme& t = theme();
  return {LEAST_TRACK_WIDTH + t.slider_grabber_size, t.slider_grabber_size + 4};
}

void Slider::draw(Canvas& canvas) {
  const Theme& t = theme();
  const float alpha = _disabled ? 0.4f : 1.0f;
  const float mid_y = size().y / 2;
  const float track_h = t.slider_track_height;
  const Rect track{_track_left(), std::round(mid_y - track_h / 2), _track_width(), track_h};
  const CornerRadii round = CornerRadii::all(track_h / 2);
  canvas.fill_rounded_rect(track, round, t.slider_track_color.with_alpha(alpha));
  const float grab_x = _track_left() + static_cast<float>(_fraction()) * _track_width();
  canvas.fill_rounded_rect({track.x, track.y, grab_x - track.x, track.h}, round, t.slider_fill_color.with_alpha(alpha));

  const float g = t.slider_grabber_size;
  const Rect grabber{std::round(grab_x - g / 2), std::round(mid_y - g / 2), g, g};
  const bool lit = !_disabled && (shows_focus() || is_hovered() || _dragging);
  if (lit) canvas.soft_shadow(grabber, CornerRadii::all(g / 2), t.slider_grabber_color.with_alpha(0.5f), 8);
  canvas.fill_rounded_rect(grabber, CornerRadii::all(g / 2), t.slider_grabber_color.with_alpha(alpha));
  if (shows_focus()) {
    canvas.fill_rounded_rect(grabber.grown(-g / 4), CornerRadii::all(g / 4), Color::rgba(1, 1, 1, 0.9f));
  }
}

}  // namespace gf
