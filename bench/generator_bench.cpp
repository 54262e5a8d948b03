// Generating a board as the game does: PuzzleGenerator::generate and then
// PuzzleLoader::parse of its text (the checking solves), timed one seed at a
// time over seeds 1..1000. Prints the median and the worst of the 1000, and
// the share of boards that landed in their tier. Targets on the machine the
// figures were taken on: 12 x 12 Hard median under 5 ms, Expert under 10 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/puzzle_generator.h"
#include "core/puzzle_loader.h"

namespace gf {
namespace {

constexpr std::uint32_t SEEDS = 1000;

// Args: the side, the difficulty's index.
void BM_GenerateAndCheck(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const auto difficulty = static_cast<Difficulty>(state.range(1));
  std::vector<double> millis;
  int in_tier = 0;
  for (auto _ : state) {
    millis.clear();
    in_tier = 0;
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      const GeneratedPuzzle puzzle = PuzzleGenerator::generate({seed, side, side, difficulty});
      const PuzzleLoader::Result loaded = PuzzleLoader::parse(puzzle.file_text());
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(loaded.ok);
      if (!loaded.ok) state.SkipWithError("a generated board did not load");
      millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      in_tier += DifficultyTier::of(difficulty).distance(puzzle.work) == 0 ? 1 : 0;
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["worst_ms"] = millis.back();
  state.counters["in_tier_percent"] = 100.0 * in_tier / SEEDS;
  state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + " " + std::string(difficulty_word(difficulty)));
}
BENCHMARK(BM_GenerateAndCheck)
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({12, 2})
    ->Args({12, 3})
    ->Args({10, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
