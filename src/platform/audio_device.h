#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/mixer.h"

namespace gf {

// What start-up looks at to tell whether a Linux desktop could sound at all.
// Environment values are empty when unset.
struct SoundOutputClues {
  std::string audio_driver;  // SDL's driver choice: SDL_AUDIODRIVER or its hint
  std::string pulse_server;  // PULSE_SERVER
  std::string runtime_dir;   // XDG_RUNTIME_DIR
  std::function<bool(const std::string& path)> exists;
};

// True when no driver was asked for and there is neither a sound server
// (PulseAudio's or PipeWire's socket, or a named PulseAudio server) nor a
// sound device (/dev/snd, /dev/dsp): opening one could only fail, slowly and
// with ALSA's complaints on standard error.
bool plainly_has_no_sound_output(const SoundOutputClues& clues);

// The machine's sound output, fed by a mixer at the device's own rate. Where
// there is no output (a server, CI) it stays closed without complaint. A
// browser opens it at once and holds the sound back until the player's first
// gesture.
class AudioDevice {
 public:
  static constexpr int PREFERRED_RATE = 48000;
  static constexpr int BUFFER_FRAMES = 1024;

  AudioDevice() = default;
  ~AudioDevice() { close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when sound flows; the mixer takes the device's rate first.
  bool open(Mixer& mixer);
  void close();
  bool is_open() const { return _device != 0; }

 private:
  static void _fill(void* self, std::uint8_t* stream, int bytes);

  Mixer* _mixer = nullptr;
  std::uint32_t _device = 0;
  bool _audio_initialised = false;
};

}  // namespace gf
