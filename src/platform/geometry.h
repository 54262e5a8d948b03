/*
 * Plain value types for points and axis-aligned rectangles, whose operations return new values and
 * leave their operands alone. A rectangle stores its corner and size; the far edges are worked out
 * from them, with y growing downward.
 */
#pragma once

#include <algorithm>

namespace gf {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  friend constexpr bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  constexpr Vec2 position() const { return {x, y}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
  constexpr float right() const { return x + w; }
  constexpr float bottom() const { return y + h; }
  // Half-open: the right and bottom edges belong to the next rectangle.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr Rect translated(Vec2 d) const { return {x + d.x, y + d.y, w, h}; }
  // Moves all four edges: {10, 10, 20, 20} grown by 5 is {5, 5, 30, 30}. A negative `by` shrinks,
  // with no floor at zero.
  constexpr Rect grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
  // Without overlap a side becomes 0, not negative: spans 0..10 and 20..30 give left 20, r 10 and
  // width 0.
  constexpr Rect intersection(const Rect& o) const {
    const float left = std::max(x, o.x), top = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {left, top, std::max(0.0f, r - left), std::max(0.0f, b - top)};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace gf
