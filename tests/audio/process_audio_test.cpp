#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "audio/audio_manager.h"
#include "core/game_args.h"
#include "platform/app.h"
#include "platform/button.h"
#include "platform/screen.h"
#include "support/test_io.h"

namespace gf {
namespace {

// The one process-wide manager: it is the only test here that makes it, as
// it lives on to the end of the process.
TEST(ProcessAudio, FollowsTheRunningAppAndOutlivesIt) {
  testing::RecordingIo recording(testing::source_dir());
  // The sounds load only where a device opens.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  AppOptions options;
  options.headless = true;
  options.window_size = {320, 180};
  options.content_scale_size = {320, 180};
  options.use_resource_tree = false;
  App::StartResult started = App::start(options);
  ASSERT_TRUE(started.ok()) << started.message;
  Screen& screen = started.app->add_screen(std::make_unique<Screen>("Menu"));
  Button& early = screen.add<Button>("Early", "Early");

  const std::string settings = recording.scratch().file("settings.json");
  AudioManager& audio = AudioManager::start(GameArgs::from_list({"--settings-file=" + settings}));
  EXPECT_EQ(&Audio(), &audio);
  EXPECT_EQ(audio.settings_path(), settings);
  EXPECT_TRUE(early.has_marker(AudioManager::HOOKED_META));
  EXPECT_TRUE(screen.add<Button>("Late", "Late").has_marker(AudioManager::HOOKED_META));
  EXPECT_FALSE(audio.music_voice().is_playing()) << "the sounds wait for the first frame";

  audio.set_music_state(MusicState::WON);
  started.app->step(0.2);
  started.app->step(0.3);
  EXPECT_NEAR(audio.music_voice().level_db(), -9.0, 1e-4);
  audio.set_music_state(MusicState::LOST);
  started.app->step(0.1);
  EXPECT_TRUE(audio.music_voice().is_playing());
  started.app.reset();

  // Without an app the fade waits, and nothing reaches into the old loop.
  audio.set_music_state(MusicState::PLAYING);
  EXPECT_GE(audio.play_boom_after_lose(), 0.0);
  EXPECT_EQ(audio.music_state(), MusicState::PLAYING);
  EXPECT_FALSE(audio.has_sfx(SfxKind::BOOM)) << "the effects were still to come";

  // The next app's loop loads what the last one left.
  App::StartResult next = App::start(options);
  ASSERT_TRUE(next.ok()) << next.message;
  EXPECT_EQ(&AudioManager::start(GameArgs::from_list({"--settings-file=" + settings})), &audio);
  next.app->step(0.1);
  EXPECT_TRUE(audio.is_loaded());
  EXPECT_TRUE(audio.has_sfx(SfxKind::BOOM));
  EXPECT_TRUE(recording.errors.empty());
}

}  // namespace
}  // namespace gf
