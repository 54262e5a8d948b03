/*
 * Answers whether a clue is hidden by a linear search through the public lists, so their order
 * does not matter and a duplicate changes no answer. It also reads cell texts into coordinates,
 * without checking them against a board.
 */
#include "core/hack_map.h"

#include <algorithm>

#include "core/text_rules.h"

namespace gf {

namespace {

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::optional<CellCoord> HackMap::parse_cell_text(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = parse_integer_text(text.substr(0, comma));
  // A second comma makes a third part, which the integer rule refuses.
  const auto y = parse_integer_text(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  // Clamping keeps an oversized number from wrapping round to a small coordinate.
  return CellCoord{saturated_int(*x), saturated_int(*y)};
}

bool HackMap::is_row_hacked(int y) const { return contains(rows, y); }

bool HackMap::is_col_hacked(int x) const { return contains(cols, x); }

bool HackMap::is_cell_hacked(CellCoord cell) const {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace gf
