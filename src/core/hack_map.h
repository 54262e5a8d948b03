#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/cell_coord.h"

namespace gf {

// The hidden ("hacked") clues of one puzzle: whole row clues, whole column
// clues and the neighbour counts of single safe cells. Plain data: it does not
// validate (the loader does) and the lists are open to callers. Puzzle
// files spell it as in core/hack_map_json.h.
class HackMap {
 public:
  std::vector<int> rows;
  std::vector<int> cols;
  std::vector<CellCoord> cells;

  // The cell named by a cell text such as "3,7", or nothing when the text is
  // not two integer texts joined by a comma. Parts beyond int saturate.
  static std::optional<CellCoord> parse_cell_text(std::string_view text);

  bool is_row_hacked(int y) const;
  bool is_col_hacked(int x) const;
  bool is_cell_hacked(CellCoord cell) const;
  int hacked_row_count() const { return static_cast<int>(rows.size()); }
  int hacked_col_count() const { return static_cast<int>(cols.size()); }
  int hacked_cell_count() const { return static_cast<int>(cells.size()); }
  bool is_empty() const { return rows.empty() && cols.empty() && cells.empty(); }

  friend bool operator==(const HackMap&, const HackMap&) = default;
};

}  // namespace gf
