#pragma once

#include <cstdint>
#include <string>

namespace gf {

// The time a play has run, in seconds of whatever clock the owner reads:
// it runs while the play is in front of the player and stops while the
// window is hidden or the result panel is open. A plain value; the owner
// passes "now" to every call, so a headless run's stepped clock repeats.
class PlayClock {
 public:
  // Running from now, with the time of an earlier part of the play (a
  // resumed one) already on it; a negative earlier time counts as none.
  static PlayClock started_at(double now_s, double earlier_s = 0.0);

  void pause(double now_s);
  void resume(double now_s);
  bool is_running() const { return _running; }
  double elapsed(double now_s) const;
  // Whole seconds, as the clock shows them and records keep them.
  std::int64_t whole_seconds(double now_s) const;

  // Seconds as a clock shows them: minutes and seconds, with hours in front
  // from the first hour on; the minutes take at least `minute_digits` digits
  // below an hour. Negative times show as none.
  static std::string text(std::int64_t seconds, int minute_digits = 2);

 private:
  double _banked_s = 0.0;
  double _since_s = 0.0;
  bool _running = false;
};

}  // namespace gf
