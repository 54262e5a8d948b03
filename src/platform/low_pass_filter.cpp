/*
 * Filters interleaved stereo in place with a second-order low-pass whose cut-off glides to its
 * target. `set_cutoff_hz` stores the target atomically; `process` works in blocks of up to 32
 * frames, in which `_glide` moves the cut-off, `_design` turns it into coefficients and the
 * samples blend from the old set to the new. `_z1` and `_z2` carry each channel's state across
 * blocks and calls.
 */
#include "platform/low_pass_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {

namespace {

constexpr int GLIDE_BLOCK = 32;
constexpr double GLIDE_TIME_S = 0.01;
constexpr double MIN_CUTOFF_HZ = 10.0;
constexpr double MAX_CUTOFF_SHARE = 0.45;
constexpr float DENORMAL_FLOOR = 1e-20f;

// A decaying tail would otherwise reach denormal numbers, which many processors handle slowly.
float flushed(float value) { return std::fabs(value) < DENORMAL_FLOOR ? 0.0f : value; }

}  // namespace

LowPassFilter::LowPassFilter(float cutoff_hz) : _target_hz(cutoff_hz) {}

void LowPassFilter::set_cutoff_hz(float hz) {
  // NaN and infinity are ignored and the last target stays.
  if (std::isfinite(hz)) _target_hz.store(hz, std::memory_order_relaxed);
}

void LowPassFilter::reset() {
  // `process` turns away a rate of 0, so the next block's rate differs and `_glide` jumps to the
  // target.
  _sample_rate = 0;
  _z1[0] = _z1[1] = _z2[0] = _z2[1] = 0.0f;
}

LowPassFilter::Coefficients LowPassFilter::_design(double cutoff_hz, int sample_rate) {
  // At 48000 Hz the upper limit is 21600 Hz, below half the rate.
  const double hz = std::clamp(cutoff_hz, MIN_CUTOFF_HZ, MAX_CUTOFF_SHARE * sample_rate);
  const double w0 = 2.0 * std::numbers::pi * hz / sample_rate;
  const double alpha = std::sin(w0) / std::numbers::sqrt2;  // Q = 1/sqrt(2)
  const double cos_w0 = std::cos(w0);
  // Dividing by a0 here spares `process` that division for each sample.
  const double a0 = 1.0 + alpha;
  Coefficients c;
  c.b0 = static_cast<float>((1.0 - cos_w0) / 2.0 / a0);
  c.b1 = static_cast<float>((1.0 - cos_w0) / a0);
  c.b2 = c.b0;
  c.a1 = static_cast<float>(-2.0 * cos_w0 / a0);
  c.a2 = static_cast<float>((1.0 - alpha) / a0);
  return c;
}

// Moves the working cut-off toward the target; a new rate (or a reset) jumps.
void LowPassFilter::_glide(int frames, int sample_rate) {
  const double target = std::max(MIN_CUTOFF_HZ, static_cast<double>(cutoff_hz()));
  if (sample_rate != _sample_rate) {
    _sample_rate = sample_rate;
    _smoothed_hz = target;
    _now = _design(target, sample_rate);
    return;
  }
  // The glide is even in pitch, not in hertz: at 48000 Hz a block of 32 keeps about 0.936 of the
  // log distance, so 1000 Hz heading for 4000 reaches about 1094.
  const double keep = std::exp(-frames / (GLIDE_TIME_S * sample_rate));
  _smoothed_hz = target * std::pow(_smoothed_hz / target, keep);
}

void LowPassFilter::process(float* stereo, int frames, int sample_rate) {
  if (sample_rate <= 0) return;
  for (int start = 0; start < frames; start += GLIDE_BLOCK) {
    const int count = std::min(GLIDE_BLOCK, frames - start);
    _glide(count, sample_rate);
    const Coefficients from = _now;
    const Coefficients to = _design(_smoothed_hz, sample_rate);
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      // t ends at 1, so the last frame uses `to` exactly and the next block starts from there.
      const float t = static_cast<float>(i + 1) * step;
      const Coefficients c{from.b0 + (to.b0 - from.b0) * t, from.b1 + (to.b1 - from.b1) * t,
                           from.b2 + (to.b2 - from.b2) * t, from.a1 + (to.a1 - from.a1) * t,
                           from.a2 + (to.a2 - from.a2) * t};
      float* frame = stereo + 2 * (start + i);
      for (int ch = 0; ch < 2; ++ch) {
        const float x = frame[ch];
        const float y = c.b0 * x + _z1[ch];
        // Needs the old `_z2`, so it comes before the line that overwrites it.
        _z1[ch] = c.b1 * x - c.a1 * y + _z2[ch];
        _z2[ch] = c.b2 * x - c.a2 * y;
        frame[ch] = y;
      }
    }
    _now = to;
    for (int ch = 0; ch < 2; ++ch) {
      _z1[ch] = flushed(_z1[ch]);
      _z2[ch] = flushed(_z2[ch]);
    }
  }
}

}  // namespace gf
