/*
 * Checks the audio manager against generated wave files, an offline mixer, a scheduler run by hand
 * and a clock held in a variable, so that timing is exact. The base fixture supplies these; a test
 * starts the manager, moves time with pass and reads back voices, buses and recorded messages. A
 * second fixture adds an audio device on SDL's dummy driver and steps single frames to follow the
 * loading of the files. A third adds a screen and sends it pointer input to count clicks. One test
 * stands outside the fixtures and loads the project's own sounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_manager.h"
#include "lib/pcm_audio.h"
#include "platform/audio_device.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/screen.h"
#include "support/test_io.h"

namespace gf {
namespace {

// Shared by the generated waves and the mixer, so a time in seconds converts to samples the same
// way for both.
constexpr int RATE = 22050;

struct SfxFile {
  const char* name;
  double seconds;
};
// Lengths chosen for the cases below: short clicks and clears, a long win.
constexpr SfxFile FIXTURE_SFX[] = {{"clear", 0.05}, {"flag_on", 0.05}, {"flag_off", 0.05}, {"win", 10.0},
                                   {"lose", 1.3},   {"click", 0.02},   {"boom", 0.5},      {"pop", 0.1}};

// Mono samples at half amplitude; the length is rounded to whole samples, so 0.02 s gives 441.
std::vector<std::int16_t> sine(double seconds, double hz = 330.0) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::llround(seconds * RATE)));
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = to_pcm16(0.5 * std::sin(2.0 * std::numbers::pi * hz * double(i) / RATE));
  return pcm;
}

// Resources come from the fixture's tree alone, never from the project's
// own assets beside the working folder.
class FixtureIo : public testing::RecordingIo {
 public:
  using RecordingIo::RecordingIo;
  bool exists(const std::string& path) override { return std::filesystem::exists(resource_root() / path); }
  // Counts the attempt before looking for the file, so a missing one counts too. The loading tests
  // use the number to tell when, and how often, files were touched.
  std::optional<std::string> read_text(const std::string& path) override {
    ++reads;
    return exists(path) ? RecordingIo::read_text(path) : std::nullopt;
  }
  int reads = 0;
};

// A manager over a resource tree of its own, an offline mixer, a frame
// loop that only moves when told and a clock that the test sets.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The tree is complete before a manager exists, so a test can remove or spoil single files first
  // and then call start.
  AudioManagerTest() : recording(resources.path()) {
    std::filesystem::create_directories(resources.path() / "assets/audio/sfx");
    std::filesystem::create_directories(resources.path() / "assets/audio/music");
    for (const SfxFile& sfx : FIXTURE_SFX) write_sfx(sfx.name, sfx.seconds);
    write_wav(resources.file("assets/audio/music/synthwave_loop.wav"), sine(1.0, 110.0));
  }

  // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not the
  // test that called it.
  void write_sfx(const std::string& name, double seconds) {
    ASSERT_TRUE(write_wav(resources.file("assets/audio/sfx/" + name + ".wav"), sine(seconds)));
  }
  void remove_resource(const std::string& path) { std::filesystem::remove(resources.path() / path); }

  AudioManager& start(std::vector<std::string> args = {}) {
    // The new manager is built before the assignment destroys the one it replaces, so a test that
    // wants the old one gone first has to reset audio itself.
    audio = std::make_unique<AudioManager>(services(mixer, scheduler), args);
    return *audio;
  }

  // The loop and the clock go in as functions, so the manager reads now_msec as it stands at the
  // moment of the call. The mixer and the loop must outlive their use by the manager.
  AudioServices services(Mixer& on, Scheduler& loop) {
    return AudioServices{on, [&loop]() -> Scheduler& { return loop; }, [this] { return now_msec; }};
  }

  // Time passes for the clock, the voices and the frame loop alike.
  void pass(double seconds) {
    // The clock moves first, so callbacks run by the loop already see the new time. pass(0.2)
    // means 200 ms, 4410 mixer samples and a single frame of 0.2 s, not a series of short ones.
    now_msec += std::llround(seconds * 1000.0);
    mixer.advance(std::llround(seconds * RATE));
    scheduler.run_frame(seconds);
  }

  // Finds the voice with the highest start stamp. A voice that has not played has stamp 0 and
  // fails the strict comparison, so -1 means that no sound has been started.
  int started_voice() const {
    std::int64_t latest = 0;
    int voice = -1;
    for (int i = 0; i < AudioManager::POOL_SIZE; ++i) {
      if (audio->sfx_started(i) > latest) latest = audio->sfx_started(i), voice = i;
    }
    return voice;
  }
  // The newest stamp, for comparing before and after an action: a rise of one means one more
  // sound. Before the first sound it reads voice 0, whose stamp is still 0.
  std::int64_t starts() const { return audio->sfx_started(started_voice() < 0 ? 0 : started_voice()); }

  // The order of these members matters: recording is built from the path of resources, and audio
  // comes last so that it is destroyed before the mixer and the scheduler it uses.
  testing::TempDir resources;
  FixtureIo recording;
  Mixer mixer{RATE};
  Scheduler scheduler;
  std::int64_t now_msec = 100000;
  std::unique_ptr<AudioManager> audio;
};

TEST_F(AudioManagerTest, StartUpMakesBusesFilterVoicesAndLoopingMusic) {
  // A bus that already exists keeps its effects; the filter goes after them.
  const int music_bus = mixer.add_bus();
  mixer.set_bus_name(music_bus, "Music");
  mixer.add_bus_effect(music_bus, std::make_shared<LowPassFilter>(5000.0f));
  start();

  // The bus made by the test is taken over at index 1 instead of being doubled, so the effects bus
  // follows at 2.
  EXPECT_EQ(mixer.bus_index("Music"), 1);
  ASSERT_EQ(mixer.bus_index("SFX"), 2);
  EXPECT_EQ(mixer.bus_send(2), "Master");
  EXPECT_EQ(mixer.bus_effect_count(music_bus), 2);
  EXPECT_TRUE(mixer.is_bus_effect_enabled(music_bus, 0));
  // Effect 0 is the test's own filter and stays on; effect 1 is the manager's and starts switched
  // off, with its cutoff wide open.
  EXPECT_FALSE(mixer.is_bus_effect_enabled(music_bus, 1));
  EXPECT_FALSE(audio->is_music_filter_enabled());
  EXPECT_FLOAT_EQ(audio->music_filter().cutoff_hz(), 20500.0f);

  for (int i = 0; i < AudioManager::POOL_SIZE; ++i) EXPECT_EQ(audio->sfx_voice(i).bus(), "SFX");
  EXPECT_EQ(audio->music_voice().bus(), "Music");
  pass(5.0);
  EXPECT_TRUE(audio->music_voice().is_playing()) << "the one-second loop plays on";
  EXPECT_TRUE(recording.errors.empty());
  EXPECT_TRUE(recording.output.empty());
}

TEST_F(AudioManagerTest, MissingSoundsAreSilentWithOneWarningEach) {
  remove_resource("assets/audio/sfx/lose.wav");
  remove_resource("assets/audio/music/synthwave_loop.wav");
  start();
  // Comparing whole lists also shows that nothing else was reported. A missing effect is an error,
  // missing music goes to the ordinary output.
  EXPECT_EQ(
      recording.errors,
      std::vector<std::string>{"Audio: sfx file missing or unloadable, it will be silent: assets/audio/sfx/lose.wav"});
  EXPECT_EQ(recording.output,
            std::vector<std::string>{"Audio: music file missing, no music: assets/audio/music/synthwave_loop.wav"});
  EXPECT_FALSE(audio->has_sfx(SfxKind::LOSE));
  audio->play_sfx(SfxKind::LOSE);
  // Playing a kind without a file must not take a voice either.
  EXPECT_EQ(started_voice(), -1);
  EXPECT_FALSE(audio->music_voice().is_playing());
}

// For an effect the message is the same whether the file is missing or broken; for music the two
// cases are worded differently, and this test pins the second wording.
TEST_F(AudioManagerTest, UnloadableFilesAreReportedAsSuch) {
  std::filesystem::remove(resources.path() / "assets/audio/sfx/pop.wav");
  resources.write("assets/audio/sfx/pop.wav", "not a wave");
  resources.write("assets/audio/music/synthwave_loop.wav", "RIFF....WAVE");
  start();
  EXPECT_EQ(
      recording.errors,
      std::vector<std::string>{"Audio: sfx file missing or unloadable, it will be silent: assets/audio/sfx/pop.wav"});
  EXPECT_EQ(recording.output,
            std::vector<std::string>{"Audio: music file could not be loaded: assets/audio/music/synthwave_loop.wav"});
}

TEST_F(AudioManagerTest, SettingsSetTheBusLevelsAndMutes) {
  // The levels follow 20 * log10(volume): 0.5 gives -6.0206 dB, and -1.9382 dB for empty settings
  // matches a default of 0.8. Zero has no finite logarithm and is held at -80 dB, the level that
  // 0.0001 reaches by calculation.
  const struct {
    const char* file;
    double music_db;
    double sfx_db;
  } cases[] = {
      {"{}", -1.9382, -1.9382},
      {R"({"music_volume": 0, "sfx_volume": 1.0})", -80.0, 0.0},
      {R"({"music_volume": 0.0001, "sfx_volume": 0.5})", -80.0, -6.0206},
  };
  for (const auto& c : cases) {
    // A mixer per case, so that no bus or level carries over from the case before. It is declared
    // ahead of the manager and therefore outlives it.
    Mixer fresh(RATE);
    const std::string path = recording.scratch().write("settings.json", c.file);
    AudioManager manager(services(fresh, scheduler), {"--settings-file=" + path});
    EXPECT_NEAR(fresh.bus_volume_db(fresh.bus_index("Music")), c.music_db, 1e-3) << c.file;
    EXPECT_NEAR(fresh.bus_volume_db(fresh.bus_index("SFX")), c.sfx_db, 1e-3) << c.file;
  }
}

TEST_F(AudioManagerTest, SettersClampApplyAndSaveOnlyWhenAsked) {
  const std::string path = recording.scratch().file("prefs/settings.json");
  start({"--settings-file=" + path});
  const int music = mixer.bus_index("Music");
  audio->set_music_volume(1.5);
  EXPECT_DOUBLE_EQ(audio->get_music_volume(), 1.0);
  EXPECT_NEAR(mixer.bus_volume_db(music), 0.0, 1e-9);
  audio->set_music_muted(true);
  EXPECT_TRUE(mixer.is_bus_mute(music));
  audio->set_music_muted(false);
  EXPECT_NEAR(mixer.bus_volume_db(music), 0.0, 1e-9) << "unmuting keeps the set volume";
  audio->set_sfx_volume(-0.5);
  audio->set_sfx_muted(true);
  EXPECT_EQ(mixer.bus_volume_db(mixer.bus_index("SFX")), -80.0);
  EXPECT_TRUE(mixer.is_bus_mute(mixer.bus_index("SFX")));
  audio->set_reduce_motion(true);
  // The setters so far have changed the manager and the mixer but must not have touched the disk.
  EXPECT_FALSE(std::filesystem::exists(path));

  ASSERT_TRUE(audio->save());
  // A write may run on another thread, so the file is read back only after this returns.
  audio->wait_for_saves();
  AudioSettings saved;
  ASSERT_TRUE(saved.load_from(path));
  // The file holds the clamped values, 1.5 as 1.0 and -0.5 as 0.0. The music mute was taken back,
  // while the effects mute and reduced motion stay on.
  EXPECT_EQ(saved, (AudioSettings{1.0, 0.0, false, true, true}));
}

TEST_F(AudioManagerTest, FinishingSavesWritesAChangeStillWaitingForItsInterval) {
  const std::string path = recording.scratch().file("settings.json");
  start({"--settings-file=" + path});
  audio->set_music_volume(0.3);
  // The first request is written at once. The clock does not move before the second, which is
  // therefore held back and leaves 0.3 in the file.
  audio->save_soon();
  audio->set_music_volume(0.6);
  audio->save_soon();
  AudioSettings saved;
  ASSERT_TRUE(saved.load_from(path));
  ASSERT_DOUBLE_EQ(saved.music_volume, 0.3) << "the second change waits for its interval";

  // Writes the waiting change without the clock or the loop having to move.
  audio->finish_saves();
  ASSERT_TRUE(saved.load_from(path));
  EXPECT_DOUBLE_EQ(saved.music_volume, 0.6);
}

// A disk where every replacement takes a while, noting the thread it ran on.
class SlowDiskIo : public testing::RecordingIo {
 public:
  using RecordingIo::RecordingIo;
  bool replace_file(const std::string& path, std::string_view contents, MissingFolders missing) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
      // Guards the list because replacements can come from different threads. The sleep and the
      // write itself stay outside the lock.
      std::lock_guard lock(mutex);
      threads.push_back(std::this_thread::get_id());
    }
    return RecordingIo::replace_file(path, contents, missing);
  }
  std::mutex mutex;
  std::vector<std::thread::id> threads;
};

TEST_F(AudioManagerTest, OnceASaveIsSlowTheNextRunOffTheFramesThread) {
  SlowDiskIo slow(resources.path());
  const std::string path = slow.scratch().file("settings.json");
  start({"--settings-file=" + path});
  audio->set_music_volume(0.3);
  // This first save runs on the test's thread, and its 5 ms delay is what makes the manager move
  // later ones elsewhere.
  ASSERT_TRUE(audio->save());
  audio->set_music_volume(0.4);
  ASSERT_TRUE(audio->save());
  audio->set_music_volume(0.5);
  ASSERT_TRUE(audio->save());
  audio->wait_for_saves();
  AudioSettings saved;
  ASSERT_TRUE(saved.load_from(path));
  EXPECT_DOUBLE_EQ(saved.music_volume, 0.5);
  std::lock_guard lock(slow.mutex);
  // Three saves were asked for, but two writes are enough here: the first has to be on this thread
  // and the last on another one.
  ASSERT_GE(slow.threads.size(), 2u);
  EXPECT_EQ(slow.threads.front(), std::this_thread::get_id());
  EXPECT_NE(slow.threads.back(), std::this_thread::get_id());
}

// Time stands still in this test, so the ten-second wins stay busy and share one millisecond of
// the clock. The oldest voice can then be told only by the order of starts.
TEST_F(AudioManagerTest, VoiceSearch) {
  start();
  // All twelve sounding: the thirteenth takes the voice started first.
  for (int i = 0; i < 12; ++i) audio->play_sfx(SfxKind::WIN);
  audio->play_sfx(SfxKind::CLICK);
  EXPECT_EQ(started_voice(), 0);
  audio->play_sfx(SfxKind::CLICK);
  EXPECT_EQ(started_voice(), 1) << "voice 0 now holds the newest sound";
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(audio->sfx_voice(i).is_playing());
}

TEST_F(AudioManagerTest, VoiceSearchSkipsASoundingVoiceAndKeepsTakingTurns) {
  start();
  // The search goes on from the voice used last instead of taking the lowest free one: the second
  // click gets voice 1 although voice 0 has ended. In the second round the win is 1.2 s into its
  // 10 s, so the turn passes from voice 2 to voice 4.
  const struct {
    SfxKind kind;
    int expected_voice;
  } steps[] = {{SfxKind::CLICK, 0}, {SfxKind::CLICK, 1}, {SfxKind::CLICK, 2},  {SfxKind::WIN, 3},
               {SfxKind::CLICK, 4}, {SfxKind::CLICK, 5}, {SfxKind::CLICK, 6},  {SfxKind::CLICK, 7},
               {SfxKind::CLICK, 8}, {SfxKind::CLICK, 9}, {SfxKind::CLICK, 10}, {SfxKind::CLICK, 11},
               {SfxKind::CLICK, 0}, {SfxKind::CLICK, 1}, {SfxKind::CLICK, 2},  {SfxKind::CLICK, 4}};
  for (const auto& step : steps) {
    audio->play_sfx(step.kind);
    EXPECT_EQ(started_voice(), step.expected_voice);
    pass(0.1);  // every click has ended; the win on voice 3 sounds on
  }
  EXPECT_TRUE(audio->sfx_voice(3).is_playing());
}

TEST_F(AudioManagerTest, ClearStreakRaisesThePitchAndResets) {
  start();
  // The rates are 2^(n/12) for steps of 0, 2, 4, 7, 9 and 12 semitones; 7 semitones, for example,
  // give 1.49831. The streak then stays at the octave, hence the second 2.0.
  const double expected_rates[] = {1.0, 1.12246, 1.25992, 1.49831, 1.68179, 2.0, 2.0};
  for (double rate : expected_rates) {
    audio->play_clear();
    EXPECT_NEAR(audio->sfx_voice(started_voice()).playback_rate(), rate, 1e-4);
  }
  audio->reset_clear_streak();
  audio->play_clear();
  EXPECT_DOUBLE_EQ(audio->sfx_voice(started_voice()).playback_rate(), 1.0);
  // The second argument is a pitch in semitones: -12 is one octave down, which halves the rate.
  audio->play_sfx(SfxKind::FLAG_ON, -12.0);
  EXPECT_DOUBLE_EQ(audio->sfx_voice(started_voice()).playback_rate(), 0.5);
}

TEST_F(AudioManagerTest, BoomWaitsForTheEndOfTheLosingSting) {
  // The expected delay is what remains of the 1.3 s sting: at an age of 0.25 s that is 1.05 s, and
  // at 5 s nothing, not a negative time. Without a sounding sting there is nothing to wait for.
  const struct {
    const char* name;
    bool lose_file;
    bool play_lose;
    double lose_age_s;
    double expected_delay;
  } cases[] = {
      {"lose.wav missing", false, true, 0.0, 0.0},  {"sting never started", true, false, 0.0, 0.0},
      {"sting just started", true, true, 0.0, 1.3}, {"sting a moment old", true, true, 0.25, 1.05},
      {"sting 5 s old", true, true, 5.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer fresh(RATE);
    Scheduler loop;
    now_msec = 50000;
    if (!c.lose_file) remove_resource("assets/audio/sfx/lose.wav");
    AudioManager manager(services(fresh, loop), {});
    if (c.play_lose) manager.play_sfx(SfxKind::LOSE);
    now_msec += std::llround(c.lose_age_s * 1000.0);
    // Voices are taken in turn, so the boom lands on voice 1 if the sting took voice 0, and on
    // voice 0 if no sting was played.
    const std::int64_t starts_before = manager.sfx_started(c.play_lose && c.lose_file ? 1 : 0);

    EXPECT_NEAR(manager.play_boom_after_lose(), c.expected_delay, 1e-9);
    const int boom_voice = c.play_lose && c.lose_file ? 1 : 0;
    if (c.expected_delay == 0.0) {
      EXPECT_GT(manager.sfx_started(boom_voice), starts_before) << "boom at once";
    } else {
      EXPECT_EQ(manager.sfx_started(boom_voice), 0);
      // The wait is counted by the loop's frames, as now_msec is not moved here. The two frames
      // end 10 ms before and 10 ms after the expected moment.
      loop.run_frame(c.expected_delay - 0.01);
      EXPECT_EQ(manager.sfx_started(boom_voice), 0);
      loop.run_frame(0.02);
      EXPECT_TRUE(manager.sfx_voice(boom_voice).is_playing()) << "boom when the sting ends";
      EXPECT_DOUBLE_EQ(manager.sfx_voice(boom_voice).playback_rate(), 1.0);
    }
    // Puts back the file that the first case removed, since later cases load from the same tree.
    write_sfx("lose", 1.3);
  }
}

TEST_F(AudioManagerTest, SameMusicStateTwiceStartsOneFade) {
  start();
  audio->set_music_state(MusicState::WON);
  pass(0.2);
  // Halfway through a fade of 0.4 s from 0 to -9 dB.
  EXPECT_NEAR(audio->music_voice().level_db(), -4.5, 1e-4);
  audio->set_music_state(MusicState::WON);
  pass(0.2);
  // Had the second call begun a new 0.4 s fade from -4.5 dB, the level would be -6.75 dB by now.
  EXPECT_NEAR(audio->music_voice().level_db(), -9.0, 1e-4) << "a restarted fade would still be on its way";
  EXPECT_FALSE(audio->is_music_filter_enabled());
  EXPECT_FLOAT_EQ(audio->music_filter().cutoff_hz(), 20500.0f);
}

TEST_F(AudioManagerTest, LostThenPlayingFadesBackFromWhereItStoodAndOpensTheFilter) {
  start();
  audio->set_music_state(MusicState::LOST);
  EXPECT_TRUE(audio->is_music_filter_enabled()) << "enabled at once";
  pass(0.3);
  EXPECT_NEAR(audio->music_voice().level_db(), -6.0, 1e-3);
  EXPECT_NEAR(audio->music_filter().cutoff_hz(), 10650.0, 0.5);

  audio->set_music_state(MusicState::PLAYING);
  // The way back starts from the values just reached, not from the end of the interrupted fade.
  // Half of its 0.4 s gives the midpoints: -3 dB between -6 and 0, and 15575 Hz between 10650 and
  // 20500.
  pass(0.2);
  EXPECT_NEAR(audio->music_voice().level_db(), -3.0, 1e-3);
  EXPECT_NEAR(audio->music_filter().cutoff_hz(), 15575.0, 0.5);
  EXPECT_TRUE(audio->is_music_filter_enabled());
  pass(0.2);
  EXPECT_NEAR(audio->music_voice().level_db(), 0.0, 1e-6);
  EXPECT_FLOAT_EQ(audio->music_filter().cutoff_hz(), 20500.0f);
  // The filter is switched off only when its cutoff is fully open again; halfway through the fade,
  // above, it still had to be on.
  EXPECT_FALSE(audio->is_music_filter_enabled());
}

TEST_F(AudioManagerTest, LeavingPlayingBeforeItsFadeEndsKeepsTheFilter) {
  start();
  audio->set_music_state(MusicState::LOST);
  pass(0.6);
  audio->set_music_state(MusicState::PLAYING);
  pass(0.2);
  // Replaces the fade to PLAYING halfway. The end of that fade is what would have switched the
  // filter off, so the filter stays on while the level goes to -9 dB.
  audio->set_music_state(MusicState::WON);
  pass(1.0);
  EXPECT_TRUE(audio->is_music_filter_enabled());
  EXPECT_NEAR(audio->music_voice().level_db(), -9.0, 1e-4);
}

TEST_F(AudioManagerTest, FadesLeaveTheLoopIdleAndSurviveTheirLoopGoing) {
  auto first = std::make_unique<Scheduler>();
  Scheduler second;
  // The manager gets a function that reads this pointer, so changing the pointer later hands it
  // the other loop without building a new manager.
  Scheduler* running = first.get();
  audio = std::make_unique<AudioManager>(
      AudioServices{mixer, [&running]() -> Scheduler& { return *running; }, [this] { return now_msec; }},
      std::vector<std::string>{});
  audio->set_music_state(MusicState::WON);
  first->run_frame(0.4);
  // The fade is complete after 0.4 s; one more frame lets it take its update off the loop before
  // that is checked.
  first->run_frame(0.1);
  EXPECT_FALSE(first->has_frame_updates()) << "nothing runs once the fade is over";

  audio->set_music_state(MusicState::LOST);
  first->run_frame(0.3);
  // The fade's update is still registered here. The next state change must start on the new loop
  // without reaching for the one that is gone.
  first.reset();  // the app goes mid-fade, as between two tests
  running = &second;
  audio->set_music_state(MusicState::PLAYING);
  second.run_frame(0.4);
  second.run_frame(0.1);
  EXPECT_NEAR(audio->music_voice().level_db(), 0.0, 1e-6);
  EXPECT_FALSE(audio->is_music_filter_enabled());
  EXPECT_FALSE(second.has_frame_updates());
}

// Uses the source folder instead of a generated tree and passes no device, so the files are loaded
// while the manager is built. A fixed clock is enough, as nothing here depends on time.
TEST(ShippedSounds, AllLoadAsTheGeneratorsWriteThem) {
  testing::RecordingIo recording(testing::source_dir());
  Mixer mixer(RATE);
  Scheduler loop;
  AudioManager audio(AudioServices{mixer, [&loop]() -> Scheduler& { return loop; }, [] { return 0; }}, {});
  EXPECT_TRUE(recording.errors.empty());
  EXPECT_TRUE(recording.output.empty());
  for (int kind = 0; kind < 8; ++kind) EXPECT_TRUE(audio.has_sfx(static_cast<SfxKind>(kind))) << kind;
  EXPECT_TRUE(audio.music_voice().is_playing());
}

// --- Start-up with a sound device --------------------------------------------------------

// SDL's sound driver while it lives, as SDL_AUDIODRIVER names it.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string before setenv runs, because the pointer from getenv may no longer be
    // valid after the variable is changed.
    _previous = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  // A variable that was not set before is removed, not set to an empty text. Scopes can be nested:
  // the inner one brings back the outer one's driver.
  ~ScopedAudioDriver() { _previous ? setenv("SDL_AUDIODRIVER", _previous->c_str(), 1) : unsetenv("SDL_AUDIODRIVER"); }
  // A copy would restore the variable a second time, perhaps after another scope had set it.
  ScopedAudioDriver(const ScopedAudioDriver&) = delete;
  ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;

 private:
  std::optional<std::string> _previous;
};

constexpr const char* NO_SUCH_DRIVER = "no_such_driver";
// One read for the music and one for each effect path; a higher count means that some file was
// loaded twice.
constexpr int SOUND_FILES = 1 + static_cast<int>(AudioManager::SFX_PATHS.size());

// The manager on a real device: SDL's dummy driver where it opens, a driver
// that does not exist where it cannot.
class DeviceStartTest : public AudioManagerTest {
 protected:
  // With sound_files_later set, the manager holds back its reads until sounds_arrived is called.
  AudioManager& start_on_device(const std::function<Scheduler&()>& loop, bool sound_files_later = false) {
    audio = std::make_unique<AudioManager>(
        AudioServices{mixer, loop, [this] { return now_msec; }, &device, false, sound_files_later},
        std::vector<std::string>{});
    return *audio;
  }
  AudioManager& start_on_device() {
    return start_on_device([this]() -> Scheduler& { return scheduler; });
  }
  // Runs the loop alone; the clock and the mixer stand still, as loading goes by frames.
  void frames(int count) {
    for (int i = 0; i < count; ++i) scheduler.run_frame(1.0 / 60.0);
  }
  bool has_any_sfx() const {
    for (int kind = 0; kind < 8; ++kind) {
      if (audio->has_sfx(static_cast<SfxKind>(kind))) return true;
    }
    return false;
  }
  // A negative time means that no timer is waiting. Together with is_busy this shows that the loop
  // has no reason to wake up.
  bool loop_is_idle() const { return scheduler.seconds_to_next_timer() < 0.0 && !scheduler.is_busy(); }

  // Declared before the device, so the driver is named before the device is built and restored
  // after it is gone.
  ScopedAudioDriver dummy_driver{"dummy"};
  AudioDevice device;
};

TEST_F(DeviceStartTest, SoundsLoadOneStepAFrameAfterTheFirstFrame) {
  // The rows build on each other: each holds the state after one more frame on the same manager.
  const struct {
    const char* after;
    bool open;
    bool music;
    bool effects;
  } steps[] = {
      {"the first frame, before it is drawn", false, false, false},
      {"the second frame: the device opens", true, false, false},
      {"the third: the music is in and plays", true, true, false},
      {"the fourth: the effects are in", true, true, true},
  };
  start_on_device();
  EXPECT_FALSE(device.is_open()) << "nothing on the way to the first frame";
  EXPECT_EQ(recording.reads, 0);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.after);
    frames(1);
    EXPECT_EQ(device.is_open(), step.open);
    EXPECT_EQ(audio->music_voice().is_playing(), step.music);
    EXPECT_EQ(audio->has_sfx(SfxKind::CLICK), step.effects);
  }
  EXPECT_TRUE(audio->is_loaded());
  EXPECT_EQ(recording.reads, SOUND_FILES);
  EXPECT_TRUE(loop_is_idle());
  EXPECT_TRUE(recording.errors.empty());
}

// In the browser the sound files come after the start: the music waits for
// them without waking the loop, whether they come before its step or after.
TEST_F(DeviceStartTest, SoundFilesThatComeLaterAreWaitedForWithoutWakeUps) {
  // After one frame the device is still closed. After ten the loading has gone as far as it can,
  // with the device open and no file read.
  const struct {
    const char* when;
    int frames_before;
  } cases[] = {{"before the music's step", 1}, {"long after it", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    recording.reads = 0;
    start_on_device([this]() -> Scheduler& { return scheduler; }, true);
    frames(c.frames_before);
    EXPECT_FALSE(audio->music_voice().is_playing());
    if (c.frames_before > 3) {
      EXPECT_TRUE(device.is_open());
      EXPECT_EQ(recording.reads, 0);
      EXPECT_TRUE(loop_is_idle()) << "no wake-ups while the files are on their way";
    }
    audio->sounds_arrived();
    // Three frames are enough for both cases: after a single earlier frame there remain the
    // device, the music and the effects, one step a frame.
    frames(3);
    EXPECT_TRUE(audio->music_voice().is_playing());
    EXPECT_TRUE(audio->is_loaded());
    EXPECT_EQ(recording.reads, SOUND_FILES);
    EXPECT_TRUE(loop_is_idle());
    // The manager goes before its device is closed, so the next case starts with a closed device
    // and no manager left over.
    audio.reset();
    device.close();
  }
}

TEST_F(DeviceStartTest, WithoutADeviceNothingIsReadUntilOneOpensLater) {
  {
    // Hides the dummy driver inside this block; at its end the name "dummy" is back and the device
    // can open.
    ScopedAudioDriver none(NO_SUCH_DRIVER);
    start_on_device();
    frames(10);
    // Even a request to load everything now must read nothing while no device opens.
    audio->finish_loading();
    EXPECT_FALSE(audio->open_output());
  }
  EXPECT_FALSE(device.is_open());
  EXPECT_EQ(recording.reads, 0);
  EXPECT_FALSE(has_any_sfx());
  EXPECT_FALSE(audio->music_voice().is_playing());
  EXPECT_FALSE(audio->is_loaded());
  EXPECT_TRUE(loop_is_idle()) << "no wake-ups while there is no sound";

  // Opening by request starts the remaining steps again: the music follows on the next frame and
  // the effects on the one after it.
  EXPECT_TRUE(audio->open_output());
  frames(1);
  EXPECT_TRUE(audio->music_voice().is_playing());
  frames(1);
  for (int kind = 0; kind < 8; ++kind) EXPECT_TRUE(audio->has_sfx(static_cast<SfxKind>(kind))) << kind;
  EXPECT_EQ(recording.reads, SOUND_FILES);
  EXPECT_TRUE(loop_is_idle());
}

TEST_F(DeviceStartTest, RequestsBeforeTheFilesAreInAreNotHeardNorKept) {
  start_on_device();
  audio->play_sfx(SfxKind::CLICK);
  audio->play_clear();
  audio->play_sfx(SfxKind::LOSE);
  // The sting asked for above was not heard, so the boom has nothing to wait for and the delay is
  // zero.
  EXPECT_DOUBLE_EQ(audio->play_boom_after_lose(), 0.0);
  audio->set_music_state(MusicState::WON);
  frames(1);
  EXPECT_EQ(recording.reads, 0) << "no request loads a file sooner";
  // Half a second of frames, longer than the 0.4 s fade, which runs on although no music is loaded
  // yet.
  frames(30);

  ASSERT_TRUE(audio->is_loaded());
  EXPECT_EQ(started_voice(), -1) << "nothing played late";
  EXPECT_TRUE(loop_is_idle());
  EXPECT_TRUE(audio->music_voice().is_playing());
  EXPECT_NEAR(audio->music_voice().level_db(), -9.0, 1e-4) << "the music starts at the level its fade reached";
  audio->play_sfx(SfxKind::CLICK);
  EXPECT_GE(started_voice(), 0);
}

TEST_F(DeviceStartTest, FinishLoadingOpensTheDeviceAndLoadsAtOnce) {
  start_on_device();
  audio->finish_loading();
  EXPECT_TRUE(device.is_open());
  EXPECT_TRUE(audio->is_loaded());
  EXPECT_TRUE(audio->music_voice().is_playing());
  EXPECT_TRUE(audio->has_sfx(SfxKind::BOOM));
  // Gives the steps queued by the start the chance to run; the read count then shows that no file
  // was loaded again.
  frames(3);
  EXPECT_EQ(recording.reads, SOUND_FILES) << "the steps left waiting find nothing to do";
  EXPECT_TRUE(loop_is_idle());
}

TEST_F(DeviceStartTest, TheManagerGoingWhileLoadingLeavesNothingRunning) {
  start_on_device();
  // Stops between two steps: the music is in and the effects are due on the next frame.
  frames(3);
  ASSERT_TRUE(audio->music_voice().is_playing());
  ASSERT_FALSE(audio->is_loaded());
  audio.reset();
  frames(3);
  EXPECT_EQ(recording.reads, 1) << "only the music was read";
  EXPECT_TRUE(loop_is_idle());
}

// The loop the steps wait on goes (an app that ends) or stops running (an
// app left behind): the loop that runs next finishes the loading, once.
TEST_F(DeviceStartTest, LoadingLeftOnALoopThatWentIsTakenUpByTheNextOne) {
  for (const bool first_loop_goes : {true, false}) {
    SCOPED_TRACE(first_loop_goes ? "the first loop goes" : "the first loop is left behind");
    recording.reads = 0;
    auto first = std::make_unique<Scheduler>();
    Scheduler second;
    Scheduler* running = first.get();
    start_on_device([&running]() -> Scheduler& { return *running; });
    // Leaves the effects step waiting on the first loop, which is then destroyed or simply no
    // longer run.
    for (int i = 0; i < 3; ++i) first->run_frame(1.0 / 60.0);
    ASSERT_TRUE(audio->music_voice().is_playing());
    if (first_loop_goes) first.reset();
    running = &second;

    Screen screen;
    // This is the one call made on the manager after the switch, and it is enough for the waiting
    // step to move to the loop now running.
    audio->watch_screen(screen);
    second.run_frame(1.0 / 60.0);
    EXPECT_TRUE(audio->is_loaded());
    // The loop left behind may still hold its old step. Running it must not read the files a
    // second time.
    if (first) first->run_frame(1.0 / 60.0);
    EXPECT_EQ(recording.reads, SOUND_FILES);
    // Asks the second loop directly, because loop_is_idle looks at the fixture's own scheduler.
    EXPECT_LT(second.seconds_to_next_timer(), 0.0);
    // The manager goes while the screen and the loops of this round, which are locals, still
    // exist.
    audio.reset();
    device.close();
  }
}

// --- Clicks ----------------------------------------------------------------------------

class ClickHookTest : public AudioManagerTest {
 protected:
  // The screen is watched while empty, so buttons that tests add later are hooked as they arrive.
  ClickHookTest() {
    screen.set_size({400, 300});
    start();
    audio->watch_screen(screen);
  }

  // A real press: down and up over the button.
  void press(BaseButton& button) {
    for (InputType type : {InputType::POINTER_DOWN, InputType::POINTER_UP}) {
      InputEvent event;
      event.type = type;
      event.position = button.global_rect().center();
      screen.dispatch_input(event);
    }
    // Longer than the 0.02 s click, so its voice has ended before the next press.
    pass(0.05);
  }

  Screen screen;
};

TEST_F(ClickHookTest, EveryButtonClicksOncePerPressWhereverItMoves) {
  auto& top = screen.add<VBox>("Top");
  auto& row_a = top.add<HBox>("RowA");
  auto& row_b = top.add<HBox>("RowB");
  auto& button = row_a.add<Button>("Go", "Go");
  button.set_rect({10, 10, 80, 30});
  EXPECT_TRUE(button.has_marker(AudioManager::HOOKED_META));

  const std::int64_t before = starts();
  press(button);
  EXPECT_EQ(starts(), before + 1);

  // Each move adds the button to the tree again. Its marker shows that it is already hooked;
  // without that check the next press would click three times.
  button.reparent(row_b);
  button.reparent(row_a);
  button.set_rect({10, 10, 80, 30});
  press(button);
  EXPECT_EQ(starts(), before + 2) << "one click, not three";
  EXPECT_EQ(button.pressed.listener_count(), 1u);

  audio->watch_screen(screen);
  EXPECT_EQ(screen.element_added.listener_count(), 1u) << "a screen is watched once";
}

TEST_F(ClickHookTest, ButtonsPresentBeforeAndCheckBoxesAreHookedDisabledOnesStaySilent) {
  Screen other;
  // These two are on the screen before it is watched, so they are found by going through what is
  // there, not by the event for added elements.
  auto& early = other.add<Button>("Early", "Early");
  auto& check = other.add<CheckBox>("Check", "Check");
  audio->watch_screen(other);
  EXPECT_TRUE(early.has_marker(AudioManager::HOOKED_META));
  EXPECT_TRUE(check.has_marker(AudioManager::HOOKED_META));

  auto& button = screen.add<Button>("Off", "Off");
  button.set_rect({10, 10, 80, 30});
  button.set_disabled(true);
  const std::int64_t before = starts();
  // The same press at the same place is silent only because the button is disabled; it clicks once
  // that is lifted.
  press(button);
  EXPECT_EQ(starts(), before);
  button.set_disabled(false);
  press(button);
  EXPECT_EQ(starts(), before + 1);
  EXPECT_EQ(audio->sfx_voice(started_voice()).playback_rate(), 1.0);
}

}  // namespace
}  // namespace gf
