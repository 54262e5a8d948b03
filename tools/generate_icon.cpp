// Renders the game's icon, a synthwave sunset, pixel by pixel and saves the
// full icon, a small window icon and the two layers of an adaptive icon as
// PNG files.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/color.h"
#include "core/file_writer.h"
#include "core/io.h"
#include "core/png_image.h"
#include "core/text_rules.h"
#include "lib/curves.h"

namespace gf {

namespace {

const std::string OUT_DIR = "assets/icon/";
constexpr int SIZE_ICON = 512;
// What a window manager shows in title bars and task lists: the game reads
// this one at start, not the large icon.
constexpr int SIZE_WINDOW_ICON = 64;
constexpr int SIZE_ADAPTIVE = 432;
constexpr double FOREGROUND_SCALE = 0.64;
constexpr double HORIZON = 0.6;
constexpr double SUN_CENTER_X = 0.5;
constexpr double SUN_CENTER_Y = 0.38;
constexpr double SUN_RADIUS = 0.26;
constexpr double STRIPE_PERIOD = 0.055;
constexpr double LINE_WIDTH = 0.006;
constexpr double GRID_Z_SCALE = 0.06;
constexpr double GRID_X_SPACING = 0.35;

// Same names and values as the game's palette, kept here so the tool stands
// on its own.
constexpr Color NAVY_DEEP = Color::from_hex(0x0d0221);
constexpr Color NAVY = Color::from_hex(0x1a0b3a);
constexpr Color PURPLE = Color::from_hex(0x2d1060);
constexpr Color MAGENTA = Color::from_hex(0xff2a6d);
constexpr Color PINK = Color::from_hex(0xff00aa);
constexpr Color CYAN = Color::from_hex(0x05d9e8);
constexpr Color SUN_YELLOW = Color::from_hex(0xffe53d);
constexpr Color TRANSPARENT = Color::rgba(0, 0, 0, 0);

enum class Layer { FULL, BACKGROUND, FOREGROUND };

// A point of the picture's unit square, y downward.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

double frac(double v) { return v - std::floor(v); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
float as_float(double v) { return static_cast<float>(v); }

double distance_to_sun(Point p) { return std::hypot(p.x - SUN_CENTER_X, p.y - SUN_CENTER_Y); }

// Straight (not premultiplied) alpha compositing of top over bottom.
Color over(const Color& top, const Color& bottom) {
  const float alpha = top.a + bottom.a * (1 - top.a);
  if (alpha == 0) return TRANSPARENT;
  const float kept = bottom.a * (1 - top.a);
  auto channel = [&](float b, float o) { return (b * kept + o * top.a) / alpha; };
  return {channel(bottom.r, top.r), channel(bottom.g, top.g), channel(bottom.b, top.b), alpha};
}

// Near 1 in the picture's middle, fading to 0 at its left and right edges.
double side_fade(Point p) { return smoothstep(0.0, 0.12, std::min(p.x, 1.0 - p.x)); }

// Closeness of v to the nearest whole number: 1 on it, 0 at the reach and beyond.
double near_whole(double v, double reach) { return smoothstep(reach, 0.0, std::abs(frac(v + 0.5) - 0.5)); }

class IconGenerator {
 public:
  // Always 0: a failed image is reported on its line only.
  int run();

 private:
  static PngImage _render(int size, Layer layer);
  static Color _pixel(Point uv, int size, Layer layer);
  static Color _sky_and_floor(Point p);
  static Color _add_sun(const Color& col, Point p, double px);
  static Color _add_grid(const Color& col, Point p, double px, bool fade_edges);
  static void _save(const PngImage& image, const std::string& file_name);
};

PngImage IconGenerator::_render(int size, Layer layer) {
  PngImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Point uv{(x + 0.5) / size, (y + 0.5) / size};
      image.set_pixel(x, y, Rgba8::from_color(_pixel(uv, size, layer)));
    }
  }
  return image;
}

Color IconGenerator::_pixel(Point uv, int size, Layer layer) {
  Point p = uv;
  double px = 1.0 / size;
  if (layer != Layer::FULL) {
    p = {(uv.x - 0.5) / FOREGROUND_SCALE + 0.5, (uv.y - 0.5) / FOREGROUND_SCALE + 0.5};
    px /= FOREGROUND_SCALE;
  }
  const bool outside_picture = p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1;
  if (layer == Layer::FOREGROUND && outside_picture) return TRANSPARENT;
  Color col = layer == Layer::FOREGROUND ? TRANSPARENT : _sky_and_floor(p);
  if (layer == Layer::BACKGROUND) return col;
  col = _add_sun(col, p, px);
  return _add_grid(col, p, px, layer == Layer::FOREGROUND);
}

Color IconGenerator::_sky_and_floor(Point p) {
  if (p.y >= HORIZON) return NAVY.lerp(NAVY_DEEP, as_float(smoothstep(HORIZON, 1.0, p.y)));
  const Color sky = NAVY_DEEP.lerp(PURPLE, as_float(smoothstep(0.0, HORIZON, p.y)));
  const double glow = 0.45 * std::exp(-9.0 * std::max(distance_to_sun(p) - SUN_RADIUS, 0.0));
  // The glow fades out over the last 0.08 above the horizon.
  const double pink = clamp01(glow * smoothstep(HORIZON, 0.52, p.y));
  return sky.lerp(PINK, as_float(pink));
}

Color IconGenerator::_add_sun(const Color& col, Point p, double px) {
  if (p.y >= HORIZON) return col;
  double coverage = smoothstep(SUN_RADIUS + px, SUN_RADIUS - px, distance_to_sun(p));
  if (coverage <= 0.0) return col;
  const double sun_top = SUN_CENTER_Y - SUN_RADIUS;
  const Color sun = SUN_YELLOW.lerp(MAGENTA, as_float(clamp01((p.y - sun_top) / (2 * SUN_RADIUS))));
  const double low = p.y - SUN_CENTER_Y;
  if (low > 0.0) {
    // Each stripe period starts with a cut-out that widens toward the bottom;
    // the cuts fade in so the upper part of the lower half stays whole.
    const double k = clamp01(low / SUN_RADIUS);
    const double gap = 0.1 + 0.55 * k;
    const double f = frac(low / STRIPE_PERIOD);
    const double edge = px / STRIPE_PERIOD;
    coverage *= 1.0 - smoothstep(gap + edge, gap - edge, f) * smoothstep(0.1, 0.3, k);
  }
  return over(sun.with_alpha(as_float(coverage)), col);
}

Color IconGenerator::_add_grid(const Color& col, Point p, double px, bool fade_edges) {
  const double y = p.y - HORIZON;
  double glow = 0.9 * std::exp(-70.0 * std::abs(y));
  if (fade_edges) glow *= side_fade(p);
  const Color lit = over(CYAN.with_alpha(as_float(glow)), col);
  if (y <= 0.0) return lit;

  const double reach = std::max(LINE_WIDTH, 1.5 * px);
  // Cross lines at whole depths z, crowding toward the horizon.
  const double z = GRID_Z_SCALE / y;
  const double across = near_whole(z, std::min(reach * GRID_Z_SCALE / (y * y), 0.5));
  // Lines converging on the horizon's centre.
  const double q = (p.x - 0.5) / y / GRID_X_SPACING;
  const double along = near_whole(q, std::min(reach / y / GRID_X_SPACING, 0.5));

  double line = std::max(across, along) * smoothstep(0.0, 0.07, y);
  if (fade_edges) line *= smoothstep(1.0, 0.8, p.y) * side_fade(p);
  const Color line_color = CYAN.lerp(PINK, as_float(smoothstep(0.0, 0.4, y)));
  return over(line_color.with_alpha(as_float(clamp01(line))), lit);
}

void IconGenerator::_save(const PngImage& image, const std::string& file_name) {
  const int code = image.save_png(OUT_DIR + file_name);
  io().print_line(format_text("%s: %dx%d, error %d", file_name.c_str(), image.width(), image.height(), code));
}

int IconGenerator::run() {
  // A folder that cannot be made shows up as each image's error code.
  create_directories(OUT_DIR);
  _save(_render(SIZE_ICON, Layer::FULL), "icon.png");
  _save(_render(SIZE_WINDOW_ICON, Layer::FULL), "icon_64.png");
  _save(_render(SIZE_ADAPTIVE, Layer::BACKGROUND), "adaptive_background.png");
  _save(_render(SIZE_ADAPTIVE, Layer::FOREGROUND), "adaptive_foreground.png");
  return 0;
}

}  // namespace

}  // namespace gf

int main() { return gf::IconGenerator().run(); }
