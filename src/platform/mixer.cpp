/*
 * Mixes sample voices into buses and the buses into one stereo output, in blocks of at most 256
 * frames. In each block the playing voices are added to their bus's buffer, then the buses are
 * finished from the last to the first, each adding into an earlier one, and bus 0 goes out through
 * the soft clip. Bus names are kept as given and turned into indices when buses, names or sends
 * change, so mixing looks up no names. Mixer controls and player handles share one mutex that is
 * not recursive, and the mixer's private helpers run with it already held.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gf {

namespace {

// Six octaves either way, since 2^6 is 64.
constexpr double MIN_RATE = 1.0 / 64.0;
constexpr double MAX_RATE = 64.0;

// Output below this level passes untouched; above it, peaks bend smoothly
// toward full scale instead of clipping hard.
constexpr float SOFT_CLIP_KNEE = 0.9f;

// The tanh has slope 1 at the knee, so the curve leaves the straight part without a corner. An
// input of 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976, and the sign is put back at the end.
float soft_clip(float value) {
  const float size = std::fabs(value);
  if (size <= SOFT_CLIP_KNEE) return value;
  const float room = 1.0f - SOFT_CLIP_KNEE;
  const float bent = SOFT_CLIP_KNEE + room * std::tanh((size - SOFT_CLIP_KNEE) / room);
  return std::copysign(bent, value);
}

using Guard = std::lock_guard<std::mutex>;

}  // namespace

double linear_to_db(double volume) {
  // Written as a negated comparison so that NaN, like zero and negative volumes, also ends up as
  // silence instead of reaching the logarithm.
  if (!(volume > SILENCE_THRESHOLD)) return SILENCE_DB;
  return 20.0 * std::log10(volume);
}

float db_to_gain(double db) {
  if (!(db > SILENCE_DB)) return 0.0f;
  return static_cast<float>(std::pow(10.0, db / 20.0));
}

// Bus 0 exists from here on and no method removes a bus, which is what lets rendering take the
// front bus unchecked and use 0 as the fallback route. The rate is kept at 1 or more because _step
// divides by it.
Mixer::Mixer(int sample_rate) : _sample_rate(std::max(1, sample_rate)) {
  _buses.emplace_back();
  _buses.back().name = std::string(MASTER_BUS);
}

int Mixer::sample_rate() const {
  Guard guard(_lock);
  return _sample_rate;
}

void Mixer::set_sample_rate(int sample_rate) {
  Guard guard(_lock);
  _sample_rate = std::max(1, sample_rate);
}

int Mixer::bus_count() const {
  Guard guard(_lock);
  return static_cast<int>(_buses.size());
}

// The first match wins, so of two buses with the same name only the earlier can be reached by
// name. The caller holds _lock.
int Mixer::_find_bus(std::string_view name) const {
  for (std::size_t i = 0; i < _buses.size(); ++i) {
    if (_buses[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Mixer::bus_index(std::string_view name) const {
  Guard guard(_lock);
  return _find_bus(name);
}

int Mixer::add_bus() {
  Guard guard(_lock);
  _buses.emplace_back();
  _buses.back().name = "Bus " + std::to_string(_buses.size() - 1);
  // The new bus may carry a name that an earlier set_bus on a player asked for in vain; resolving
  // again moves that voice over.
  _resolve_routes();
  return static_cast<int>(_buses.size()) - 1;
}

void Mixer::set_bus_name(int bus, std::string name) {
  Guard guard(_lock);
  if (!_has_bus(bus)) return;
  _buses[static_cast<std::size_t>(bus)].name = std::move(name);
  _resolve_routes();
}

std::string Mixer::bus_name(int bus) const {
  Guard guard(_lock);
  return _has_bus(bus) ? _buses[static_cast<std::size_t>(bus)].name : std::string();
}

void Mixer::set_bus_send(int bus, std::string target) {
  Guard guard(_lock);
  if (!_has_bus(bus)) return;
  // The name is stored even if no such bus exists yet, so bus_send returns what was asked for
  // while the sound may go to bus 0.
  _buses[static_cast<std::size_t>(bus)].send = std::move(target);
  _resolve_routes();
}

std::string Mixer::bus_send(int bus) const {
  Guard guard(_lock);
  return _has_bus(bus) ? _buses[static_cast<std::size_t>(bus)].send : std::string();
}

void Mixer::set_bus_volume_db(int bus, double db) {
  Guard guard(_lock);
  if (_has_bus(bus) && !std::isnan(db)) _buses[static_cast<std::size_t>(bus)].volume_db = db;
}

double Mixer::bus_volume_db(int bus) const {
  Guard guard(_lock);
  return _has_bus(bus) ? _buses[static_cast<std::size_t>(bus)].volume_db : 0.0;
}

void Mixer::set_bus_mute(int bus, bool muted) {
  Guard guard(_lock);
  if (_has_bus(bus)) _buses[static_cast<std::size_t>(bus)].muted = muted;
}

bool Mixer::is_bus_mute(int bus) const {
  Guard guard(_lock);
  return _has_bus(bus) && _buses[static_cast<std::size_t>(bus)].muted;
}

int Mixer::add_bus_effect(int bus, std::shared_ptr<AudioEffect> effect) {
  Guard guard(_lock);
  // A null effect is refused here because _finish_bus calls process on each enabled slot without
  // checking.
  if (!_has_bus(bus) || !effect) return -1;
  auto& effects = _buses[static_cast<std::size_t>(bus)].effects;
  effects.push_back({std::move(effect), true});
  return static_cast<int>(effects.size()) - 1;
}

int Mixer::bus_effect_count(int bus) const {
  Guard guard(_lock);
  return _has_bus(bus) ? static_cast<int>(_buses[static_cast<std::size_t>(bus)].effects.size()) : 0;
}

void Mixer::set_bus_effect_enabled(int bus, int position, bool enabled) {
  Guard guard(_lock);
  if (!_has_bus(bus)) return;
  auto& effects = _buses[static_cast<std::size_t>(bus)].effects;
  if (position < 0 || position >= static_cast<int>(effects.size())) return;
  EffectSlot& slot = effects[static_cast<std::size_t>(position)];
  // Stale memory from an earlier run would click when the effect comes back.
  if (enabled && !slot.enabled) slot.effect->reset();
  slot.enabled = enabled;
}

bool Mixer::is_bus_effect_enabled(int bus, int position) const {
  Guard guard(_lock);
  if (!_has_bus(bus)) return false;
  const auto& effects = _buses[static_cast<std::size_t>(bus)].effects;
  return position >= 0 && position < static_cast<int>(effects.size()) &&
         effects[static_cast<std::size_t>(position)].enabled;
}

SamplePlayer Mixer::create_player() {
  Guard guard(_lock);
  _voices.emplace_back();
  // The handle keeps an index, not a pointer, because _voices may move its elements when it grows.
  // Voices are not erased, so the index stays valid.
  return SamplePlayer(this, _voices.size() - 1);
}

// Sends only go to earlier buses, so one pass from the last bus down mixes
// every bus before its target.
void Mixer::_resolve_routes() {
  // A send to the bus itself or to a later one falls back to 0, which rules out cycles. With buses
  // 0 to 3, bus 2 may send to 0 or 1, and naming 3 gives 0.
  for (std::size_t i = 0; i < _buses.size(); ++i) {
    const int target = _find_bus(_buses[i].send);
    _buses[i].send_index = target >= 0 && target < static_cast<int>(i) ? target : 0;
  }
  for (Voice& voice : _voices) voice.bus = std::max(0, _find_bus(voice.bus_name));
}

void Mixer::render(float* stereo, int frames) {
  // Held for the whole call, not per block, so a control called meanwhile waits until all the
  // frames are done. A request for 600 frames runs as blocks of 256, 256 and 88.
  Guard guard(_lock);
  for (int done = 0; done < frames;) {
    const int count = std::min(BLOCK_FRAMES, frames - done);
    _render_block(stereo + 2 * done, count);
    done += count;
  }
}

void Mixer::_render_block(float* stereo, int frames) {
  for (Bus& bus : _buses) {
    std::fill_n(bus.buffer.begin(), 2 * frames, 0.0f);
    bus.reached = false;
  }
  for (Voice& voice : _voices) {
    if (!voice.playing) continue;
    Bus& bus = _buses[static_cast<std::size_t>(voice.bus)];
    _mix_voice(voice, bus.buffer.data(), frames);
    bus.reached = true;
  }
  // Counts from the last bus down to 1 and leaves out bus 0, which is finished separately below
  // because it has no target.
  for (std::size_t i = _buses.size(); i-- > 1;) {
    Bus& bus = _buses[i];
    // Silence would only add zeros: its gain moves on, as its ramp would.
    if (_holds_silence(bus)) {
      bus.gain_now = _bus_gain(bus);
      continue;
    }
    _finish_bus(bus, frames);
    Bus& target = _buses[static_cast<std::size_t>(bus.send_index)];
    for (int k = 0; k < 2 * frames; ++k)
      target.buffer[static_cast<std::size_t>(k)] += bus.buffer[static_cast<std::size_t>(k)];
    target.reached = true;
  }
  Bus& master = _buses.front();
  _finish_bus(master, frames);
  for (int k = 0; k < 2 * frames; ++k) stereo[k] = soft_clip(master.buffer[static_cast<std::size_t>(k)]);
}

float Mixer::_bus_gain(const Bus& bus) { return bus.muted ? 0.0f : db_to_gain(bus.volume_db); }

// Nothing reached it and no effect could ring on.
bool Mixer::_holds_silence(const Bus& bus) {
  // A bus with an enabled effect is processed even without input, so that a tail held in the
  // effect's memory can still come out.
  return !bus.reached &&
         std::none_of(bus.effects.begin(), bus.effects.end(), [](const EffectSlot& slot) { return slot.enabled; });
}

// Effects first, then the bus gain, ramped over the block so that volume and
// mute changes do not click.
void Mixer::_finish_bus(Bus& bus, int frames) {
  for (EffectSlot& slot : bus.effects) {
    if (slot.enabled) slot.effect->process(bus.buffer.data(), frames, _sample_rate);
  }
  // The ramp uses i + 1, so the last frame lands exactly on the target and the next block carries
  // on from there. Muting from gain 1 over 256 frames starts at about 0.996 and ends at 0.
  const float target = _bus_gain(bus);
  const float step = (target - bus.gain_now) / static_cast<float>(frames);
  // A steady full level changes nothing.
  const bool unity = target == 1.0f && bus.gain_now == 1.0f;
  for (int i = 0; i < frames && !unity; ++i) {
    const float gain = bus.gain_now + step * static_cast<float>(i + 1);
    bus.buffer[static_cast<std::size_t>(2 * i)] *= gain;
    bus.buffer[static_cast<std::size_t>(2 * i + 1)] *= gain;
  }
  bus.gain_now = target;
}

double Mixer::_step(const Voice& voice) const {
  // How many sample frames one output frame covers. A 44100 Hz sample on a 48000 Hz mixer at rate
  // 2 moves on by 1.8375.
  return static_cast<double>(voice.sample->sample_rate()) / _sample_rate * voice.rate;
}

// Linear interpolation between neighbouring frames; across a loop's end the
// neighbour is the loop's first frame, so the join has no gap. A mono
// sample's one channel is worked out once and goes to both sides.
void Mixer::_mix_voice(Voice& voice, float* out, int frames) {
  // Dereferenced unchecked: a playing voice has a sample with frames, because play refuses to
  // start without one and set_sample stops the voice before swapping.
  const AudioSample& sample = *voice.sample;
  const int channels = sample.channel_count();
  const bool looping = sample.loop_mode() == AudioSample::LoopMode::FORWARD;
  const std::int64_t end = looping ? sample.loop_end() : sample.frame_count();
  const double loop_length = static_cast<double>(sample.loop_end() - sample.loop_begin());
  const double step = _step(voice);
  const float target = db_to_gain(voice.level_db);
  const float gain_step = (target - voice.gain_now) / static_cast<float>(frames);
  for (int i = 0; i < frames && voice.playing; ++i) {
    const auto index = static_cast<std::int64_t>(voice.position);
    const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
    // Past the last frame of a sample that does not loop, -1 stands for a neighbour of zero, so
    // the final frame slides to silence.
    const std::int64_t next = index + 1 < end ? index + 1 : (looping ? sample.loop_begin() : -1);
    const float gain = voice.gain_now + gain_step * static_cast<float>(i + 1);
    for (int ch = 0; ch < channels; ++ch) {
      const float a = sample.value(index, ch);
      const float b = next >= 0 ? sample.value(next, ch) : 0.0f;
      // At position 10.25, with frame 10 at 0.4 and frame 11 at 0.8, this gives 0.5 before the
      // gain.
      const float mixed = (a + (b - a) * frac) * gain;
      out[2 * i + ch] += mixed;
      if (channels == 1) out[2 * i + 1] += mixed;
    }
    voice.position += step;
    // Taking off the loop length, instead of jumping to the loop's start, keeps the fraction by
    // which the step overshot, so the pitch holds across the join. A step may be longer than the
    // loop, hence the repeat.
    if (looping) {
      while (voice.position >= static_cast<double>(end)) voice.position -= loop_length;
    } else if (voice.position >= static_cast<double>(end)) {
      voice.playing = false;
    }
  }
  voice.gain_now = target;
}

void Mixer::advance(std::int64_t frames) {
  Guard guard(_lock);
  if (frames <= 0) return;
  for (Voice& voice : _voices) {
    if (!voice.playing) continue;
    const AudioSample& sample = *voice.sample;
    // Jumps the whole distance at once, so a loop is wrapped with fmod: with a loop from 100 to
    // 300, position 750 becomes 100 + 650 mod 200, which is 150. The gain goes straight to its
    // target, as a finished ramp would.
    voice.position += _step(voice) * static_cast<double>(frames);
    voice.gain_now = db_to_gain(voice.level_db);
    if (sample.loop_mode() == AudioSample::LoopMode::FORWARD) {
      const auto begin = static_cast<double>(sample.loop_begin());
      const auto end = static_cast<double>(sample.loop_end());
      if (voice.position >= end) voice.position = begin + std::fmod(voice.position - begin, end - begin);
    } else if (voice.position >= static_cast<double>(sample.frame_count())) {
      voice.playing = false;
    }
  }
}

// Runs the action on the handle's voice under the mixer's lock and returns its result by value, so
// nothing refers to the voice once the lock is gone. A default handle yields a value-initialised
// result: false, 0.0, an empty string or a null pointer.
template <typename F>
auto SamplePlayer::_with_voice(F&& action) const {
  using Result = decltype(action(std::declval<Mixer::Voice&>()));
  if (_mixer == nullptr) return Result();
  Guard guard(_mixer->_lock);
  return action(_mixer->_voices[_voice]);
}

void SamplePlayer::set_bus(std::string name) {
  _with_voice([&](Mixer::Voice& voice) {
    // Looked up before the name is moved away. The name is kept even when it is not found, so that
    // _resolve_routes can send the voice there once such a bus appears.
    voice.bus = std::max(0, _mixer->_find_bus(name));
    voice.bus_name = std::move(name);
  });
}

std::string SamplePlayer::bus() const {
  return _with_voice([](Mixer::Voice& voice) { return voice.bus_name; });
}

void SamplePlayer::set_sample(std::shared_ptr<const AudioSample> sample) {
  // The old sample is released here, after the lock, never on the audio thread.
  std::shared_ptr<const AudioSample> old = _with_voice([&](Mixer::Voice& voice) {
    // The old position could lie beyond the new sample's end, and the new sample may be null, so
    // the voice must not go on playing.
    voice.playing = false;
    voice.position = 0.0;
    std::swap(voice.sample, sample);
    return std::move(sample);
  });
}

bool SamplePlayer::has_sample() const {
  return _with_voice([](Mixer::Voice& voice) { return voice.sample != nullptr; });
}

void SamplePlayer::set_playback_rate(double rate) {
  // Infinity, NaN, zero and negative rates leave the old rate in place; other values are clamped.
  if (!std::isfinite(rate) || rate <= 0.0) return;
  _with_voice([&](Mixer::Voice& voice) { voice.rate = std::clamp(rate, MIN_RATE, MAX_RATE); });
}

double SamplePlayer::playback_rate() const {
  return _with_voice([](Mixer::Voice& voice) { return voice.rate; });
}

void SamplePlayer::set_level_db(double db) {
  if (std::isnan(db)) return;
  _with_voice([&](Mixer::Voice& voice) { voice.level_db = db; });
}

double SamplePlayer::level_db() const {
  return _with_voice([](Mixer::Voice& voice) { return voice.level_db; });
}

void SamplePlayer::play() {
  _with_voice([](Mixer::Voice& voice) {
    if (!voice.sample || voice.sample->frame_count() == 0) return;
    voice.position = 0.0;
    voice.playing = true;
    // Starts at full level: ramping up from an old gain would soften the sample's attack.
    voice.gain_now = db_to_gain(voice.level_db);
  });
}

void SamplePlayer::stop() {
  // Takes effect at the next render without a fade. play rewinds, so this cannot serve as a pause.
  _with_voice([](Mixer::Voice& voice) { voice.playing = false; });
}

bool SamplePlayer::is_playing() const {
  return _with_voice([](Mixer::Voice& voice) { return voice.playing; });
}

}  // namespace gf
