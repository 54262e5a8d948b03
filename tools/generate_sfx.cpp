// Synthesises the eight sound effects from fixed oscillator recipes and
// writes them as PCM WAV files into assets/audio/sfx/.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/io.h"
#include "core/text_rules.h"
#include "lib/pcm_audio.h"
#include "lib/synth.h"

namespace gf {

namespace {

// Builds each sound as a buffer of doubles, layers tones into it and stores it as 16-bit samples.
// A _make function allocates the buffer and calls _tone once per layer; _finish then scales the
// mix to its target peak, writes the WAV file and prints its levels. Because of that scaling, the
// gains in a recipe only set the balance between its layers, not the final loudness. run goes
// through all the sounds even when one fails. Paths are relative, so the working directory decides
// where the files land.
const std::string OUT_DIR = "assets/audio/sfx/";
constexpr double FADE_IN_S = 0.0015;
constexpr double FADE_OUT_S = 0.01;
constexpr double LOSE_TAIL_S = 0.35;

// Note frequencies in hertz. An octave doubles the value: C5 523.25, C6 1046.5, C7 2093.0.
constexpr double C5 = 523.25;
constexpr double E5 = 659.25;
constexpr double G5 = 783.99;
constexpr double C6 = 1046.5;
constexpr double E6 = 1318.51;
constexpr double G6 = 1567.98;
constexpr double C7 = 2093.0;

enum class Wave { SINE, PULSE, TRIANGLE, SAW };

using Mix = std::vector<double>;

// Rounds each time on its own, so the parts of a sound can add up to one sample more than the
// whole; _tone guards against that.
int seconds_to_samples(double seconds) { return static_cast<int>(round_half_away(seconds * SAMPLE_RATE)); }

// Expects phase as a fraction of one cycle, 0 to 1. The triangle starts at 1, crosses 0 at a
// quarter and reaches -1 at one half. Only PULSE uses duty, the share of the cycle spent at 1.
double wave_value(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::SINE: return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::PULSE: return phase < duty ? 1.0 : -1.0;
    case Wave::TRIANGLE: return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::SAW: return 2.0 * phase - 1.0;
  }
  return 0.0;
}

class SfxGenerator {
 public:
  // 0 when all eight files were written, 1 otherwise.
  int run();

 private:
  static Mix _buffer(double seconds);
  // Adds one layer to buf; times are in seconds. A glide of 0 holds f0 and ignores f1, an attack
  // or release of 0 leaves out that ramp, and an lp_hz of 0 turns the filter off.
  static void _tone(Mix& buf, double start_s, double dur_s, double f0, double f1, double glide, Wave wave, double gain,
                    double decay, double attack = 0.001, double release = 0.005, double duty = 0.5, double lp_hz = 0.0);

  static Mix _make_clear();
  static Mix _make_flag(double first, double second);
  static Mix _make_win();
  static Mix _make_lose();
  static Mix _make_click();
  static Mix _make_boom();
  static Mix _make_pop();

  static std::vector<std::int16_t> _quantise_with_fades(const Mix& buf, double target_peak);
  static bool _finish(const std::string& name, const Mix& buf, double target_peak);
};

Mix SfxGenerator::_buffer(double seconds) { return Mix(static_cast<std::size_t>(seconds_to_samples(seconds)), 0.0); }

void SfxGenerator::_tone(Mix& buf, double start_s, double dur_s, double f0, double f1, double glide, Wave wave,
                         double gain, double decay, double attack, double release, double duty, double lp_hz) {
  // start_s must not be negative, since the sample index is unsigned.
  const std::size_t start = static_cast<std::size_t>(seconds_to_samples(start_s));
  const int count = seconds_to_samples(dur_s);
  // With a coefficient of 1 the filter step below sets y to the raw wave value, so unfiltered
  // tones need no separate path.
  const double a = lp_hz > 0.0 ? lp_coeff(lp_hz) : 1.0;
  OscPhase phase;
  double y = 0.0;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = start + static_cast<std::size_t>(i);
    // Needed because of rounding: in the flag sound each 0.07 s note takes 1544 samples, so the
    // second would end at 3088, while the 0.14 s buffer holds 3087.
    if (at >= buf.size()) break;
    const double t = static_cast<double>(i) / SAMPLE_RATE;
    // The distance to f1 shrinks by a factor of e every 1/glide seconds. The click goes from 2000
    // towards 1300 with glide 120, so after 1/120 s it is at about 1300 + 700 × 0.368 = 1557.5.
    const double frequency = glide <= 0.0 ? f0 : f1 + (f0 - f1) * std::exp(-t * glide);
    // One-pole low-pass: y moves towards the wave by the share a, so a smaller a dulls the tone
    // more.
    y += a * (wave_value(wave, phase.advance(frequency), duty) - y);
    double envelope = std::exp(-t * decay);
    // The test also avoids a division by zero. With an attack, the first sample is silent because
    // t is 0.
    if (attack > 0.0) envelope *= std::min(1.0, t / attack);
    if (release > 0.0) envelope *= std::min(1.0, (dur_s - t) / release);
    // Adds instead of assigning, so layers mix. Sums may exceed 1 here, as the level is set later.
    buf[at] += y * envelope * gain;
  }
}

