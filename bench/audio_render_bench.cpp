// Renders the game's own sounds offline through the real audio manager and
// mixer, with no device: the music from the start, a click, a streak of
// clears, then a loss (the losing sting, the music's LOST state with its
// duck and low-pass, the boom when the sting ends). The result is a 16-bit
// stereo WAV; the cues, the effects as they start and the stretches of
// music alone before and after the low-pass are printed for
// bench/audio_render.sh to measure.
// Usage: audio_render_bench OUT.wav

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/audio_settings.h"
#include "core/file_writer.h"
#include "core/io.h"
#include "lib/pcm_audio.h"

namespace {

using namespace gf;

constexpr int RATE = Mixer::DEFAULT_SAMPLE_RATE;
constexpr int FRAMES_PER_STEP = RATE / 60;  // one game frame at 60 Hz
constexpr double RENDER_SECONDS = 6.0;
constexpr double LOSS_AT_S = 2.4;

struct Cue {
  double at_s;
  std::string what;
  std::function<void(AudioManager&)> run;
};

// The loss comes last: the music before it plays open, after it low-passed.
std::vector<Cue> cues() {
  std::vector<Cue> list{{0.3, "click", [](AudioManager& audio) { audio.play_sfx(SfxKind::CLICK); }}};
  const auto& steps = AudioManager::CLEAR_STREAK_STEPS;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    list.push_back({0.6 + 0.2 * double(i), "clear, streak +" + std::to_string(steps[i]) + " semitones",
                    [](AudioManager& audio) { audio.play_clear(); }});
  }
  list.push_back({LOSS_AT_S, "lose sting, music LOST, boom after the sting", [](AudioManager& audio) {
                    audio.play_sfx(SfxKind::LOSE);
                    audio.set_music_state(MusicState::LOST);
                    audio.play_boom_after_lose();
                  }});
  return list;
}

bool any_sfx_playing(const AudioManager& audio) {
  for (int i = 0; i < AudioManager::POOL_SIZE; ++i) {
    if (audio.sfx_voice(i).is_playing()) return true;
  }
  return false;
}

std::int64_t latest_sfx_start(const AudioManager& audio) {
  std::int64_t latest = 0;
  for (int i = 0; i < AudioManager::POOL_SIZE; ++i) latest = std::max(latest, audio.sfx_started(i));
  return latest;
}

bool write_stereo_wav(const std::string& path, const std::vector<float>& stereo) {
  constexpr std::uint16_t CHANNELS = 2;
  constexpr std::uint16_t BYTES_PER_FRAME = CHANNELS * 2;
  const auto data_size = static_cast<std::uint32_t>(stereo.size() * 2);
  FileWriter file = FileWriter::open(path);
  file.write_text("RIFF");
  file.write_u32_le(36 + data_size);
  file.write_text("WAVEfmt ");
  file.write_u32_le(16);
  file.write_u16_le(1);  // PCM
  file.write_u16_le(CHANNELS);
  file.write_u32_le(RATE);
  file.write_u32_le(RATE * BYTES_PER_FRAME);
  file.write_u16_le(BYTES_PER_FRAME);
  file.write_u16_le(16);
  file.write_text("data");
  file.write_u32_le(data_size);
  for (float sample : stereo) file.write_u16_le(static_cast<std::uint16_t>(to_pcm16(sample)));
  return file.close() == FILE_OK;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: audio_render_bench OUT.wav\n");
    return 2;
  }
  const std::string out = argv[1];
  // The committed assets wherever this runs from, at the default settings
  // whatever a player saved.
  DiskIo disk(GF_SOURCE_DIR, std::filesystem::absolute(out).parent_path());
  ScopedIo scoped(disk);

  Mixer mixer(RATE);
  Scheduler frame_loop;
  std::int64_t rendered = 0;
  AudioManager audio(AudioServices{mixer, [&frame_loop]() -> Scheduler& { return frame_loop; },
                                   [&rendered] { return rendered * 1000 / RATE; }},
                     {});
  const AudioSettings defaults;
  audio.set_music_volume(defaults.music_volume);
  audio.set_sfx_volume(defaults.sfx_volume);
  audio.set_music_muted(false);
  audio.set_sfx_muted(false);

  const std::vector<Cue> timeline = cues();
  std::size_t next_cue = 0;
  const auto total = static_cast<std::int64_t>(RENDER_SECONDS * RATE);
  std::vector<float> stereo(static_cast<std::size_t>(2 * total));
  std::int64_t seen_start = 0;
  double quiet_since_s = 0.0;
  double open_from_s = -1.0;
  while (rendered < total) {
    const double now_s = static_cast<double>(rendered) / RATE;
    for (; next_cue < timeline.size() && timeline[next_cue].at_s <= now_s + 1e-9; ++next_cue) {
      if (next_cue + 1 == timeline.size()) open_from_s = quiet_since_s;
      std::printf("cue   %.3f s  %s\n", now_s, timeline[next_cue].what.c_str());
      timeline[next_cue].run(audio);
    }
    seen_start = latest_sfx_start(audio);
    frame_loop.run_frame(double(FRAMES_PER_STEP) / RATE);
    if (latest_sfx_start(audio) != seen_start) std::printf("timer %.3f s  an effect starts\n", now_s);
    const int frames = static_cast<int>(std::min<std::int64_t>(FRAMES_PER_STEP, total - rendered));
    mixer.render(stereo.data() + 2 * rendered, frames);
    rendered += frames;
    if (any_sfx_playing(audio)) quiet_since_s = -1.0;
    else if (quiet_since_s < 0.0) quiet_since_s = static_cast<double>(rendered) / RATE;
  }

  // The effects, and the music alone around them: after the last effect
  // before the loss, and after the boom once the LOST fade has arrived.
  const double lost_from_s = std::max(quiet_since_s, LOSS_AT_S + AudioManager::LOST_FADE_S);
  if (open_from_s < 0.0 || open_from_s >= LOSS_AT_S || quiet_since_s < 0.0 || lost_from_s >= RENDER_SECONDS) {
    std::fprintf(stderr, "audio_render_bench: the effects leave no stretch of music alone to measure\n");
    return 1;
  }
  std::printf("window click_and_clears %.3f %.3f\n", timeline.front().at_s, open_from_s);
  std::printf("window open_music %.3f %.3f\n", open_from_s, LOSS_AT_S);
  std::printf("window sting_and_boom %.3f %.3f\n", LOSS_AT_S, quiet_since_s);
  std::printf("window lost_music %.3f %.3f\n", lost_from_s, RENDER_SECONDS);
  if (!write_stereo_wav(out, stereo)) {
    std::fprintf(stderr, "audio_render_bench: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s: %.1f s, %d Hz, stereo, 16 bits\n", out.c_str(), RENDER_SECONDS, RATE);
  return 0;
}
