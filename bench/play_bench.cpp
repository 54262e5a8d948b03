// The play screen's frame during the dissolve, the heaviest frames of the
// reveal and of the explosion on the software renderer at 1280 x 720 (target:
// under 4 ms each), and the game's memory after a win.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

constexpr double FRAME_S = 1.0 / 60.0;

// The game's arguments with the saved files kept out of the user's folder.
GameArgs args_with(const std::vector<std::string>& demo) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "glitchfield_play_bench";
  std::vector<std::string> list = {"--stats-file=" + (scratch / "stats.json").string(),
                                   "--settings-file=" + (scratch / "settings.json").string()};
  list.insert(list.end(), demo.begin(), demo.end());
  return GameArgs::from_list(list);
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
Main& play_screen(const std::vector<std::string>& demo, double seconds) {
  App& app = bench_app();
  GameArgs::set_process(args_with(demo));
  auto play = std::make_unique<Main>();
  play->source = PuzzleSource::file(PUZZLE_12X12);
  auto& added = static_cast<Main&>(app.add_screen(std::move(play)));
  run_frames(app, static_cast<int>(seconds * 60.0), FRAME_S);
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

// A half-cleared play with scars, its dissolve just started.
Main& reveal_starting_screen() {
  Main& play = play_screen({"--demo-half"}, 0.05);
  add_scars(play.game_state().model());
  play.grid_view().play_win_reveal(false, false);
  return play;
}

// A half-cleared play lost in its first frame: every mine detonated in turn,
// the last one setting off the chain of bursts.
Main& exploding_screen() { return play_screen({"--demo-half", "--demo-fail"}, FRAME_S); }

Main& dissolving_screen() {
  Main& play = reveal_starting_screen();
  // Halfway through the dissolve.
  run_frames(bench_app(), 36, FRAME_S);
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

// One frame of an effect, in functions of their own so that callgrind can
// count each frame apart (bench/effect_frames_callgrind.sh zeroes the costs
// on entering the first and writes them out on leaving the second). The
// barriers keep the calls from being merged away or turned into jumps.
[[gnu::noinline]] void before_effect_frame() { benchmark::ClobberMemory(); }
[[gnu::noinline]] void effect_frame(App& app) {
  app.step(FRAME_S);
  benchmark::ClobberMemory();
}

// The time of each frame of an effect: `start` sets it off on a new play
// screen, and its frames run while `running` holds (ten seconds at most).
std::vector<double> effect_frame_ms(const std::function<Main&()>& start, const std::function<bool(Main&)>& running) {
  constexpr std::size_t MAX_FRAMES = 600;
  Main& play = start();
  App& app = bench_app();
  std::vector<double> times;
  while (running(play) && times.size() < MAX_FRAMES) {
    before_effect_frame();
    const auto before = std::chrono::steady_clock::now();
    effect_frame(app);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
  }
  return times;
}

// The heaviest frame of an effect run several times (GF_EFFECT_RUNS, 5 by
// default): each frame's time is its least over the runs, which keeps the
// machine's noise out, and the heaviest of those is reported.
void report_heaviest_frame(benchmark::State& state, const std::function<Main&()>& start,
                           const std::function<bool(Main&)>& running) {
  const char* runs_text = std::getenv("GF_EFFECT_RUNS");
  const int runs = std::max(1, runs_text != nullptr ? std::atoi(runs_text) : 5);
  std::vector<double> least;
  for (auto _ : state) {
    for (int run = 0; run < runs; ++run) {
      const std::vector<double> times = effect_frame_ms(start, running);
      if (least.empty()) least = times;
      for (std::size_t i = 0; i < std::min(least.size(), times.size()); ++i) least[i] = std::min(least[i], times[i]);
    }
  }
  const auto heaviest = std::max_element(least.begin(), least.end());
  double total = 0.0;
  for (double ms : least) total += ms;
  state.counters["frames"] = static_cast<double>(least.size());
  state.counters["heaviest_ms"] = heaviest != least.end() ? *heaviest : 0.0;
  state.counters["heaviest_at"] = static_cast<double>(heaviest - least.begin());
  state.counters["mean_ms"] = least.empty() ? 0.0 : total / static_cast<double>(least.size());
}

// Every frame of the dissolve of a half-cleared, scarred 12 x 12 board.
void heaviest_reveal_frame(benchmark::State& state) {
  report_heaviest_frame(state, reveal_starting_screen,
                        [](Main& play) { return play.grid_view().reveal_phase() == GridView::RevealPhase::DISSOLVE; });
}
BENCHMARK(heaviest_reveal_frame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every frame of the lost play's explosion on a half-cleared 12 x 12 board:
// the chain of bursts, the flash and the shake, from the frame after the
// detonations up to the reveal that follows.
void heaviest_explosion_frame(benchmark::State& state) {
  report_heaviest_frame(state, exploding_screen,
                        [](Main& play) { return play.grid_view().reveal_phase() == GridView::RevealPhase::NONE; });
}
BENCHMARK(heaviest_explosion_frame)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    Main& play = play_screen({"--demo-win"}, 1.5);
    benchmark::DoNotOptimize(&play);
  }
  state.counters["peak_rss_MB"] = peak_resident_mb();
}
BENCHMARK(peak_memory_after_win)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
