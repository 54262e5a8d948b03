// The software canvas's shorter ways against SDL's own drawing, byte for
// byte: each case draws on one surface through the canvas and on a twin
// surface the way the canvas drew before it had them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/pixel_painter.h"
#include "platform/sdl_canvas.h"

namespace gf {
namespace {

constexpr int SIDE = 256;
const Color CLEAR = Color::rgba(0.1f, 0.2f, 0.3f, 1.0f);

std::shared_ptr<Font> play() {
  static const std::shared_ptr<Font> font = Font::load(std::string(GF_BIN_DIR) + "/fonts/Play-Regular.ttf").font;
  return font;
}

// Every byte value in every channel: alpha runs along x, red down y.
std::uint32_t pattern_pixel(int x, int y, int shift) {
  const auto a = static_cast<std::uint32_t>(x & 255);
  const auto r = static_cast<std::uint32_t>((y + shift) & 255);
  const auto g = static_cast<std::uint32_t>((255 - x) & 255);
  const auto b = static_cast<std::uint32_t>((x ^ y) & 255);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// A software renderer over an ARGB8888 surface, and its canvas.
struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    canvas = std::make_unique<SdlCanvas>(renderer);
  }
  ~Target() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  std::uint32_t* pixels() const { return static_cast<std::uint32_t*>(surface->pixels); }
  // Lays the pattern over the target, past the canvas (which must have
  // drawn something first, or its waiting clear would cover it).
  void lay_pattern(int shift) const {
    for (int y = 0; y < SIDE; ++y) {
      for (int x = 0; x < SIDE; ++x) pixels()[y * surface->pitch / 4 + x] = pattern_pixel(x, y, shift);
    }
  }
  std::vector<std::uint32_t> copy() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < SIDE; ++y) {
      const std::uint32_t* row = pixels() + y * surface->pitch / 4;
      out.insert(out.end(), row, row + SIDE);
    }
    return out;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
};

// The first pixel where two frames differ, for the failure message.
std::string first_difference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      char text[96];
      std::snprintf(text, sizeof text, "at %zu,%zu: %08x against %08x", i % SIDE, i / SIDE, a[i], b[i]);
      return text;
    }
  }
  return a.size() == b.size() ? "none" : "sizes differ";
}

#define EXPECT_SAME_PIXELS(a, b) EXPECT_TRUE((a) == (b)) << first_difference(a, b)

// One frame through a canvas over the pattern.
std::vector<std::uint32_t> canvas_frame(Target& target, const std::function<void(Canvas&)>& draw, int shift = 0) {
  SdlCanvas& canvas = *target.canvas;
  canvas.begin_frame(1.0f, CLEAR);
  // Something handed to SDL first, so that the clear is done before the pattern.
  canvas.fill_rect({0, 0, 1, 1}, CLEAR);
  canvas.push_clip({0, 0, SIDE, SIDE});
  canvas.pop();
  target.lay_pattern(shift);
  draw(canvas);
  canvas.end_frame();
  return target.copy();
}

// A frame on the canvas, and the same on the twin surface drawn straight
// through SDL or through the twin's canvas the long way.
class SoftwareCanvas : public ::testing::Test {
 protected:
  std::vector<std::uint32_t> canvas_frame(const std::function<void(Canvas&)>& draw, int shift = 0) {
    return gf::canvas_frame(subject, draw, shift);
  }
  std::vector<std::uint32_t> reference_frame(const std::function<void(SDL_Renderer*)>& draw) {
    twin.lay_pattern(0);
    draw(twin.renderer);
    return twin.copy();
  }

  Target subject;
  Target twin;
};

void sdl_fill(SDL_Renderer* renderer, SDL_BlendMode blend, const SDL_Rect& rect, const Color& color) {
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_SetRenderDrawColor(renderer, Color::to_byte(color.r), Color::to_byte(color.g), Color::to_byte(color.b),
                         Color::to_byte(color.a));
  SDL_RenderFillRect(renderer, &rect);
}

