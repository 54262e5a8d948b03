/*
 * Shows one mine's detonation by placing particle emitters on an overlay layer and, for a lost
 * play, runs a timed chain from the scheduler's frame updates. Bursts go through _burst, which
 * raises _live_emitters; an emitter's finished event lowers it again. A pop ends when that count
 * falls to zero, a chain when its own clock reaches TOTAL_S. Both leave through _remove_self,
 * which defers the removal from the parent.
 */
#include "vfx/explosion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app.h"
#include "platform/overlay.h"

namespace gf {

namespace {

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Explosion::Explosion(App& app) : Element("Explosion"), _app(app) {
  _layer = &add<OverlayLayer>("Layer");
  _flash = &_layer->content().add<OverlayRect>("Flash", FLASH_COLOR);
  _flash->set_opacity(0.0f);
}

Explosion::~Explosion() {
  if (_update != 0) _app.scheduler().remove_frame_update(_update);
  // A shake never outlives its effect, also when the screen goes away mid-chain.
  if (_shook) _app.set_screen_offset({});
}

void Explosion::play_pop(Vec2 point, float cell_px) {
  _single_burst = true;
  _cell_px = cell_px;
  _burst(point, POP_PARTICLES, POP_LIFETIME_S, 1.0f);
}

void Explosion::add_debris(Vec2 point, float cell_px) {
  _cell_px = cell_px;
  _burst(point, DEBRIS_PARTICLES, DEBRIS_LIFETIME_S, DEBRIS_SPEED_FACTOR);
}

void Explosion::play_chain(Vec2 origin, std::vector<Vec2> mines, float cell_px, bool calm, double boom_delay_s) {
  _origin = origin;
  _cell_px = cell_px;
  _calm = calm;
  // Leaves the shake room to die out before the chain ends: with 2.5 s in total and 0.7 s of
  // shake, a delay of 3.0 becomes 1.8.
  _boom_time = std::clamp(boom_delay_s, 0.0, TOTAL_S - SHAKE_S);
  // Stable, so mines at the same distance keep the caller's order for their colours.
  std::stable_sort(mines.begin(), mines.end(),
                   [origin](Vec2 a, Vec2 b) { return distance(a, origin) < distance(b, origin); });
  const float farthest = mines.empty() ? 0.0f : distance(mines.back(), origin);
  _chain.clear();
  for (Vec2 mine : mines) {
    // Distance becomes delay: with the farthest mine 200 px away, one at 50 px starts at 50 / 200
    // * 1.4 = 0.35 s. If the mines all lie on the origin, the test avoids a division by zero.
    const double start = farthest > 0.0f ? distance(mine, origin) / farthest * CHAIN_SPREAD_S : 0.0;
    _chain.push_back({mine, start});
  }
  _next_point = 0;
  _elapsed = 0.0;
  _climaxed = false;
  // A second call during a chain restarts it on the update already registered, so time is not
  // counted twice.
  if (_update == 0) {
    _update = _app.scheduler().add_frame_update([this](float seconds) { advance(seconds); }, lifetime());
  }
}

void Explosion::advance(double seconds) {
  if (_update == 0) return;  // no chain running
  _elapsed += seconds;
  _spawn_due_points();
  if (!_climaxed && _elapsed >= _boom_time) {
    _climaxed = true;
    _burst(_origin, CLIMAX_PARTICLES, CLIMAX_LIFETIME_S, CLIMAX_SPEED_FACTOR);
  }
  if (_climaxed && !_calm) _update_flash_and_shake();
  if (_elapsed >= TOTAL_S) _end_chain();
}

void Explosion::_spawn_due_points() {
  // Points are sorted by start, so the first one not yet due ends the loop. At the emitter cap a
  // due point keeps its place and is tried again next frame.
  while (_next_point < _chain.size() && _chain[_next_point].start_s <= _elapsed && _live_emitters < MAX_LIVE_EMITTERS) {
    _burst(_chain[_next_point].point, MINE_PARTICLES, MINE_LIFETIME_S, 1.0f);
    ++_next_point;
  }
}

void Explosion::_update_flash_and_shake() {
  const double since_boom = _elapsed - _boom_time;
  _flash->set_opacity(FLASH_ALPHA * static_cast<float>(std::clamp(1.0 - since_boom / FLASH_FADE_S, 0.0, 1.0)));
  // Squaring makes the shake fade quickly at first: 0.35 s after the boom k is 0.5 and the
  // amplitude 14 * 0.25 = 3.5 px.
  const double k = std::clamp(1.0 - since_boom / SHAKE_S, 0.0, 1.0);
  const double amplitude = SHAKE_PX * k * k;
  _set_shake(Vec2{static_cast<float>(std::sin(_elapsed * SHAKE_FREQ_X) * amplitude),
                  static_cast<float>(std::cos(_elapsed * SHAKE_FREQ_Y) * amplitude)});
}

void Explosion::_set_shake(Vec2 offset) {
  _shook = true;
  _app.set_screen_offset(offset);
}

void Explosion::_end_chain() {
  _app.scheduler().remove_frame_update(_update);
  _update = 0;
  _app.set_screen_offset({});
  _shook = false;
  finished.emit();
  _remove_self();
}

void Explosion::_burst(Vec2 point, int amount, float lifetime_s, float speed_factor) {
  const float c = _cell_px;
  BurstSettings settings;
  settings.amount = amount;
  settings.lifetime_s = lifetime_s;
  settings.speed_min = SPEED_MIN_CELLS * c * speed_factor;
  settings.speed_max = SPEED_MAX_CELLS * c * speed_factor;
  // Keeps particles visible on small cells: at 20 px the lower size would be 1.4 px and is raised
  // to 2.
  settings.size_min = std::max(SIZE_MIN_CELLS * c, MIN_PARTICLE_PX);
  settings.size_max = std::max(SIZE_MAX_CELLS * c, MIN_PARTICLE_PX);
  settings.color = COLORS[static_cast<std::size_t>(_color_counter) % COLORS.size()];
  settings.blend = BlendMode::ADDITIVE;
  auto& emitter = _layer->content().add<ParticleBurst>(std::move(settings));
  emitter.set_position(point);
  emitter.finished.subscribe([this, &emitter] { _on_emitter_finished(emitter); });
  emitter.start(_app.scheduler());
  ++_live_emitters;
  ++_color_counter;
}

void Explosion::_on_emitter_finished(ParticleBurst& emitter) {
  // Freeing the emitter inside its own notice is allowed.
  _layer->content().remove_child(emitter);
  --_live_emitters;
  // A chain may have no live emitter between two bursts, so the count ends the effect only after
  // play_pop.
  if (_single_burst && _live_emitters == 0) _remove_self();
}

void Explosion::_remove_self() {
  if (_removing) return;
  _removing = true;
  // The callers run inside a frame update or an emitter's event, so deleting this object at once
  // would pull it from under them.
  _app.scheduler().defer(
      [this] {
        if (Element* owner = parent()) owner->remove_child(*this);
      },
      lifetime());
}

float Explosion::flash_opacity() const { return _flash->opacity(); }

std::vector<ParticleBurst*> Explosion::emitters() const {
  std::vector<ParticleBurst*> result;
  for (const auto& child : _layer->content().children()) {
    if (auto* burst = dynamic_cast<ParticleBurst*>(child.get())) result.push_back(burst);
  }
  return result;
}

}  // namespace gf
