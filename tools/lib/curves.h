#pragma once

#include <algorithm>

namespace gf {

// s² × (3 − 2s) with s = (v − e0) ÷ (e1 − e0) clamped to 0..1; with e0 above
// e1 it falls from 1 to 0 instead of rising.
inline double smoothstep(double e0, double e1, double v) {
  const double s = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return s * s * (3.0 - 2.0 * s);
}

}  // namespace gf
