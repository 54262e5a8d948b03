#include "core/hack_map.h"

#include <algorithm>
#include <limits>

#include "core/text_rules.h"

namespace gf {

namespace {

int saturated_int(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::vector<int> indices_of(const JsonValue& data, const char* key) {
  std::vector<int> indices;
  if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return indices;
  for (const auto& entry : data[key]) {
    if (const auto value = whole_number(entry)) indices.push_back(saturated_int(*value));
  }
  std::sort(indices.begin(), indices.end());
  return indices;
}

std::vector<CellCoord> cells_of(const JsonValue& data) {
  std::vector<CellCoord> cells;
  if (!data.is_object() || !data.contains("cells") || !data["cells"].is_array()) return cells;
  for (const auto& entry : data["cells"]) {
    // Only a string can hold a comma, so other values never name a cell.
    if (!entry.is_string()) continue;
    if (const auto cell = HackMap::parse_cell_text(entry.get_ref<const std::string&>())) {
      cells.push_back(*cell);
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

HackMap HackMap::from_dict(const JsonValue& data) {
  HackMap map;
  map.rows = indices_of(data, "rows");
  map.cols = indices_of(data, "cols");
  map.cells = cells_of(data);
  return map;
}

JsonValue HackMap::to_dict() const {
  JsonValue cell_texts = JsonValue::array();
  for (const auto& cell : cells) cell_texts.push_back(cell.to_text());
  JsonValue dict = JsonValue::object();
  dict["rows"] = rows;
  dict["cols"] = cols;
  dict["cells"] = std::move(cell_texts);
  return dict;
}

std::optional<CellCoord> HackMap::parse_cell_text(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = parse_integer_text(text.substr(0, comma));
  // A second comma makes a third part, which the integer rule refuses.
  const auto y = parse_integer_text(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return CellCoord{saturated_int(*x), saturated_int(*y)};
}

bool HackMap::is_row_hacked(int y) const { return contains(rows, y); }

bool HackMap::is_col_hacked(int x) const { return contains(cols, x); }

bool HackMap::is_cell_hacked(CellCoord cell) const {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace gf
