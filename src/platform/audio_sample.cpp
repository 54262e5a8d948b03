/*
 * Turns WAV and Ogg Vorbis files, or raw samples, into one form: interleaved 16-bit little-endian
 * PCM, mono or stereo, held as bytes. Loading picks the decoder by the file's first four bytes,
 * and each decoder checks the format before it hands its PCM to from_pcm_bytes, which sets the
 * rate, the channels and the frame count. Files that do not fit come back as a result with a
 * message. Loop points are set afterwards, because they are clamped to the frame count.
 */
#include "platform/audio_sample.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/io.h"

// Only the decoder of a whole file in memory.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace gf {

namespace {

constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 384000;
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Built byte by byte, so the result depends neither on the host's byte order nor on alignment. The
// caller makes sure that four bytes are there.
std::uint32_t read_u32(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t read_u16(std::string_view bytes, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct PcmFormat {
  std::uint16_t format = 0;
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
};

// The data is a view into the file's bytes and holds only while they stay unchanged; the format is
// a copy.
struct Chunks {
  std::optional<PcmFormat> format;
  std::optional<std::string_view> data;
};

PcmFormat parse_format(std::string_view body) {
  PcmFormat f;
  f.format = read_u16(body, 0);
  f.channels = read_u16(body, 2);
  // A rate beyond the int range would turn negative in the cast; capped, it is still far above
  // MAX_RATE and gets refused.
  f.sample_rate = static_cast<int>(std::min<std::uint32_t>(read_u32(body, 4), 0x7fffffff));
  f.bits = read_u16(body, 14);
  // The extensible layout names its real format in the first bytes of its GUID.
  if (f.format == FORMAT_EXTENSIBLE && body.size() >= 26) f.format = read_u16(body, 24);
  return f;
}

// Walks the chunk list; a chunk cut short by the end of the file keeps the
// bytes that are there, as files written by streaming tools often are.
Chunks find_chunks(std::string_view bytes) {
  Chunks found;
  std::size_t at = 12;
  // Needs a whole 8-byte chunk header, which also keeps the subtraction below from wrapping
  // around.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t declared = read_u32(bytes, at + 4);
    const std::size_t size = std::min(declared, bytes.size() - (at + 8));
    const std::string_view body = bytes.substr(at + 8, size);
    // parse_format reads up to byte 15 unchecked, hence the minimum of 16. The first chunk of each
    // kind wins, and they may come in either order.
    if (id == "fmt " && body.size() >= 16 && !found.format) found.format = parse_format(body);
    if (id == "data" && !found.data) found.data = body;
    if (declared > size) break;
    // Chunks are padded to an even length: one at 12 with 5 bytes of data is followed by the next
    // at 12 + 8 + 5 + 1 = 26.
    at += 8 + size + (size & 1);
  }
  return found;
}

AudioSample::Result failure(std::string message) {
  AudioSample::Result result;
  result.message = std::move(message);
  return result;
}

// Returns the reason a format cannot be used, or nothing when it can. An extensible format too
// short to name its real one keeps 0xFFFE and is refused here as format 65534.
std::optional<std::string> format_problem(const PcmFormat& f) {
  if (f.format != FORMAT_PCM) return "not integer PCM (format " + std::to_string(f.format) + ")";
  if (f.bits != 16) return "unsupported sample size of " + std::to_string(f.bits) + " bits";
  if (f.channels != 1 && f.channels != 2) return "unsupported channel count " + std::to_string(f.channels);
  if (f.sample_rate < MIN_RATE || f.sample_rate > MAX_RATE)
    return "unsupported sample rate " + std::to_string(f.sample_rate);
  return std::nullopt;
}

}  // namespace

AudioSample AudioSample::from_pcm16(int sample_rate, int channels, const std::vector<std::int16_t>& samples) {
  std::string pcm;
  pcm.reserve(2 * samples.size());
  for (std::int16_t value : samples) {
    // Goes through the unsigned type so that the shift brings in zeros: -2 becomes 0xFFFE, stored
    // as FE FF.
    const auto bits = static_cast<std::uint16_t>(value);
    pcm += static_cast<char>(bits & 0xff);
    pcm += static_cast<char>(bits >> 8);
  }
  return from_pcm_bytes(sample_rate, channels, std::move(pcm));
}

AudioSample AudioSample::from_pcm_bytes(int sample_rate, int channels, std::string pcm) {
  AudioSample sample;
  sample._sample_rate = std::max(1, sample_rate);
  sample._channels = channels == 2 ? 2 : 1;
  const std::size_t frame_bytes = 2 * static_cast<std::size_t>(sample._channels);
  // Drops a partial frame at the end: 7 bytes of stereo keep 4, which is one frame.
  pcm.resize(pcm.size() - pcm.size() % frame_bytes);
  sample._frame_count = static_cast<std::int64_t>(pcm.size() / frame_bytes);
  sample._pcm = std::move(pcm);
  return sample;
}

AudioSample::Result AudioSample::from_wav_bytes(std::string bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return failure("not a RIFF WAVE file");
  const Chunks chunks = find_chunks(bytes);
  if (!chunks.format) return failure("no format chunk");
  if (!chunks.data) return failure("no data chunk");
  // Must come before the frame size is worked out: it leaves only 1 or 2 channels, so the division
  // below is never by zero.
  if (auto problem = format_problem(*chunks.format)) return failure(*problem);
  const std::size_t frame_bytes = 2 * static_cast<std::size_t>(chunks.format->channels);
  const std::size_t data_bytes = chunks.data->size() / frame_bytes * frame_bytes;
  if (data_bytes == 0) return failure("no samples");
  // The file's own buffer becomes the sample's: the samples move to its
  // front, the rest is cut off, and nothing is allocated again.
  const auto data_at = static_cast<std::size_t>(chunks.data->data() - bytes.data());
  // The tail goes first, since cutting the front would shift data_at. From here on the view in
  // chunks.data is stale, and only the copied format may be used.
  bytes.erase(data_at + data_bytes);
  bytes.erase(0, data_at);
  Result result;
  result.ok = true;
  result.sample = from_pcm_bytes(chunks.format->sample_rate, chunks.format->channels, std::move(bytes));
  return result;
}

AudioSample::Result AudioSample::from_ogg_vorbis_bytes(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0) return failure("not an Ogg file");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return failure("too large an Ogg file");
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &channels, &rate, &decoded);
  // The decoder's buffer is malloc'd; it is copied into the sample's own bytes.
  const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  // Every return from here on frees the decoder's buffer through its owner.
  if (frames < 0 || decoded == nullptr) return failure("not a readable Ogg Vorbis stream");
  if (channels != 1 && channels != 2) return failure("unsupported channel count " + std::to_string(channels));
  if (rate < MIN_RATE || rate > MAX_RATE) return failure("unsupported sample rate " + std::to_string(rate));
  if (frames == 0) return failure("no samples");
  // Little-endian 16-bit, the layout a WAV file's samples keep.
  std::string pcm(2 * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), '\0');
  // Counts single samples, not frames: the channels are interleaved, so 100 stereo frames give 200
  // samples and 400 bytes.
  for (std::size_t at = 0; at < pcm.size() / 2; ++at) {
    const auto bits = static_cast<std::uint16_t>(decoded[at]);
    pcm[2 * at] = static_cast<char>(bits & 0xff);
    pcm[2 * at + 1] = static_cast<char>(bits >> 8);
  }
  Result result;
  result.ok = true;
  result.sample = from_pcm_bytes(rate, channels, std::move(pcm));
  return result;
}

