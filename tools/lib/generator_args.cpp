/*
 * Turns switch values into numbers, giving nullopt for text that does not parse.
 */
#include "lib/generator_args.h"

#include <climits>

#include "core/text_rules.h"

namespace gf {

std::optional<GeneratorArgs::Size> GeneratorArgs::parse_size(std::string_view text) {
  const auto size = parse_size_text(text);
  if (!size) return std::nullopt;
  return Size{saturated_int(size->width), saturated_int(size->height)};
}

std::optional<std::uint32_t> GeneratorArgs::parse_seed(std::string_view text) {
  const auto value = parse_integer_text(text);
  // Checked before the cast, which would otherwise wrap -1 to 4294967295.
  if (!value || *value < 0 || *value > std::int64_t{UINT32_MAX}) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace gf
