#include "platform/pixel_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace gf {

namespace {

constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};

Vec2 normalized(Vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0f ? Vec2{v.x / length, v.y / length} : Vec2{};
}

// C's conversion to int, towards zero, as SDL applies it to positions. Far
// beyond any image the value is held, where SDL's own 32-bit sums would overflow.
int truncated(float value) {
  constexpr float LIMIT = 1 << 24;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -LIMIT, LIMIT));
}

std::uint32_t packed(unsigned r, unsigned g, unsigned b, unsigned a) { return a << 24 | r << 16 | g << 8 | b; }
unsigned channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// SDL's blend of a rectangle fill: the colour premultiplied, channels over 255.
class FillBlend {
 public:
  explicit FillBlend(Rgba8 c)
      : _r(c.r * c.a / 255u), _g(c.g * c.a / 255u), _b(c.b * c.a / 255u), _a(c.a), _keep(255u - c.a) {}
  std::uint32_t operator()(std::uint32_t d) const {
    return packed(_keep * channel(d, 16) / 255 + _r, _keep * channel(d, 8) / 255 + _g, _keep * channel(d, 0) / 255 + _b,
                  _keep * channel(d, 24) / 255 + _a);
  }

 private:
  unsigned _r, _g, _b, _a, _keep;
};

// SDL's blit of a blended pixel onto another (its x86-64 MMX blitter): both
// sides weighted and shifted down by 8 bits, opaque pixels copied.
std::uint32_t blit_blend(std::uint32_t d, Rgba8 s) {
  const unsigned a = s.a;
  if (a == 255) return packed(s.r, s.g, s.b, 255);
  const unsigned keep = 255 - a;
  const auto mix = [&](unsigned src, unsigned dst) { return ((src * a) >> 8) + ((dst * keep) >> 8); };
  return packed(mix(s.r, channel(d, 16)), mix(s.g, channel(d, 8)), mix(s.b, channel(d, 0)), mix(255, channel(d, 24)));
}

// Positions in SDL's fixed point: whole pixels, doubled, so that pixel
// centres fall on odd values.
struct FixedPoint {
  std::int64_t x;
  std::int64_t y;
};
FixedPoint fixed(Vec2 p) { return {std::int64_t{truncated(p.x)} * 2, std::int64_t{truncated(p.y)} * 2}; }

std::int64_t cross(const FixedPoint& a, const FixedPoint& b, std::int64_t cx, std::int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels centred exactly on an edge belong to the triangle on its top or left.
bool is_top_left(const FixedPoint& a, const FixedPoint& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floor_div(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
std::int64_t ceil_div(std::int64_t n, std::int64_t d) { return -floor_div(-n, d); }

// A fixed step of a numerator over a divisor, split into whole divisors and
// what is left over.
struct QuotientStep {
  QuotientStep(std::int64_t step, std::int64_t over)
      : quotient(floor_div(step, over)), remainder(step - quotient * over), divisor(over) {}
  std::int64_t quotient;
  std::int64_t remainder;
  std::int64_t divisor;
};

// numerator / divisor, cut down, for a numerator that grows by a fixed step
// from pixel to pixel, kept up without dividing each time. The numerator
// never drops below 0, so cutting down is cutting towards zero, as SDL does.
class SteppedQuotient {
 public:
  SteppedQuotient(std::int64_t numerator, const QuotientStep& step)
      : _step(&step), _quotient(numerator / step.divisor), _remainder(numerator % step.divisor) {}
  std::uint8_t value() const { return static_cast<std::uint8_t>(_quotient); }
  void next() {
    _quotient += _step->quotient;
    _remainder += _step->remainder;
    if (_remainder >= _step->divisor) {
      _remainder -= _step->divisor;
      ++_quotient;
    }
  }

 private:
  const QuotientStep* _step;
  std::int64_t _quotient;
  std::int64_t _remainder;
};

// One of a triangle's edge functions, signed so that it is positive inside:
// `value` at the current row's first pixel of the box, `step` from pixel to
// pixel, `row_step` from row to row, `bias` 0 where the edge keeps the
// pixels centred on it, else -1.
struct Edge {
  std::int64_t value;
  std::int64_t step;
  std::int64_t row_step;
  std::int64_t bias;
};

using Triangle = std::array<int, 3>;

// The rectangle two triangles in a row make when SDL's software renderer
// fills them as one: they share two corners, lie along the axes and have one
// colour. SDL judges by the corner it takes for the top left and the bottom
// right, so a quad wound the other way round stays two triangles.
bool as_rectangle(const Triangle& prev, const Triangle& k, std::span<const PixelVertex> v, Vec2& top_left,
                  Vec2& bottom_right) {
  int shared = 0;
  for (const int p : prev) shared += p == k[0] || p == k[1] || p == k[2] ? 1 : 0;
  if (shared != 2) return false;
  const Vec2 p0 = v[k[0]].position, p1 = v[k[1]].position, p2 = v[k[2]].position;
  const int a = p0.x <= p1.x && p0.y <= p1.y ? (p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2])
                                             : (p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2]);
  const int b = p0.x >= p1.x && p0.y >= p1.y ? (p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2])
                                             : (p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2]);
  const auto third = [&](const Triangle& t) {
    if (t[0] != a && t[0] != b) return t[0];
    if (t[1] != a && t[1] != b) return t[1];
    return t[2];
  };
  const int c = third(k), c2 = third(prev);
  const Vec2 pa = v[a].position, pb = v[b].position;
  const auto squares = [&](Vec2 pc) { return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x); };
  if (!squares(v[c].position) || !squares(v[c2].position)) return false;
  const Rgba8 color = v[a].color;
  if (v[b].color != color || v[c].color != color || v[c2].color != color) return false;
  top_left = pa;
  bottom_right = pb;
  return true;
}

}  // namespace

