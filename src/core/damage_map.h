#pragma once

#include <set>
#include <vector>

#include "core/cell_coord.h"
#include "core/checked.h"

namespace gf {

// The scars of one play: cells hit by blasts, in the order they were first
// hit, and the row and column clues destroyed by blasts at the left and top
// edges. Display only; the rules never consult it.
class DamageMap {
 public:
  static constexpr int BLAST_RADIUS = 1;

  // The scars as plain data, for a saved play.
  struct Snapshot {
    std::vector<CellCoord> damaged_cells;  // in the order they were first hit
    std::vector<int> lost_rows;            // ascending
    std::vector<int> lost_columns;         // ascending

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // The scars of a snapshot on a board of the given size, or why they do not
  // fit it: a cell or line off the board, a cell listed twice, lines out of
  // order. Which blasts made them is not checked; scars are display only.
  static Checked<DamageMap> restore(const Snapshot& snapshot, int grid_width, int grid_height);

  void add_blast(CellCoord center, int grid_width, int grid_height);

  bool is_cell_damaged(CellCoord cell) const { return _damaged.contains(cell); }
  bool is_row_clue_lost(int row) const { return _lost_rows.contains(row); }
  bool is_column_clue_lost(int col) const { return _lost_columns.contains(col); }
  const std::vector<CellCoord>& damaged_cells() const { return _damage_order; }

  void clear();

  Snapshot snapshot() const;

  friend bool operator==(const DamageMap&, const DamageMap&) = default;

 private:
  std::set<CellCoord> _damaged;
  std::vector<CellCoord> _damage_order;
  std::set<int> _lost_rows;
  std::set<int> _lost_columns;
};

}  // namespace gf