Mix SfxGenerator::_make_clear() {
  Mix buf = _buffer(0.12);
  // Both layers drop from 654.06 to 523.25 Hz. The zeros are spelled out because the defaults for
  // attack and release are not zero.
  _tone(buf, 0, 0.12, C5 * 1.25, C5, 60, Wave::PULSE, 0.6, 26, 0, 0, 0.25);
  _tone(buf, 0, 0.12, C5 * 1.25, C5, 60, Wave::TRIANGLE, 0.5, 26, 0.001, 0.005);
  return buf;
}

// Two notes back to back. run swaps the arguments to get a rising pair for flag_on and a falling
// one for flag_off.
Mix SfxGenerator::_make_flag(double first, double second) {
  Mix buf = _buffer(0.14);
  _tone(buf, 0, 0.07, first, first, 0, Wave::PULSE, 0.6, 14, 0, 0.01, 0.5);
  _tone(buf, 0, 0.07, first, first, 0, Wave::TRIANGLE, 0.4, 14, 0, 0.01);
  _tone(buf, 0.07, 0.07, second, second, 0, Wave::PULSE, 0.6, 20, 0, 0, 0.5);
  _tone(buf, 0.07, 0.07, second, second, 0, Wave::TRIANGLE, 0.4, 20, 0.001, 0.005);
  return buf;
}

Mix SfxGenerator::_make_win() {
  Mix buf = _buffer(1.1);
  const double arpeggio[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) {
    const double note = arpeggio[i];
    // Notes start 0.09 s apart but last 0.2 s, so they overlap; the fourth runs from 0.27 to 0.47
    // s, into the chord that starts at 0.36 s.
    _tone(buf, 0.09 * i, 0.2, note, note, 0, Wave::PULSE, 0.5, 9, 0, 0.03, 0.25);
    _tone(buf, 0.09 * i, 0.2, note, note, 0, Wave::TRIANGLE, 0.4, 9, 0, 0.03);
  }
  for (double note : {C5, E5, G5, C6, E6}) {
    _tone(buf, 0.36, 0.74, note, note, 0, Wave::SAW, 0.16, 1.6, 0.004, 0.3, 0.5, 3200);
    // The slightly raised copy beats against the plain note: 523.25 × 0.004 gives about two beats
    // per second for C5.
    const double detuned = note * 1.004;
    _tone(buf, 0.36, 0.74, detuned, detuned, 0, Wave::PULSE, 0.1, 1.6, 0.004, 0.3, 0.3, 3200);
  }
  const double sparkles[] = {G6, C7, E6 * 2, G6 * 2};
  for (int i = 0; i < 4; ++i) {
    const double note = sparkles[i];
    _tone(buf, 0.42 + 0.08 * i, 0.12, note, note, 0, Wave::SINE, 0.22, 18, 0, 0.03);
  }
  return buf;
}

Mix SfxGenerator::_make_lose() {
  Mix buf = _buffer(1.3);
  _tone(buf, 0, 0.6, 262, 130, 3.5, Wave::SAW, 0.5, 2.5, 0.003, 0.08, 0.5, 1800);
  // Scaling both ends of the glide keeps the detuning ratio constant all the way down.
  _tone(buf, 0, 0.6, 262 * 1.01, 130 * 1.01, 3.5, Wave::PULSE, 0.3, 2.5, 0.003, 0.08, 0.4, 1800);
  for (double f : {196.0, 155.56}) {
    // Starts 0.15 s before the first pair ends, so there is no gap, and finishes with the buffer
    // at 1.3 s.
    _tone(buf, 0.45, 0.85, f, f * 0.5, 2.2, Wave::SAW, 0.45, 3.2, 0.01, 0.35, 0.5, 1400);
    _tone(buf, 0.45, 0.85, f * 1.012, f * 0.5 * 1.012, 2.2, Wave::PULSE, 0.3, 3.2, 0.01, 0.35, 0.4, 1400);
  }
  return buf;
}

Mix SfxGenerator::_make_click() {
  Mix buf = _buffer(0.04);
  _tone(buf, 0, 0.04, 2000, 1300, 120, Wave::SINE, 0.8, 90, 0.001, 0.005);
  return buf;
}

Mix SfxGenerator::_make_boom() {
  Mix buf = _buffer(1.5);
  _tone(buf, 0, 1.5, 110, 32, 7, Wave::SINE, 1.0, 2.2, 0.002, 0.2);
  _tone(buf, 0, 1.0, 150, 45, 9, Wave::SAW, 0.6, 3.2, 0.002, 0.2, 0.5, 700);
  _tone(buf, 0, 1.0, 150 * 1.02, 45 * 1.02, 9, Wave::PULSE, 0.4, 3.2, 0.002, 0.2, 0.3, 600);
  for (double f : {1370.0, 2210.0, 3170.0, 4110.0, 5230.0}) {
    // Short layers that colour only the first 0.18 s; the low tones carry the remainder.
    _tone(buf, 0, 0.18, f, f * 0.4, 14, Wave::PULSE, 0.12, 22, 0, 0.03, 0.37, 4500);
  }
  // Ends at 1.45 s, inside the 1.5 s buffer.
  _tone(buf, 0.05, 1.4, 55, 40, 1.5, Wave::SAW, 0.35, 1.8, 0.05, 0.4, 0.5, 220);
  return buf;
}

