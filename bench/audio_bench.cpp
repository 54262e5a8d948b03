#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "lib/pcm_audio.h"
#include "platform/audio_device.h"
#include "platform/low_pass_filter.h"
#include "platform/mixer.h"

namespace {

constexpr int SOURCE_RATE = 22050;
constexpr int VOICES = 12;

std::shared_ptr<gf::AudioSample> looping_tone(double hz, double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * SOURCE_RATE));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = gf::to_pcm16(0.2 * std::sin(2.0 * std::numbers::pi * hz * double(i) / SOURCE_RATE));
  }
  auto sample = std::make_shared<gf::AudioSample>(gf::AudioSample::from_pcm16(SOURCE_RATE, 1, std::move(samples)));
  sample->set_loop_forward(0, sample->frame_count());
  return sample;
}

// One device buffer at 48 kHz with every voice of the pool sounding (each at
// its own rate, so none is a plain copy) and the music looping through the
// low-pass filter while its cut-off sweeps. The counter is the render time
// as a share of the buffer's duration, in per cent.
void render_device_buffer(benchmark::State& state) {
  gf::Mixer mixer(48000);
  const int music_bus = mixer.add_bus();
  mixer.set_bus_name(music_bus, "Music");
  const int sfx_bus = mixer.add_bus();
  mixer.set_bus_name(sfx_bus, "SFX");
  auto filter = std::make_shared<gf::LowPassFilter>(20500.0f);
  mixer.add_bus_effect(music_bus, filter);

  gf::SamplePlayer music = mixer.create_player();
  music.set_bus("Music");
  music.set_sample(looping_tone(110.0, 38.4));
  music.set_level_db(-6.0);
  music.play();
  std::vector<gf::SamplePlayer> pool;
  for (int i = 0; i < VOICES; ++i) {
    pool.push_back(mixer.create_player());
    pool.back().set_bus("SFX");
    pool.back().set_sample(looping_tone(440.0 + 37.0 * i, 1.3));
    pool.back().set_playback_rate(std::pow(2.0, i / 12.0));
    pool.back().play();
  }

  std::vector<float> buffer(2 * gf::AudioDevice::BUFFER_FRAMES);
  float cutoff = 20500.0f;
  double rendering_seconds = 0.0;
  for (auto _ : state) {
    cutoff = cutoff > 900.0f ? cutoff * 0.97f : 20500.0f;
    filter->set_cutoff_hz(cutoff);
    const auto begin = std::chrono::steady_clock::now();
    mixer.render(buffer.data(), gf::AudioDevice::BUFFER_FRAMES);
    rendering_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    benchmark::DoNotOptimize(buffer.data());
  }
  const double buffer_seconds = double(gf::AudioDevice::BUFFER_FRAMES) / 48000.0;
  const double per_buffer = rendering_seconds / static_cast<double>(state.iterations());
  state.counters["buffer_share_pct"] = 100.0 * per_buffer / buffer_seconds;
}
BENCHMARK(render_device_buffer);

}  // namespace

BENCHMARK_MAIN();
