// One hint on 12 x 12 Hard and Expert boards (seeds 1..50) in four states of
// a play: at the start, midway (half the safe cells cleared by following
// hints), near the end (three safe cells left) and after a blast (midway, then
// a mine cleared, at an edge when one is hidden there, so clues are lost) and
// at the start with every mine flagged (each flag the deduction has not
// reached yet keeps it going, so this is its longest search).
// Each state's time is the median of its repeats; prints the median and the
// worst over the boards. Target: every hint under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/hint_finder.h"
#include "core/puzzle_generator.h"
#include "core/puzzle_loader.h"

namespace gf {
namespace {

constexpr std::uint32_t SEEDS = 50;
constexpr int REPEATS = 15;
constexpr int SIDE = 12;

enum class Stage { START, MIDWAY, NEAR_END, AFTER_BLAST, MINES_FLAGGED };

// Follows hints until at most `left` safe cells are still to clear.
void play_until(const Grid& grid, const HackMap& hacks, PlayModel& play, int left) {
  while (play.safe_total() - play.cleared() > left) {
    const Hint hint = HintFinder::next(grid, hacks, play);
    if (hint.kind != Hint::Kind::STEP) return;
    for (const CellCoord& cell : hint.mines) play.toggle_flag(cell);
    for (const CellCoord& cell : hint.safes) play.clear(cell);
  }
}

// Clears a hidden mine on the left or top edge, else the first hidden one.
void blast(const Grid& grid, PlayModel& play) {
  std::vector<CellCoord> hidden_mines;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (grid.is_mine(x, y) && play.cell({x, y}) == PlayModel::CellState::HIDDEN) hidden_mines.push_back({x, y});
    }
  }
  if (hidden_mines.empty()) return;
  const auto edge =
      std::find_if(hidden_mines.begin(), hidden_mines.end(), [](CellCoord cell) { return cell.x == 0 || cell.y == 0; });
  play.clear(edge != hidden_mines.end() ? *edge : hidden_mines.front());
}

PlayModel play_at(Stage stage, const Grid& grid, const HackMap& hacks) {
  PlayModel play = PlayModel::start(grid, 3);
  if (stage == Stage::START) return play;
  if (stage == Stage::MINES_FLAGGED) {
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); ++x) {
        if (grid.is_mine(x, y)) play.toggle_flag({x, y});
      }
    }
    return play;
  }
  play_until(grid, hacks, play, stage == Stage::NEAR_END ? 3 : play.safe_total() / 2);
  if (stage == Stage::AFTER_BLAST) blast(grid, play);
  return play;
}

double median_micros(const Grid& grid, const HackMap& hacks, const PlayModel& play) {
  std::vector<double> micros;
  for (int i = 0; i < REPEATS; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Hint hint = HintFinder::next(grid, hacks, play);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(hint.kind);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  return micros[micros.size() / 2];
}

const char* stage_name(Stage stage) {
  constexpr const char* NAMES[] = {"start", "midway", "near end", "after blast", "every mine flagged"};
  return NAMES[static_cast<int>(stage)];
}

// Args: the stage, the difficulty's index.
void BM_HintOn12x12(benchmark::State& state) {
  const auto stage = static_cast<Stage>(state.range(0));
  const auto difficulty = static_cast<Difficulty>(state.range(1));
  std::vector<double> micros;
  for (auto _ : state) {
    micros.clear();
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
      const GeneratedPuzzle puzzle = PuzzleGenerator::generate({seed, SIDE, SIDE, difficulty});
      const PuzzleLoader::Result loaded = PuzzleLoader::parse(puzzle.file_text());
      if (!loaded.ok) {
        state.SkipWithError("a generated board did not load");
        return;
      }
      const PlayModel play = play_at(stage, *loaded.grid, loaded.hacks);
      micros.push_back(median_micros(*loaded.grid, loaded.hacks, play));
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["worst_us"] = micros.back();
  state.SetLabel(std::string(difficulty_word(difficulty)) + ", " + stage_name(stage));
}
BENCHMARK(BM_HintOn12x12)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {static_cast<int>(Difficulty::HARD), static_cast<int>(Difficulty::EXPERT)}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
