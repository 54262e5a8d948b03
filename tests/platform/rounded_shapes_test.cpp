/*
 * Draws rounded boxes and soft shadows through SdlCanvas in two ways and compares the frames pixel
 * by pixel. frame_of renders a Scene once with the renderer's triangles and once with the shapes
 * painted on the CPU, while the backdrop, scale, offset, opacity, clip and blend mode stay the
 * same. The scenes collect the conditions in which the two could part: fractional places, tiny or
 * oversized radii, thin boxes, faint colours, clipping, image edges, additive blending and drawing
 * into a picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl_canvas.h"
#include "screen_support/software_target.h"

namespace gf {
namespace {

// Rounded boxes and shadows painted on the CPU and copied in must give the
// very bytes of the software renderer's own triangles for them.

struct Shape {
  enum class Kind { FILL, SHADOW } kind;
  Rect rect;
  CornerRadii radii;
  Color color;
  // Used for SHADOW; fill() leaves it at 0.
  float shadow_size = 0;
};

Shape fill(Rect rect, CornerRadii radii, Color color) { return {Shape::Kind::FILL, rect, radii, color}; }
Shape shadow(Rect rect, CornerRadii radii, Color color, float size) {
  return {Shape::Kind::SHADOW, rect, radii, color, size};
}

// One frame to compare. Width and height are in pixels of the target, while the offset and the
// shapes are in content units that the scale multiplies.
struct Scene {
  std::string name;
  int width;
  int height;
  float scale = 1;
  Vec2 offset;
  float opacity = 1;
  // Given in the coordinates that hold before the offset is applied; frame_of converts it. The
  // default is too large to cut anything.
  Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};
  std::vector<Shape> shapes;
  bool additive = false;
  // Drawn into a picture, a texture the renderer draws into, first.
  bool in_picture = false;
};

const Color NAVY = Color::from_hex(0x14143C);
const Color PINK = Color::from_hex(0xFF2E97);
const Color CYAN = Color::from_hex(0x2EF2FF);

std::vector<Scene> scenes() {
  // Values follow the order of Scene's fields, so a new field in the middle would shift them. The
  // two flags at the end are written by the last two scenes alone and default to false elsewhere.
  // Scale matters to what a scene tests: among the boxes thinner than their feather, a width of
  // 0.2 at scale 2.5 spans just half a pixel.
  return {
      {"the menu's panel and buttons",
       1280,
       720,
       1,
       {403, 189},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({-28, -28, 528.104f, 397}, CornerRadii::all(10), PINK.with_alpha(0.3f), 14),
        fill({-26, -26, 524.104f, 393}, CornerRadii::all(8), NAVY.with_alpha(0.9f)),
        fill({78, 143, 316, 52}, CornerRadii::all(4), NAVY.with_alpha(0.9f)),
        shadow({76, 213, 320, 56}, CornerRadii::all(6), CYAN.with_alpha(0.25f), 6),
        fill({78, 215, 316, 52}, CornerRadii::all(4), PINK.darkened(0.3f))}},
      {"a fractional scale and place",
       500,
       300,
       1.37f,
       {10.3f, 7.8f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({12.6f, 9.1f, 150.3f, 60.7f}, CornerRadii::all(7.3f), CYAN.with_alpha(0.4f), 9.5f),
        fill({12.6f, 9.1f, 150.3f, 60.7f}, CornerRadii::all(7.3f), NAVY.with_alpha(0.9f)),
        fill({200.2f, 30.7f, 90, 90}, CornerRadii{24, 0, 24, 0}, PINK.with_alpha(0.7f)),
        fill({20, 120, 300, 44.4f}, CornerRadii::all(22.2f), CYAN)}},
      {"radii under half a pixel, mixed and past the box",
       200,
       160,
       1,
       {0.25f, 0.75f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {fill({5, 5, 60, 30}, CornerRadii::all(0.3f), PINK.with_alpha(0.8f)),
        shadow({80, 5, 60, 30}, CornerRadii::all(0.2f), CYAN.with_alpha(0.6f), 5),
        fill({5, 50, 40, 20}, CornerRadii::all(100), CYAN.with_alpha(0.5f)),
        fill({60, 50, 100, 40}, CornerRadii{0, 12, 0, 3}, NAVY.with_alpha(0.95f)),
        shadow({60, 100, 100, 40}, CornerRadii{0, 12, 0, 3}, PINK.with_alpha(0.5f), 11)}},
      // Their inset outlines cross over, so their feathers overlap and fall back to the renderer.
      {"boxes thinner than their feather",
       120,
       80,
       2.5f,
       {0.3f, 0.1f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {fill({4, 4, 0.2f, 20}, CornerRadii::all(3), PINK.with_alpha(0.9f)),
        fill({10, 4, 0.4f, 0.3f}, CornerRadii::all(0.5f), CYAN.with_alpha(0.8f)),
        fill({14, 4, 30, 0.25f}, CornerRadii{0, 2, 0, 2}, NAVY.with_alpha(0.7f)),
        shadow({14, 10, 30, 0.1f}, CornerRadii::all(2), PINK.with_alpha(0.7f), 4)}},
      {"thin boxes and faint colours",
       240,
       240,
       1,
       {},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {fill({10, 10, 3, 200}, CornerRadii::all(1.5f), PINK.with_alpha(0.9f)),
        fill({20, 20, 200, 1.5f}, CornerRadii::all(0.75f), CYAN.with_alpha(0.9f)),
        shadow({30, 40, 150, 2}, CornerRadii::all(1), CYAN.with_alpha(0.9f), 0.3f),
        fill({30, 60, 150, 80}, CornerRadii::all(9), PINK.with_alpha(0.02f)),
        shadow({30, 160, 150, 40}, CornerRadii::all(9), NAVY.with_alpha(0.004f), 12)}},
      {"faded",
       300,
       200,
       1,
       {5, 5},
       0.5f,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({20, 20, 200, 100}, CornerRadii::all(12), PINK.with_alpha(0.35f), 10),
        fill({20, 20, 200, 100}, CornerRadii::all(12), NAVY.with_alpha(0.92f))}},
      {"all but faded out",
       300,
       200,
       1,
       {5, 5},
       0.07f,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({20, 20, 200, 100}, CornerRadii::all(12), PINK, 10),
        fill({20, 20, 200, 100}, CornerRadii::all(12), CYAN)}},
      {"clipped",
       300,
       200,
       1,
       {},
       1,
       {37.5f, 21.2f, 131, 70.3f},
       {shadow({20, 20, 200, 100}, CornerRadii::all(12), PINK.with_alpha(0.35f), 10),
        fill({20, 20, 200, 100}, CornerRadii::all(12), NAVY.with_alpha(0.92f))}},
      {"past the edges",
       200,
       120,
       1,
       {-30.4f, -20.6f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({0, 0, 150, 90}, CornerRadii::all(16), CYAN.with_alpha(0.5f), 20),
        fill({0, 0, 150, 90}, CornerRadii::all(16), PINK.with_alpha(0.85f)),
        fill({190, 100, 120, 80}, CornerRadii::all(16), NAVY.with_alpha(0.85f))}},
      {"three times the pixels",
       600,
       480,
       3,
       {0.1f, 0.2f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({10, 10, 150, 100}, CornerRadii::all(6), PINK.with_alpha(0.3f), 14),
        fill({10, 10, 150, 100}, CornerRadii::all(6), NAVY.with_alpha(0.9f))}},
      {"half the pixels",
       200,
       150,
       0.5f,
       {0.5f, 0.5f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({20, 20, 300, 200}, CornerRadii::all(6), PINK.with_alpha(0.3f), 14),
        fill({20, 20, 300, 200}, CornerRadii::all(6), NAVY.with_alpha(0.9f))}},
      {"added",
       200,
       150,
       1,
       {},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({20, 20, 120, 80}, CornerRadii::all(6), PINK.with_alpha(0.3f), 14),
        fill({20, 20, 120, 80}, CornerRadii::all(6), CYAN.with_alpha(0.6f))},
       true},
      {"in a picture",
       300,
       200,
       1,
       {3.3f, 4.6f},
       1,
       {-1e6f, -1e6f, 2e6f, 2e6f},
       {shadow({20, 20, 200, 100}, CornerRadii::all(12), PINK.with_alpha(0.35f), 10),
        fill({20, 20, 200, 100}, CornerRadii::all(12), NAVY.with_alpha(0.92f))},
       false,
       true},
  };
}

// Takes the base Canvas so that the same shapes can go to the SdlCanvas itself or to the painter
// handed out for a picture. Order counts, since each shape blends over those before it.
void draw_shapes(Canvas& canvas, const std::vector<Shape>& shapes) {
  for (const Shape& shape : shapes) {
    if (shape.kind == Shape::Kind::FILL) {
      canvas.fill_rounded_rect(shape.rect, shape.radii, shape.color);
    } else {
      canvas.soft_shadow(shape.rect, shape.radii, shape.color, shape.shadow_size);
    }
  }
}

std::vector<std::uint32_t> frame_of(const Scene& scene, bool shapes_on_cpu) {
  // The canvas draws with the target's renderer, so the target is declared first and destroyed
  // last.
  testing::SoftwareTarget target(scene.width, scene.height);
  SdlCanvas canvas(target.renderer());
  // The one setting in which the two frames of a scene differ.
  canvas.paint_shapes_on_cpu(shapes_on_cpu);
  canvas.begin_frame(scene.scale, Color::from_hex(0x102030));
  // Blocks of many colours and alphas to blend over.
  const float unit = 5.0f / scene.scale;
  // The extra row and column cover what the integer division drops when a size is not a multiple
  // of 5.
  const int rows = scene.height / 5 + 1, columns = scene.width / 5 + 1;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The differing remainders keep the channels from changing together. At row 0, column 1, k
      // is 17, which gives red 6 / 10, green 3 / 6, blue 2 / 4 and alpha 4 / 12; when k divides by
      // 3 the block is opaque.
      const int k = row * 31 + column * 17;
      const Color color =
          Color::rgba(static_cast<float>(k % 11) / 10, static_cast<float>(k % 7) / 6, static_cast<float>(k % 5) / 4,
                      k % 3 == 0 ? 1.0f : static_cast<float>(k % 13) / 12);
      canvas.fill_rect({static_cast<float>(column) * unit, static_cast<float>(row) * unit, unit, unit}, color);
    }
  }
  // Pushed after the backdrop, so that the offset, opacity and clip affect the shapes alone.
  canvas.push_offset(scene.offset);
  canvas.push_opacity(scene.opacity);
  // The offset just pushed also applies to the clip, so it is taken off first: with an offset of
  // 5, a clip starting at 20 is pushed as 15 and lands on 20 again.
  canvas.push_clip(scene.clip.translated(Vec2{} - scene.offset));
  if (scene.additive) canvas.push_blend(BlendMode::ADDITIVE);
  if (scene.in_picture) {
    // Each frame uses a new id, so the two frames of a scene do not share a picture. The bounds
    // leave 40 units beyond the box's far corner at 220,120, room for its shadow of size 10.
    canvas.picture(new_picture_id(), {0, 0, 260, 160}, [&](Canvas& painter) { draw_shapes(painter, scene.shapes); });
  } else {
    draw_shapes(canvas, scene.shapes);
  }
  // Undoes the blend push, which is made under the same condition; the three pops after it match
  // the clip, the opacity and the offset.
  if (scene.additive) canvas.pop();
  canvas.pop();
  canvas.pop();
  canvas.pop();
  canvas.end_frame();
  // Read after end_frame, when the frame's drawing is complete.
  return target.pixels();
}

TEST(RoundedShapes, PaintedOnTheCpuTheyGiveTheSoftwareRenderersBytes) {
  for (const Scene& scene : scenes()) {
    // The renderer's own triangles are the reference, so a failure means the CPU painting has
    // drifted from them.
    const auto triangles = frame_of(scene, false);
    const auto painted = frame_of(scene, true);
    // Stops before the comparison if the frames differ in size, as their pixels would not
    // correspond.
    ASSERT_EQ(painted.size(), triangles.size()) << scene.name;
    const auto apart = testing::difference(painted, triangles);
    EXPECT_EQ(apart.pixels, 0) << scene.name << ": channels up to " << apart.max_channel << " apart";
  }
}

}  // namespace
}  // namespace gf
