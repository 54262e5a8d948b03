/*
 * Runs a one-shot burst of square particles. Starting it fills the particle list from a seeded
 * generator and, given a scheduler, hooks advance to its frame updates; advance moves and ages the
 * particles until the lifetime is over, and draw paints them all in one colour taken from the
 * shared age. Settings, start and end are each used once: a finished burst does not start again.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app.h"

namespace gf {

namespace {

std::uint32_t next_default_seed() {
  static std::uint32_t emitted = 0;
  // Counts up before multiplying, so the first seed is not 0, a state that xorshift could never
  // leave.
  return 0x9E3779B9u * ++emitted;
}

Color multiplied(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Color ColorRamp::sample(float t) const {
  if (stops.empty()) return Color::rgba(1, 1, 1, 1);
  // Expects the stops in ascending order of offset; a t outside them takes the nearest end's
  // colour.
  if (t <= stops.front().offset) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const Stop& before = stops[i - 1];
    const Stop& after = stops[i];
    if (t <= after.offset) {
      const float span = after.offset - before.offset;
      return before.color.lerp(after.color, span > 0.0f ? (t - before.offset) / span : 1.0f);
    }
  }
  return stops.back().color;
}

ParticleBurst::ParticleBurst(BurstSettings settings, std::string name)
    : Element(std::move(name)),
      _settings(std::move(settings)),
      _random_state(_settings.seed != 0 ? _settings.seed : next_default_seed()) {}

ParticleBurst::~ParticleBurst() {
  // The frame update captures this object, so it has to be gone before the object is.
  if (_scheduler != nullptr) _scheduler->remove_frame_update(_update);
}

void ParticleBurst::start(Scheduler& scheduler) {
  if (_started) return;
  _scheduler = &scheduler;
  _update = scheduler.add_frame_update([this](float seconds) { advance(seconds); }, lifetime());
  _emit();
}

void ParticleBurst::start() {
  if (App* app = App::current()) {
    start(app->scheduler());
    request_repaint();
  } else if (!_started) {
    _emit();
  }
}

// xorshift32: small, seeded, and the same on every platform.
float ParticleBurst::_next_unit() {
  _random_state ^= _random_state << 13;
  _random_state ^= _random_state >> 17;
  _random_state ^= _random_state << 5;
  // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(_random_state >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::_emit() {
  _started = true;
  _particles.clear();
  for (int i = 0; i < std::max(_settings.amount, 0); ++i) {
    // The draws come in the order angle, speed, size; changing it would change what a given seed
    // produces.
    const float angle = _next_unit() * 2.0f * std::numbers::pi_v<float>;
    const float speed = _settings.speed_min + (_settings.speed_max - _settings.speed_min) * _next_unit();
    const float size = _settings.size_min + (_settings.size_max - _settings.size_min) * _next_unit();
    _particles.push_back({{}, Vec2{std::cos(angle), std::sin(angle)} * speed, size});
  }
}

void ParticleBurst::advance(float seconds) {
  if (!is_running()) return;
  _age += std::max(seconds, 0.0f);
  for (Particle& particle : _particles) particle.position = particle.position + particle.velocity * seconds;
  request_repaint();
  if (_age < _settings.lifetime_s) return;
  _finished = true;
  _particles.clear();
  if (_scheduler != nullptr) _scheduler->remove_frame_update(_update);
  // Cleared so that the destructor does not remove the update a second time.
  _scheduler = nullptr;
  // Last: a listener may free this emitter.
  finished.emit();
}

void ParticleBurst::draw(Canvas& canvas) {
  if (!is_running() || _particles.empty()) return;
  const float life = _settings.lifetime_s > 0.0f ? std::clamp(_age / _settings.lifetime_s, 0.0f, 1.0f) : 1.0f;
  const Color color = multiplied(_settings.color, _settings.ramp.sample(life));
  canvas.push_blend(_settings.blend);
  for (const Particle& particle : _particles) {
    const float half = particle.size / 2.0f;
    canvas.fill_rect(Rect{particle.position.x - half, particle.position.y - half, particle.size, particle.size}, color);
  }
  canvas.pop();
}

}  // namespace gf
