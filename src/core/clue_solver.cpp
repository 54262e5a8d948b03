#include "core/clue_solver.h"

#include <array>
#include <utility>

#include "core/cell_neighbors.h"
#include "core/io.h"
#include "core/text_rules.h"

namespace gf {

namespace {

// Bits first..last-1 set.
constexpr std::uint32_t cell_range(int first, int last) {
  if (last <= first) return 0;
  const std::uint32_t below_last = last >= 32 ? ~0u : (1u << last) - 1;
  return below_last & ~((1u << first) - 1);
}

// Which lines and cells the deduction may not read.
struct HiddenClues {
  std::vector<bool> rows;
  std::vector<bool> cols;
  std::vector<bool> cells;

  HiddenClues(const Grid& grid, const HackMap* hacks)
      : rows(static_cast<std::size_t>(grid.height())),
        cols(static_cast<std::size_t>(grid.width())),
        cells(static_cast<std::size_t>(grid.width() * grid.height())) {
    if (hacks == nullptr) return;
    for (int y : hacks->rows) {
      if (y >= 0 && y < grid.height()) rows[static_cast<std::size_t>(y)] = true;
    }
    for (int x : hacks->cols) {
      if (x >= 0 && x < grid.width()) cols[static_cast<std::size_t>(x)] = true;
    }
    for (const CellCoord& cell : hacks->cells) {
      if (grid.is_in_bounds(cell.x, cell.y)) {
        cells[static_cast<std::size_t>(cell.y * grid.width() + cell.x)] = true;
      }
    }
  }
};

}  // namespace

// One row or column with its clue, and its known cells when the line rule
// last ran on it (of length 0 before that, unlike any real line). The rule
// depends on nothing else, so an unchanged line is skipped with the same outcome.
struct ClueSolver::Line {
  bool is_row = true;
  int index = 0;
  std::vector<int> clue;
  bool hidden = false;
  LineMasks seen_masks;
};

// Lines hold at most 32 cells, so at most 16 runs.
struct ClueSolver::Runs {
  static constexpr std::size_t MAX_RUNS = 16;
  std::size_t count = 0;
  std::array<int, MAX_RUNS> lengths{};
  // Room the runs after each run need, a gap and a run apiece.
  std::array<int, MAX_RUNS> room_after{};
  // Free positions, bit p for position p, from which the runs from each run
  // on have no placement; a line of one call never changes, so neither do they.
  std::array<std::uint64_t, MAX_RUNS> dead_ends{};

  explicit Runs(const std::vector<int>& clue) : count(clue.size()) {
    int room = 0;
    for (std::size_t run = count; run-- > 0;) {
      lengths[run] = clue[run];
      room_after[run] = room;
      room += clue[run] + 1;
    }
  }
};

ClueSolver::States ClueSolver::solve(const Grid& grid, const std::vector<CellCoord>& start_revealed,
                                     const HackMap* hacks) {
  _placements_visited = 0;
  _work = PuzzleWork::of_board(grid, hacks);
  const int width = grid.width();
  const int height = grid.height();
  if (width == 0 || height == 0) return {};
  Deduction deduction(width, height);
  for (const CellCoord& cell : start_revealed) {
    if (!grid.is_in_bounds(cell.x, cell.y) || grid.is_mine(cell.x, cell.y)) {
      io().log_error(format_text("ClueSolver: invalid start_revealed cell (%d, %d)", cell.x, cell.y));
      return {};
    }
    deduction.set(cell.x, cell.y, SAFE);
  }

  const HiddenClues hidden(grid, hacks);
  // Rows from the top, then columns from the left: the order of a pass.
  std::vector<Line> lines;
  for (int y = 0; y < height; ++y) {
    lines.push_back({true, y, runs_of(grid.row_clue(y)), hidden.rows[static_cast<std::size_t>(y)], {}});
  }
  for (int x = 0; x < width; ++x) {
    lines.push_back({false, x, runs_of(grid.column_clue(x)), hidden.cols[static_cast<std::size_t>(x)], {}});
  }
  std::vector<int> counts;
  std::vector<bool> count_used_up(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) counts.push_back(grid.neighbor_count(x, y));
  }

  for (bool changed = true; changed;) {
    changed = false;
    for (Line& line : lines) {
      if (line.hidden || !_run_line(deduction, line)) continue;
      changed = true;
      ++_work.line_steps;
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto index = static_cast<std::size_t>(y * width + x);
        if (hidden.cells[index] || count_used_up[index] || deduction.at(x, y) != SAFE) continue;
        const CountOutcome outcome = _apply_count(deduction, x, y, counts[index]);
        if (outcome == CountOutcome::SETTLED) {
          changed = true;
          ++_work.count_steps;
        }
        // Known cells stay known: a count with no unknown neighbour never helps again.
        count_used_up[index] = outcome != CountOutcome::UNDECIDED;
      }
    }
    _work.passes += changed ? 1 : 0;
  }
  return deduction.take_states();
}

