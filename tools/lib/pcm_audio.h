#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gf {

// The generators' shared sound format: mono, 16 bits, 22050 samples per second.
inline constexpr int SAMPLE_RATE = 22050;
inline constexpr double PCM_FULL_SCALE = 32767.0;

// v × 32767 rounded half away from zero, clamped to -32767..32767.
std::int16_t to_pcm16(double value);

// Writes a canonical 44-byte-header PCM WAV file around the samples. True
// only when the file opened and every write reached the disk.
bool write_wav(const std::string& path, std::span<const std::int16_t> samples);

// Levels measured on the stored samples as s = q ÷ 32767.
struct PcmLevels {
  double peak = 0.0;         // largest |s|
  double sum_squares = 0.0;  // sum of s²
  std::size_t count = 0;

  static PcmLevels of(std::span<const std::int16_t> samples);
  double rms() const;
};

}  // namespace gf
