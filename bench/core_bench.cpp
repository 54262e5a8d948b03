// Loading and solving dense 12 x 12 puzzles: parse with both solves, ten
// files read from disk, and the solver alone with the placements it visits.
// Reading and writing a statistics file that holds many levels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clue_solver.h"
#include "core/hack_map_json.h"
#include "core/io.h"
#include "core/json_text.h"
#include "core/puzzle_loader.h"
#include "core/stats.h"

namespace gf {
namespace {

// Builds its own repeatable input by hashing counters, then times the loader, the solver and the
// statistics code on it. Seeds pass through dense_grid, hacks_for and puzzle_text to give ten
// puzzles, which puzzles() builds on its first call and keeps for the rest of the run. The parsing
// and file benchmarks use a puzzle's JSON text, while the solver benchmark uses the grid and hacks
// behind that text. The statistics benchmark shares none of this and gets its input from
// stats_text.
constexpr int SIDE = 12;
constexpr int PUZZLE_COUNT = 10;

// A stateless hash: the same input gives the same output, so every run measures the same boards.
// The arithmetic relies on unsigned wrap-around.
std::uint64_t mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

bool clues_fit(const Grid& grid) {
  for (int i = 0; i < SIDE; ++i) {
    if (grid.row_clue(i).size() > 6 || grid.column_clue(i).size() > 6) return false;
  }
  return true;
}

// About 40 % mines, at most six runs per line, solvable with every clue visible.
Grid dense_grid(std::uint64_t& seed) {
  ClueSolver solver;
  // Returning skips the increment, so `seed` is left at the accepted value and the caller has to
  // advance it before asking for another board.
  for (;; ++seed) {
    Grid grid(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
      // Cell offsets stay below 144, so the factor of 1000 keeps the hash inputs of different
      // seeds apart: seed 1 at x 2, y 3 hashes 1038.
      for (int x = 0; x < SIDE; ++x) grid.set_mine(x, y, mix(seed * 1000 + y * SIDE + x) % 100 < 40);
    }
    if (clues_fit(grid) && solver.is_solvable(grid)) return grid;
  }
}

// Hacks two rows, one column and up to eight cells, keeping the puzzle solvable.
HackMap hacks_for(const Grid& grid, std::uint64_t seed) {
  ClueSolver solver;
  HackMap hacks;
  // Tests the candidate just pushed together with all hacks kept so far, and takes it back if the
  // solver fails. It must run right after each push, since it can only remove the last entry.
  auto keep_if_solvable = [&](auto& list) {
    if (!solver.is_solvable(grid, {}, &hacks)) list.pop_back();
  };
  for (int i = 0; i < SIDE && hacks.rows.size() < 2; ++i) {
    hacks.rows.push_back(static_cast<int>((mix(seed + i) + i) % SIDE));
    keep_if_solvable(hacks.rows);
  }
  for (int i = 0; i < SIDE && hacks.cols.empty(); ++i) {
    hacks.cols.push_back(static_cast<int>(mix(seed + 100 + i) % SIDE));
    keep_if_solvable(hacks.cols);
  }
  // The bound on tries ends the search when few cells qualify, so the list may hold fewer than
  // eight.
  for (int i = 0; i < 40 && hacks.cells.size() < 8; ++i) {
    const std::uint64_t pick = mix(seed + 200 + i);
    // Splits one hash into both coordinates: a pick of 100 gives x 4 and y 8.
    const CellCoord cell{static_cast<int>(pick % SIDE), static_cast<int>((pick / SIDE) % SIDE)};
    if (grid.is_mine(cell.x, cell.y) || hacks.is_cell_hacked(cell)) continue;
    hacks.cells.push_back(cell);
    keep_if_solvable(hacks.cells);
  }
  // The row loop can accept the same row twice, and std::unique drops only neighbouring equals,
  // hence the sort first: {7, 7} becomes {7}.
  std::sort(hacks.rows.begin(), hacks.rows.end());
  hacks.rows.erase(std::unique(hacks.rows.begin(), hacks.rows.end()), hacks.rows.end());
  return hacks;
}

struct Puzzle {
  Grid grid;
  HackMap hacks;
  std::string text;
};

std::string puzzle_text(const Grid& grid, const HackMap& hacks, int number) {
  JsonValue rows = JsonValue::array();
  JsonValue picture = JsonValue::array();
  for (int y = 0; y < SIDE; ++y) {
    std::string row;
    for (int x = 0; x < SIDE; ++x) row += grid.is_mine(x, y) ? '#' : '.';
    rows.push_back(row);
    // Each picture row is a single colour letter, and the eight letters start again at row 8.
    picture.push_back(std::string(SIDE, "roygcbpw"[y % 8]));
  }
  JsonValue file = JsonValue::object();
  file["name"] = "Dense " + std::to_string(number);
  file["lives"] = 3;
  file["rows"] = rows;
  file["picture"] = picture;
  file["hacked"] = hack_map_to_dict(hacks);
  return file.dump(1, '\t');
}

const std::vector<Puzzle>& puzzles() {
  static const std::vector<Puzzle> all = [] {
    std::vector<Puzzle> made;
    std::uint64_t seed = 1;
    while (static_cast<int>(made.size()) < PUZZLE_COUNT) {
      Grid grid = dense_grid(seed);
      // hacks_for gets the seed that made the grid; the increment then moves the next search past
      // it, even if the loader rejects this puzzle.
      HackMap hacks = hacks_for(grid, seed++);
      const std::string text = puzzle_text(grid, hacks, static_cast<int>(made.size()) + 1);
      if (PuzzleLoader::parse(text).ok) made.push_back({grid, hacks, text});
    }
    return made;
  }();
  return all;
}

void BM_ParseDense12(benchmark::State& state) {
  const std::string& text = puzzles().front().text;
  for (auto _ : state) benchmark::DoNotOptimize(PuzzleLoader::parse(text));
}
BENCHMARK(BM_ParseDense12)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_LoadTenFiles(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "glitchfield-core-bench";
  std::vector<std::string> paths;
  for (const auto& puzzle : puzzles()) {
    // The size is read before the push, so the names run from level_10.json to level_19.json.
    paths.push_back((folder / ("level_" + std::to_string(paths.size() + 10) + ".json")).string());
    io().replace_file(paths.back(), puzzle.text, Io::MissingFolders::CREATE);
  }
  for (auto _ : state) {
    for (const auto& path : paths) benchmark::DoNotOptimize(PuzzleLoader::load_file(path));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadTenFiles)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

// Arg 0: every clue visible; arg 1: with the puzzle's hacked clues.
void BM_SolveDense12(benchmark::State& state) {
  ClueSolver solver;
  std::int64_t placements = 0;
  std::int64_t solves = 0;
  for (auto _ : state) {
    for (const auto& puzzle : puzzles()) {
      benchmark::DoNotOptimize(solver.solve(puzzle.grid, {}, state.range(0) ? &puzzle.hacks : nullptr));
      // The count is read after each solve and summed here, to be averaged over all solves below.
      placements += solver.placements_visited();
      ++solves;
    }
  }
  state.SetItemsProcessed(solves);
  state.counters["placements_per_solve"] =
      benchmark::Counter(static_cast<double>(placements) / static_cast<double>(solves));
  // The rate divides the solves by the elapsed time and the inversion turns that into seconds per
  // solve: 2000 solves in 0.5 s give 0.00025, which is 250 microseconds.
  state.counters["us_per_solve"] =
      benchmark::Counter(static_cast<double>(solves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolveDense12)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The text of a statistics file with a record for each of `levels` levels.
std::string stats_text(std::int64_t levels) {
  Stats stats;
  for (std::int64_t i = 0; i < levels; ++i) {
    // Names are distinct, so each win belongs to its own level, and the fail counts cycle from 0
    // to MAX_FAILS.
    stats.record_win("level_" + std::to_string(i) + ".json", static_cast<int>(i % (Stats::MAX_FAILS + 1)));
  }
  return stats.serialize();
}

// Arg: the number of levels in the file; a save reads and writes it all.
void BM_StatsParseWrite(benchmark::State& state) {
  const std::string text = stats_text(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Stats::parse(text).serialize());
  // Counts levels rather than whole files, so throughput can be compared between the file sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["file_kib"] = benchmark::Counter(static_cast<double>(text.size()) / 1024.0);
}
BENCHMARK(BM_StatsParseWrite)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
