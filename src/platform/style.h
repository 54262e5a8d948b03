#pragma once

#include <memory>

#include "core/color.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

namespace gf {

// Four side lengths: margins, paddings, border widths.
struct Sides {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  static constexpr Sides all(float v) { return {v, v, v, v}; }
  static constexpr Sides symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  constexpr float horizontal() const { return left + right; }
  constexpr float vertical() const { return top + bottom; }
  constexpr Vec2 total() const { return {horizontal(), vertical()}; }
  // The rectangle with these sides taken off, never of negative size.
  constexpr Rect inset(const Rect& r) const {
    const float w = r.w - horizontal(), h = r.h - vertical();
    return {r.x + left, r.y + top, w > 0 ? w : 0, h > 0 ? h : 0};
  }
  friend constexpr bool operator==(const Sides&, const Sides&) = default;
};

// A drawable look for a control's box. Content margins say where the
// control puts its content (text, children) inside the box.
class StyleBox {
 public:
  virtual ~StyleBox() = default;
  virtual void draw(Canvas& canvas, const Rect& rect) const = 0;
  Rect content_rect(const Rect& rect) const { return content_margins.inset(rect); }

  Sides content_margins;
};

// Draws nothing; keeps only its content margins.
class EmptyStyle : public StyleBox {
 public:
  static std::shared_ptr<EmptyStyle> make(Sides content_margins = {});
  void draw(Canvas&, const Rect&) const override {}
};

// A filled box with an optional border, rounded corners and a soft shadow.
class FlatStyle : public StyleBox {
 public:
  static std::shared_ptr<FlatStyle> make(Color background);
  void draw(Canvas& canvas, const Rect& rect) const override;

  Color background;
  Sides border_widths;
  Color border_color;
  CornerRadii corner_radii;
  Color shadow_color = Color::rgba(0, 0, 0, 0);
  float shadow_size = 0.0f;

  void set_border(float width, Color color) {
    border_widths = Sides::all(width);
    border_color = color;
  }
  bool has_border() const { return border_widths.horizontal() + border_widths.vertical() > 0.0f; }

 private:
  void _draw_border(Canvas& canvas, const Rect& rect, const CornerRadii& radii) const;
};

}  // namespace gf