PixelRect snapped_pixels(const Rect& rect, Vec2 offset, float scale) {
  const Vec2 top_left = (rect.position() + offset) * scale;
  const Vec2 bottom_right = (Vec2{rect.right(), rect.bottom()} + offset) * scale;
  const auto snap = [](float value) { return static_cast<int>(std::lround(value)); };
  const int x0 = snap(top_left.x), y0 = snap(top_left.y);
  return {x0, y0, std::max(0, snap(bottom_right.x) - x0), std::max(0, snap(bottom_right.y) - y0)};
}

LineBands line_bands(Vec2 a, Vec2 b, float width, Rgba8 solid, bool antialiased) {
  LineBands lines;
  const Vec2 along = normalized(b - a);
  if (along == Vec2{}) return lines;
  const Vec2 side{-along.y, along.x};
  const float half = std::max(width, 1.0f) / 2.0f;
  const auto add_band = [&](float from_side, float to_side, Rgba8 inner, Rgba8 outer) {
    lines.bands[lines.count++] = {
        {Vec2{a.x + side.x * from_side, a.y + side.y * from_side},
         Vec2{b.x + side.x * from_side, b.y + side.y * from_side}, Vec2{b.x + side.x * to_side, b.y + side.y * to_side},
         Vec2{a.x + side.x * to_side, a.y + side.y * to_side}},
        inner,
        outer};
  };
  if (!antialiased) {
    add_band(-half, half, solid, solid);
    return lines;
  }
  // A solid core and a feathered edge on each side, together as wide as the line.
  const float core = std::max(half - FEATHER_PX / 2.0f, 0.0f);
  Rgba8 clear = solid;
  clear.a = 0;
  Rgba8 core_color = solid;
  if (half < FEATHER_PX / 2.0f + 0.5f) core_color.a = static_cast<std::uint8_t>(solid.a * std::min(1.0f, half * 1.5f));
  add_band(-core, core, core_color, core_color);
  add_band(core, core + FEATHER_PX, core_color, clear);
  add_band(-core, -core - FEATHER_PX, core_color, clear);
  return lines;
}

void PixelPlan::finish() {
  std::erase_if(solids, [&](SolidRect& solid) {
    solid.rect.h = std::min(solid.rect.h, first_blended_row - solid.rect.y);
    return solid.rect.h <= 0;
  });
}

PixelPainter::PixelPainter(PixelTarget target, Vec2 offset, float scale)
    : _target(target), _offset(offset), _scale(scale) {
  if (_target.pixels == nullptr) _target.width = _target.height = 0;
}

PixelPainter::PixelPainter(PixelPlan& plan, int width, int height, Vec2 offset, float scale)
    : _target{nullptr, width, height, 0, 0, 0}, _plan(&plan), _offset(offset), _scale(scale) {
  plan = PixelPlan{height, {}};
}

PixelPainter PixelPainter::for_sources(PixelTarget target) {
  PixelPainter painter(target);
  painter._sources = true;
  return painter;
}

void PixelPainter::fill_rect(const Rect& rect, const Color& color) {
  const PixelRect px = snapped_pixels(rect, _offset, _scale);
  const Rgba8 rgba = Rgba8::from_color(color);
  if (px.w <= 0 || px.h <= 0 || rgba.a == 0) return;
  const auto x0 = static_cast<float>(px.x), y0 = static_cast<float>(px.y);
  const auto x1 = static_cast<float>(px.x + px.w), y1 = static_cast<float>(px.y + px.h);
  const PixelVertex corners[4] = {{{x0, y0}, rgba}, {{x1, y0}, rgba}, {{x1, y1}, rgba}, {{x0, y1}, rgba}};
  triangles(corners, QUAD_INDICES);
}

