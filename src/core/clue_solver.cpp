#include "core/clue_solver.h"

#include <array>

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

// A clue of 0 means a line without runs.
std::vector<int> normalised(Grid::Clue clue) {
  if (clue.size() == 1 && clue.front() == 0) clue.clear();
  return clue;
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

// One row or column: where its cells lie in the state array, its clue, and
// the known cells when the line rule last ran on it. The rule depends on
// nothing else, so an unchanged line is skipped with the same outcome.
struct ClueSolver::Line {
  int first = 0;
  int step = 1;
  int length = 0;
  std::vector<int> clue;
  bool hidden = false;
  bool seen = false;
  std::uint32_t seen_mines = 0;
  std::uint32_t seen_safes = 0;
};

ClueSolver::States ClueSolver::solve(const Grid& grid, const std::vector<CellCoord>& start_revealed,
                                     const HackMap* hacks) {
  _placements_visited = 0;
  const int width = grid.width();
  const int height = grid.height();
  if (width == 0 || height == 0) return {};
  States states(static_cast<std::size_t>(width * height), UNKNOWN);
  for (const CellCoord& cell : start_revealed) {
    if (!grid.is_in_bounds(cell.x, cell.y) || grid.is_mine(cell.x, cell.y)) {
      io().log_error(format_text("ClueSolver: invalid start_revealed cell (%d, %d)", cell.x, cell.y));
      return {};
    }
    states[static_cast<std::size_t>(cell.y * width + cell.x)] = SAFE;
  }

  const HiddenClues hidden(grid, hacks);
  // Rows from the top, then columns from the left: the order of a pass.
  std::vector<Line> lines;
  for (int y = 0; y < height; ++y) {
    lines.push_back({y * width, 1, width, normalised(grid.row_clue(y)),
                     hidden.rows[static_cast<std::size_t>(y)]});
  }
  for (int x = 0; x < width; ++x) {
    lines.push_back({x, width, height, normalised(grid.column_clue(x)),
                     hidden.cols[static_cast<std::size_t>(x)]});
  }
  std::vector<int> counts;
  std::vector<bool> count_used_up(states.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) counts.push_back(grid.neighbor_count(x, y));
  }

  for (bool changed = true; changed;) {
    changed = false;
    for (Line& line : lines) {
      if (!line.hidden) changed = _run_line(states, line) || changed;
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto index = static_cast<std::size_t>(y * width + x);
        if (hidden.cells[index] || count_used_up[index] || states[index] != SAFE) continue;
        const CountOutcome outcome = _apply_count(states, width, height, x, y, counts[index]);
        changed = changed || outcome == CountOutcome::SETTLED;
        // Known cells stay known: a count with no unknown neighbour never helps again.
        count_used_up[index] = outcome != CountOutcome::UNDECIDED;
      }
    }
  }
  return states;
}

bool ClueSolver::_run_line(States& states, Line& line) {
  auto state_at = [&](int i) -> std::int32_t& {
    return states[static_cast<std::size_t>(line.first + i * line.step)];
  };
  auto record_known = [&] {
    line.seen_mines = 0;
    line.seen_safes = 0;
    for (int i = 0; i < line.length; ++i) {
      if (state_at(i) == MINE) line.seen_mines |= 1u << i;
      if (state_at(i) == SAFE) line.seen_safes |= 1u << i;
    }
  };
  if (line.seen) {
    const std::uint32_t mines = line.seen_mines;
    const std::uint32_t safes = line.seen_safes;
    record_known();
    if (mines == line.seen_mines && safes == line.seen_safes) return false;
  }
  std::vector<std::int32_t> cells(static_cast<std::size_t>(line.length));
  for (int i = 0; i < line.length; ++i) cells[static_cast<std::size_t>(i)] = state_at(i);
  const bool changed = _solve_line(cells, line.clue);
  for (int i = 0; i < line.length; ++i) state_at(i) = cells[static_cast<std::size_t>(i)];
  // The rule is idempotent: on the line as it leaves it, it finds nothing new.
  line.seen = true;
  record_known();
  return changed;
}

bool ClueSolver::is_solvable(const Grid& grid, const std::vector<CellCoord>& start_revealed,
                             const HackMap* hacks) {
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
  Marks marks;
  _enumerate(masks, clue, 0, 0, 0, marks);
  _placements_visited += marks.placements;
  if (marks.placements == 0) return false;

  // Kept as whole masks: GCC 12 at -O2 miscompiles the same test written as
  // two per-cell bools compared with each other.
  const std::uint32_t only_mine = marks.can_mine & ~marks.can_safe;
  const std::uint32_t only_safe = marks.can_safe & ~marks.can_mine;
  bool changed = false;
  for (int i = 0; i < masks.length; ++i) {
    auto& state = line[static_cast<std::size_t>(i)];
    const std::uint32_t bit = 1u << i;
    if (state != UNKNOWN || ((only_mine | only_safe) & bit) == 0) continue;
    state = (only_mine & bit) != 0 ? MINE : SAFE;
    changed = true;
  }
  return changed;
}

void ClueSolver::_enumerate(const LineMasks& line, const std::vector<int>& clue, std::size_t run,
                            int position, std::uint32_t run_cells, Marks& marks) {
  const int n = line.length;
  if (run == clue.size()) {
    if ((line.mines & cell_range(position, n)) != 0) return;
    ++marks.placements;
    marks.can_mine |= run_cells;
    marks.can_safe |= cell_range(0, n) & ~run_cells;
    return;
  }
  const int length = clue[run];
  int room_after = 0;
  for (std::size_t later = run + 1; later < clue.size(); ++later) room_after += clue[later] + 1;
  for (int start = position; start <= n - length - room_after; ++start) {
    // A known mine in the gap before the run stays in the gap for every later start.
    if (start > position && ((line.mines >> (start - 1)) & 1u)) break;
    const std::uint32_t cells = cell_range(start, start + length);
    if ((line.safes & cells) != 0) continue;
    const int end = start + length;
    if (end < n && ((line.mines >> end) & 1u)) continue;
    _enumerate(line, clue, run + 1, end < n ? end + 1 : n, run_cells | cells, marks);
  }
}

ClueSolver::CountOutcome ClueSolver::_apply_count(States& states, int width, int height, int x,
                                                  int y, int mines_around) {
  int known_mines = 0;
  std::array<std::size_t, 8> unknown{};
  std::size_t unknown_count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if ((dx == 0 && dy == 0) || nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
      const auto index = static_cast<std::size_t>(ny * width + nx);
      if (states[index] == MINE) ++known_mines;
      if (states[index] == UNKNOWN) unknown[unknown_count++] = index;
    }
  }
  if (unknown_count == 0) return CountOutcome::NOTHING_UNKNOWN;
  const int hidden_mines = mines_around - known_mines;
  std::int32_t settled = UNKNOWN;
  if (hidden_mines == 0) settled = SAFE;
  if (hidden_mines == static_cast<int>(unknown_count)) settled = MINE;
  if (settled == UNKNOWN) return CountOutcome::UNDECIDED;
  for (std::size_t i = 0; i < unknown_count; ++i) states[unknown[i]] = settled;
  return CountOutcome::SETTLED;
}

}  // namespace gf
