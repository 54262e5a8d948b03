/*
 * Opens SDL's audio output and lets its callback pull stereo float frames from a mixer. Opening
 * first closes what was open, gives up early on a Linux desktop with no sign of sound, then starts
 * the subsystem and the device. The callback reaches the mixer through a stored pointer, so the
 * mixer must stay alive until the device is closed.
 */
#include "platform/audio_device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace gf {

namespace {

// Only there does probing a machine without sound cost time and ALSA's noise.
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
constexpr bool LINUX_DESKTOP = true;
#else
constexpr bool LINUX_DESKTOP = false;
#endif

std::string environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

SoundOutputClues this_machines_sound_clues() {
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  return SoundOutputClues{driver != nullptr ? driver : "", environment_value("PULSE_SERVER"),
                          environment_value("XDG_RUNTIME_DIR"), [](const std::string& path) {
                            std::error_code error;
                            return std::filesystem::exists(path, error);
                          }};
}

}  // namespace

bool plainly_has_no_sound_output(const SoundOutputClues& clues) {
  if (!clues.audio_driver.empty() || !clues.pulse_server.empty()) return false;
  // With no runtime directory the socket paths would start at the root, so they are not tried.
  if (!clues.runtime_dir.empty() &&
      (clues.exists(clues.runtime_dir + "/pulse/native") || clues.exists(clues.runtime_dir + "/pipewire-0"))) {
    return false;
  }
  return !clues.exists("/dev/snd") && !clues.exists("/dev/dsp");
}

bool AudioDevice::open(Mixer& mixer) {
  close();
  _mixer = &mixer;
  if (LINUX_DESKTOP && plainly_has_no_sound_output(this_machines_sound_clues())) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  _audio_initialised = true;
  SDL_AudioSpec wanted{};
  wanted.freq = PREFERRED_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = [](void* self, Uint8* stream, int bytes) { _fill(self, stream, bytes); };
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the rate may differ from the one asked for; SDL converts the rest, so _fill can count on
  // stereo floats.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_device == 0) {
    close();
    return false;
  }
  // A new device starts paused, so the mixer has its rate before the first callback.
  mixer.set_sample_rate(obtained.freq);
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void AudioDevice::close() {
  if (_device != 0) SDL_CloseAudioDevice(_device);
  _device = 0;
  // SDL counts initialisations, so this gives back only the one that open took.
  if (_audio_initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _audio_initialised = false;
}

void AudioDevice::_fill(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A frame is two 4-byte floats: 8192 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  device->_mixer->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace gf
