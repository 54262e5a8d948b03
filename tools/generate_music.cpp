// Synthesises the game's music, a seamless 16-bar loop at 100 beats per
// minute, and writes it to assets/audio/music/synthwave_loop.wav.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/io.h"
#include "core/text_rules.h"
#include "lib/curves.h"
#include "lib/pcm_audio.h"
#include "lib/synth.h"

namespace gf {

namespace {

const std::string OUT_PATH = "assets/audio/music/synthwave_loop.wav";
constexpr int BPM = 100;
constexpr int BARS = 16;
constexpr int BEATS_PER_BAR = 4;
// Multiplying first matters in whole numbers: 22050 * 60 / 100 = 13230, whereas 60 / BPM alone
// would be 0.
constexpr int BEAT = SAMPLE_RATE * 60 / BPM;
constexpr int BAR = BEATS_PER_BAR * BEAT;
// 16 bars of 52920 samples make 846720, or 38.4 s. The mix and arpeggio buffers must have this
// length, as _add and _add_echoed wrap their indexes by it.
constexpr int TOTAL = BAR * BARS;
constexpr double PRE_CLIP_PEAK = 1.2;
constexpr double GAIN_KICK = 0.9;
constexpr double GAIN_SNARE = 0.45;
constexpr double GAIN_HAT = 0.16;
constexpr double GAIN_BASS = 0.38;
constexpr double GAIN_PAD = 0.2;
constexpr double GAIN_ARP = 0.2;
// Three sixteenth steps, 9922 samples after truncation, so echoes fall on later steps of the
// arpeggio.
constexpr int DELAY_SAMPLES = BEAT * 3 / 4;
constexpr double DELAY_FEEDBACK = 0.45;
constexpr int DELAY_TAPS = 5;
using Chord = std::array<int, 3>;
// Note numbers as _freq reads them, one chord per bar. BASS_ROOTS must keep the same order: each
// root is its chord's first note less 12, an octave lower.
constexpr std::array<Chord, 4> CHORDS = {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}};
constexpr std::array<int, 4> BASS_ROOTS = {45, 41, 48, 43};
// Indexes into the four tones built in _arrange_bar, so each value must be 0 to 3.
constexpr std::array<int, 8> ARP_PATTERN = {0, 1, 2, 3, 2, 1, 3, 2};
constexpr std::uint32_t NOISE_SEED = 12345;

// Instrument lengths: seconds × 22050, truncated.
constexpr int KICK_SAMPLES = 6174;   // 0.28 s
constexpr int SNARE_SAMPLES = 4851;  // 0.22 s
constexpr int HAT_SAMPLES = 1323;    // 0.06 s
constexpr int BASS_SAMPLES = BEAT / 2;
constexpr int PAD_TAIL_SAMPLES = SAMPLE_RATE / 2;
// A pad outlasts its bar by half a second and overlaps the fade-in of the next chord.
constexpr int PAD_SAMPLES = BAR + PAD_TAIL_SAMPLES;
constexpr int ARP_NOTE_SAMPLES = 6615;  // 0.3 s

using Buffer = std::vector<double>;

// Expects a phase in cycles, from 0 up to 1: 0 gives -1 and 0.5 gives 0.
double saw(double phase) { return 2.0 * phase - 1.0; }
double square(double phase) { return phase < 0.5 ? 1.0 : -1.0; }
double seconds_at(int i) { return static_cast<double>(i) / SAMPLE_RATE; }

class MusicGenerator {
 public:
  // 0 when the loop was written, 1 otherwise.
  int run();

 private:
  Buffer _kick() const;
  Buffer _snare();
  Buffer _hat();
  Buffer _bass(int note) const;
  Buffer _pad(const Chord& chord) const;
  Buffer _arp_note(int note) const;
  static void _add(Buffer& buf, int start, const Buffer& note, double gain);
  static double _freq(int note);

  void _arrange_bar(int bar, Buffer& mix, Buffer& arpeggio);
  static void _add_echoed(Buffer& mix, const Buffer& arpeggio);
  static std::vector<std::int16_t> _mixdown(const Buffer& mix);
  static bool _write_wav(const std::vector<std::int16_t>& pcm);
  static void _report(const std::vector<std::int16_t>& pcm);