TEST_F(SoftwareCanvas, ATranslucentFillBlendsEveryByteAsSdlDoes) {
  // Every alpha over every byte value; the fill reaches past the target.
  const Rect over{-8, -8, SIDE + 16, SIDE + 16};
  const SDL_Rect over_px{-8, -8, SIDE + 16, SIDE + 16};
  for (int alpha = 1; alpha < 255; ++alpha) {
    const Color color = Color::rgba(0.9f, 0.35f, 0.6f, static_cast<float>(alpha) / 255.0f);
    const auto drawn = canvas_frame([&](Canvas& c) { c.fill_rect(over, color); });
    const auto expected = reference_frame([&](SDL_Renderer* r) { sdl_fill(r, SDL_BLENDMODE_BLEND, over_px, color); });
    ASSERT_TRUE(drawn == expected) << "alpha " << alpha << " " << first_difference(drawn, expected);
  }
}

TEST_F(SoftwareCanvas, FillsOfEveryKindMatchSdlsBlendedFills) {
  struct Case {
    const char* what;
    SDL_Rect rect;
    Color color;
    std::array<SDL_Rect, 1> clip;
  };
  const SDL_Rect whole{0, 0, SIDE, SIDE};
  const Case cases[] = {
      {"opaque and narrow", {3, 4, 9, 200}, Color::rgba(0.2f, 0.9f, 0.4f, 1), {whole}},
      {"opaque, mid-sized, odd width", {5, 7, 39, 41}, Color::rgba(1, 0.5f, 0, 1), {whole}},
      {"opaque and large", {0, 0, SIDE, SIDE}, Color::rgba(0.3f, 0.1f, 0.7f, 1), {whole}},
      {"translucent and small", {10, 10, 20, 20}, Color::rgba(1, 1, 1, 0.3f), {whole}},
      {"translucent, clipped", {-20, 30, 300, 100}, Color::rgba(0, 1, 1, 0.35f), {SDL_Rect{17, 40, 101, 70}}},
      {"opaque, clipped", {-20, 30, 300, 100}, Color::rgba(0, 1, 1, 1), {SDL_Rect{17, 40, 101, 70}}},
  };
  for (const Case& c : cases) {
    const auto drawn = canvas_frame([&](Canvas& canvas) {
      const SDL_Rect& k = c.clip[0];
      canvas.push_clip(
          {static_cast<float>(k.x), static_cast<float>(k.y), static_cast<float>(k.w), static_cast<float>(k.h)});
      canvas.fill_rect({static_cast<float>(c.rect.x), static_cast<float>(c.rect.y), static_cast<float>(c.rect.w),
                        static_cast<float>(c.rect.h)},
                       c.color);
      canvas.pop();
    });
    const auto expected = reference_frame([&](SDL_Renderer* r) {
      SDL_RenderSetClipRect(r, &c.clip[0]);
      sdl_fill(r, SDL_BLENDMODE_BLEND, c.rect, c.color);
      SDL_RenderSetClipRect(r, nullptr);
    });
    EXPECT_TRUE(drawn == expected) << c.what << ": " << first_difference(drawn, expected);
  }
}

TEST_F(SoftwareCanvas, RunsOfFillsAndAdditiveFillsMatchOneAtATime) {
  const Color line = Color::rgba(0.1f, 0.8f, 0.9f, 0.22f);
  const Color spark = Color::rgba(0.9f, 0.3f, 0.1f, 0.6f);
  const auto drawn = canvas_frame([&](Canvas& c) {
    c.stroke_rect({20, 20, 60, 50}, line, 1);  // four rectangles, one run
    c.stroke_rect({21, 21, 60, 50}, line, 1);  // overlapping the first
    c.push_blend(BlendMode::ADDITIVE);
    c.fill_rect({30, 30, 40, 40}, spark);
    c.pop();
  });
  const auto expected = reference_frame([&](SDL_Renderer* r) {
    for (const int at : {20, 21}) {
      for (const SDL_Rect& side : {SDL_Rect{at, at, 60, 1}, SDL_Rect{at, at + 49, 60, 1}, SDL_Rect{at, at + 1, 1, 48},
                                   SDL_Rect{at + 59, at + 1, 1, 48}}) {
        sdl_fill(r, SDL_BLENDMODE_BLEND, side, line);
      }
    }
    sdl_fill(r, SDL_BLENDMODE_ADD, {30, 30, 40, 40}, spark);
  });
  EXPECT_SAME_PIXELS(drawn, expected);
}

