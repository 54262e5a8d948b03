// One frame of a busy screen at 1280 x 720: 150 styled buttons, 2,000
// rectangles and 500 short text runs. Building the frame (the element tree
// drawn through the canvas into SDL's command queue) and rasterising it in
// the software renderer are timed apart.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/io.h"
#include "platform/button.h"
#include "platform/null_canvas.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/sdl_canvas.h"
#include "platform/theme.h"

namespace gf {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

class BusyScreen : public Screen {
 public:
  BusyScreen() {
    for (int i = 0; i < 150; ++i) {
      auto& button = add<Button>("Button" + std::to_string(i), "Level " + std::to_string(i + 1));
      button.set_rect({static_cast<float>(i % 15) * 84.0f + 4.0f, static_cast<float>(i / 15) * 40.0f + 300.0f, 80, 36});
    }
  }
  void draw(Canvas& canvas) override {
    for (int i = 0; i < 2000; ++i) {
      const float x = static_cast<float>((i * 37) % WIDTH), y = static_cast<float>((i * 53) % 290);
      canvas.fill_rect({x, y, 12, 9}, Color::rgba(0.2f + static_cast<float>(i % 5) * 0.15f, 0.1f, 0.6f, 0.8f));
    }
    for (int i = 0; i < 500; ++i) {
      const float x = static_cast<float>((i % 20) * 64), y = 20.0f + static_cast<float>(i / 20) * 28.0f;
      canvas.text(*theme().font, 14, {x, y}, std::to_string(i % 12), Color::from_hex(0xF2E9FF));
    }
  }
};

// A window with SDL's software renderer: unlike a renderer made straight on
// a surface, it queues its commands (batching), so that the flush is the
// rasteriser's share alone. With a display, the accelerated renderer is
// measured too.
struct Target {
  explicit Target(Uint32 renderer_flags) : renderer(SDL_CreateRenderer(window, -1, renderer_flags)) {
    if (renderer != nullptr) canvas = std::make_unique<SdlCanvas>(renderer);
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer;
  std::unique_ptr<SdlCanvas> canvas;
  ~Target() {
    canvas.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
};

struct Fixture {
  DiskIo disk{find_resource_root(), DiskIo::default_user_data_dir()};
  ScopedIo scope{disk};
  Target target;
  BusyScreen screen;
  explicit Fixture(Uint32 renderer_flags) : target(renderer_flags) {
    if (!target.canvas) return;
    screen.set_rect({0, 0, WIDTH, HEIGHT});
    screen.layout();
    draw_frame();  // fills the glyph atlas
    SDL_RenderFlush(target.renderer);
  }
  void draw_frame() {
    target.canvas->begin_frame(1.0f, Color::from_hex(0x140A26));
    screen.draw_tree(*target.canvas);
    target.canvas->end_frame();
  }
};

Fixture& software_fixture() {
  static Fixture shared(SDL_RENDERER_SOFTWARE);
  return shared;
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Reports build_ms and raster_ms per frame; the iteration time is their sum.
void run_frames(benchmark::State& state, Fixture& f) {
  if (!f.target.canvas) {
    state.SkipWithError("no such renderer here");
    return;
  }
  double build_ms = 0.0, raster_ms = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    f.draw_frame();
    const double build = milliseconds_since(started);
    const auto flushed = std::chrono::steady_clock::now();
    SDL_RenderFlush(f.target.renderer);
    const double raster = milliseconds_since(flushed);
    build_ms += build;
    raster_ms += raster;
    state.SetIterationTime((build + raster) / 1000.0);
  }
  state.counters["build_ms"] = benchmark::Counter(build_ms, benchmark::Counter::kAvgIterations);
  state.counters["raster_ms"] = benchmark::Counter(raster_ms, benchmark::Counter::kAvgIterations);
}
void BM_Frame(benchmark::State& state) { run_frames(state, software_fixture()); }
BENCHMARK(BM_Frame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// On a display: raster_ms is then the time to hand the queue to the GPU driver.
void BM_FrameAccelerated(benchmark::State& state) {
  if (SDL_getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display");
    return;
  }
  static Fixture accelerated(SDL_RENDERER_ACCELERATED);
  run_frames(state, accelerated);
}
BENCHMARK(BM_FrameAccelerated)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// The element tree's share of building: the same frame into a canvas that drops everything.
void BM_TreeOnly(benchmark::State& state) {
  Fixture& f = software_fixture();
  NullCanvas canvas;
  for (auto _ : state) f.screen.draw_tree(canvas);
}
BENCHMARK(BM_TreeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
  if (SDL_getenv("DISPLAY") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Queue the drawing commands so that building and rasterising can be timed apart.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
