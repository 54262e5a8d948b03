#pragma once

#include <vector>

#include "core/color.h"
#include "platform/element.h"

namespace gf {

// The synthwave scenery behind a screen: a graded sky, a striped sun on the
// horizon and a floor with a glowing perspective grid. Passive: pointer
// events fall through it, and it changes only with its size.
class Background : public Element {
 public:
  static constexpr float HORIZON_FRAC = 0.62f;
  static constexpr int SKY_BANDS = 48;
  static constexpr float SUN_RADIUS_FRAC = 0.22f;
  static constexpr int SUN_STRIPES = 6;
  static constexpr int FLOOR_VLINES = 24;
  static constexpr int FLOOR_HLINES = 12;
  static constexpr int SUN_ROWS = 40;

  struct FilledRect {
    Rect rect;
    Color color;
  };
  struct Line {
    Vec2 from;
    Vec2 to;
    float width;
    Color color;
  };
  // Everything the scenery paints, in painting order: rectangles first
  // (sky, floor, sun rows), then lines (cross lines, receding lines, horizon).
  struct Scene {
    float horizon = 0;
    float sun_radius = 0;
    Vec2 sun_center;
    std::vector<FilledRect> rects;
    std::vector<Line> lines;
  };
  static Scene compose(float width, float height);
  // Paints a scene in its order; a pixel painter takes the canvas's calls and
  // makes the same pixels as SDL's software renderer.
  static void paint(const Scene& scene, Canvas& canvas);
  static void paint(const Scene& scene, PixelPainter& painter);
  // Whether a sun row is cut out by the stripes of the lower half.
  static bool is_sun_row_cut(int row);

  explicit Background(std::string name = "Background");
  void draw(Canvas& canvas) override;

 private:
  Scene _scene;
  Vec2 _scene_size{-1, -1};
  // The scenery is painted once per size as pixels and kept as a picture:
  // a renderer's triangles for its long diagonal lines cost far more.
  std::uint64_t _picture_id = 0;
};

}  // namespace gf