  // The fixed seed makes every run give the same noise. Adding, dropping or moving one snare or
  // hat changes all the noise after it.
  LcgNoise _noise{NOISE_SEED};
};

// Twelve notes double the frequency and 69 is 440 Hz, so 57 gives 220 Hz.
double MusicGenerator::_freq(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Wrapping is what closes the loop: the last pad starts at 793800, and its final 11025 samples
// land on the first ones. start must not be negative, since the cast would turn it into a huge
// index.
void MusicGenerator::_add(Buffer& buf, int start, const Buffer& note, double gain) {
  for (std::size_t i = 0; i < note.size(); ++i) {
    buf[(static_cast<std::size_t>(start) + i) % TOTAL] += note[i] * gain;
  }
}

Buffer MusicGenerator::_kick() const {
  Buffer out(KICK_SAMPLES);
  double phase = 0.0;  // radians, left unwrapped
  for (int i = 0; i < KICK_SAMPLES; ++i) {
    const double t = seconds_at(i);
    // The pitch falls from 130 Hz toward 45 Hz. Summing the phase step by step keeps the wave
    // continuous; sin of the current frequency times t would give other pitches.
    phase += 2.0 * std::numbers::pi * (45.0 + 85.0 * std::exp(-28.0 * t)) / SAMPLE_RATE;
    // The 2 ms ramp starts at 0, which avoids a click at the attack.
    out[i] = std::sin(phase) * std::exp(-11.0 * t) * std::min(1.0, t / 0.002);
  }
  return out;
}

Buffer MusicGenerator::_snare() {
  Buffer out(SNARE_SAMPLES);
  double low = 0.0;
  for (int i = 0; i < SNARE_SAMPLES; ++i) {
    const double t = seconds_at(i);
    const double n = _noise.next();
    // low is a one-pole low-pass of the noise, so n - low keeps the high part.
    low += 0.35 * (n - low);
    const double rattle = (n - low) * std::exp(-22.0 * t) * 1.4;
    const double body = std::sin(2.0 * std::numbers::pi * 190.0 * t) * std::exp(-30.0 * t) * 0.5;
    out[i] = (rattle + body) * std::min(1.0, t / 0.001);
  }
  return out;
}

Buffer MusicGenerator::_hat() {
  Buffer out(HAT_SAMPLES);
  double low = 0.0;
  for (int i = 0; i < HAT_SAMPLES; ++i) {
    const double t = seconds_at(i);
    const double n = _noise.next();
    // The larger factor follows the noise more closely than the snare's 0.35, which leaves a
    // thinner, higher hiss.
    low += 0.6 * (n - low);
    out[i] = (n - low) * std::exp(-70.0 * t) * std::min(1.0, t / 0.001);
  }
  return out;
}

Buffer MusicGenerator::_bass(int note) const {
  Buffer out(BASS_SAMPLES);
  const double frequency = _freq(note);
  const double a = lp_coeff(700.0);
  OscPhase phase;
  double y = 0.0;
  for (int i = 0; i < BASS_SAMPLES; ++i) {
    const double t = seconds_at(i);
    const double p = phase.advance(frequency);
    y += a * (0.6 * saw(p) + 0.4 * square(p) - y);
    // The last factor fades out the final 10 ms. Without it the note would break off at about
    // exp(-0.9) = 0.41 of its level, right where the next bass note starts.
    const double envelope = std::min(1.0, t / 0.003) * std::exp(-3.0 * t) * std::min(1.0, (BASS_SAMPLES - i) / 220.5);
    out[i] = y * envelope;
  }
  return out;
}

Buffer MusicGenerator::_pad(const Chord& chord) const {
  Buffer sum(PAD_SAMPLES, 0.0);
  for (int note : chord) {
    // Slightly detuned copies beat against each other and thicken the sound. Three notes times
    // three copies give the 9 that the sum is divided by below.
    for (double detune : {0.994, 1.0, 1.006}) {
      const double frequency = _freq(note) * detune;
      OscPhase phase;
      for (double& sample : sum) sample += saw(phase.advance(frequency));
    }
  }
  const double a = lp_coeff(1100.0);
  double first = 0.0;
  double second = 0.0;
  for (int i = 0; i < PAD_SAMPLES; ++i) {
    first += a * (sum[i] - first);
    // A second pass through the same filter makes the cut above 1100 Hz steeper.
    second += a * (first - second);
    double envelope = smoothstep(0.0, 0.35, seconds_at(i));
    if (i > BAR) {
      envelope *= 1.0 - smoothstep(0.0, 1.0, static_cast<double>(i - BAR) / PAD_TAIL_SAMPLES);
    }
    sum[i] = second * envelope / 9.0;
  }
  return sum;
}

Buffer MusicGenerator::_arp_note(int note) const {
  Buffer out(ARP_NOTE_SAMPLES);
  const double frequency = _freq(note);
  OscPhase phase;
  double y = 0.0;
  for (int i = 0; i < ARP_NOTE_SAMPLES; ++i) {
    const double t = seconds_at(i);
    // The cut-off sweeps down from 3800 Hz toward 600 Hz.
    y += lp_coeff(600.0 + 3200.0 * std::exp(-14.0 * t)) * (saw(phase.advance(frequency)) - y);
    // A note spans two sixteenth steps, so neighbours overlap; the last factor fades its final 20
    // ms to avoid a click.
    const double envelope =
        std::min(1.0, t / 0.002) * std::exp(-11.0 * t) * std::min(1.0, (ARP_NOTE_SAMPLES - i) / 441.0);
    out[i] = y * envelope;
  }
  return out;
}

// Rendering order matters: snares and hats draw on the one noise generator.
void MusicGenerator::_arrange_bar(int bar, Buffer& mix, Buffer& arpeggio) {
  // The four chords repeat, so 16 bars play them four times; bar 5 takes chord 1.
  const Chord& chord = CHORDS[bar % CHORDS.size()];
  const int root = BASS_ROOTS[bar % BASS_ROOTS.size()];
  const int bar_start = bar * BAR;
  for (int beat = 0; beat < BEATS_PER_BAR; ++beat) {
    const int at = bar_start + beat * BEAT;
    _add(mix, at, _kick(), GAIN_KICK);
    if (beat % 2 == 1) _add(mix, at, _snare(), GAIN_SNARE);
  }
  for (int eighth = 0; eighth < 8; ++eighth) {
    const int at = bar_start + eighth * (BEAT / 2);
    _add(mix, at, _hat(), GAIN_HAT);
    // Off-beat eighths jump an octave up: 45, 57, 45, 57 in the first bar.
    _add(mix, at, _bass(eighth % 2 == 0 ? root : root + 12), GAIN_BASS);
  }
  _add(mix, bar_start, _pad(chord), GAIN_PAD);
  // The chord an octave up plus its first note two octaves up: {57, 60, 64} becomes 69, 72, 76,
  // 81.
  const std::array<int, 4> tones = {chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[0] + 24};
  for (int step = 0; step < 16; ++step) {
    // BEAT / 4 is not whole, so multiplying by step first keeps rounding from adding up: step 2
    // starts at 6615, not 6614. The gain is 1.0 because _add_echoed applies GAIN_ARP later.
    _add(arpeggio, bar_start + step * BEAT / 4, _arp_note(tones[ARP_PATTERN[step % 8]]), 1.0);
  }
}

// Echoes read only the dry arpeggio, wrapping around the loop.
void MusicGenerator::_add_echoed(Buffer& mix, const Buffer& arpeggio) {
  for (int i = 0; i < TOTAL; ++i) {
    double v = arpeggio[i];
    double tap_gain = 1.0;
    for (int k = 1; k <= DELAY_TAPS; ++k) {
      tap_gain *= DELAY_FEEDBACK;
      // % keeps the sign in C++, so TOTAL is added before the second %. For i = 0 and k = 1, -9922
      // becomes 836798, near the loop's end.
      v += tap_gain * arpeggio[((i - k * DELAY_SAMPLES) % TOTAL + TOTAL) % TOTAL];
    }
    mix[i] += v * GAIN_ARP;
  }
}

std::vector<std::int16_t> MusicGenerator::_mixdown(const Buffer& mix) {
  double raw_peak = 0.0;
  for (double sample : mix) raw_peak = std::max(raw_peak, std::abs(sample));
  // Scales the loudest sample to 1.2, which tanh then bends to about 0.83. A silent mix gets scale
  // 0 instead of a division by zero.
  const double scale = raw_peak > 0.0 ? PRE_CLIP_PEAK / raw_peak : 0.0;
  std::vector<std::int16_t> pcm(mix.size());
  // The soft clip keeps every value within ±1.
  for (std::size_t i = 0; i < mix.size(); ++i) pcm[i] = to_pcm16(std::tanh(mix[i] * scale));
  return pcm;
}

bool MusicGenerator::_write_wav(const std::vector<std::int16_t>& pcm) {
  // Nothing checks this call; a folder that could not be made shows up when write_wav fails.
  create_directories(std::filesystem::path(OUT_PATH).parent_path().string());
  return write_wav(OUT_PATH, pcm);
}

void MusicGenerator::_report(const std::vector<std::int16_t>& pcm) {
  const PcmLevels levels = PcmLevels::of(pcm);
  double largest_step = 0.0;
  for (std::size_t i = 1; i < pcm.size(); ++i) {
    // The int16 values are subtracted as int, so even a jump across the full range does not
    // overflow.
    largest_step = std::max(largest_step, std::abs(pcm[i] - pcm[i - 1]) / PCM_FULL_SCALE);
  }
  // The jump heard when the loop restarts; it should be no larger than the steps inside the loop.
  // pcm must not be empty here.
  const double seam_step = std::abs(pcm.back() - pcm.front()) / PCM_FULL_SCALE;
  io().print_line(format_text("generate_music: wrote %s", OUT_PATH.c_str()));
  io().print_line(
      format_text("  length: %d samples = %.3f s (%d beats, %d bars)", TOTAL, seconds_at(TOTAL), TOTAL / BEAT, BARS));
  io().print_line(format_text("  peak: %.4f  rms: %.4f", levels.peak, levels.rms()));
  io().print_line(format_text("  |last-first| step: %.6f  (largest step inside loop: %.6f)", seam_step, largest_step));
}

int MusicGenerator::run() {
  Buffer mix(TOTAL, 0.0);
  Buffer arpeggio(TOTAL, 0.0);
  for (int bar = 0; bar < BARS; ++bar) _arrange_bar(bar, mix, arpeggio);
  // Must wait for all bars: the echoes at the start of the loop read the arpeggio's last bar.
  _add_echoed(mix, arpeggio);
  const std::vector<std::int16_t> pcm = _mixdown(mix);
  if (!_write_wav(pcm)) {
    io().log_error(format_text("generate_music: could not write %s", OUT_PATH.c_str()));
    return 1;
  }
  _report(pcm);
  return 0;
}

}  // namespace

}  // namespace gf

int main() { return gf::MusicGenerator().run(); }
