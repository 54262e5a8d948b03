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

  std::vector<std::vector<int>> row_clues;
  std::vector<std::vector<int>> col_clues;
  for (int y = 0; y < height; ++y) row_clues.push_back(normalised(grid.row_clue(y)));
  for (int x = 0; x < width; ++x) col_clues.push_back(normalised(grid.column_clue(x)));
  const HiddenClues hidden(grid, hacks);

  auto state_at = [&states](int index) -> std::int32_t& {
    return states[static_cast<std::size_t>(index)];
  };
  // Copies one line out of the states, applies the line rule, copies it back.
  std::vector<std::int32_t> line;
  auto solve_stride = [&](int first, int step, const std::vector<int>& clue) {
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = state_at(first + static_cast<int>(i) * step);
    if (!_solve_line(line, clue)) return false;
    for (std::size_t i = 0; i < line.size(); ++i) state_at(first + static_cast<int>(i) * step) = line[i];
    return true;
  };

  for (bool changed = true; changed;) {
    changed = false;
    for (int y = 0; y < height; ++y) {
      if (hidden.rows[static_cast<std::size_t>(y)]) continue;
      line.resize(static_cast<std::size_t>(width));
      changed = solve_stride(y * width, 1, row_clues[static_cast<std::size_t>(y)]) || changed;
    }
    for (int x = 0; x < width; ++x) {
      if (hidden.cols[static_cast<std::size_t>(x)]) continue;
      line.resize(static_cast<std::size_t>(height));
      changed = solve_stride(x, width, col_clues[static_cast<std::size_t>(x)]) || changed;
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto index = static_cast<std::size_t>(y * width + x);
        if (hidden.cells[index] || states[index] != SAFE) continue;
        changed = _apply_count(grid, states, x, y) || changed;
      }
    }
  }
  return states;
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

bool ClueSolver::_apply_count(const Grid& grid, States& states, int x, int y) {
  int known_mines = 0;
  std::array<std::size_t, 8> unknown{};
  std::size_t unknown_count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dy == 0) || !grid.is_in_bounds(x + dx, y + dy)) continue;
      const auto index = static_cast<std::size_t>((y + dy) * grid.width() + x + dx);
      if (states[index] == MINE) ++known_mines;
      if (states[index] == UNKNOWN) unknown[unknown_count++] = index;
    }
  }
  if (unknown_count == 0) return false;
  const int hidden_mines = grid.neighbor_count(x, y) - known_mines;
  std::int32_t settled = UNKNOWN;
  if (hidden_mines == 0) settled = SAFE;
  if (hidden_mines == static_cast<int>(unknown_count)) settled = MINE;
  if (settled == UNKNOWN) return false;
  for (std::size_t i = 0; i < unknown_count; ++i) states[unknown[i]] = settled;
  return true;
}

}  // namespace gf
