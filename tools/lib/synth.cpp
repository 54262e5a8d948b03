/*
 * Building blocks for sample-by-sample sound: a filter coefficient, a wrapping phase and
 * repeatable noise.
 */
#include "lib/synth.h"

#include <cmath>
#include <numbers>

#include "lib/pcm_audio.h"

namespace gf {

double lp_coeff(double hz) { return 1.0 - std::exp(-2.0 * std::numbers::pi * hz / SAMPLE_RATE); }

double OscPhase::advance(double frequency_hz) {
  _phase += frequency_hz / SAMPLE_RATE;
  // Subtracting the floor also wraps downwards: -0.25 becomes 0.75.
  _phase -= std::floor(_phase);
  return _phase;
}

double LcgNoise::next() {
  _lcg_state = _lcg_state * 1664525u + 1013904223u;
  return static_cast<double>(_lcg_state >> 8) / 8388608.0 - 1.0;
}

}  // namespace gf