bool ClueSolver::_run_line(Deduction& deduction, Line& line) {
  const LineMasks known = line.is_row ? deduction.row(line.index) : deduction.column(line.index);
  if (known == line.seen_masks) return false;
  LineMasks settled = known;
  const bool changed = settle_line(settled, line.clue, &_placements_visited);
  for (int i = 0; i < known.length; ++i) {
    const std::uint32_t bit = 1u << i;
    const bool new_mine = (settled.mines & ~known.mines & bit) != 0;
    if (!new_mine && (settled.safes & ~known.safes & bit) == 0) continue;
    const int x = line.is_row ? i : line.index;
    const int y = line.is_row ? line.index : i;
    deduction.set(x, y, new_mine ? MINE : SAFE);
  }
  // The rule is idempotent: on the line as it leaves it, it finds nothing new.
  line.seen_masks = settled;
  return changed;
}

bool ClueSolver::is_solvable(const Grid& grid, const std::vector<CellCoord>& start_revealed, const HackMap* hacks) {
  const States states = solve(grid, start_revealed, hacks);
  if (states.empty()) return false;
  for (std::int32_t state : states) {
    if (state == UNKNOWN) return false;
  }
  return true;
}

bool ClueSolver::_solve_line(std::vector<std::int32_t>& line, const std::vector<int>& clue) {
  // The masks hold 32 cells; grid lines have at most MAX_SIZE.
  if (line.size() > 32) return false;
  LineMasks masks;
  masks.length = static_cast<int>(line.size());
  for (int i = 0; i < masks.length; ++i) {
    if (line[static_cast<std::size_t>(i)] == MINE) masks.mines |= 1u << i;
    if (line[static_cast<std::size_t>(i)] == SAFE) masks.safes |= 1u << i;
  }
  if (!settle_line(masks, clue, &_placements_visited)) return false;
  for (int i = 0; i < masks.length; ++i) {
    auto& state = line[static_cast<std::size_t>(i)];
    if (state == UNKNOWN) state = (masks.mines >> i) & 1u ? MINE : (masks.safes >> i) & 1u ? SAFE : UNKNOWN;
  }
  return true;
}

std::vector<int> ClueSolver::runs_of(Grid::Clue clue) {
  if (clue.size() == 1 && clue.front() == 0) clue.clear();
  return clue;
}

bool ClueSolver::settle_line(LineMasks& line, const std::vector<int>& runs_wanted, std::int64_t* placements) {
  if (runs_wanted.size() > Runs::MAX_RUNS || line.length > 32) return false;
  Runs runs(runs_wanted);
  Marks marks;
  _enumerate(line, runs, 0, 0, 0, marks);
  if (placements != nullptr) *placements += marks.placements;
  if (marks.placements == 0) return false;

  const std::uint32_t unknown = cell_range(0, line.length) & ~(line.mines | line.safes);
  // Kept as whole masks: GCC 12 at -O2 miscompiles the same test written as
  // two per-cell bools compared with each other.
  const std::uint32_t only_mine = marks.can_mine & ~marks.can_safe & unknown;
  const std::uint32_t only_safe = marks.can_safe & ~marks.can_mine & unknown;
  line.mines |= only_mine;
  line.safes |= only_safe;
  return (only_mine | only_safe) != 0;
}

std::int32_t ClueSolver::settle_count(int mines_around, int known_mines, int unknown_neighbours) {
  const int hidden_mines = mines_around - known_mines;
  if (hidden_mines == 0) return SAFE;
  if (hidden_mines == unknown_neighbours) return MINE;
  return UNKNOWN;
}

bool ClueSolver::_enumerate(const LineMasks& line, Runs& runs, std::size_t run, int position, std::uint32_t run_cells,
                            Marks& marks) {
  const int n = line.length;
  if (run == runs.count) {
    if ((line.mines & cell_range(position, n)) != 0) return false;
    ++marks.placements;
    marks.can_mine |= run_cells;
    marks.can_safe |= cell_range(0, n) & ~run_cells;
    return true;
  }
  const std::uint64_t here = std::uint64_t{1} << position;
  if ((runs.dead_ends[run] & here) != 0) return false;
  const int length = runs.lengths[run];
  bool fits = false;
  for (int start = position; start <= n - length - runs.room_after[run]; ++start) {
    // A known mine in the gap before the run stays in the gap for every later start.
    if (start > position && ((line.mines >> (start - 1)) & 1u)) break;
    const std::uint32_t cells = cell_range(start, start + length);
    if ((line.safes & cells) != 0) continue;
    const int end = start + length;
    if (end < n && ((line.mines >> end) & 1u)) continue;
    fits = _enumerate(line, runs, run + 1, end < n ? end + 1 : n, run_cells | cells, marks) || fits;
  }
  if (!fits) runs.dead_ends[run] |= here;
  return fits;
}

ClueSolver::CountOutcome ClueSolver::_apply_count(Deduction& deduction, int x, int y, int mines_around) {
  int known_mines = 0;
  std::array<CellCoord, 8> unknown{};
  std::size_t unknown_count = 0;
  for (const CellCoord around : CellNeighbors::of({x, y}, deduction.width(), deduction.height())) {
    const std::int32_t state = deduction.at(around.x, around.y);
    if (state == MINE) ++known_mines;
    if (state == UNKNOWN) unknown[unknown_count++] = around;
  }
  if (unknown_count == 0) return CountOutcome::NOTHING_UNKNOWN;
  const std::int32_t settled = settle_count(mines_around, known_mines, static_cast<int>(unknown_count));
  if (settled == UNKNOWN) return CountOutcome::UNDECIDED;
  for (std::size_t i = 0; i < unknown_count; ++i) deduction.set(unknown[i].x, unknown[i].y, settled);
  return CountOutcome::SETTLED;
}

}  // namespace gf
