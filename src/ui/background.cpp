/*
 * Turns a width and height into lists of coloured rectangles and lines, then paints them. The
 * helpers append to one Scene, so the order of calls in compose is the painting order: sky first,
 * then the floor over the last band's overlap, then the sun. Drawing recomposes the scene only
 * when the size has changed, and both paint overloads run the same template, so pixels and canvas
 * get the same calls.
 */
#include "ui/background.h"

#include <algorithm>
#include <cmath>

#include "look/palette.h"
#include "platform/pixel_painter.h"

namespace gf {

namespace {

void add_sky(Background::Scene& scene, float width) {
  const float band_h = scene.horizon / Background::SKY_BANDS;
  const Color low = Palette::MAGENTA.darkened(0.15f);
  for (int i = 0; i < Background::SKY_BANDS; ++i) {
    // Dividing by one less than the band count lets the last band reach exactly 1. Of the 48
    // bands, number 28 (28 / 47 = 0.596) is the last to blend towards purple.
    const float t = static_cast<float>(i) / (Background::SKY_BANDS - 1);
    const Color color =
        t < 0.6f ? Palette::NAVY_DEEP.lerp(Palette::PURPLE, t / 0.6f) : Palette::PURPLE.lerp(low, (t - 0.6f) / 0.4f);
    // One pixel of overlap so neighbouring bands leave no seams.
    scene.rects.push_back({{0, static_cast<float>(i) * band_h, width, band_h + 1}, color});
  }
}

void add_sun(Background::Scene& scene) {
  const float r = scene.sun_radius;
  const float row_h = 2 * r / Background::SUN_ROWS;
  const float top = scene.horizon - 2 * r;
  for (int i = 0; i < Background::SUN_ROWS; ++i) {
    if (Background::is_sun_row_cut(i)) continue;
    const float f = static_cast<float>(i) / Background::SUN_ROWS;
    const float row_top = top + static_cast<float>(i) * row_h;
    const float d = row_top + row_h / 2 - scene.sun_center.y;
    // Half the circle's chord at the row's middle; the floor of 0 guards the root against
    // rounding. With r = 100 the top row has d = -97.5 and a half width of about 22.
    const float half_w = std::sqrt(std::max(r * r - d * d, 0.0f));
    scene.rects.push_back(
        {{scene.sun_center.x - half_w, row_top, 2 * half_w, row_h + 0.5f}, Palette::SUN_YELLOW.lerp(Palette::PINK, f)});
  }
}

void add_floor_grid(Background::Scene& scene, float width, float height) {
  const float horizon = scene.horizon;
  const Color cross = Palette::PINK.with_alpha(0.4f);
  for (int i = 1; i <= Background::FLOOR_HLINES; ++i) {
    const float k = static_cast<float>(i) / Background::FLOOR_HLINES;
    const float y = horizon + (height - horizon) * k * k;
    scene.lines.push_back({{0, y}, {width, y}, 1, cross});
  }
  const Color receding = Palette::CYAN.with_alpha(0.35f);
  const float middle = width / 2;
  for (int i = -Background::FLOOR_VLINES; i <= Background::FLOOR_VLINES; ++i) {
    // Offsets grow tenfold from horizon to bottom, so the outer lines leave the picture at the
    // sides.
    scene.lines.push_back({{middle + static_cast<float>(i) * width * 0.012f, horizon},
                           {middle + static_cast<float>(i) * width * 0.12f, height},
                           1,
                           receding});
  }
  scene.lines.push_back({{0, horizon}, {width, horizon}, 2, Palette::CYAN.with_alpha(0.9f)});
}

// Rectangles, then lines: only slanted lines are antialiased.
template <typename Painter>
void paint_scene(const Background::Scene& scene, Painter& painter) {
  for (const auto& filled : scene.rects) painter.fill_rect(filled.rect, filled.color);
  for (const auto& line : scene.lines) {
    const bool straight = line.from.x == line.to.x || line.from.y == line.to.y;
    painter.line(line.from, line.to, line.color, line.width, !straight);
  }
}

}  // namespace

bool Background::is_sun_row_cut(int row) {
  const float f = static_cast<float>(row) / SUN_ROWS;
  if (f <= 0.5f) return false;
  const float k = (f - 0.5f) / 0.5f;
  const float stripes = SUN_STRIPES * k;
  // The gaps widen downwards. Row 30 has k = 0.5 and stripes = 3, and its fraction 0 is below 0.3,
  // so it is cut.
  return stripes - std::floor(stripes) < 0.6f * k;
}

Background::Scene Background::compose(float width, float height) {
  Scene scene;
  scene.horizon = HORIZON_FRAC * height;
  scene.sun_radius = std::min(width, height) * SUN_RADIUS_FRAC;
  scene.sun_center = {width / 2, scene.horizon - scene.sun_radius};
  add_sky(scene, width);
  scene.rects.push_back({{0, scene.horizon, width, height - scene.horizon}, Palette::NAVY_DEEP});
  add_sun(scene);
  add_floor_grid(scene, width, height);
  return scene;
}

Background::Background(std::string name) : Element(std::move(name)) {
  pointer_filter = PointerFilter::IGNORE;
  fills_parent = true;
  resized.subscribe([this] { request_repaint(); });
}

void Background::draw(Canvas& canvas) {
  // The stored size starts negative, so the first draw composes the scene.
  if (size() != _scene_size) {
    _scene = compose(size().x, size().y);
    _scene_size = size();
    // A new id keeps the canvas from reusing the picture made for the old size.
    _picture_id = new_picture_id();
  }
  canvas.pixel_picture(
      _picture_id, local_rect(), [this](PixelPainter& painter) { paint(_scene, painter); },
      [this](Canvas& painter) { paint(_scene, painter); });
}

void Background::paint(const Scene& scene, Canvas& canvas) { paint_scene(scene, canvas); }

void Background::paint(const Scene& scene, PixelPainter& painter) { paint_scene(scene, painter); }

}  // namespace gf
