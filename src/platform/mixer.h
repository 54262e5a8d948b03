#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_sample.h"

namespace gf {

// Linear volumes at or below this are silence.
constexpr double SILENCE_THRESHOLD = 0.0001;
constexpr double SILENCE_DB = -80.0;

// 20 log10(volume), or SILENCE_DB at and below SILENCE_THRESHOLD, where the
// curve meets it without a jump.
double linear_to_db(double volume);
// The gain of a level; SILENCE_DB and below are true silence.
float db_to_gain(double db);

// A bus effect. process runs on the audio thread: it must not allocate,
// wait or touch files. reset clears its memory before it is enabled again.
class AudioEffect {
 public:
  virtual ~AudioEffect() = default;
  virtual void process(float* stereo, int frames, int sample_rate) = 0;
  virtual void reset() = 0;
};

class SamplePlayer;

// Buses of stereo sound, each routed to an earlier bus (the main output bus
// "Master" by default), and the voices that play samples into them. Every
// control takes a short lock that the audio thread also holds while it
// renders one block, so changes land between blocks. render also serves
// offline, with no device at all.
class Mixer {
 public:
  static constexpr int DEFAULT_SAMPLE_RATE = 48000;
  static constexpr std::string_view MASTER_BUS = "Master";

  explicit Mixer(int sample_rate = DEFAULT_SAMPLE_RATE);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sample_rate() const;
  void set_sample_rate(int sample_rate);

  int bus_count() const;
  // -1 when no bus has the name.
  int bus_index(std::string_view name) const;
  // Appends a bus after the others and returns its index.
  int add_bus();
  void set_bus_name(int bus, std::string name);
  std::string bus_name(int bus) const;
  // A send to a missing bus, or to a bus that is not earlier, goes to "Master".
  void set_bus_send(int bus, std::string target);
  std::string bus_send(int bus) const;
  void set_bus_volume_db(int bus, double db);
  double bus_volume_db(int bus) const;
  void set_bus_mute(int bus, bool muted);
  bool is_bus_mute(int bus) const;

  // Appends an effect, enabled, and returns its position on the bus.
  int add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect);
  int bus_effect_count(int bus) const;
  void set_bus_effect_enabled(int bus, int position, bool enabled);
  bool is_bus_effect_enabled(int bus, int position) const;

  // A new voice on "Master"; it lives as long as the mixer.
  SamplePlayer create_player();

  // Interleaved stereo frames at the mixer's rate, within [-1, 1]: peaks
  // above 0.9 are bent softly toward full scale.
  void render(float* stereo, int frames);
  // Moves the voices on as render would, without making sound: the clock of
  // a mixer that has no device.
  void advance(std::int64_t frames);

 private:
  friend class SamplePlayer;
  static constexpr int BLOCK_FRAMES = 256;

  struct EffectSlot {
    std::shared_ptr<AudioEffect> effect;
    bool enabled = true;
  };
  struct Bus {
    std::string name;
    std::string send{MASTER_BUS};
    int send_index = 0;
    double volume_db = 0.0;
    bool muted = false;
    float gain_now = 1.0f;
    std::vector<EffectSlot> effects;
    std::vector<float> buffer = std::vector<float>(2 * BLOCK_FRAMES);
    // Whether a voice or a send reached the buffer in this block.
    bool reached = false;
  };
  struct Voice {
    std::shared_ptr<const AudioSample> sample;
    std::string bus_name{MASTER_BUS};
    int bus = 0;
    double rate = 1.0;
    double level_db = 0.0;
    bool playing = false;
    double position = 0.0;
    float gain_now = 0.0f;
  };

  bool _has_bus(int bus) const { return bus >= 0 && bus < static_cast<int>(_buses.size()); }
  int _find_bus(std::string_view name) const;
  void _resolve_routes();
  void _render_block(float* stereo, int frames);
  void _mix_voice(Voice& voice, float* out, int frames);
  void _finish_bus(Bus& bus, int frames);
  static bool _holds_silence(const Bus& bus);
  double _step(const Voice& voice) const;
  static float _bus_gain(const Bus& bus);

  mutable std::mutex _lock;
  int _sample_rate;
  std::vector<Bus> _buses;
  std::vector<Voice> _voices;
};

// A handle on one voice of a mixer; a default handle does nothing. Valid
// while its mixer lives.
class SamplePlayer {
 public:
  SamplePlayer() = default;

  // A bus name that does not exist plays on "Master".
  void set_bus(std::string name);
  std::string bus() const;
  // Stops the voice; the sample plays from its start at the next play.
  void set_sample(std::shared_ptr<const AudioSample> sample);
  bool has_sample() const;
  // 2 plays an octave up in half the time; kept within 1/64 to 64.
  void set_playback_rate(double rate);
  double playback_rate() const;
  void set_level_db(double db);
  double level_db() const;
  // Starts from the beginning, cutting off what played.
  void play();
  void stop();
  bool is_playing() const;

 private:
  friend class Mixer;
  SamplePlayer(Mixer* mixer, std::size_t voice) : _mixer(mixer), _voice(voice) {}
  template <typename F>
  auto _with_voice(F&& action) const;

  Mixer* _mixer = nullptr;
  std::size_t _voice = 0;
};

}  // namespace gf
