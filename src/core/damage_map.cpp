/*
 * Tracks the cells and clues that blasts have marked on a board whose size the caller passes in
 * each time. A set answers whether a cell is damaged and filters repeats, while a list beside it
 * keeps the order of first hits; both must change together. snapshot copies this state into plain
 * lists, and restore checks such lists against a board before rebuilding the map.
 */
#include "core/damage_map.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "core/text_rules.h"

namespace gf {

namespace {

// Both ends are included; first greater than last means nothing is covered.
struct Span {
  int first;
  int last;
};

// The blast's reach along one axis, clipped to 0..size-1; computed wide so
// a centre near the int limits cannot overflow.
Span clipped_reach(int center, int size) {
  // On a size of 5, centre 4 gives 3 to 4 and centre 6 gives the empty span. A centre at -1 still
  // reaches cell 0.
  const std::int64_t wide_center = center;
  const std::int64_t first = std::max<std::int64_t>(wide_center - DamageMap::BLAST_RADIUS, 0);
  const std::int64_t last = std::min<std::int64_t>(wide_center + DamageMap::BLAST_RADIUS, std::int64_t{size} - 1);
  if (first > last) return {0, -1};
  return {static_cast<int>(first), static_cast<int>(last)};
}

// Why a snapshot's lost lines of one kind do not fit `size` lines; empty when they do.
std::string lost_lines_problem(const char* kind, const std::vector<int>& lines, int size) {
  for (const int line : lines) {
    if (line < 0 || line >= size) return format_text("lost %s %d is off a board of %d %ss", kind, line, size, kind);
  }
  // Looks for a neighbouring pair that does not rise, so 2, 2 is refused as well as 3, 1.
  if (std::adjacent_find(lines.begin(), lines.end(), std::greater_equal<int>()) != lines.end()) {
    return format_text("lost %ss are not in ascending order", kind);
  }
  return {};
}

}  // namespace

Checked<DamageMap> DamageMap::restore(const Snapshot& snapshot, int grid_width, int grid_height) {
  DamageMap map;
  for (const CellCoord& cell : snapshot.damaged_cells) {
    if (cell.x < 0 || cell.y < 0 || cell.x >= grid_width || cell.y >= grid_height) {
      return Checked<DamageMap>::refused(
          format_text("damaged cell %s is off the %d x %d board", cell.to_text().c_str(), grid_width, grid_height));
    }
    if (!map._damaged.insert(cell).second) {
      return Checked<DamageMap>::refused(format_text("damaged cell %s is listed twice", cell.to_text().c_str()));
    }
    map._damage_order.push_back(cell);
  }
  // Rows are checked against the height and columns against the width; when both are wrong, the
  // row problem is the one reported.
  for (const std::string& problem : {lost_lines_problem("row", snapshot.lost_rows, grid_height),
                                     lost_lines_problem("column", snapshot.lost_columns, grid_width)}) {
    if (!problem.empty()) return Checked<DamageMap>::refused(problem);
  }
  map._lost_rows.insert(snapshot.lost_rows.begin(), snapshot.lost_rows.end());
  map._lost_columns.insert(snapshot.lost_columns.begin(), snapshot.lost_columns.end());
  return Checked<DamageMap>::accepted(std::move(map));
}

void DamageMap::add_blast(CellCoord center, int grid_width, int grid_height) {
  const Span xs = clipped_reach(center.x, grid_width);
  const Span ys = clipped_reach(center.y, grid_height);
  // An empty span starts at 0, so without this return a blast that misses the board sideways would
  // pass the left edge test below and cost row clues.
  if (xs.first > xs.last || ys.first > ys.last) return;
  for (int y = ys.first; y <= ys.last; ++y) {
    for (int x = xs.first; x <= xs.last; ++x) {
      if (_damaged.insert({x, y}).second) _damage_order.push_back({x, y});
    }
  }
  // Row clues stand left of the board and column clues above it.
  if (xs.first == 0) {
    // A blast centred at (1, 3) on a 5 x 5 board covers columns 0 to 2 and loses row clues 2, 3
    // and 4.
    for (int y = ys.first; y <= ys.last; ++y) _lost_rows.insert(y);
  }
  if (ys.first == 0) {
    for (int x = xs.first; x <= xs.last; ++x) _lost_columns.insert(x);
  }
}

void DamageMap::clear() {
  _damaged.clear();
  _damage_order.clear();
  _lost_rows.clear();
  _lost_columns.clear();
}

DamageMap::Snapshot DamageMap::snapshot() const {
  // The sets iterate in ascending order without repeats, which is what restore demands of the lost
  // lines.
  return {_damage_order, {_lost_rows.begin(), _lost_rows.end()}, {_lost_columns.begin(), _lost_columns.end()}};
}

}  // namespace gf
