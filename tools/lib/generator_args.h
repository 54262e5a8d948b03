#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/puzzle_recipe.h"

namespace gf {

// The switches the generator's tools share: a board size "WxH" and a seed.
struct GeneratorArgs {
  struct Size {
    int width = 0;
    int height = 0;
  };

  // "WxH" with whole numbers; the sides are not range-checked here.
  static std::optional<Size> parse_size(std::string_view text);
  // A whole number 0..2^32-1.
  static std::optional<std::uint32_t> parse_seed(std::string_view text);
};

}  // namespace gf
