#include "core/play_clock.h"

#include <algorithm>
#include <cmath>

namespace gf {

PlayClock PlayClock::started_at(double now_s, double earlier_s) {
  PlayClock clock;
  clock._banked_s = std::isfinite(earlier_s) ? std::max(earlier_s, 0.0) : 0.0;
  clock._since_s = now_s;
  clock._running = true;
  return clock;
}

void PlayClock::pause(double now_s) {
  if (!_running) return;
  _banked_s = elapsed(now_s);
  _running = false;
}

void PlayClock::resume(double now_s) {
  if (_running) return;
  _since_s = now_s;
  _running = true;
}

// A clock that steps back (never expected) adds nothing rather than taking time away.
double PlayClock::elapsed(double now_s) const {
  return _running ? _banked_s + std::max(now_s - _since_s, 0.0) : _banked_s;
}

std::int64_t PlayClock::whole_seconds(double now_s) const {
  return static_cast<std::int64_t>(std::floor(elapsed(now_s)));
}

}  // namespace gf
