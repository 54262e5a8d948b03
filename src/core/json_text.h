#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json_value.h"

namespace gf {

// A parsed JSON text, or where and why it is not JSON.
template <typename Json>
struct BasicJsonTextResult {
  bool ok = false;
  Json value;                     // the parsed value when ok
  int error_line = 0;             // 1-based line of the first syntax error
  std::string error_description;  // that error in a few words
};
using JsonTextResult = BasicJsonTextResult<JsonValue>;
using StoreJsonTextResult = BasicJsonTextResult<StoreJson>;

// Parse without exceptions; any input gives a result.
JsonTextResult parse_json_text(std::string_view text);
StoreJsonTextResult parse_store_json_text(std::string_view text);

}  // namespace gf

namespace gf {

// The value of a JSON number that is whole (2 and 2.0 alike) and fits in 64
// bits; nothing for other values, so out-of-range numbers never wrap.
std::optional<std::int64_t> whole_number(const JsonValue& value);
std::optional<std::int64_t> whole_number(const StoreJson& value);

}  // namespace gf
