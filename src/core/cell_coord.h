#pragma once

#include <compare>
#include <string>

namespace gf {

// A board cell: x the column from the left, y the row from the top.
struct CellCoord {
  int x = 0;
  int y = 0;

  // "x,y" in decimal, no spaces: the form used in puzzle files and switches.
  std::string to_text() const { return std::to_string(x) + "," + std::to_string(y); }

  friend constexpr bool operator==(const CellCoord&, const CellCoord&) = default;
  // Row by row, left to right: the order of every board scan.
  friend constexpr auto operator<=>(const CellCoord& a, const CellCoord& b) {
    if (auto by_row = a.y <=> b.y; by_row != 0) return by_row;
    return a.x <=> b.x;
  }
};

}  // namespace gf