void PixelPainter::line(Vec2 from, Vec2 to, const Color& color, float width, bool antialiased) {
  if (width <= 0.0f) return;
  const LineBands lines = line_bands(_to_px(from), _to_px(to), width * _scale, Rgba8::from_color(color), antialiased);
  std::array<PixelVertex, 12> vertices;
  std::array<int, 18> indices{};
  for (int band = 0; band < lines.count; ++band) {
    const LineBand& quad = lines.bands[band];
    for (int corner = 0; corner < 4; ++corner) {
      vertices[4 * band + corner] = {quad.corners[corner], corner < 2 ? quad.inner : quad.outer};
    }
    for (int i = 0; i < 6; ++i) indices[6 * band + i] = 4 * band + QUAD_INDICES[i];
  }
  triangles(std::span(vertices).first(4 * lines.count), std::span(indices).first(6 * lines.count));
}

void PixelPainter::triangles(std::span<const PixelVertex> vertices, std::span<const int> indices) {
  // SDL refuses such a call whole.
  if (vertices.size() < 3 || indices.size() % 3 != 0) return;
  for (const int index : indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return;
  }
  // Each triangle waits for the next, which may make a rectangle with it.
  Triangle waiting{};
  bool is_waiting = false;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const Triangle next{indices[i], indices[i + 1], indices[i + 2]};
    Vec2 top_left, bottom_right;
    if (!is_waiting) {
      waiting = next;
      is_waiting = true;
    } else if (as_rectangle(waiting, next, vertices, top_left, bottom_right)) {
      _fill_rect_px(top_left, bottom_right, vertices[next[0]].color);
      is_waiting = false;
    } else {
      _fill_triangle(vertices[waiting[0]], vertices[waiting[1]], vertices[waiting[2]]);
      waiting = next;
    }
  }
  if (is_waiting) _fill_triangle(vertices[waiting[0]], vertices[waiting[1]], vertices[waiting[2]]);
}

void PixelPainter::_fill_rect_px(Vec2 top_left, Vec2 bottom_right, Rgba8 color) {
  const float w = bottom_right.x - top_left.x, h = bottom_right.y - top_left.y;
  if (w == 0.0f || h == 0.0f || color.a == 0) return;
  // Corner and size each cut to whole pixels, at least one.
  const std::int64_t x = truncated(top_left.x), y = truncated(top_left.y);
  const std::int64_t x0 = std::max<std::int64_t>(x, _target.x),
                     x1 = std::min<std::int64_t>(x + std::max(truncated(w), 1), _target.x + _target.width);
  const std::int64_t y0 = std::max<std::int64_t>(y, _target.y),
                     y1 = std::min<std::int64_t>(y + std::max(truncated(h), 1), _target.y + _target.height);
  if (x1 <= x0 || y1 <= y0) return;
  // SDL blends a rectangle in by a rounding of its own, not as a source.
  if (_sources) {
    _sources_hold = false;
    return;
  }
  if (_plan != nullptr) {
    if (color.a == 255) {
      _plan->solids.push_back(
          {{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)}, color});
    } else {
      _plan->first_blended_row = std::min(_plan->first_blended_row, static_cast<int>(y0));
    }
    return;
  }
  const FillBlend blend(color);
  for (std::int64_t row = y0; row < y1; ++row) {
    std::uint32_t* const begin = _at(x0, row);
    std::uint32_t* const end = begin + (x1 - x0);
    if (color.a == 255) {
      std::fill(begin, end, packed(color.r, color.g, color.b, 255));
    } else {
      std::transform(begin, end, begin, blend);
    }
  }
}

