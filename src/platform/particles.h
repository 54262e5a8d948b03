#pragma once

#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/event.h"
#include "platform/element.h"
#include "platform/scheduler.h"

namespace gf {

// Colour stops over a particle's life, from 0 (birth) to 1 (death).
struct ColorRamp {
  struct Stop {
    float offset;
    Color color;
  };
  std::vector<Stop> stops;

  static ColorRamp between(const Color& start, const Color& end) { return {{{0.0f, start}, {1.0f, end}}}; }
  // Interpolates between the neighbouring stops; white without stops.
  Color sample(float t) const;
};

struct BurstSettings {
  int amount = 8;
  float lifetime_s = 1.0f;
  float speed_min = 10.0f;  // pixels per second
  float speed_max = 30.0f;
  float size_min = 2.0f;  // side of a particle's square, in pixels
  float size_max = 4.0f;
  Color color = Color::from_hex(0xFFFFFF);
  ColorRamp ramp = ColorRamp::between(Color::rgba(1, 1, 1, 1), Color::rgba(1, 1, 1, 0));
  BlendMode blend = BlendMode::ADDITIVE;
  // 0 takes the next of a process-wide sequence, so runs repeat exactly.
  std::uint32_t seed = 0;
};

// A one-shot emitter: all particles leave its position at once, in every
// direction, without gravity, and fade by the colour ramp multiplied over
// the colour. `finished` is raised once the last particle has died; the
// emitter may be freed from within that notice.
class ParticleBurst : public Element {
 public:
  explicit ParticleBurst(BurstSettings settings, std::string name = "ParticleBurst");
  ~ParticleBurst() override;

  // Emits on the scheduler's frame updates.
  void start(Scheduler& scheduler);
  // The same on the current app's scheduler; without an app, only `advance` moves it.
  void start();
  // Moves the particles on; the frame updates call it.
  void advance(float seconds);

  bool is_running() const { return _started && !_finished; }
  bool is_finished() const { return _finished; }
  float age() const { return _age; }
  int live_particles() const { return is_running() ? static_cast<int>(_particles.size()) : 0; }
  const BurstSettings& settings() const { return _settings; }

  Event<> finished;

  void draw(Canvas& canvas) override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size;
  };
  void _emit();
  float _next_unit();

  BurstSettings _settings;
  std::vector<Particle> _particles;
  std::uint32_t _random_state;
  Scheduler* _scheduler = nullptr;
  Scheduler::Id _update = 0;
  float _age = 0.0f;
  bool _started = false;
  bool _finished = false;
};

}  // namespace gf