// --- Pictures on the cleared screen -----------------------------------------------

// A picture of every alpha, so that what lies beneath shows through it.
template <typename Painter>
void paint_veil(Painter& canvas) {
  for (int x = 0; x < 64; ++x) {
    canvas.fill_rect({static_cast<float>(x), 0, 1, 48}, Color::rgba(0.9f, 0.6f, 0.2f, static_cast<float>(x) / 63.0f));
  }
  canvas.line({0, 0}, {63, 47}, Color::rgba(1, 1, 1, 0.7f), 1.5f, true);
}

// A frame of a picture at an offset over the screen cleared in a colour;
// with `first`, drawn before anything else.
std::vector<std::uint32_t> veil_frame(Target& target, std::uint64_t id, Vec2 offset, const Color& clear, bool first) {
  target.canvas->begin_frame(1.0f, clear);
  // A pixel of the clear colour where the picture never reaches.
  if (!first) target.canvas->fill_rect({SIDE - 1, SIDE - 1, 1, 1}, clear);
  target.canvas->push_offset(offset);
  target.canvas->picture(id, {0, 0, 64, 48}, paint_veil<Canvas>);
  target.canvas->pop();
  target.canvas->end_frame();
  return target.copy();
}

TEST(SoftwareCanvasPicture, APictureFirstOnTheClearedScreenMatchesItBlendedOverOtherDrawing) {
  // Both canvases paint the picture at the same place in their first frame.
  Target first, later;
  const std::uint64_t id = new_picture_id();
  veil_frame(first, id, {10, 10}, CLEAR, true);
  veil_frame(later, id, {10, 10}, CLEAR, false);
  struct Case {
    Vec2 offset;
    Color clear;
  };
  const Case cases[] = {
      {{10, 10}, CLEAR},
      {{13.4f, 7.6f}, CLEAR},               // moved by a shake
      {{-20.5f, -9.0f}, CLEAR},             // partly off the screen
      {{10, 10}, Color::rgba(1, 0, 0, 1)},  // another clear colour
      {{10, 10}, CLEAR},
  };
  for (const Case& c : cases) {
    const auto expected = veil_frame(later, id, c.offset, c.clear, false);
    const auto drawn = veil_frame(first, id, c.offset, c.clear, true);
    EXPECT_TRUE(drawn == expected) << c.offset.x << "," << c.offset.y << ": " << first_difference(drawn, expected);
  }
  // Only its flattened copy was kept by now: over other drawing it is painted again.
  const auto expected = veil_frame(later, id, {10, 10}, CLEAR, false);
  const auto drawn = veil_frame(first, id, {10, 10}, CLEAR, false);
  EXPECT_TRUE(drawn == expected) << first_difference(drawn, expected);
}

