#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/color.h"
#include "core/event.h"
#include "look/palette.h"
#include "platform/element.h"
#include "platform/particles.h"
#include "platform/scheduler.h"

namespace gf {

class App;
class OverlayLayer;
class OverlayRect;

// The effect of one detonated mine: a small pop with debris while lives
// remain, or the chain of bursts over every mine with a climax, a flash and
// a screen shake when the play is lost. It draws nothing itself: it places
// one-shot emitters on its overlay layer, animates the flash and the screen
// offset, and removes itself from its parent when it is done.
class Explosion : public Element {
 public:
  static constexpr double TOTAL_S = 2.5;
  static constexpr double CHAIN_SPREAD_S = 1.4;
  static constexpr int MAX_LIVE_EMITTERS = 24;
  static constexpr int MINE_PARTICLES = 8;
  static constexpr float MINE_LIFETIME_S = 0.9f;
  static constexpr int CLIMAX_PARTICLES = 32;
  static constexpr float CLIMAX_LIFETIME_S = 0.7f;
  static constexpr float CLIMAX_SPEED_FACTOR = 1.6f;
  static constexpr int POP_PARTICLES = 6;
  static constexpr float POP_LIFETIME_S = 0.4f;
  static constexpr int DEBRIS_PARTICLES = 14;
  static constexpr float DEBRIS_LIFETIME_S = 0.6f;
  static constexpr float DEBRIS_SPEED_FACTOR = 1.2f;
  static constexpr float SPEED_MIN_CELLS = 1.0f;
  static constexpr float SPEED_MAX_CELLS = 3.5f;
  static constexpr float SIZE_MIN_CELLS = 0.07f;
  static constexpr float SIZE_MAX_CELLS = 0.16f;
  static constexpr float MIN_PARTICLE_PX = 2.0f;
  static constexpr float FLASH_ALPHA = 1.0f;
  static constexpr double FLASH_FADE_S = 0.35;
  static constexpr float SHAKE_PX = 14.0f;
  static constexpr double SHAKE_S = 0.7;
  static constexpr double SHAKE_FREQ_X = 83.0;
  static constexpr double SHAKE_FREQ_Y = 107.0;
  static constexpr std::array<Color, 5> COLORS = {Palette::MAGENTA, Palette::PINK, Palette::CYAN, Palette::ORANGE,
                                                  Palette::SUN_YELLOW};
  static constexpr Color FLASH_COLOR = Color::from_hex(0xFFFFFF);

  explicit Explosion(App& app);
  ~Explosion() override;

  // A survived detonation: one burst at the point; the effect ends with its
  // last emitter.
  void play_pop(Vec2 point, float cell_px);
  void add_debris(Vec2 point, float cell_px);
  // The loss: bursts spreading outward from the origin over the mines (screen
  // points), the climax at the boom delay, then `finished` at TOTAL_S. A
  // `calm` chain keeps the screen still and white-free: no flash, no shake.
  void play_chain(Vec2 origin, std::vector<Vec2> mines, float cell_px, bool calm, double boom_delay_s);

  // Raised once at the end of a chain, just before the effect removes itself.
  Event<> finished;

  // --- Looking inside, for tests ----------------------------------------------
  int live_emitters() const { return _live_emitters; }
  int emitters_spawned() const { return _color_counter; }
  double boom_time() const { return _boom_time; }
  bool has_climaxed() const { return _climaxed; }
  double elapsed() const { return _elapsed; }
  float flash_opacity() const;
  std::vector<ParticleBurst*> emitters() const;
  // One frame of the chain sequence.
  void advance(double seconds);

 private:
  struct ChainPoint {
    Vec2 point;
    double start_s;
  };
  void _burst(Vec2 point, int amount, float lifetime_s, float speed_factor);
  void _on_emitter_finished(ParticleBurst& emitter);
  void _spawn_due_points();
  void _update_flash_and_shake();
  void _end_chain();
  void _remove_self();
  void _set_shake(Vec2 offset);

  App& _app;
  OverlayLayer* _layer;
  OverlayRect* _flash;
  float _cell_px = 0.0f;
  bool _single_burst = false;
  int _live_emitters = 0;
  int _color_counter = 0;
  Vec2 _origin;
  std::vector<ChainPoint> _chain;
  std::size_t _next_point = 0;
  double _elapsed = 0.0;
  double _boom_time = 0.0;
  bool _climaxed = false;
  bool _calm = false;
  bool _removing = false;
  bool _shook = false;
  // The chain's frame update; 0 while no chain runs.
  Scheduler::Id _update = 0;
};

}  // namespace gf
