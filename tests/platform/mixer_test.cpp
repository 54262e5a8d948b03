/*
 * Renders a Mixer into memory, without a sound device, and measures what comes out: loudness by
 * root mean square, pitch by zero crossings, and clicks by the largest step between frames. Test
 * sounds are computed sines or constant levels, so the expected figures follow from arithmetic.
 * Voices keep their place between renders, so successive calls to render_left hear successive
 * stretches of the same sound. The loading tests build WAV files byte by byte or read one Ogg file
 * and check the decoded values or the refusal message. The last tests open and close a real
 * AudioDevice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio_device.h"
#include "platform/audio_sample.h"
#include "platform/low_pass_filter.h"
#include "platform/mixer.h"
#include "support/test_io.h"

namespace gf {
namespace {

constexpr int RATE = 48000;
// Differs from the mixer's rate, so tones made with this default have to be resampled on the way
// out.
constexpr int SOURCE_RATE = 22050;

// The stored value nearest a real: what AudioSample::value reads back.
std::int16_t pcm(double value) {
  // 0.5 becomes 16384. 1.0 would become 32768, one more than 16 bits can hold, so it is clamped to
  // 32767.
  return static_cast<std::int16_t>(std::clamp<long>(std::lround(value * 32768.0), -32768, 32767));
}

// Makes a mono sine. Passing RATE for the sample's rate takes resampling out of a measurement, and
// the phase, in radians, lets a sound start somewhere other than at zero.
std::shared_ptr<const AudioSample> tone(double hz, double seconds, double amplitude = 0.5, int rate = SOURCE_RATE,
                                        double phase = 0.0) {
  // The fraction of a frame is dropped: half a second at 22050 Hz gives 11025 frames.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = pcm(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate + phase));
  }
  return std::make_shared<AudioSample>(AudioSample::from_pcm16(rate, 1, std::move(samples)));
}

// Left channel of an offline render.
std::vector<float> render_left(Mixer& mixer, int frames) {
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
  mixer.render(stereo.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  // The render interleaves left and right, so frame i has its left value at 2 * i.
  for (int i = 0; i < frames; ++i) left[static_cast<std::size_t>(i)] = stereo[2 * static_cast<std::size_t>(i)];
  return left;
}

// Root mean square of the signal from the given frame on, which lets a caller leave out a ramp or
// a filter settling at the start. An empty range gives 0 instead of a division by zero.
double rms(const std::vector<float>& signal, std::size_t from = 0) {
  double sum = 0.0;
  for (std::size_t i = from; i < signal.size(); ++i) sum += double(signal[i]) * signal[i];
  return signal.size() > from ? std::sqrt(sum / double(signal.size() - from)) : 0.0;
}

// Takes a ratio of amplitudes, not of powers: a half is about -6.02 dB.
double db(double ratio) { return 20.0 * std::log10(ratio); }

// Rising zero crossings per second.
double pitch_hz(const std::vector<float>& signal, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    // Counting the step from negative to zero or above gives one crossing per period. The loop
    // starts at from + 1 because it looks one frame back, and the end must not lie past the
    // signal.
    if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) ++crossings;
  }
  return crossings * double(RATE) / double(to - from);
}

// The bus and the sample are set before play(), since play() without a sample does nothing and a
// new sample stops the old one. Several tests drop the returned player; its voice sounds on
// regardless.
SamplePlayer playing(Mixer& mixer, std::shared_ptr<const AudioSample> sample, const std::string& bus = "Master") {
  SamplePlayer player = mixer.create_player();
  player.set_bus(bus);
  player.set_sample(std::move(sample));
  player.play();
  return player;
}

TEST(MixerBuses, StartsWithMasterAndAppendsNamedBusesRoutedToIt) {
  Mixer mixer(RATE);
  ASSERT_EQ(mixer.bus_count(), 1);
  EXPECT_EQ(mixer.bus_name(0), "Master");
  // A name that no bus carries gives -1, which is never a valid index.
  EXPECT_EQ(mixer.bus_index("Music"), -1);

  const int music = mixer.add_bus();
  mixer.set_bus_name(music, "Music");
  mixer.set_bus_send(music, "Master");
  EXPECT_EQ(music, 1);
  EXPECT_EQ(mixer.bus_index("Music"), 1);
  EXPECT_EQ(mixer.bus_send(music), "Master");

  // Out-of-range buses and effect positions are ignored, not trusted.
  mixer.set_bus_volume_db(7, -3.0);
  mixer.set_bus_effect_enabled(music, 4, true);
  EXPECT_EQ(mixer.bus_name(7), "");
  EXPECT_FALSE(mixer.is_bus_effect_enabled(music, 4));
  EXPECT_EQ(mixer.add_bus_effect(9, std::make_shared<LowPassFilter>(800.0f)), -1);
}

// The scale has a floor: 20 * log10(0.0001) is exactly -80, and smaller volumes, zero included,
// stay there instead of running to minus infinity. For 0.8 the same formula gives -1.9382.
TEST(MixerLevels, LinearVolumeToDecibels) {
  const struct {
    double volume;
    double expected_db;
  } cases[] = {{0.0, -80.0}, {0.00005, -80.0}, {0.0001, -80.0}, {0.8, -1.9382}, {0.5, -6.0206}, {1.0, 0.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(linear_to_db(c.volume), c.expected_db, 1e-3) << c.volume;
  }
  // Silence must be a gain of exactly zero, not merely a very small one.
  EXPECT_EQ(db_to_gain(SILENCE_DB), 0.0f);
  EXPECT_NEAR(db_to_gain(-6.0206), 0.5f, 1e-4);
}

TEST(MixerLevels, MutedBusIsSilentAndUnmutingRestoresItsLevel) {
  Mixer mixer(RATE);
  const int sfx = mixer.add_bus();
  mixer.set_bus_name(sfx, "SFX");
  SamplePlayer player = playing(mixer, tone(440.0, 2.0), "SFX");
  const double full = rms(render_left(mixer, 4800), 1000);

  // The level changes together with the mute, so unmuting has to arrive at the new level, about
  // half, and not at the one heard before.
  mixer.set_bus_volume_db(sfx, -6.0206);
  mixer.set_bus_mute(sfx, true);
  render_left(mixer, 256);  // the mute ramps in over one block
  EXPECT_EQ(rms(render_left(mixer, 4800)), 0.0);

  mixer.set_bus_mute(sfx, false);
  // Skipping 1000 frames keeps the ramp back from silence out of the measurement.
  const double restored = rms(render_left(mixer, 4800), 1000);
  EXPECT_NEAR(restored / full, 0.5, 0.01);
  // Muting acts on the bus alone; the voice runs on, and the frames rendered so far are far fewer
  // than the 96000 that its two seconds last.
  EXPECT_TRUE(player.is_playing());
}

TEST(MixerLevels, PlayerLevelAddsToTheBusLevel) {
  Mixer mixer(RATE);
  SamplePlayer player = playing(mixer, tone(440.0, 2.0));
  const double full = rms(render_left(mixer, 4800), 1000);
  player.set_level_db(-12.0);
  mixer.set_bus_volume_db(0, -6.0);
  const double lowered = rms(render_left(mixer, 4800), 1000);
  // Gains multiply, so decibels add: -12 on the player and -6 on Master make -18.
  EXPECT_NEAR(db(lowered / full), -18.0, 0.1);
}

// A bus that nothing reaches is passed over, yet its level moves on while it
// is silent, and an effect on it rings on after its voices have ended.
TEST(MixerLevels, ASilentBusKeepsItsLevelAndItsEffectsTail) {
  Mixer mixer(RATE);
  const int sfx = mixer.add_bus();
  mixer.set_bus_name(sfx, "SFX");
  render_left(mixer, 256);
  mixer.set_bus_volume_db(sfx, -6.0206);
  render_left(mixer, 256);  // silent: the ramp to the new level passes unheard
  playing(mixer, std::make_shared<AudioSample>(AudioSample::from_pcm16(RATE, 1, std::vector<std::int16_t>(512, 16384))),
          "SFX");
  // The sample holds 16384 / 32768 = 0.5, and -6.0206 dB halves it to 0.25. If the ramp had waited
  // for a sound, the first frame would be louder.
  EXPECT_NEAR(render_left(mixer, 256)[0], 0.25f, 1e-4f) << "the first frame at the new level";

  Mixer filtered(RATE);
  const int music = filtered.add_bus();
  filtered.set_bus_name(music, "Music");
  filtered.add_bus_effect(music, std::make_shared<LowPassFilter>(800.0f));
  playing(filtered, tone(5000.0, 0.01, 0.5, RATE), "Music");
  // The tone lasts 0.01 * 48000 = 480 frames, so this render uses it up and what follows can come
  // only from the filter.
  render_left(filtered, 480);
  EXPECT_NE(render_left(filtered, 64).front(), 0.0f) << "the filter's tail sounds past the tone's end";
}

// Two equal voices add up, and the sum is bent only above 0.9. A sum of 0.75 passes unchanged. A
// sum of 1.0 is 0.1 over the knee and becomes 0.9 + 0.1 * tanh(1), about 0.976. A sum near 2 comes
// close to 1 but does not exceed it.
TEST(MixerLevels, PeaksAboveTheKneeBendTowardFullScale) {
  const struct {
    float each;
    float min_out;
    float max_out;
  } cases[] = {{0.375f, 0.75f, 0.75f},
               {0.5f, 0.9f + 0.1f * std::tanh(1.0f), 0.9f + 0.1f * std::tanh(1.0f)},
               {1.0f, 0.999f, 1.0f}};
  for (const auto& c : cases) {
    Mixer mixer(RATE);
    const auto level =
        std::make_shared<AudioSample>(AudioSample::from_pcm16(RATE, 1, std::vector<std::int16_t>(64, pcm(c.each))));
    // Both players share one sample and start on the same frame, so their values add in step.
    playing(mixer, level);
    playing(mixer, level);
    // One stereo frame is enough, because the level is constant.
    float out[2] = {};
    mixer.render(out, 1);
    EXPECT_GE(out[0], c.min_out - 1e-6f) << c.each;
    EXPECT_LE(out[0], c.max_out + 1e-6f) << c.each;
  }
}

TEST(MixerFilter, LowPassAt800HzKeepsLowTonesAndCutsHighOnes) {
  const struct {
    double hz;
    double min_db;
    double max_db;
  } cases[] = {{200.0, -1.0, 0.5}, {5000.0, -200.0, -20.0}};
  for (const auto& c : cases) {
    Mixer mixer(RATE);
    const int music = mixer.add_bus();
    mixer.set_bus_name(music, "Music");
    const int position = mixer.add_bus_effect(music, std::make_shared<LowPassFilter>(800.0f));
    // The same voice is measured first with the effect off, which gives the reference for the
    // ratio. Its tone is steady, so any difference between the two renders comes from the filter.
    mixer.set_bus_effect_enabled(music, position, false);
    playing(mixer, tone(c.hz, 2.0, 0.5f, RATE), "Music");
    const double open = rms(render_left(mixer, 9600), 2400);
    mixer.set_bus_effect_enabled(music, position, true);
    // The first 2400 frames are left out so that the filter has settled before it is measured.
    const double filtered = rms(render_left(mixer, 9600), 2400);
    EXPECT_GE(db(filtered / open), c.min_db) << c.hz;
    EXPECT_LE(db(filtered / open), c.max_db) << c.hz;
  }
}

// A tone far below both cut-offs comes through a sudden jump of the cut-off
// as smoothly as it went in.
TEST(MixerFilter, CutoffJumpWhilePlayingDoesNotClick) {
  Mixer mixer(RATE);
  auto filter = std::make_shared<LowPassFilter>(20500.0f);
  mixer.add_bus_effect(0, filter);
  playing(mixer, tone(100.0, 2.0, 0.8f, RATE));
  std::vector<float> before = render_left(mixer, 4800);
  filter->set_cutoff_hz(300.0f);
  std::vector<float> after = render_left(mixer, 4800);
  filter->set_cutoff_hz(20500.0f);
  std::vector<float> back = render_left(mixer, 4800);
  EXPECT_FLOAT_EQ(filter->cutoff_hz(), 20500.0f);

  // A sine changes fastest at its zero crossing, by 2 * pi * f / rate * amplitude per frame, here
  // about 0.0105. A click would show as a step well above that.
  const double tone_slope = 2.0 * std::numbers::pi * 100.0 / RATE * 0.8;
  // The three renders are joined so that the steps across their borders, where the cut-off jumps,
  // are checked too.
  std::vector<float> joined = before;
  joined.insert(joined.end(), after.begin(), after.end());
  joined.insert(joined.end(), back.begin(), back.end());
  double worst = 0.0;
  for (std::size_t i = 1; i < joined.size(); ++i) worst = std::max(worst, double(std::fabs(joined[i] - joined[i - 1])));
  EXPECT_LT(worst, 1.5 * tone_slope);
}

// Half a second is 11025 source frames, which become 24000 at the mixer's rate. Doubling the
// playback rate halves that to 12000 and raises 440 Hz to 880.
TEST(MixerPlayers, PlaybackRateSetsPitchAndLengthAcrossSampleRates) {
  const struct {
    double rate;
    double expected_hz;
    int expected_frames;
  } cases[] = {{1.0, 440.0, 24000}, {2.0, 880.0, 12000}};
  for (const auto& c : cases) {
    Mixer mixer(RATE);
    SamplePlayer player = mixer.create_player();
    player.set_sample(tone(440.0, 0.5));
    player.set_playback_rate(c.rate);
    player.play();
    // Longer than the slowest case, so each player must have ended by itself.
    const std::vector<float> out = render_left(mixer, 30000);
    EXPECT_FALSE(player.is_playing());
    // The window stops 100 frames before the expected end to keep the silence out. In the shorter
    // window one crossing more or less shifts the result by about 4 Hz, which the tolerance of 5
    // allows.
    EXPECT_NEAR(pitch_hz(out, 0, std::size_t(c.expected_frames) - 100), c.expected_hz, 5.0) << c.rate;
    std::size_t last_sound = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] != 0.0f) last_sound = i;
    }
    // The last frame that is not zero marks the sound's length; a few frames of slack cover the
    // resampling at the end.
    EXPECT_NEAR(double(last_sound), c.expected_frames, 4.0) << c.rate;
  }
}

TEST(MixerPlayers, ForwardLoopJoinsWithoutAGap) {
  Mixer mixer(RATE);
  // 441 Hz fits exactly 50 periods into 2500 frames at 22050 Hz; starting at
  // a peak, the join shows any frame lost or filled with silence.
  auto looped =
      std::make_shared<AudioSample>(*tone(441.0, 2500.0 / SOURCE_RATE, 0.5f, SOURCE_RATE, std::numbers::pi / 2));
  // tone() returns a shared sample that cannot be changed, so the loop is set on a copy. The end
  // is exclusive: the frame count itself includes the last frame.
  looped->set_loop_forward(0, looped->frame_count());
  SamplePlayer player = playing(mixer, looped);
  // One pass lasts 2500 * 48000 / 22050, about 5442.2 frames, so this render crosses the join
  // three times.
  const std::vector<float> out = render_left(mixer, 4 * 5442);
  EXPECT_TRUE(player.is_playing());
  const double slope = 2.0 * std::numbers::pi * 441.0 / RATE * 0.5;
  for (std::size_t i = 1; i < out.size(); ++i) {
    // The steepest step of this tone is about 0.029. The join falls at a peak, where a gap of
    // silence would make a step near 0.5.
    ASSERT_LT(std::fabs(out[i] - out[i - 1]), 1.1 * slope) << "frame " << i;
  }
  for (std::size_t window = 0; window + 480 <= out.size(); window += 480) {
    const std::vector<float> part(out.begin() + long(window), out.begin() + long(window + 480));
    // Any 10 ms window of an unbroken sine has nearly the same loudness, amplitude / sqrt(2),
    // about 0.354; a silent stretch would pull it down.
    ASSERT_NEAR(rms(part), 0.5 / std::sqrt(2.0), 0.01) << "window at " << window;
  }
}

TEST(MixerPlayers, StateChangesAndDefaults) {
  Mixer mixer(RATE);
  SamplePlayer player = mixer.create_player();
  EXPECT_EQ(player.bus(), "Master");
  EXPECT_DOUBLE_EQ(player.playback_rate(), 1.0);
  player.play();
  EXPECT_FALSE(player.is_playing()) << "nothing to play";

  player.set_bus("Nowhere");
  player.set_sample(tone(440.0, 1.0));
  player.play();
  EXPECT_TRUE(player.is_playing());
  EXPECT_GT(rms(render_left(mixer, 2400)), 0.3) << "a missing bus plays on Master";
  // A negative rate is refused and the former one stays.
  player.set_playback_rate(-1.0);
  EXPECT_DOUBLE_EQ(player.playback_rate(), 1.0);
  player.stop();
  EXPECT_FALSE(player.is_playing());
  player.play();
  player.set_sample(tone(220.0, 1.0));
  EXPECT_FALSE(player.is_playing()) << "a new sample stops the old one";

  // A player not made by a mixer belongs to none: its calls do nothing, and it does not even keep
  // the sample.
  SamplePlayer detached;
  detached.set_sample(tone(440.0, 1.0));
  detached.play();
  EXPECT_FALSE(detached.is_playing());
  EXPECT_FALSE(detached.has_sample());
}

TEST(MixerPlayers, StereoSampleKeepsItsChannels) {
  Mixer mixer(RATE);
  playing(mixer,
          std::make_shared<AudioSample>(AudioSample::from_pcm16(RATE, 2, {16384, -8192, 16384, -8192, 16384, -8192})));
  float out[4] = {};
  // Frames are interleaved in the sample as in the output, so 16384 and -8192 come out as 0.5 on
  // the left and -0.25 on the right.
  mixer.render(out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], -0.25f);
}

TEST(MixerPlayers, AdvanceWithoutSoundEndsVoicesOnTime) {
  Mixer mixer(RATE);
  SamplePlayer once = playing(mixer, tone(440.0, 0.1));
  auto looped = std::make_shared<AudioSample>(*tone(441.0, 0.1));
  looped->set_loop_forward(0, looped->frame_count());
  SamplePlayer loop = playing(mixer, looped);
  // The tone lasts 0.1 s, or 4800 mixer frames: 4700 falls just short of its end and the next 200
  // pass it. advance() moves voices on without producing any sound.
  mixer.advance(4700);
  EXPECT_TRUE(once.is_playing());
  mixer.advance(200);
  EXPECT_FALSE(once.is_playing());
  mixer.advance(10 * RATE);
  EXPECT_TRUE(loop.is_playing());
}

// --- WAV files ---

std::string u32(std::uint32_t v) {
  // Shifting the bytes out lowest first gives the little-endian order of WAV files on any host.
  return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
}
std::string u16(std::uint16_t v) { return {char(v & 0xff), char(v >> 8 & 0xff)}; }

// The two computed fields are bytes per second and bytes per frame: 44100 Hz stereo with 16 bits
// gives 176400 and 4.
std::string fmt_chunk(int format, int channels, int rate, int bits) {
  return "fmt " + u32(16) + u16(std::uint16_t(format)) + u16(std::uint16_t(channels)) + u32(std::uint32_t(rate)) +
         u32(std::uint32_t(rate * channels * bits / 8)) + u16(std::uint16_t(channels * bits / 8)) +
         u16(std::uint16_t(bits));
}

// The RIFF size leaves out its own 8-byte header but counts the 4 letters of WAVE, hence 4 plus
// the chunks.
std::string riff(const std::string& chunks) { return "RIFF" + u32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

// The body needs no pad byte, since 16-bit samples always fill an even number of bytes.
std::string data_chunk(const std::vector<std::int16_t>& samples) {
  std::string body;
  for (std::int16_t s : samples) body += u16(std::uint16_t(s));
  return "data" + u32(std::uint32_t(body.size())) + body;
}

TEST(WavLoading, ReadsSixteenBitPcmMonoAndStereo) {
  const auto mono = AudioSample::from_wav_bytes(riff(fmt_chunk(1, 1, 22050, 16) + data_chunk({0, 16384, -32768})));
  ASSERT_TRUE(mono.ok) << mono.message;
  EXPECT_EQ(mono.sample.sample_rate(), 22050);
  EXPECT_EQ(mono.sample.frame_count(), 3);
  EXPECT_FLOAT_EQ(mono.sample.value(1, 0), 0.5f);
  // The file is mono, yet channel 1 can be asked for and answers with the single channel's value.
  EXPECT_FLOAT_EQ(mono.sample.value(2, 1), -1.0f);
  EXPECT_NEAR(mono.sample.length_seconds(), 3.0 / 22050, 1e-12);

  // An odd-sized chunk before the format is skipped with its pad byte.
  const auto stereo =
      AudioSample::from_wav_bytes(riff("LIST" + u32(3) + "abc" + std::string(1, '\0') + fmt_chunk(1, 2, 44100, 16) +
                                       data_chunk({100, -100, 200, -200})));
  ASSERT_TRUE(stereo.ok) << stereo.message;
  EXPECT_EQ(stereo.sample.channel_count(), 2);
  EXPECT_EQ(stereo.sample.frame_count(), 2);
  EXPECT_FLOAT_EQ(stereo.sample.value(1, 1), -200.0f / 32768.0f);
}

TEST(WavLoading, RefusesWhatItCannotPlay) {
  const std::string samples = data_chunk({1, 2, 3, 4});
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"", "not a RIFF WAVE file"},
      {"RIFF" + u32(4) + "AVI ", "not a RIFF WAVE file"},
      {riff(samples), "no format chunk"},
      {riff(fmt_chunk(1, 1, 22050, 16)), "no data chunk"},
      {riff(fmt_chunk(3, 1, 22050, 32) + samples), "not integer PCM (format 3)"},
      {riff(fmt_chunk(1, 1, 22050, 8) + samples), "unsupported sample size of 8 bits"},
      {riff(fmt_chunk(1, 3, 22050, 16) + samples), "unsupported channel count 3"},
      {riff(fmt_chunk(1, 1, 0, 16) + samples), "unsupported sample rate 0"},
      {riff(fmt_chunk(1, 2, 22050, 16) + data_chunk({7})), "no samples"},
  };
  // The order of the checks shows in the messages: the file of format 3 also has 32 bits, yet the
  // format is what gets reported. In the last case one sample is only half a stereo frame, so no
  // whole frame remains.
  for (const auto& c : cases) {
    const auto result = AudioSample::from_wav_bytes(c.bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(WavLoading, DataCutShortKeepsTheWholeFramesThatArePresent) {
  std::string bytes = riff(fmt_chunk(1, 1, 22050, 16) + data_chunk({10, 20, 30, 40}));
  // The chunk still declares 8 bytes but only 5 are left: two whole samples and one stray byte,
  // which is dropped.
  bytes.resize(bytes.size() - 3);
  const auto result = AudioSample::from_wav_bytes(bytes);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.sample.frame_count(), 2);
}

TEST(WavLoading, LoopPointsAreCutToTheSample) {
  AudioSample sample = AudioSample::from_pcm16(22050, 1, std::vector<std::int16_t>(100, 3277));
  sample.set_loop_forward(10, 500);
  EXPECT_EQ(sample.loop_mode(), AudioSample::LoopMode::FORWARD);
  EXPECT_EQ(sample.loop_end(), 100);
  // An empty loop could never move forward, so it switches looping off, even though one was set
  // just before.
  sample.set_loop_forward(50, 50);
  EXPECT_EQ(sample.loop_mode(), AudioSample::LoopMode::NONE);
}

TEST(WavLoading, MissingFileIsAResultNotAnError) {
  testing::RecordingIo recording;
  const auto result = AudioSample::load("assets/audio/sfx/none.wav");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "cannot read assets/audio/sfx/none.wav");
  // The caller learns of the missing file from the result alone; nothing is reported as an error.
  EXPECT_TRUE(recording.errors.empty());
}

// two_tones.ogg: a quarter second of 44.1 kHz stereo, a 440 Hz sine on the
// left and 660 Hz on the right, both at half scale (sox synth, then oggenc -q 4).
std::string two_tones_ogg() { return testing::read_file(testing::source_dir() / "tests/platform/two_tones.ogg"); }

TEST(OggLoading, DecodesStereoVorbisToItsTonesAndExactLength) {
  const auto result = AudioSample::from_ogg_vorbis_bytes(two_tones_ogg());
  ASSERT_TRUE(result.ok) << result.message;
  const AudioSample& sample = result.sample;
  EXPECT_EQ(sample.sample_rate(), 44100);
  EXPECT_EQ(sample.channel_count(), 2);
  EXPECT_EQ(sample.frame_count(), 11025);
  const double hz[] = {440.0, 660.0};
  for (int channel = 0; channel < 2; ++channel) {
    double error = 0.0;
    for (std::int64_t frame = 0; frame < sample.frame_count(); ++frame) {
      // The decoded sound is compared frame by frame with the ideal sine, so a delay at the start
      // or swapped channels would fail as well as noise. The bound of 0.01 leaves room for the
      // loss of the compression.
      const double wanted = 0.5 * std::sin(2.0 * std::numbers::pi * hz[channel] * double(frame) / 44100.0);
      error += std::pow(sample.value(frame, channel) - wanted, 2);
    }
    EXPECT_LT(std::sqrt(error / double(sample.frame_count())), 0.01) << "channel " << channel;
  }
}

TEST(OggLoading, RefusesWhatItCannotDecode) {
  const std::string ogg = two_tones_ogg();
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"", "not an Ogg file"},
      {riff(fmt_chunk(1, 1, 22050, 16) + data_chunk({1, 2})), "not an Ogg file"},
      {"OggS" + std::string(200, 'x'), "not a readable Ogg Vorbis stream"},
      // Cut inside its headers, before any sound.
      {ogg.substr(0, 100), "not a readable Ogg Vorbis stream"},
  };
  for (const auto& c : cases) {
    const auto result = AudioSample::from_ogg_vorbis_bytes(c.bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
  }
}

TEST(SoundLoading, TellsOggFromWavByTheirFirstBytes) {
  // File names are looked up below the recorder's folder, which here is the folder of the test's
  // own Ogg file.
  testing::RecordingIo recording(GF_SOURCE_DIR "/tests/platform");
  const auto ogg = AudioSample::load("two_tones.ogg");
  ASSERT_TRUE(ogg.ok) << ogg.message;
  EXPECT_EQ(ogg.sample.frame_count(), 11025);
  recording.scratch().write("tone.wav", riff(fmt_chunk(1, 1, 22050, 16) + data_chunk({0, 16384})));
  // A second recorder rooted in the first one's scratch folder makes the file just written
  // readable by its bare name.
  testing::RecordingIo wav_folder(recording.scratch().path());
  const auto wav = AudioSample::load("tone.wav");
  ASSERT_TRUE(wav.ok) << wav.message;
  EXPECT_EQ(wav.sample.frame_count(), 2);
  EXPECT_EQ(AudioSample::load("none.ogg").message, "cannot read none.ogg");
}

// --- Device ---

TEST(AudioDeviceFallback, NoOutputStaysClosedQuietly) {
  testing::RecordingIo recording;
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // The value is copied before setenv() runs, because that call may invalidate the pointer from
  // getenv(). Afterwards the pointer serves only to tell whether the variable was set.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Mixer mixer(RATE);
  AudioDevice device;
  EXPECT_FALSE(device.open(mixer));
  // The variable belongs to the whole process, so it is put back, or removed if it was not set,
  // before later tests run. The check above does not end the test on failure, so this line is
  // still reached.
  previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(device.is_open());
  EXPECT_TRUE(recording.errors.empty());
  EXPECT_TRUE(recording.output.empty());
}

TEST(AudioDeviceFallback, DummyOutputOpensAtItsOwnRate) {
  Mixer mixer(RATE);
  AudioDevice device;
  // A machine without any output is no failure, so the test is skipped there.
  if (!device.open(mixer)) GTEST_SKIP() << "no audio output here";
  EXPECT_GT(mixer.sample_rate(), 0);
  device.close();
  EXPECT_FALSE(device.is_open());
}

}  // namespace
}  // namespace gf