void PixelPainter::_fill_triangle(const PixelVertex& v0, const PixelVertex& v1, const PixelVertex& v2) {
  const FixedPoint d[3] = {fixed(v0.position), fixed(v1.position), fixed(v2.position)};
  std::int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  const bool uniform = v0.color == v1.color && v1.color == v2.color;
  if (uniform && v0.color.a == 0) return;

  // The bounding box in pixels, cut to the target.
  const std::int64_t min_x = std::min({d[0].x, d[1].x, d[2].x}), max_x = std::max({d[0].x, d[1].x, d[2].x});
  const std::int64_t min_y = std::min({d[0].y, d[1].y, d[2].y}), max_y = std::max({d[0].y, d[1].y, d[2].y});
  const std::int64_t box_x = std::max<std::int64_t>(min_x / 2, _target.x),
                     box_end_x = std::min<std::int64_t>(max_x / 2, _target.x + _target.width);
  const std::int64_t box_y = std::max<std::int64_t>(min_y / 2, _target.y),
                     box_end_y = std::min<std::int64_t>(max_y / 2, _target.y + _target.height);
  if (box_end_x <= box_x || box_end_y <= box_y) return;
  // Planned by its box: its first row with pixels may lie lower.
  if (_plan != nullptr) {
    _plan->first_blended_row = std::min(_plan->first_blended_row, static_cast<int>(box_y));
    return;
  }

  const bool clockwise = area > 0;
  const std::int64_t sign = clockwise ? 1 : -1;
  area = std::abs(area);
  // Edge i faces corner i; its function is corner i's weight, times the area.
  Edge edges[3];
  const std::int64_t centre_x = 2 * box_x + 1, centre_y = 2 * box_y + 1;  // in fixed point
  for (int i = 0; i < 3; ++i) {
    const FixedPoint& a = d[(i + 1) % 3];
    const FixedPoint& b = d[(i + 2) % 3];
    edges[i] = {sign * cross(a, b, centre_x, centre_y), sign * (a.y - b.y) * 2, sign * (b.x - a.x) * 2,
                is_top_left(a, b, clockwise) ? 0 : -1};
  }
  const Rgba8 c[3] = {v0.color, v1.color, v2.color};
  // Each channel is the corners' weights times theirs, over the area.
  const auto channel_step = [&](std::uint8_t Rgba8::*member) {
    return QuotientStep(
        edges[0].step * (c[0].*member) + edges[1].step * (c[1].*member) + edges[2].step * (c[2].*member), area);
  };
  const QuotientStep steps[4] = {channel_step(&Rgba8::r), channel_step(&Rgba8::g), channel_step(&Rgba8::b),
                                 channel_step(&Rgba8::a)};
  // The three weights sum to the area everywhere, so a channel the corners
  // share is that channel at every pixel: only the alpha of a feather fades.
  const bool fixed_rgb = c[0].r == c[1].r && c[1].r == c[2].r && c[0].g == c[1].g && c[1].g == c[2].g &&
                         c[0].b == c[1].b && c[1].b == c[2].b;

  for (std::int64_t y = box_y; y < box_end_y; ++y, edges[0].value += edges[0].row_step,
                    edges[1].value += edges[1].row_step, edges[2].value += edges[2].row_step) {
    // Where value + x * step + bias >= 0 for all three along the row.
    std::int64_t first = 0, last = box_end_x - box_x - 1;
    for (const Edge& edge : edges) {
      const std::int64_t held = edge.value + edge.bias;
      if (edge.step > 0) {
        first = std::max(first, ceil_div(-held, edge.step));
      } else if (edge.step < 0) {
        last = std::min(last, floor_div(held, -edge.step));
      } else if (held < 0) {
        last = -1;
      }
    }
    if (first > last) continue;
    std::uint32_t* const row = _at(box_x, y);
    if (uniform) {
      _painted_any = true;
      if (_sources) {
        // Any pixel written before is another triangle's.
        const std::uint32_t source = packed(c[0].r, c[0].g, c[0].b, c[0].a);
        std::uint32_t reached = 0;
        for (std::int64_t x = first; x <= last; ++x) {
          reached |= row[x];
          row[x] = source;
        }
        if (reached != 0) _sources_hold = false;
      } else {
        for (std::int64_t x = first; x <= last; ++x) row[x] = blit_blend(row[x], c[0]);
      }
      continue;
    }
    const std::int64_t w[3] = {edges[0].value + first * edges[0].step, edges[1].value + first * edges[1].step,
                               edges[2].value + first * edges[2].step};
    const auto channel = [&](std::uint8_t Rgba8::*member, const QuotientStep& step) {
      return SteppedQuotient(w[0] * (c[0].*member) + w[1] * (c[1].*member) + w[2] * (c[2].*member), step);
    };
    SteppedQuotient r = channel(&Rgba8::r, steps[0]), g = channel(&Rgba8::g, steps[1]),
                    b = channel(&Rgba8::b, steps[2]), a = channel(&Rgba8::a, steps[3]);
    const bool sources = _sources;
    std::uint32_t reached = 0;
    const auto span = [&](auto rgb_kept) {
      for (std::int64_t x = first; x <= last; ++x) {
        const Rgba8 color =
            fixed_rgb ? Rgba8{c[0].r, c[0].g, c[0].b, a.value()} : Rgba8{r.value(), g.value(), b.value(), a.value()};
        if (color.a != 0) {
          _painted_any = true;
          if (sources) {
            reached |= row[x];
            row[x] = packed(color.r, color.g, color.b, color.a);
          } else {
            row[x] = blit_blend(row[x], color);
          }
        }
        if constexpr (!decltype(rgb_kept)::value) {
          r.next();
          g.next();
          b.next();
        }
        a.next();
      }
    };
    if (fixed_rgb) {
      span(std::true_type{});
    } else {
      span(std::false_type{});
    }
    if (reached != 0) _sources_hold = false;
  }
}

}  // namespace gf
