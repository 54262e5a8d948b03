/*
 * Keeps the time as a banked sum plus the stretch since the last start or resume: a pause folds
 * the open stretch into the sum, a resume only moves its starting mark.
 */
#include "core/play_clock.h"

#include <algorithm>
#include <cmath>

#include "core/text_rules.h"

namespace gf {

namespace {

constexpr std::int64_t MINUTE_S = 60;
constexpr std::int64_t HOUR_S = 60 * MINUTE_S;

}  // namespace

PlayClock PlayClock::started_at(double now_s, double earlier_s) {
  PlayClock clock;
  clock._banked_s = std::isfinite(earlier_s) ? std::max(earlier_s, 0.0) : 0.0;
  clock._since_s = now_s;
  clock._running = true;
  return clock;
}

void PlayClock::pause(double now_s) {
  if (!_running) return;
  // Has to come before the flag is cleared, because elapsed() adds the open stretch only while
  // running.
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

std::string PlayClock::text(std::int64_t seconds, int minute_digits) {
  const auto s = static_cast<long long>(std::max<std::int64_t>(seconds, 0));
  // With two minute digits, 3599 seconds read 59:59 and 3600 read 1:00:00.
  if (s < HOUR_S) return format_text("%0*lld:%02lld", minute_digits, s / MINUTE_S, s % MINUTE_S);
  return format_text("%lld:%02lld:%02lld", s / HOUR_S, s % HOUR_S / MINUTE_S, s % MINUTE_S);
}

}  // namespace gf
