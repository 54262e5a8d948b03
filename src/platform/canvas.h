#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/color.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace gf {

class PixelPainter;

enum class TextAlign { LEFT, CENTER, RIGHT };
enum class BlendMode { NORMAL, ADDITIVE };

// Corner radii, clockwise from the top left.
struct CornerRadii {
  float top_left = 0.0f;
  float top_right = 0.0f;
  float bottom_right = 0.0f;
  float bottom_left = 0.0f;
  static constexpr CornerRadii all(float r) { return {r, r, r, r}; }
};

// One pass of Canvas::layered_text: where the text starts, in what colour.
struct TextLayer {
  Vec2 baseline_start;
  Color color;
};

// Immediate 2D drawing in content coordinates. Elements draw through it; the
// SDL renderer and the software renderer of headless runs implement it.
// State (offset, opacity, clip, blend mode) is pushed and popped in pairs.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void fill_rect(const Rect& rect, const Color& color) = 0;
  // The outline runs along the rectangle's edge, inside it, `width` thick.
  virtual void stroke_rect(const Rect& rect, const Color& color, float width) = 0;
  virtual void line(Vec2 from, Vec2 to, const Color& color, float width, bool antialiased) = 0;
  virtual void fill_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color) = 0;
  // The outline of a rounded box, `width` thick inside its edge, in one
  // piece. A canvas that cannot round it draws the square outline.
  virtual void stroke_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color, float width) {
    (void)radii;
    stroke_rect(rect, color, width);
  }
  // A blurred rectangle of `size` pixels around `rect`, fading outwards.
  virtual void soft_shadow(const Rect& rect, const CornerRadii& radii, const Color& color, float size) = 0;
  // A convex polygon filled with one colour (sun bands, grid floors).
  virtual void fill_convex(const Vec2* points, int count, const Color& color) = 0;
  // A square on its corner, `half` from its centre to each corner.
  void fill_diamond(Vec2 centre, float half, const Color& color) {
    const std::array<Vec2, 4> corners = {Vec2{centre.x, centre.y - half}, Vec2{centre.x + half, centre.y},
                                         Vec2{centre.x, centre.y + half}, Vec2{centre.x - half, centre.y}};
    fill_convex(corners.data(), static_cast<int>(corners.size()), color);
  }

  // Text on a baseline; with CENTER or RIGHT it is placed within `width`
  // starting at `baseline_start.x`.
  virtual void text(const Font& font, int pixel_size, Vec2 baseline_start, std::string_view utf8, const Color& color,
                    TextAlign align = TextAlign::LEFT, float width = 0.0f) = 0;
  // One text drawn layer over layer, each as `text` draws it (a glow: halo
  // copies at small offsets, then the text). A canvas may keep what the
  // layers came to, over what lay beneath them, from frame to frame.
  virtual void layered_text(const Font& font, int pixel_size, std::span<const TextLayer> layers, std::string_view utf8,
                            TextAlign align = TextAlign::LEFT, float width = 0.0f) {
    for (const TextLayer& layer : layers) text(font, pixel_size, layer.baseline_start, utf8, layer.color, align, width);
  }

  // Draws through a picture that the canvas may keep from frame to frame,
  // for content that costs much to draw and seldom changes. `paint` draws
  // what covers `rect` whole (the picture starts out transparent); it runs
  // again only for a new `picture_id` or a new size in pixels. A canvas that
  // keeps no pictures simply paints.
  virtual void picture(std::uint64_t picture_id, const Rect& rect, const std::function<void(Canvas&)>& paint) {
    (void)picture_id;
    (void)rect;
    paint(*this);
  }
  // A picture made as pixels on the CPU instead, the same on every renderer,
  // for content whose triangles cost a renderer far more than its pixels:
  // `paint_pixels` paints an image of the picture's size in device pixels
  // (transparent at first), once per id and size, or again where the canvas
  // kept only what it came to over the cleared screen and it is then drawn
  // otherwise. A canvas that keeps no pictures draws `paint`, which must draw
  // the same, itself.
  virtual void pixel_picture(std::uint64_t picture_id, const Rect& rect,
                             const std::function<void(PixelPainter&)>& paint_pixels,
                             const std::function<void(Canvas&)>& paint) {
    (void)picture_id;
    (void)rect;
    (void)paint_pixels;
    paint(*this);
  }

  virtual void push_offset(Vec2 offset) = 0;
  virtual void push_opacity(float opacity) = 0;  // multiplies with the current one
  virtual void push_clip(const Rect& rect) = 0;  // intersects with the current one
  virtual void push_blend(BlendMode mode) = 0;
  virtual void pop() = 0;

  // The current offset from content origin, for elements that need absolute positions.
  virtual Vec2 offset() const = 0;
};

// A fresh id for Canvas::picture: content drawn under an id never changes.
inline std::uint64_t new_picture_id() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace gf
