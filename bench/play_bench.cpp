// The play screen's frame during the dissolve, and the game's memory after a win.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "core/damage_map.h"
#include "core/game_args.h"
#include "core/play_model.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "platform/null_canvas.h"
#include "ui/grid_view.h"

namespace gf {
namespace {

const std::string PUZZLE_12X12 = std::string(GF_SOURCE_DIR) + "/tests/play/puzzles/level_02_skyline.json";
// Blast centres that scar exactly 20 cells of a 12 x 12 board.
const CellCoord BLASTS[] = {{1, 1}, {1, 4}, {0, 5}};

// The game's arguments with the saved files kept out of the user's folder.
GameArgs args_with(const std::string& demo) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "glitchfield_play_bench";
  return GameArgs::from_list({"--stats-file=" + (scratch / "stats.json").string(),
                              "--settings-file=" + (scratch / "settings.json").string(), demo});
}

App& bench_app() {
  static std::unique_ptr<App> app = [] {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    GameArgs::set_process(args_with({}));
    auto started = App::start(headless_options({1280, 720}));
    AudioManager::start(GameArgs::process());
    return std::move(started.app);
  }();
  return *app;
}

// A play screen of the 12 x 12 board with the given demo, after `seconds`.
Main& play_screen(const std::string& demo, double seconds) {
  App& app = bench_app();
  GameArgs::set_process(args_with(demo));
  auto play = std::make_unique<Main>();
  play->puzzle_path = PUZZLE_12X12;
  auto& added = static_cast<Main&>(app.add_screen(std::move(play)));
  run_frames(app, static_cast<int>(seconds * 60.0), 1.0 / 60.0);
  return added;
}

// The play restored with the scars of the blasts added, whatever lies at their centres.
void add_scars(PlayModel& model) {
  DamageMap scars = model.damage();
  for (CellCoord centre : BLASTS) scars.add_blast(centre, 12, 12);
  PlayModel::Snapshot saved = model.snapshot();
  saved.damage = scars.snapshot();
  model = PlayModel::restore(*model.grid(), saved).value.value();
}

Main& dissolving_screen() {
  Main& play = play_screen("--demo-half", 0.05);
  add_scars(play.game_state().model());
  play.grid_view().play_win_reveal(false, false);
  // Halfway through the dissolve.
  run_frames(bench_app(), 36, 1.0 / 60.0);
  return play;
}

void build_frame_during_dissolve(benchmark::State& state) {
  Main& play = dissolving_screen();
  NullCanvas canvas;
  for (auto _ : state) {
    play.layout();
    play.draw_tree(canvas);
  }
  state.counters["damaged_cells"] = static_cast<double>(play.damage().damaged_cells().size());
  state.counters["progress"] = play.grid_view().reveal_progress();
  state.counters["draw_calls"] =
      benchmark::Counter(static_cast<double>(canvas.calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(build_frame_during_dissolve)->Unit(benchmark::kMicrosecond);

void software_frame_during_dissolve(benchmark::State& state) {
  dissolving_screen();
  App& app = bench_app();
  for (auto _ : state) {
    app.request_repaint();
    app.step(0.0);
  }
}
BENCHMARK(software_frame_during_dissolve)->Unit(benchmark::kMillisecond);

double peak_resident_mb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    double kilobytes = 0;
    if (key == "VmHWM:" && status >> kilobytes) return kilobytes / 1024.0;
  }
  return 0.0;
}

void peak_memory_after_win(benchmark::State& state) {
  for (auto _ : state) {
    Main& play = play_screen("--demo-win", 1.5);
    benchmark::DoNotOptimize(&play);
  }
  state.counters["peak_rss_MB"] = peak_resident_mb();
}
BENCHMARK(peak_memory_after_win)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
