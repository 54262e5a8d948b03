#pragma once

#include <cstdint>

namespace gf {

// Coefficient a of a one-pole low-pass y += a × (x − y) at a cut-off in
// hertz, at the generators' sample rate.
double lp_coeff(double hz);

// An oscillator phase in [0, 1), advanced before each sample is taken, so the
// first sample already sits one step in.
class OscPhase {
 public:
  double advance(double frequency_hz);

 private:
  double _phase = 0.0;
};

// The linear congruential generator of Numerical Recipes; one seeded
// generator per run keeps every noise value reproducible.
class LcgNoise {
 public:
  explicit LcgNoise(std::uint32_t seed) : _lcg_state(seed) {}

  // Advances the state once; a value in [-1, 1) with 24 bits of resolution.
  double next();
  std::uint32_t state() const { return _lcg_state; }

 private:
  std::uint32_t _lcg_state;
};

}  // namespace gf
