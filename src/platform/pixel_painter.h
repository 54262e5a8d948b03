#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/color.h"
#include "core/png_image.h"
#include "platform/geometry.h"

namespace gf {

// How wide the fading edge of an antialiased shape is, in pixels.
inline constexpr float FEATHER_PX = 1.0f;

// A rectangle on whole pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A content rectangle in pixels, where a point lands at (p + offset) * scale,
// its corners rounded to whole pixels.
PixelRect snapped_pixels(const Rect& rect, Vec2 offset, float scale);

// A vertex of untextured triangles, in pixels, with a straight (not
// premultiplied) colour.
struct PixelVertex {
  Vec2 position;
  Rgba8 color;
};

// One quad of a line in pixels: its corners at the line's start and end on
// the band's inner side, then at the end and the start on its outer side.
struct LineBand {
  std::array<Vec2, 4> corners;
  Rgba8 inner;
  Rgba8 outer;
};
struct LineBands {
  std::array<LineBand, 3> bands;
  int count = 0;
};
// The quads a line from `a` to `b` (pixels) is drawn as: one solid band or,
// antialiased, a core with a band fading out on each side, together `width`
// pixels wide but never under one. None for a line of no length.
LineBands line_bands(Vec2 a, Vec2 b, float width, Rgba8 solid, bool antialiased);

// Pixels to paint in place: 0xAARRGGBB, rows `stride` pixels apart.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Paints into 0xAARRGGBB pixels, on the CPU, what SDL 2's software renderer
// paints for the same untextured triangles into a transparent target (SDL
// 2.26 on x86-64, blending): the same covered pixels, colours and rounding.
// SDL scans every triangle's whole bounding box and blends it in through a
// scratch surface of that size; this walks each row's span only, so a long
// thin diagonal costs its own pixels. Fills and lines come in content
// coordinates and turn into the triangles SdlCanvas makes of them.
class PixelPainter {
 public:
  // Paints over what `target` holds (transparent, for SDL's picture of the
  // same); content point p lands on pixel (p + offset) * scale.
  explicit PixelPainter(PixelTarget target, Vec2 offset = {}, float scale = 1.0f);

  void fill_rect(const Rect& rect, const Color& color);
  void line(Vec2 from, Vec2 to, const Color& color, float width, bool antialiased);

  // Triangles of three indices each, as SDL_RenderGeometry takes them: two
  // in a row that make an axis-aligned rectangle of one colour are filled as
  // that rectangle, the way SDL's software renderer does.
  void triangles(std::span<const PixelVertex> vertices, std::span<const int> indices);

 private:
  Vec2 _to_px(Vec2 p) const { return (p + _offset) * _scale; }
  void _fill_rect_px(Vec2 top_left, Vec2 bottom_right, Rgba8 color);
  void _fill_triangle(const PixelVertex& v0, const PixelVertex& v1, const PixelVertex& v2);

  std::uint32_t* _row(int y) const { return _target.pixels + static_cast<std::ptrdiff_t>(y) * _target.stride; }

  PixelTarget _target;
  Vec2 _offset;
  float _scale;
};

}  // namespace gf