// Pixels cost little to paint: flattened, a pixel picture keeps only its copy
// and is painted again to be drawn over other drawing.
TEST(SoftwareCanvasPicture, APixelPictureKeptFlattenedIsPaintedAgainToBeDrawnOverOtherDrawing) {
  int paints = 0;
  const auto frame = [&](Target& target, std::uint64_t id, bool first) {
    target.canvas->begin_frame(1.0f, CLEAR);
    if (!first) target.canvas->fill_rect({SIDE - 1, SIDE - 1, 1, 1}, CLEAR);
    target.canvas->push_offset({10, 10});
    target.canvas->pixel_picture(
        id, {0, 0, 64, 48},
        [&](PixelPainter& painter) {
          ++paints;
          paint_veil(painter);
        },
        paint_veil<Canvas>);
    target.canvas->pop();
    target.canvas->end_frame();
    return target.copy();
  };
  Target kept, fresh;
  const std::uint64_t id = new_picture_id();
  const auto first = frame(kept, id, true);
  EXPECT_TRUE(frame(kept, id, true) == first);
  EXPECT_EQ(paints, 1);
  const auto drawn = frame(kept, id, false);
  EXPECT_EQ(paints, 2);
  const auto expected = frame(fresh, new_picture_id(), false);
  EXPECT_TRUE(drawn == expected) << first_difference(drawn, expected);
  EXPECT_TRUE(frame(kept, id, false) == expected);
  EXPECT_EQ(paints, 3);  // the fresh canvas painted once; the kept one, drawn otherwise again, no more
}

TEST(SoftwareCanvasPicture, AFrameThatDrawsNothingIsStillCleared) {
  Target target;
  target.canvas->begin_frame(1.0f, CLEAR);
  target.canvas->end_frame();
  const std::uint32_t clear = 0xFF000000u | (std::uint32_t{Color::to_byte(CLEAR.r)} << 16) |
                              (std::uint32_t{Color::to_byte(CLEAR.g)} << 8) | Color::to_byte(CLEAR.b);
  EXPECT_EQ(target.copy(), std::vector<std::uint32_t>(SIDE * SIDE, clear));
}

// --- Layered text -------------------------------------------------------------------

struct GlowCase {
  const char* what;
  std::string text;
  Color color;
  Vec2 offset;
  int shift;  // of the pattern beneath
};

// The clue glow: four halo copies one pixel off, then the text.
std::vector<TextLayer> glow_layers(Vec2 at, const Color& color) {
  std::vector<TextLayer> layers;
  for (const Vec2 step : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
    layers.push_back({at + step, color.with_alpha(0.2f)});
  }
  layers.push_back({at, color});
  return layers;
}

TEST_F(SoftwareCanvas, LayeredTextKeptFromFrameToFrameMatchesItsLayersDrawnOneByOne) {
  ASSERT_NE(play(), nullptr);
  const Font& font = *play();
  const Color cyan = Color::from_hex(0x22eeff);
  // In turn, over the same canvas: what it keeps must never show where the
  // text, its colour, its placement or what lies beneath has changed.
  const GlowCase cases[] = {
      {"first drawn", "12", cyan, {40, 60}, 0},
      {"drawn again", "12", cyan, {40, 60}, 0},
      {"over other pixels", "12", cyan, {40, 60}, 7},
      {"in another colour", "12", Color::from_hex(0xff2a9d), {40, 60}, 7},
      {"another text", "13", cyan, {40, 60}, 7},
      {"moved by part of a pixel", "12", cyan, {40.4f, 60.6f}, 0},
      {"moved back", "12", cyan, {40, 60}, 0},
      {"partly off the target", "12", cyan, {-6, 60}, 0},
  };
  for (const GlowCase& c : cases) {
    const std::vector<TextLayer> layers = glow_layers({0, 0}, c.color);
    const auto drawn = canvas_frame(
        [&](Canvas& canvas) {
          canvas.push_offset(c.offset);
          canvas.layered_text(font, 18, layers, c.text, TextAlign::CENTER, 30);
          canvas.pop();
        },
        c.shift);
    const auto expected = gf::canvas_frame(
        twin,
        [&](Canvas& canvas) {
          canvas.push_offset(c.offset);
          for (const TextLayer& layer : layers) {
            canvas.text(font, 18, layer.baseline_start, c.text, layer.color, TextAlign::CENTER, 30);
          }
          canvas.pop();
        },
        c.shift);
    EXPECT_TRUE(drawn == expected) << c.what << ": " << first_difference(drawn, expected);
  }
}

}  // namespace
}  // namespace gf
