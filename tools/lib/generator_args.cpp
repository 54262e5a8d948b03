#include "lib/generator_args.h"

#include <climits>

#include "core/text_rules.h"

namespace gf {

std::optional<GeneratorArgs::Size> GeneratorArgs::parse_size(std::string_view text) {
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = parse_integer_text(text.substr(0, cross));
  const auto height = parse_integer_text(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Size{saturated_int(*width), saturated_int(*height)};
}

std::optional<std::uint32_t> GeneratorArgs::parse_seed(std::string_view text) {
  const auto value = parse_integer_text(text);
  if (!value || *value < 0 || *value > std::int64_t{UINT32_MAX}) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<std::string_view> GeneratorArgs::value_after(std::string_view arg, std::string_view prefix) {
  if (!arg.starts_with(prefix)) return std::nullopt;
  return arg.substr(prefix.size());
}

}  // namespace gf
