/*
 * Converts sample values to 16 bits, stores them as a WAV file and measures their levels.
 * write_wav lays the samples out as bytes first, because the header states their size ahead of the
 * data. PcmLevels gathers sums in one pass, from which rms is derived on demand.
 */
#include "lib/pcm_audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/file_writer.h"
#include "core/text_rules.h"

namespace gf {

namespace {

constexpr std::uint32_t WAV_HEADER_REST = 36;  // header bytes after the RIFF size field
constexpr std::uint32_t FMT_CHUNK_SIZE = 16;
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t CHANNELS = 1;
constexpr std::uint16_t BYTES_PER_FRAME = 2;
constexpr std::uint16_t BITS_PER_SAMPLE = 16;

std::vector<std::uint8_t> little_endian_bytes(std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  for (std::int16_t sample : samples) {
    // Going through the unsigned type gives well-defined bits to split: -2 becomes 0xFFFE and is
    // stored as FE, FF, whatever the host's byte order.
    const auto bits = static_cast<std::uint16_t>(sample);
    bytes.push_back(static_cast<std::uint8_t>(bits));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
  }
  return bytes;
}

}  // namespace

std::int16_t to_pcm16(double value) {
  // Rounded in 64 bits and clamped before narrowing, so a value beyond full scale saturates
  // instead of wrapping.
  const std::int64_t q = round_half_away(value * PCM_FULL_SCALE);
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(q, -32767, 32767));
}

bool write_wav(const std::string& path, std::span<const std::int16_t> samples) {
  const std::vector<std::uint8_t> data = little_endian_bytes(samples);
  const auto data_size = static_cast<std::uint32_t>(data.size());
  // The writer remembers a failed write, so closing judges the whole file.
  FileWriter file = FileWriter::open(path);
  file.write_text("RIFF");
  // Counts everything after this field: 100 samples are 200 data bytes, giving 236 here and 244
  // for the file.
  file.write_u32_le(WAV_HEADER_REST + data_size);
  file.write_text("WAVEfmt ");
  file.write_u32_le(FMT_CHUNK_SIZE);
  file.write_u16_le(FORMAT_PCM);
  file.write_u16_le(CHANNELS);
  file.write_u32_le(SAMPLE_RATE);
  // Bytes per second, 22050 × 2 = 44100.
  file.write_u32_le(SAMPLE_RATE * BYTES_PER_FRAME);
  file.write_u16_le(BYTES_PER_FRAME);
  file.write_u16_le(BITS_PER_SAMPLE);
  file.write_text("data");
  file.write_u32_le(data_size);
  file.write_bytes(data);
  return file.close() == FILE_OK;
}

PcmLevels PcmLevels::of(std::span<const std::int16_t> samples) {
  PcmLevels levels;
  levels.count = samples.size();
  for (std::int16_t q : samples) {
    const double s = q / PCM_FULL_SCALE;
    levels.peak = std::max(levels.peak, std::abs(s));
    levels.sum_squares += s * s;
  }
  return levels;
}

// No samples count as silence, which avoids dividing by zero.
double PcmLevels::rms() const { return count > 0 ? std::sqrt(sum_squares / static_cast<double>(count)) : 0.0; }

}  // namespace gf
