#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio_settings.h"
#include "core/save_worker.h"
#include "platform/animation.h"
#include "platform/low_pass_filter.h"
#include "platform/mixer.h"
#include "platform/scheduler.h"

namespace gf {

class AudioDevice;
class Element;
class GameArgs;
class Screen;

enum class MusicState { PLAYING, WON, LOST };
enum class SfxKind { CLEAR, FLAG_ON, FLAG_OFF, WIN, LOSE, CLICK, BOOM, POP };

// What the manager runs on: the mixer it plays into, the frame loop that
// runs now (asked each time, so that the manager can outlive an app), the
// monotonic millisecond clock, the sound device that the manager opens
// (none: the caller renders the mixer itself), whether the system asks
// for reduced motion, which a new player's settings follow, and whether the
// sound files come only after the start (as the browser's page fetches
// them), which the music then waits for (AudioManager::sounds_arrived).
struct AudioServices {
  Mixer& mixer;
  std::function<Scheduler&()> frame_loop;
  std::function<std::int64_t()> clock_msec;
  AudioDevice* device = nullptr;
  bool system_reduces_motion = false;
  bool sound_files_later = false;
};

// The game's one audio manager, reached by every screen as Audio(): the
// settings and their buses, the looping music and its three moods, the
// sound effects on a pool of voices, the boom timed to the losing sting and
// the click of every button.
class AudioManager {
 public:
  static constexpr std::string_view BUS_MUSIC = "Music";
  static constexpr std::string_view BUS_SFX = "SFX";
  static constexpr int POOL_SIZE = 12;
  static constexpr std::array<int, 6> CLEAR_STREAK_STEPS{0, 2, 4, 7, 9, 12};
  static constexpr double SILENCE_THRESHOLD = gf::SILENCE_THRESHOLD;
  static constexpr double SILENCE_DB = gf::SILENCE_DB;
  static constexpr double DUCK_WON_DB = -9.0;
  static constexpr double DUCK_LOST_DB = -12.0;
  static constexpr double WON_FADE_S = 0.4;
  static constexpr double LOST_FADE_S = 0.6;
  static constexpr double PLAYING_FADE_S = 0.4;
  static constexpr double LOST_CUTOFF_HZ = 800.0;
  static constexpr double SAVE_INTERVAL_S = 0.25;
  static constexpr double SLOW_SAVE_MS = 1.0;
  static constexpr double OPEN_CUTOFF_HZ = 20500.0;
  static constexpr const char* HOOKED_META = "audio_click_hooked";
  static constexpr std::array<std::string_view, 8> SFX_PATHS{
      "assets/audio/sfx/clear.wav", "assets/audio/sfx/flag_on.wav", "assets/audio/sfx/flag_off.wav",
      "assets/audio/sfx/win.wav",   "assets/audio/sfx/lose.wav",    "assets/audio/sfx/click.wav",
      "assets/audio/sfx/boom.wav",  "assets/audio/sfx/pop.wav"};
  static constexpr std::string_view MUSIC_PATH = "assets/audio/music/synthwave_loop.wav";
  // Where a sound of the lists above is: in the browser, the page carries
  // each as Ogg Vorbis, which its build makes from the WAV file.
  static std::string packaged_path(std::string_view wav_path);

  // Sets up the buses, reads the settings and makes the voices; screens join
  // through watch_screen. Without a device (a mixer the caller renders) the
  // sounds load and the music starts at once; with one, see open_output.
  AudioManager(AudioServices services, const std::vector<std::string>& game_args);
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // The process-wide manager, with its own mixer and the sound device, on
  // the loop of whichever app runs; made once, it lives until the process
  // ends. It watches the current app's screen, if there is one, and the
  // app's loop takes up whatever of the sound's start is left.
  static AudioManager& start(const GameArgs& args);

  // --- Loading -------------------------------------------------------------------
  // Nothing of the sound is on the way to the first frame, and nothing is read
  // where it cannot be heard. With a device, the frame after the first opens
  // it; once it is open, the next frame loads the music, which starts, and the
  // one after that the effects. A sound asked for before its file is in is not
  // heard.
  // Opens the device now if it is closed (one that did not open is tried again
  // only here, with nothing left running meanwhile) and goes on loading over
  // the next frames; true when it is open.
  bool open_output();
  // Opens the device if that is still to come and loads at once what is
  // left, where it can be heard: for tests and tools that cannot wait for
  // frames.
  void finish_loading();
  bool is_loaded() const { return _start == SoundStart::DONE; }
  // The sound files that come later are in: the start goes on with the music.
  void sounds_arrived();

