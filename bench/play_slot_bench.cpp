// Saving the play in progress on a 12 x 12 board (target: under 1 ms of a
// move's frame, at most one write per move): the frame's part of a save (the
// snapshot handed to the save thread), the write itself on that thread, the
// first save's tidy of a full folder, and taking a play up at start-up.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_args.h"
#include "core/play_slot.h"
#include "core/puzzle_loader.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "ui/grid_view.h"

namespace gf {
namespace {

const std::string PUZZLE_12X12 = std::string(GF_SOURCE_DIR) + "/tests/play/puzzles/level_02_skyline.json";
const std::filesystem::path SCRATCH = std::filesystem::temp_directory_path() / "glitchfield_play_slot_bench";

std::string stats_path() { return (SCRATCH / "stats.json").string(); }

App& bench_app() {
  static std::unique_ptr<App> app = [] {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::filesystem::remove_all(SCRATCH);
    GameArgs::set_process(
        GameArgs::from_list({"--stats-file=" + stats_path(), "--settings-file=" + (SCRATCH / "s.json").string()}));
    auto started = App::start(headless_options({1280, 720}));
    AudioManager::start(GameArgs::process());
    return std::move(started.app);
  }();
  return *app;
}

// A play of the 12 x 12 board with its first safe cells cleared and a flag.
Main& play_in_progress() {
  App& app = bench_app();
  auto play = std::make_unique<Main>();
  play->source = PuzzleSource::file(PUZZLE_12X12);
  auto& added = static_cast<Main&>(app.add_screen(std::move(play)));
  run_frames(app, 2);
  for (const CellCoord cell : {CellCoord{1, 0}, CellCoord{3, 0}, CellCoord{0, 7}}) added.grid_view().clear_cell(cell);
  added.grid_view().toggle_flag({0, 0});
  return added;
}

PlaySlot slot_of(const Main& play) {
  PlaySlot slot;
  slot.source = PuzzleSource::file(PUZZLE_12X12);
  slot.name = "Skyline";
  slot.board = BoardPrint::of(*play.game_state().model().grid());
  slot.play = play.game_state().model().snapshot();
  slot.seconds = 75.0;
  return slot;
}

// What a move's frame pays: the listener of the play's change, which hands
// the slot to the save thread.
void frame_share_of_a_save(benchmark::State& state) {
  Main& play = play_in_progress();
  for (auto _ : state) play.play_changed.emit();
}
BENCHMARK(frame_share_of_a_save)->Unit(benchmark::kMicrosecond);

// The save thread's work for one move: the text and its temporary file,
// flushed, synced and renamed into place.
void write_of_a_slot(benchmark::State& state) {
  const PlaySlot slot = slot_of(play_in_progress());
  const PlaySlots slots = PlaySlots::beside(stats_path());
  for (auto _ : state) benchmark::DoNotOptimize(slots.write(slot));
  state.counters["bytes"] = static_cast<double>(slot.serialize().size());
}
BENCHMARK(write_of_a_slot)->Unit(benchmark::kMicrosecond);

// The first save of a screen also tidies the folder, here a full one.
void tidy_of_a_full_folder(benchmark::State& state) {
  PlaySlot slot = slot_of(play_in_progress());
  const PlaySlots slots = PlaySlots::beside(stats_path());
  for (std::uint32_t seed = 0; seed < PlaySlots::MAX_SLOTS; ++seed) {
    slot.source = PuzzleSource::endless({seed, 12, 12, Difficulty::NORMAL});
    slots.write(slot);
  }
  for (auto _ : state) slots.tidy();
}
BENCHMARK(tidy_of_a_full_folder)->Unit(benchmark::kMicrosecond);

// Start-up: the saved play read, checked against the board and restored.
void resume_at_start_up(benchmark::State& state) {
  const PlaySlot slot = slot_of(play_in_progress());
  const PlaySlots slots = PlaySlots::beside(stats_path());
  const PuzzleLoader::Result loaded = PuzzleLoader::load_file(PUZZLE_12X12);
  for (auto _ : state) {
    state.PauseTiming();
    slots.write(slot);
    state.ResumeTiming();
    benchmark::DoNotOptimize(slots.resume(slot.source, *loaded.grid, loaded.lives));
  }
}
BENCHMARK(resume_at_start_up)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
