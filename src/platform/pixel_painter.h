#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// Pixels to paint in place: 0xAARRGGBB, rows `stride` pixels apart, the
// first of them at pixel (x, y) of the image they are a part of.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int x = 0;
  int y = 0;
};

// A rectangle of one opaque colour, on whole pixels.
struct SolidRect {
  PixelRect rect;
  Rgba8 color;
};

// What a painter does to an image, found without painting it: the rows
// above `first_blended_row` get nothing but the opaque rectangles of
// `solids`, which, filled over anything in their order, give those rows'
// pixels (where none reaches, the image stays transparent).
struct PixelPlan {
  int first_blended_row = 0;
  std::vector<SolidRect> solids;
  // Cuts the solids to the rows above the first blended one, dropping those
  // left empty; call when the painting is over.
  void finish();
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
  // same); content point p lands on pixel (p + offset) * scale of the image,
  // and only the target's part of it is painted, with the very pixels the
  // whole image would get there.
  explicit PixelPainter(PixelTarget target, Vec2 offset = {}, float scale = 1.0f);
  // Paints nothing but notes into `plan` what painting an image of that
  // size would do.
  PixelPainter(PixelPlan& plan, int width, int height, Vec2 offset = {}, float scale = 1.0f);
  // Writes instead into `target` (transparent at first) the colours SDL puts
  // into the scratch surfaces it blends triangles in through, for triangles
  // in pixels: blended in as those are, the target gives SDL's very bytes,
  // unless `sources_hold()` turns false. That happens where two triangles
  // reach one pixel, which SDL blends twice, or two make a rectangle, which
  // SDL fills with a blend of its own.
  static PixelPainter for_sources(PixelTarget target);
  bool sources_hold() const { return _sources_hold; }
  // Whether any pixel got a colour that is not transparent.
  bool painted_any() const { return _painted_any; }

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

  // The target's pixel at pixel (x, y) of the image.
  std::uint32_t* _at(std::int64_t x, std::int64_t y) const {
    return _target.pixels + (y - _target.y) * _target.stride + (x - _target.x);
  }

  PixelTarget _target;
  PixelPlan* _plan = nullptr;
  bool _sources = false;
  bool _sources_hold = true;
  bool _painted_any = false;
  Vec2 _offset;
  float _scale;
};

}  // namespace gf