  // --- Settings ----------------------------------------------------------------
  double get_music_volume() const { return _settings.music_volume; }
  double get_sfx_volume() const { return _settings.sfx_volume; }
  bool is_music_muted() const { return _settings.music_muted; }
  bool is_sfx_muted() const { return _settings.sfx_muted; }
  bool is_reduce_motion() const { return _settings.reduce_motion; }
  bool is_mark_finished_clues() const { return _settings.mark_finished_clues; }
  bool is_reduce_flashes() const { return _settings.reduce_flashes; }
  // Per cent, one of AudioSettings::TEXT_SIZES.
  int text_size() const { return _settings.text_size; }
  float text_scale() const { return _settings.text_scale(); }
  void set_music_volume(double value);
  void set_sfx_volume(double value);
  void set_music_muted(bool muted);
  void set_sfx_muted(bool muted);
  void set_reduce_motion(bool enabled) { _settings.reduce_motion = enabled; }
  void set_mark_finished_clues(bool enabled) { _settings.mark_finished_clues = enabled; }
  void set_reduce_flashes(bool enabled) { _settings.reduce_flashes = enabled; }
  // A size not among AudioSettings::TEXT_SIZES is ignored.
  void set_text_size(int percent);
  // Saves now; once a save has taken longer than SLOW_SAVE_MS, saves run
  // off the frame's thread (and report true once queued).
  bool save();
  // For a value that keeps changing, as a dragged slider's: at most one save
  // every SAVE_INTERVAL_S, the latest value always among them.
  void save_soon();
  // Returns once the saves off the frame's thread are written.
  void wait_for_saves() { _save_worker.wait_until_idle(); }
  // At the program's end: a save still waiting for its interval runs now and
  // every save is written before the process goes, so a last change stays.
  void finish_saves();
  const std::string& settings_path() const { return _settings_path; }

  // --- Sounds --------------------------------------------------------------------
  void play_sfx(SfxKind kind, double pitch_semitones = 0.0);
  void play_clear();
  void reset_clear_streak() { _clear_streak = 0; }
  void play_pop() { play_sfx(SfxKind::POP); }
  // Plays BOOM when the losing sting ends; the delay in seconds.
  double play_boom_after_lose();

  // --- Music ---------------------------------------------------------------------
  void set_music_state(MusicState state);
  MusicState music_state() const { return _state; }

  // --- Clicks --------------------------------------------------------------------
  // Hooks every button of the screen now and every element added later;
  // a screen already watched is left as it is.
  void watch_screen(Screen& screen);
  // Gives the element and its descendants one click each, once per button.
  void hook_clicks(Element& element);

  // --- Looking inside, for the settings view and for tests -------------------------
  const SamplePlayer& music_voice() const { return _music_voice; }
  const SamplePlayer& sfx_voice(int index) const { return _sfx_pool[static_cast<std::size_t>(index)]; }
  // The start number of a voice's latest sound; 0 before its first.
  std::int64_t sfx_started(int index) const { return _sfx_started[static_cast<std::size_t>(index)]; }
  bool has_sfx(SfxKind kind) const { return _sfx_streams[_index(kind)] != nullptr; }
  const LowPassFilter& music_filter() const { return *_filter; }
  bool is_music_filter_enabled() const;

 private:
  // Where the sounds stand, in order: nothing is read before MUSIC. Each step
  // waits for a frame of its own.
  enum class SoundStart { FIRST_FRAME, OPEN_OUTPUT, CLOSED, WAITING_FOR_FILES, MUSIC, EFFECTS, DONE };

  static std::size_t _index(SfxKind kind) { return static_cast<std::size_t>(kind); }
  int _ensure_bus(std::string_view name);
  void _apply_bus(std::string_view name, double volume, bool muted);
  bool _open_device();
  void _step_soon();
  void _resume_start();
  void _take_start_step();
  void _load_sfx();
  void _start_music();
  int _free_voice() const;
  void _fade_music(double level_db, double cutoff_hz, double seconds);
  void _drive_fades();

  AudioServices _services;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
  AudioSettings _settings;
  std::string _settings_path;
  std::int64_t _last_save_msec = -1;
  bool _save_waiting = false;
  bool _saves_are_slow = false;
  SaveWorker _save_worker;
  std::shared_ptr<LowPassFilter> _filter = std::make_shared<LowPassFilter>(static_cast<float>(OPEN_CUTOFF_HZ));
  int _filter_position = -1;
  SamplePlayer _music_voice;
  SoundStart _start = SoundStart::FIRST_FRAME;
  bool _sounds_in = true;
  // Alive while a step waits on a frame loop; it dies with that loop.
  std::weak_ptr<char> _start_pump;
  Scheduler* _start_loop = nullptr;
  // Fades run on a loop of their own, stepped by the app's loop only while
  // one runs: an idle game stays idle, and a fade never reaches into the
  // loop of an app that has gone.
  Scheduler _fade_loop;
  std::weak_ptr<char> _fade_pump;
  AnimationGroup _music_fade;
  MusicState _state = MusicState::PLAYING;
  std::array<std::shared_ptr<const AudioSample>, 8> _sfx_streams;
  std::vector<SamplePlayer> _sfx_pool;
  std::array<std::int64_t, POOL_SIZE> _sfx_started{};
  std::int64_t _sfx_seq = 0;
  int _sfx_next = 0;
  int _clear_streak = 0;
  std::int64_t _lose_started_msec = -1;
  std::vector<std::weak_ptr<void>> _watched_screens;
};

// The process-wide manager; made on first use when start was not called.
AudioManager& Audio();

}  // namespace gf
