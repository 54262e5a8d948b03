#pragma once

#include <cstdint>

namespace gf {

// A bijection on 32-bit values that scatters neighbouring inputs: seeds from
// a day number or a counter look unrelated, and distinct inputs never meet.
constexpr std::uint32_t mix32(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352du;
  value ^= value >> 15;
  value *= 0x846ca68bu;
  value ^= value >> 16;
  return value;
}

}  // namespace gf
