#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace gf {

// SplitMix64 written out: the generator's only source of choices. Integers
// only, fixed widths throughout, so a seed gives the same sequence on every
// platform, compiler and build, 32-bit wasm included.
class PseudoRandom {
 public:
  static constexpr std::uint64_t GOLDEN_GAMMA = 0x9e3779b97f4a7c15ull;

  explicit constexpr PseudoRandom(std::uint64_t seed) : _state(seed) {}

  // The SplitMix64 finaliser: a well-spread 64-bit value of any input.
  static constexpr std::uint64_t mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
  }
  // A seed of its own for the part `salt` of the work on `seed`.
  static constexpr std::uint64_t sub_seed(std::uint64_t seed, std::uint64_t salt) {
    return mix(seed * GOLDEN_GAMMA + mix(salt + GOLDEN_GAMMA));
  }

  constexpr std::uint64_t next() {
    _state += GOLDEN_GAMMA;
    return mix(_state);
  }
  constexpr std::uint32_t next32() { return static_cast<std::uint32_t>(next() >> 32); }

  // Uniform in 0..bound-1 (0 for a bound of 0): Lemire's multiply-shift with
  // rejection of the biased low products.
  constexpr std::uint32_t below(std::uint32_t bound) {
    if (bound == 0) return 0;
    std::uint64_t product = std::uint64_t{next32()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
      const std::uint32_t threshold = (0u - bound) % bound;
      while (low < threshold) {
        product = std::uint64_t{next32()} * bound;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<std::uint32_t>(product >> 32);
  }
  // Uniform in low..high, both included; low when high is below it.
  constexpr int between(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(below(static_cast<std::uint32_t>(high - low) + 1u));
  }
  // True `numerator` times in `denominator`.
  constexpr bool chance(std::uint32_t numerator, std::uint32_t denominator) { return below(denominator) < numerator; }

  // Fisher-Yates, from the back.
  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (auto i = static_cast<std::uint32_t>(items.size()); i > 1; --i) {
      std::swap(items[i - 1], items[below(i)]);
    }
  }

 private:
  std::uint64_t _state;
};

}  // namespace gf
