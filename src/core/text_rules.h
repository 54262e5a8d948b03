#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gf {

// Integer text: an optional sign and at least one decimal digit, nothing else.
bool is_integer_text(std::string_view text);

// The value of an integer text, or nothing when the text breaks the rule.
// Values beyond the 64-bit range saturate, so range checks still refuse them
// instead of seeing a wrapped number.
std::optional<std::int64_t> parse_integer_text(std::string_view text);

// Nearest whole number, halves away from zero; saturates at the 64-bit range.
std::int64_t round_half_away(double value);

}  // namespace gf
