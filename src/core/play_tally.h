#pragma once

#include "core/checked.h"

namespace gf {

enum class PlayResult { PLAYING = 0, WON = 1, FAILED = 2 };

// The lives and cleared safe cells of one play and the result they make:
// failed when the last life is gone, won when every safe cell is cleared
// with a life left. A grid without safe cells is never won. A finished
// tally counts nothing more.
class PlayTally {
 public:
  // A fresh play with at least one life.
  static PlayTally start(int starting_lives, int safe_total);
  // The tally of a saved play, or why its numbers cannot be one.
  static Checked<PlayTally> restore(int starting_lives, int lives, int cleared, int safe_total);

  void count_clear();
  void count_detonation();
  // The same play from its start.
  PlayTally restarted() const { return start(_starting_lives, _safe_total); }

  int starting_lives() const { return _starting_lives; }
  int lives() const { return _lives; }
  int cleared() const { return _cleared; }
  int safe_total() const { return _safe_total; }
  PlayResult result() const;
  bool is_finished() const { return result() != PlayResult::PLAYING; }

  friend bool operator==(const PlayTally&, const PlayTally&) = default;

 private:
  PlayTally(int starting_lives, int lives, int cleared, int safe_total);

  int _starting_lives;
  int _lives;
  int _cleared;
  int _safe_total;
};

}  // namespace gf
