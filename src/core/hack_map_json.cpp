/*
 * Converts between a HackMap and its JSON object. Reading gives each member its own lenient pass:
 * a missing or mistyped member yields an empty list, so the others still load. Writing keeps the
 * order the map holds and does not sort.
 */
#include "core/hack_map_json.h"

#include <algorithm>
#include <utility>

#include "core/json_text.h"
#include "core/text_rules.h"

namespace gf {

namespace {

std::vector<int> indices_of(const JsonValue& data, const char* key) {
  std::vector<int> indices;
  if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return indices;
  for (const auto& entry : data[key]) {
    // A float without a fraction counts as whole: [3.0, 1, 2.5, "4"] gives 3 and 1, sorted below
    // to 1, 3. Duplicates stay.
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
    // get_ref throws on a value of another type, so the string check has to come first.
    if (const auto cell = HackMap::parse_cell_text(entry.get_ref<const std::string&>())) {
      cells.push_back(*cell);
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace

HackMap hack_map_from_dict(const JsonValue& data) {
  HackMap map;
  map.rows = indices_of(data, "rows");
  map.cols = indices_of(data, "cols");
  map.cells = cells_of(data);
  return map;
}

JsonValue hack_map_to_dict(const HackMap& map) {
  JsonValue cell_texts = JsonValue::array();
  for (const auto& cell : map.cells) cell_texts.push_back(cell.to_text());
  JsonValue dict = JsonValue::object();
  dict["rows"] = map.rows;
  dict["cols"] = map.cols;
  dict["cells"] = std::move(cell_texts);
  return dict;
}

}  // namespace gf
