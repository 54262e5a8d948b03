#pragma once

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

}  // namespace gf
