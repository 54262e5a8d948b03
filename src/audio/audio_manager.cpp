#include "audio/audio_manager.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/game_args.h"
#include "core/io.h"
#include "platform/app.h"
#include "platform/audio_device.h"
#include "platform/button.h"
#include "platform/element.h"
#include "platform/platform_info.h"
#include "platform/screen.h"

namespace gf {

namespace {

// The process-wide manager and what it plays into. Never destroyed: the
// music plays to the very end, and the audio thread may still be reading
// the mixer while the process exits.
struct ProcessAudio {
  Mixer mixer;
  AudioDevice device;
  Scheduler loop_less_scheduler;
  std::unique_ptr<AudioManager> manager;
};

ProcessAudio& process_audio() {
  static ProcessAudio* audio = new ProcessAudio();
  return *audio;
}

#ifdef __EMSCRIPTEN__
// The page fetches the sound files once the game runs (web/sounds.js).
constexpr bool SOUND_FILES_LATER = true;
#else
constexpr bool SOUND_FILES_LATER = false;
#endif

// Without an app, timers and fades wait on a loop that never runs.
Scheduler& current_loop() {
  App* app = App::current();
  return app != nullptr ? app->scheduler() : process_audio().loop_less_scheduler;
}

std::int64_t current_clock_msec() {
  if (App* app = App::current()) return static_cast<std::int64_t>(app->ticks_ms());
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AudioManager::AudioManager(AudioServices services, const std::vector<std::string>& game_args)
    : _services(std::move(services)), _sounds_in(!_services.sound_files_later) {
  const int music_bus = _ensure_bus(BUS_MUSIC);
  _ensure_bus(BUS_SFX);
  _filter_position = _services.mixer.add_bus_effect(music_bus, _filter);
  _services.mixer.set_bus_effect_enabled(music_bus, _filter_position, false);

  _settings_path = AudioSettings::path_from_args(game_args);
  _settings.load_from(_settings_path, _services.system_reduces_motion);
  _apply_bus(BUS_MUSIC, _settings.music_volume, _settings.music_muted);
  _apply_bus(BUS_SFX, _settings.sfx_volume, _settings.sfx_muted);

  for (int i = 0; i < POOL_SIZE; ++i) {
    _sfx_pool.push_back(_services.mixer.create_player());
    _sfx_pool.back().set_bus(std::string(BUS_SFX));
  }
  _music_voice = _services.mixer.create_player();
  _music_voice.set_bus(std::string(BUS_MUSIC));
  if (_services.device == nullptr) {
    finish_loading();
  } else {
    _step_soon();
  }
}

AudioManager& AudioManager::start(const GameArgs& args) {
  ProcessAudio& audio = process_audio();
  if (!audio.manager) {
    audio.manager =
        std::make_unique<AudioManager>(AudioServices{audio.mixer, current_loop, current_clock_msec, &audio.device,
                                                     PlatformInfo::prefers_reduced_motion(), SOUND_FILES_LATER},
                                       args.list());
  }
  audio.manager->_resume_start();
  if (App* app = App::current(); app != nullptr && app->screen() != nullptr)
    audio.manager->watch_screen(*app->screen());
  return *audio.manager;
}

#ifdef __EMSCRIPTEN__
// Called by the page (web/sounds.js) once the sound files are in.
extern "C" EMSCRIPTEN_KEEPALIVE void glitchfield_sounds_arrived() { Audio().sounds_arrived(); }
#endif

AudioManager& Audio() {
  ProcessAudio& audio = process_audio();
  return audio.manager ? *audio.manager : AudioManager::start(GameArgs::process());
}

// --- Buses and settings ------------------------------------------------------------

bool AudioManager::save() {
  _save_waiting = false;
  _last_save_msec = _services.clock_msec();
  // One worker, in order, newest waiting kept: an older save never lands
  // after a newer one.
  if (_saves_are_slow) {
    _save_worker.submit([settings = _settings, path = _settings_path] { settings.save_to(path); });
    return true;
  }
  const auto started = std::chrono::steady_clock::now();
  const bool saved = _settings.save_to(_settings_path);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  _saves_are_slow = took.count() > SLOW_SAVE_MS;
  return saved;
}

void AudioManager::save_soon() {
  if (_save_waiting) return;
  const std::int64_t interval_msec = std::llround(SAVE_INTERVAL_S * 1000.0);
  const std::int64_t since = _services.clock_msec() - _last_save_msec;
  if (_last_save_msec < 0 || since >= interval_msec) {
    save();
    return;
  }
  _save_waiting = true;
  const double wait_s = static_cast<double>(interval_msec - since) / 1000.0;
  _services.frame_loop().start_timer(
      wait_s,
      [this] {
        if (_save_waiting) save();
      },
      _alive);
}

void AudioManager::finish_saves() {
  if (_save_waiting) save();
  wait_for_saves();
}

int AudioManager::_ensure_bus(std::string_view name) {
  Mixer& mixer = _services.mixer;
  int bus = mixer.bus_index(name);
  if (bus >= 0) return bus;
  bus = mixer.add_bus();
  mixer.set_bus_name(bus, std::string(name));
  mixer.set_bus_send(bus, std::string(Mixer::MASTER_BUS));
  return bus;
}

void AudioManager::_apply_bus(std::string_view name, double volume, bool muted) {
  const int bus = _services.mixer.bus_index(name);
  _services.mixer.set_bus_volume_db(bus, linear_to_db(volume));
  _services.mixer.set_bus_mute(bus, muted);
}

void AudioManager::set_music_volume(double value) {
  if (std::isnan(value)) return;
  _settings.music_volume = std::clamp(value, 0.0, 1.0);
  _apply_bus(BUS_MUSIC, _settings.music_volume, _settings.music_muted);
}

void AudioManager::set_sfx_volume(double value) {
  if (std::isnan(value)) return;
  _settings.sfx_volume = std::clamp(value, 0.0, 1.0);
  _apply_bus(BUS_SFX, _settings.sfx_volume, _settings.sfx_muted);
}

void AudioManager::set_music_muted(bool muted) {
  _settings.music_muted = muted;
  _apply_bus(BUS_MUSIC, _settings.music_volume, muted);
}

void AudioManager::set_sfx_muted(bool muted) {
  _settings.sfx_muted = muted;
  _apply_bus(BUS_SFX, _settings.sfx_volume, muted);
}

void AudioManager::set_text_size(int percent) {
  if (AudioSettings::is_text_size(percent)) _settings.text_size = percent;
}

// --- Loading -------------------------------------------------------------------------

bool AudioManager::open_output() {
  const bool open = _open_device();
  if (open) _resume_start();
  return open;
}

void AudioManager::finish_loading() {
  if (_start < SoundStart::CLOSED) _open_device();
  while (_start == SoundStart::MUSIC || _start == SoundStart::EFFECTS) _take_start_step();
}

// True where the sounds can be heard: on the open device, or on a mixer that
// the caller renders itself.
bool AudioManager::_open_device() {
  AudioDevice* device = _services.device;
  const bool open = device == nullptr || device->is_open() || device->open(_services.mixer);
  if (_start < SoundStart::MUSIC) _start = open ? SoundStart::MUSIC : SoundStart::CLOSED;
  return open;
}

// The next step on the next frame of the loop that runs now. A step set
// before a loop's first frame comes due within it, before it is drawn, so
// the first step only waits.
void AudioManager::sounds_arrived() {
  _sounds_in = true;
  if (_start != SoundStart::WAITING_FOR_FILES) return;
  _start = SoundStart::MUSIC;
  _step_soon();
}

void AudioManager::_step_soon() {
  if (_start == SoundStart::CLOSED || _start == SoundStart::WAITING_FOR_FILES || _start == SoundStart::DONE) return;
  auto pump = std::make_shared<char>(0);
  _start_pump = pump;
  _start_loop = &_services.frame_loop();
  _start_loop->start_timer(
      0.0,
      [this, pump] {
        // A step left behind on another loop has been taken over.
        if (_start_pump.lock() != pump) return;
        _take_start_step();
        _step_soon();
      },
      _alive);
}

// The steps die with the loop they wait on (an app that went); the loop that
// runs now takes them up.
void AudioManager::_resume_start() {
  if (_start_pump.expired() || _start_loop != &_services.frame_loop()) _step_soon();
}

void AudioManager::_take_start_step() {
  switch (_start) {
    case SoundStart::FIRST_FRAME: _start = SoundStart::OPEN_OUTPUT; break;
    case SoundStart::OPEN_OUTPUT: _open_device(); break;
    case SoundStart::MUSIC:
      if (!_sounds_in) {
        _start = SoundStart::WAITING_FOR_FILES;
        break;
      }
      _start_music();
      _start = SoundStart::EFFECTS;
      break;
    case SoundStart::EFFECTS:
      _load_sfx();
      _start = SoundStart::DONE;
      break;
    case SoundStart::CLOSED:
    case SoundStart::WAITING_FOR_FILES:
    case SoundStart::DONE: break;
  }
}

std::string AudioManager::packaged_path(std::string_view wav_path) {
  std::string path(wav_path);
#ifdef __EMSCRIPTEN__
  path.replace(path.size() - std::string_view(".wav").size(), std::string::npos, ".ogg");
#endif
  return path;
}

void AudioManager::_load_sfx() {
  for (std::size_t i = 0; i < SFX_PATHS.size(); ++i) {
    const std::string path = packaged_path(SFX_PATHS[i]);
    AudioSample::Result loaded = io().exists(path) ? AudioSample::load(path) : AudioSample::Result{};
    if (loaded.ok) {
      _sfx_streams[i] = std::make_shared<const AudioSample>(std::move(loaded.sample));
    } else {
      io().log_error("Audio: sfx file missing or unloadable, it will be silent: " + path);
    }
  }
}

// The music takes the level its fades have reached meanwhile.
void AudioManager::_start_music() {
  const std::string path = packaged_path(MUSIC_PATH);
  if (!io().exists(path)) {
    io().print_line("Audio: music file missing, no music: " + path);
    return;
  }
  AudioSample::Result loaded = AudioSample::load(path);
  if (!loaded.ok) {
    io().print_line("Audio: music file could not be loaded: " + path);
    return;
  }
  AudioSample& music = loaded.sample;
  music.set_loop_forward(0, std::llround(music.length_seconds() * music.sample_rate()));
  _music_voice.set_sample(std::make_shared<const AudioSample>(std::move(music)));
  _music_voice.play();
}

// --- Sounds --------------------------------------------------------------------------

// Free voices are taken in turn from where the last search ended; with none
// free, the one started longest ago (the lowest index among equals).
int AudioManager::_free_voice() const {
  for (int k = 0; k < POOL_SIZE; ++k) {
    const int candidate = (_sfx_next + k) % POOL_SIZE;
    if (!_sfx_pool[static_cast<std::size_t>(candidate)].is_playing()) return candidate;
  }
  const auto oldest = std::min_element(_sfx_started.begin(), _sfx_started.end());
  return static_cast<int>(oldest - _sfx_started.begin());
}

void AudioManager::play_sfx(SfxKind kind, double pitch_semitones) {
  const std::shared_ptr<const AudioSample>& stream = _sfx_streams[_index(kind)];
  if (!stream || _sfx_pool.empty()) return;
  if (kind == SfxKind::LOSE) _lose_started_msec = _services.clock_msec();
  const int voice = _free_voice();
  _sfx_next = (voice + 1) % POOL_SIZE;
  _sfx_started[static_cast<std::size_t>(voice)] = ++_sfx_seq;
  SamplePlayer& player = _sfx_pool[static_cast<std::size_t>(voice)];
  player.set_sample(stream);
  player.set_playback_rate(std::pow(2.0, pitch_semitones / 12.0));
  player.play();
}

void AudioManager::play_clear() {
  const int step = std::min(_clear_streak, static_cast<int>(CLEAR_STREAK_STEPS.size()) - 1);
  ++_clear_streak;
  play_sfx(SfxKind::CLEAR, CLEAR_STREAK_STEPS[static_cast<std::size_t>(step)]);
}

double AudioManager::play_boom_after_lose() {
  double delay = 0.0;
  const auto& lose = _sfx_streams[_index(SfxKind::LOSE)];
  if (lose && _lose_started_msec >= 0) {
    // A clock that went back (a new app) counts as no time passed.
    const double elapsed =
        std::max<double>(0.0, static_cast<double>(_services.clock_msec() - _lose_started_msec) / 1000.0);
    delay = std::max(0.0, lose->length_seconds() - elapsed);
  }
  if (delay <= 0.0) {
    play_sfx(SfxKind::BOOM);
  } else {
    _services.frame_loop().start_timer(
        delay, [this] { play_sfx(SfxKind::BOOM); }, _alive);
  }
  return delay;
}

// --- Music ---------------------------------------------------------------------------

bool AudioManager::is_music_filter_enabled() const {
  return _services.mixer.is_bus_effect_enabled(_services.mixer.bus_index(BUS_MUSIC), _filter_position);
}

void AudioManager::set_music_state(MusicState state) {
  if (state == _state) return;
  _state = state;
  _music_fade.stop();
  switch (state) {
    case MusicState::WON: _fade_music(DUCK_WON_DB, -1.0, WON_FADE_S); break;
    case MusicState::LOST:
      _services.mixer.set_bus_effect_enabled(_services.mixer.bus_index(BUS_MUSIC), _filter_position, true);
      _fade_music(DUCK_LOST_DB, LOST_CUTOFF_HZ, LOST_FADE_S);
      break;
    case MusicState::PLAYING: _fade_music(0.0, OPEN_CUTOFF_HZ, PLAYING_FADE_S); break;
  }
}

// Fades the music voice's own level (which adds to the bus level of the
// settings) and, when a cut-off is given, the filter; back in PLAYING the
// filter is switched off once both have arrived.
void AudioManager::_fade_music(double level_db, double cutoff_hz, double seconds) {
  std::vector<PropertyTrack> tracks;
  tracks.push_back(PropertyTrack::of([this](float db) { _music_voice.set_level_db(db); },
                                     static_cast<float>(_music_voice.level_db()), static_cast<float>(level_db),
                                     seconds));
  if (cutoff_hz > 0.0) {
    tracks.push_back(PropertyTrack::of([this](float hz) { _filter->set_cutoff_hz(hz); }, _filter->cutoff_hz(),
                                       static_cast<float>(cutoff_hz), seconds));
  }
  std::function<void()> then;
  if (_state == MusicState::PLAYING) {
    then = [this] {
      if (_state == MusicState::PLAYING) {
        _services.mixer.set_bus_effect_enabled(_services.mixer.bus_index(BUS_MUSIC), _filter_position, false);
      }
    };
  }
  _music_fade.start(_fade_loop, std::move(tracks), std::move(then));
  _drive_fades();
}

// One frame update on the app's loop steps the fade loop until the fade
// ends, then removes itself; the pump token dies with it, also when the
// app's loop goes first.
void AudioManager::_drive_fades() {
  if (!_fade_pump.expired()) return;
  auto pump = std::make_shared<char>(0);
  _fade_pump = pump;
  Scheduler& loop = _services.frame_loop();
  auto id = std::make_shared<Scheduler::Id>(0);
  *id = loop.add_frame_update(
      [this, pump, id, &loop](float seconds) {
        _fade_loop.run_frame(seconds);
        if (!_music_fade.is_running()) loop.remove_frame_update(*id);
      },
      _alive);
}

// --- Clicks --------------------------------------------------------------------------

void AudioManager::watch_screen(Screen& screen) {
  _resume_start();
  std::erase_if(_watched_screens, [](const std::weak_ptr<void>& token) { return token.expired(); });
  const std::weak_ptr<void> token = screen.lifetime();
  const auto same = [&token](const std::weak_ptr<void>& other) {
    return !token.owner_before(other) && !other.owner_before(token);
  };
  if (std::any_of(_watched_screens.begin(), _watched_screens.end(), same)) return;
  _watched_screens.push_back(token);
  hook_clicks(screen);
  std::weak_ptr<char> alive = _alive;
  screen.element_added.subscribe([this, alive](Element& element) {
    if (!alive.expired()) hook_clicks(element);
  });
}

// The marker travels with a button that moves to another parent, so a
// button is hooked once however often it joins a tree.
void AudioManager::hook_clicks(Element& element) {
  auto* button = dynamic_cast<BaseButton*>(&element);
  if (button != nullptr && !button->has_marker(HOOKED_META)) {
    button->set_marker(HOOKED_META);
    std::weak_ptr<char> alive = _alive;
    button->pressed.subscribe([this, alive] {
      if (!alive.expired()) play_sfx(SfxKind::CLICK);
    });
  }
  for (const auto& child : element.children()) hook_clicks(*child);
}

}  // namespace gf
