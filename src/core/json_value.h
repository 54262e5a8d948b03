#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gf {

// JSON values keep their object members in the order of the text, so
// checks that report "the first" member agree with the file. Declared apart
// from the parser so that a signature naming it costs no JSON header.
using JsonValue = nlohmann::ordered_json;

// The stores' files (statistics, settings) hold objects with many members,
// looked up by name; this type finds them in logarithmic time and writes them
// sorted by name, the bytes the files have always had.
using StoreJson = nlohmann::json;

}  // namespace gf
