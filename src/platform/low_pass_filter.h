#pragma once

#include <atomic>

#include "platform/mixer.h"

namespace gf {

// Second-order Butterworth low-pass. The cut-off may be moved from any thread
// while it plays: the filter glides to it on a short logarithmic curve and
// interpolates its coefficients sample by sample, so sweeps do not click.
class LowPassFilter : public AudioEffect {
 public:
  explicit LowPassFilter(float cutoff_hz);

  void set_cutoff_hz(float hz);
  // The cut-off last set, which the sound reaches within a few milliseconds.
  float cutoff_hz() const { return _target_hz.load(std::memory_order_relaxed); }

  void process(float* stereo, int frames, int sample_rate) override;
  void reset() override;

 private:
  struct Coefficients {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  };
  static Coefficients _design(double cutoff_hz, int sample_rate);
  void _glide(int frames, int sample_rate);

  std::atomic<float> _target_hz;
  double _smoothed_hz = 0.0;
  int _sample_rate = 0;
  Coefficients _now;
  float _z1[2] = {0, 0};
  float _z2[2] = {0, 0};
};

}  // namespace gf