AudioSample::Result AudioSample::load(const std::string& path) {
  std::optional<std::string> bytes = io().read_text(path);
  if (!bytes) return failure("cannot read " + path);
  if (bytes->compare(0, 4, "OggS") == 0) return from_ogg_vorbis_bytes(*bytes);
  // Whatever lacks the Ogg signature is tried as WAV, so an empty or foreign file fails with that
  // decoder's message. The buffer is moved in because the WAV path reuses it for the samples.
  return from_wav_bytes(std::move(*bytes));
}

double AudioSample::length_seconds() const {
  return _sample_rate > 0 ? static_cast<double>(_frame_count) / _sample_rate : 0.0;
}

// Both ends are clamped to the sample, and a range left empty or reversed turns looping off. With
// 100 frames, 50 to 200 becomes 50 to 100, while 80 to 20 gives no loop and both ends at 0.
void AudioSample::set_loop_forward(std::int64_t begin, std::int64_t end) {
  begin = std::clamp<std::int64_t>(begin, 0, _frame_count);
  end = std::clamp<std::int64_t>(end, 0, _frame_count);
  _loop_mode = begin < end ? LoopMode::FORWARD : LoopMode::NONE;
  _loop_begin = begin < end ? begin : 0;
  _loop_end = begin < end ? end : 0;
}

}  // namespace gf
