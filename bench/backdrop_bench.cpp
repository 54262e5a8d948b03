// The backdrop's first paint at 1280 x 720 on SDL's software renderer, as a
// headless run or one under Xvfb makes it: composed, made into a picture and
// drawn to the screen, under a new picture id each time so nothing is kept.
// The picture is painted as pixels on the CPU (the game's way) or drawn by
// the renderer's own triangles into a target texture (the way before); a
// later frame with the picture kept and the pixels alone are timed too.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/pixel_painter.h"
#include "platform/sdl_canvas.h"
#include "ui/background.h"

namespace gf {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr Rect SCREEN{0, 0, WIDTH, HEIGHT};

// SDL's software renderer on an offscreen surface, as headless runs draw.
struct SoftwareScreen {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SoftwareScreen() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
};

void first_paint(benchmark::State& state, bool as_pixels) {
  SoftwareScreen screen;
  if (screen.renderer == nullptr) return state.SkipWithError("no software renderer");
  SdlCanvas canvas(screen.renderer);
  for (auto _ : state) {
    const Background::Scene scene = Background::compose(WIDTH, HEIGHT);
    const auto paint = [&](Canvas& painter) { Background::paint(scene, painter); };
    canvas.begin_frame(1.0f, Color::from_hex(0x000000));
    if (as_pixels) {
      canvas.pixel_picture(
          new_picture_id(), SCREEN, [&](PixelPainter& painter) { Background::paint(scene, painter); }, paint);
    } else {
      canvas.picture(new_picture_id(), SCREEN, paint);
    }
    canvas.end_frame();
    SDL_RenderFlush(screen.renderer);
  }
}

void BM_BackdropFirstPaintAsPixels(benchmark::State& state) { first_paint(state, true); }
BENCHMARK(BM_BackdropFirstPaintAsPixels)->Unit(benchmark::kMillisecond);

void BM_BackdropFirstPaintAsTriangles(benchmark::State& state) { first_paint(state, false); }
BENCHMARK(BM_BackdropFirstPaintAsTriangles)->Unit(benchmark::kMillisecond);

// A later frame, the picture kept: what every frame costs anyway.
void BM_BackdropKeptFrame(benchmark::State& state) {
  SoftwareScreen screen;
  if (screen.renderer == nullptr) return state.SkipWithError("no software renderer");
  SdlCanvas canvas(screen.renderer);
  const Background::Scene scene = Background::compose(WIDTH, HEIGHT);
  const auto paint = [&](Canvas& painter) { Background::paint(scene, painter); };
  const std::uint64_t id = new_picture_id();
  for (auto _ : state) {
    canvas.begin_frame(1.0f, Color::from_hex(0x000000));
    canvas.pixel_picture(
        id, SCREEN, [&](PixelPainter& painter) { Background::paint(scene, painter); }, paint);
    canvas.end_frame();
    SDL_RenderFlush(screen.renderer);
  }
}
BENCHMARK(BM_BackdropKeptFrame)->Unit(benchmark::kMillisecond);

void BM_BackdropPixelsAlone(benchmark::State& state) {
  const Background::Scene scene = Background::compose(WIDTH, HEIGHT);
  std::vector<std::uint32_t> pixels(WIDTH * HEIGHT);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), 0u);
    PixelPainter painter({pixels.data(), WIDTH, HEIGHT, WIDTH});
    Background::paint(scene, painter);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_BackdropPixelsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
