#include "core/damage_map.h"

#include <algorithm>
#include <cstdint>

namespace gf {

namespace {

struct Span {
  int first;
  int last;
};

// The blast's reach along one axis, clipped to 0..size-1; computed wide so
// a centre near the int limits cannot overflow.
Span clipped_reach(int center, int size) {
  const std::int64_t wide_center = center;
  const std::int64_t first = std::max<std::int64_t>(wide_center - DamageMap::BLAST_RADIUS, 0);
  const std::int64_t last =
      std::min<std::int64_t>(wide_center + DamageMap::BLAST_RADIUS, std::int64_t{size} - 1);
  if (first > last) return {0, -1};
  return {static_cast<int>(first), static_cast<int>(last)};
}

}  // namespace

void DamageMap::add_blast(CellCoord center, int grid_width, int grid_height) {
  const Span xs = clipped_reach(center.x, grid_width);
  const Span ys = clipped_reach(center.y, grid_height);
  if (xs.first > xs.last || ys.first > ys.last) return;
  for (int y = ys.first; y <= ys.last; ++y) {
    for (int x = xs.first; x <= xs.last; ++x) {
      if (_damaged.insert({x, y}).second) _damage_order.push_back({x, y});
    }
  }
  // Row clues stand left of the board and column clues above it.
  if (xs.first == 0) {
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

}  // namespace gf