Mix SfxGenerator::_make_pop() {
  Mix buf = _buffer(0.18);
  _tone(buf, 0, 0.18, 320, 80, 30, Wave::SINE, 0.9, 16, 0.001, 0.03);
  // Covers just the first third of the sound, over the longer sine.
  _tone(buf, 0, 0.06, 1500, 500, 40, Wave::PULSE, 0.25, 50, 0, 0.01, 0.37, 3500);
  return buf;
}

std::vector<std::int16_t> SfxGenerator::_quantise_with_fades(const Mix& buf, double target_peak) {
  double raw_peak = 0.0;
  for (double sample : buf) raw_peak = std::max(raw_peak, std::abs(sample));
  // A silent buffer has no peak to divide by, so it stays silent.
  const double scale = raw_peak > 0.0 ? target_peak / raw_peak : 0.0;
  // The fades come to 33 and 221 samples at 22050 per second.
  const int fade_in = seconds_to_samples(FADE_IN_S);
  const int fade_out = seconds_to_samples(FADE_OUT_S);
  const int n = static_cast<int>(buf.size());
  std::vector<std::int16_t> pcm(buf.size());
  for (int i = 0; i < n; ++i) {
    double v = buf[static_cast<std::size_t>(i)] * scale;
    // The factor is 0 at the first sample, and the fade-out below gives 0 at the last, so playback
    // neither starts nor stops with a jump. A peak inside a fade ends up below target_peak.
    if (i < fade_in) v = v * i / fade_in;
    const int from_end = n - 1 - i;
    if (from_end < fade_out) v = v * from_end / fade_out;
    pcm[static_cast<std::size_t>(i)] = to_pcm16(v);
  }
  return pcm;
}

bool SfxGenerator::_finish(const std::string& name, const Mix& buf, double target_peak) {
  const std::vector<std::int16_t> pcm = _quantise_with_fades(buf, target_peak);
  const std::string path = OUT_DIR + name + ".wav";
  if (!write_wav(path, pcm)) {
    io().log_error(format_text("generate_sfx: could not write %s", path.c_str()));
    return false;
  }
  // Measured on the stored samples, so the printed levels include fades and rounding.
  const PcmLevels whole = PcmLevels::of(pcm);
  const int n = static_cast<int>(pcm.size());
  io().print_line(format_text("generate_sfx: %s.wav  samples=%d  seconds=%.4f  peak=%.4f  rms=%.4f  first=%d  last=%d",
                              name.c_str(), n, static_cast<double>(n) / SAMPLE_RATE, whole.peak, whole.rms(),
                              n > 0 ? pcm.front() : 0, n > 0 ? pcm.back() : 0));
  // Tied to the name that run passes; renaming the sound there would drop this extra line.
  if (name == "lose") {
    // Truncated, unlike every other length: 7717 samples.
    const auto tail_samples = static_cast<std::size_t>(LOSE_TAIL_S * SAMPLE_RATE);
    // The min keeps the unsigned subtraction from wrapping on a sound shorter than the tail. For
    // 1.3 s it gives 28665 - 7717 = 20948.
    const std::size_t tail_start = pcm.size() - std::min(tail_samples, pcm.size());
    const PcmLevels tail = PcmLevels::of(std::span(pcm).subspan(tail_start));
    io().print_line(format_text("  lose final %.2f s: rms=%.4f (whole-file rms %.4f)",
                                static_cast<double>(tail_samples) / SAMPLE_RATE, tail.rms(), whole.rms()));
  }
  return true;
}

int SfxGenerator::run() {
  // A folder that cannot be made shows up as write failures below.
  create_directories(OUT_DIR);
  bool all_written = true;
  // _finish stands left of && so that it runs even after a failure; the other way round, the first
  // failure would skip all later files.
  all_written = _finish("clear", _make_clear(), 0.7) && all_written;
  all_written = _finish("flag_on", _make_flag(C5, G5), 0.65) && all_written;
  all_written = _finish("flag_off", _make_flag(G5, C5), 0.65) && all_written;
  all_written = _finish("win", _make_win(), 0.78) && all_written;
  all_written = _finish("lose", _make_lose(), 0.78) && all_written;
  all_written = _finish("click", _make_click(), 0.45) && all_written;
  all_written = _finish("boom", _make_boom(), 0.8) && all_written;
  all_written = _finish("pop", _make_pop(), 0.6) && all_written;
  if (!all_written) {
    io().log_error("generate_sfx: at least one file failed");
    return 1;
  }
  return 0;
}

}  // namespace

}  // namespace gf

int main() { return gf::SfxGenerator().run(); }
