/*
 * Paints a control's box: soft shadow, then background, then border. FlatStyle::draw limits the
 * corner radii to the box and shares them between the shadow, the background and _draw_border. The
 * border goes out as one stroke when its four sides are equal, and otherwise as strips plus corner
 * rings that meet without overlapping.
 */
#include "platform/style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf {
namespace {

// Each quarter circle is approximated by this many quads, 11.25 degrees apiece.
constexpr int CORNER_SEGMENTS = 8;
constexpr float HALF_PI = 1.57079632679f;

bool is_square(const CornerRadii& r) {
  return r.top_left <= 0 && r.top_right <= 0 && r.bottom_right <= 0 && r.bottom_left <= 0;
}

void fill_box(Canvas& canvas, const Rect& rect, const CornerRadii& radii, const Color& color) {
  if (color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
  if (is_square(radii)) {
    canvas.fill_rect(rect, color);
  } else {
    canvas.fill_rounded_rect(rect, radii, color);
  }
}

// A corner's share of the border ring between the outer arc of `radius`
// and an inner arc whose radii shrink by the two border widths.
void fill_corner_ring(Canvas& canvas, Vec2 center, float radius, float width_x, float width_y, float start_angle,
                      const Color& color) {
  // Separate x and y radii make the inner edge an ellipse when the two borders differ: radius 10
  // with widths 2 and 4 gives 8 by 6, meeting each strip at its own thickness.
  const float inner_x = std::max(0.0f, radius - width_x), inner_y = std::max(0.0f, radius - width_y);
  for (int i = 0; i < CORNER_SEGMENTS; ++i) {
    const float a0 = start_angle + HALF_PI * static_cast<float>(i) / CORNER_SEGMENTS;
    const float a1 = start_angle + HALF_PI * static_cast<float>(i + 1) / CORNER_SEGMENTS;
    const std::array<Vec2, 4> quad{{
        {center.x + std::cos(a0) * radius, center.y + std::sin(a0) * radius},
        {center.x + std::cos(a1) * radius, center.y + std::sin(a1) * radius},
        {center.x + std::cos(a1) * inner_x, center.y + std::sin(a1) * inner_y},
        {center.x + std::cos(a0) * inner_x, center.y + std::sin(a0) * inner_y},
    }};
    canvas.fill_convex(quad.data(), 4, color);
  }
}

}  // namespace

std::shared_ptr<EmptyStyle> EmptyStyle::make(Sides content_margins) {
  auto style = std::make_shared<EmptyStyle>();
  style->content_margins = content_margins;
  return style;
}

std::shared_ptr<FlatStyle> FlatStyle::make(Color background) {
  auto style = std::make_shared<FlatStyle>();
  style->background = background;
  return style;
}

void FlatStyle::draw(Canvas& canvas, const Rect& rect) const {
  // Stops the shadow too, which would otherwise be requested for an empty box.
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  // Radii never exceed half the box, or the arcs would cross.
  const float limit = std::min(rect.w, rect.h) / 2;
  // A 100 by 20 box allows at most 10, so any larger radius gives fully rounded ends.
  const CornerRadii radii{std::min(corner_radii.top_left, limit), std::min(corner_radii.top_right, limit),
                          std::min(corner_radii.bottom_right, limit), std::min(corner_radii.bottom_left, limit)};
  if (shadow_size > 0.0f && shadow_color.a > 0.0f) canvas.soft_shadow(rect, radii, shadow_color, shadow_size);
  if (!has_border()) {
    fill_box(canvas, rect, radii, background);
    return;
  }
  const Sides& b = border_widths;
  // Taking off the wider border keeps the fill's corner at least as full as the hole in the ring.
  // With radius 10 and widths 2 and 4 the fill gets 6, reaching under the ring's 8 by 6 inner edge
  // so that no gap shows.
  const CornerRadii inner{std::max(0.0f, radii.top_left - std::max(b.left, b.top)),
                          std::max(0.0f, radii.top_right - std::max(b.right, b.top)),
                          std::max(0.0f, radii.bottom_right - std::max(b.right, b.bottom)),
                          std::max(0.0f, radii.bottom_left - std::max(b.left, b.bottom))};
  // The background goes first so that the border covers where they overlap. Borders wider than the
  // box leave an empty inset, which fill_box skips.
  fill_box(canvas, b.inset(rect), inner, background);
  _draw_border(canvas, rect, radii);
}

void FlatStyle::_draw_border(Canvas& canvas, const Rect& rect, const CornerRadii& radii) const {
  // The background has already been inset by the widths, so a transparent border still leaves a
  // clear band around it.
  if (border_color.a <= 0.0f) return;
  const Sides& b = border_widths;
  // A corner rounder than its borders are wide gets an arc; a tighter one
  // stays square and its strips meet in the corner.
  auto arc = [&](float radius, float wx, float wy) { return radius >= std::max(wx, wy) && radius > 0 ? radius : 0.0f; };
  // For example, radius 2 with borders of 4 becomes 0, while radius 10 stays 10.
  const float tl = arc(radii.top_left, b.left, b.top), tr = arc(radii.top_right, b.right, b.top);
  const float br = arc(radii.bottom_right, b.right, b.bottom), bl = arc(radii.bottom_left, b.left, b.bottom);
  const Color& c = border_color;
  const bool uniform = b.left == b.top && b.top == b.right && b.right == b.bottom;
  if (uniform && tl + tr + br + bl == 0) {
    canvas.stroke_rect(rect, c, b.left);
    return;
  }
  // Even borders go out as one ring: far fewer vertices than strips and arcs.
  if (uniform) {
    canvas.stroke_rounded_rect(rect, {tl, tr, br, bl}, c, b.left);
    return;
  }
  // Top and bottom strips run between the arcs; the side strips fill in between.
  if (b.top > 0) canvas.fill_rect({rect.x + tl, rect.y, rect.w - tl - tr, b.top}, c);
  if (b.bottom > 0) canvas.fill_rect({rect.x + bl, rect.bottom() - b.bottom, rect.w - bl - br, b.bottom}, c);
  // Side strips start below the arc or, at a square corner, below the top strip. The corner is
  // then painted once, which keeps a translucent colour even.
  const float left_top = std::max(tl, b.top), left_bottom = std::max(bl, b.bottom);
  const float right_top = std::max(tr, b.top), right_bottom = std::max(br, b.bottom);
  if (b.left > 0) canvas.fill_rect({rect.x, rect.y + left_top, b.left, rect.h - left_top - left_bottom}, c);
  if (b.right > 0) {
    canvas.fill_rect({rect.right() - b.right, rect.y + right_top, b.right, rect.h - right_top - right_bottom}, c);
  }
  // Since y grows downwards, angles turn clockwise from the right: 0 starts the bottom right
  // quarter, HALF_PI the bottom left, then top left and top right. Each centre lies one radius in
  // from both edges.
  if (tl > 0) fill_corner_ring(canvas, {rect.x + tl, rect.y + tl}, tl, b.left, b.top, 2 * HALF_PI, c);
  if (tr > 0) fill_corner_ring(canvas, {rect.right() - tr, rect.y + tr}, tr, b.right, b.top, 3 * HALF_PI, c);
  if (br > 0) fill_corner_ring(canvas, {rect.right() - br, rect.bottom() - br}, br, b.right, b.bottom, 0, c);
  if (bl > 0) fill_corner_ring(canvas, {rect.x + bl, rect.bottom() - bl}, bl, b.left, b.bottom, HALF_PI, c);
}

}  // namespace gf
