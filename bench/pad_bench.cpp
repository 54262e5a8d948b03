// The frame loop idling for a second in a real window, with no game
// controller and with one plugged in (SDL's own virtual pad): the CPU time
// of each second is what a game at rest costs. Needs a display; run it
// through bench/pad_idle_cpu.sh, which starts Xvfb.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "platform/app.h"
#include "platform/screen.h"

namespace gf {
namespace {

constexpr Uint32 IDLE_MS = 1000;

Uint32 push_quit(Uint32 /*interval*/, void* /*unused*/) {
  SDL_Event quit;
  SDL_zero(quit);
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

int attach_pad() {
  return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
                                   0);
}

void BM_IdleSecond(benchmark::State& state) {
  const bool with_pad = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    AppOptions options;
    options.window_size = {640, 360};
    options.use_resource_tree = false;
    App::StartResult started = App::start(options);
    if (!started.ok()) {
      state.SkipWithError(started.message.c_str());
      break;
    }
    const int pad = with_pad ? attach_pad() : -1;
    started.app->add_screen(std::make_unique<Screen>("Idle"));
    started.app->step(0.016);  // the first frame drawn; the pad opened
    SDL_AddTimer(IDLE_MS, push_quit, nullptr);
    state.ResumeTiming();
    started.app->run();
    state.PauseTiming();
    if (pad >= 0) SDL_JoystickDetachVirtual(pad);
    started.app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IdleSecond)->ArgName("pad")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
