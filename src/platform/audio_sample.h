#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// PCM sound: frames of one or two channels at the rate it was recorded;
// players resample it to the mixer's rate. The samples stay as a WAV file
// holds them, 16-bit little-endian (half the memory of reals), a WAV file's
// in the very buffer the file was read into, and read as reals in [-1, 1).
class AudioSample {
 public:
  struct Result;

  enum class LoopMode { NONE, FORWARD };

  AudioSample() = default;
  // Frames are interleaved when there are two channels.
  static AudioSample from_pcm16(int sample_rate, int channels, const std::vector<std::int16_t>& samples);
  // 16-bit integer PCM in a RIFF "WAVE" file, mono or stereo, any rate; the
  // sample keeps the bytes' buffer.
  static Result from_wav_bytes(std::string bytes);
  // Ogg Vorbis, mono or stereo, decoded whole into 16-bit samples.
  static Result from_ogg_vorbis_bytes(std::string_view bytes);
  // A WAV or an Ogg Vorbis file, told apart by its first bytes. Read
  // through the current Io, so resource paths ("assets/...") work.
  static Result load(const std::string& path);

  int sample_rate() const { return _sample_rate; }
  int channel_count() const { return _channels; }
  std::int64_t frame_count() const { return _frame_count; }
  double length_seconds() const;
  // One channel of one frame; a mono sample answers its only channel for both.
  float value(std::int64_t frame, int channel) const {
    const std::size_t at = 2 * static_cast<std::size_t>(frame * _channels + (channel < _channels ? channel : 0));
    const auto* bytes = reinterpret_cast<const unsigned char*>(_pcm.data() + at);
    // Put together in 16 bits, which compilers read as one load.
    const auto bits = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return static_cast<float>(static_cast<std::int16_t>(bits)) / 32768.0f;
  }

  // Loops from begin (inclusive) to end (exclusive), both in frames and cut
  // to the sample; an empty range leaves the sample unlooped.
  void set_loop_forward(std::int64_t begin, std::int64_t end);
  LoopMode loop_mode() const { return _loop_mode; }
  std::int64_t loop_begin() const { return _loop_begin; }
  std::int64_t loop_end() const { return _loop_end; }

 private:
  // Interleaved 16-bit little-endian samples, whole frames only.
  static AudioSample from_pcm_bytes(int sample_rate, int channels, std::string pcm);

  int _sample_rate = 0;
  int _channels = 1;
  std::int64_t _frame_count = 0;
  std::string _pcm;
  LoopMode _loop_mode = LoopMode::NONE;
  std::int64_t _loop_begin = 0;
  std::int64_t _loop_end = 0;
};

struct AudioSample::Result {
  bool ok = false;
  std::string message;
  AudioSample sample;
};

}  // namespace gf
