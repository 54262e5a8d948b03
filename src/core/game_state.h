#pragma once

#include "core/cell_coord.h"
#include "core/event.h"
#include "core/grid.h"

namespace gf {

// The rules of one play: lives, cleared safe cells and the outcome. Fed by
// the board's clear and detonation events; announces the consequences.
class GameState {
 public:
  enum class Result { PLAYING = 0, WON = 1, FAILED = 2 };

  // Lives left after a detonation took one, or after a restart refilled them.
  Event<int> lives_changed;
  Event<> won;
  Event<> failed;
  Event<> restarted;

  // Starts a fresh play of the grid, with at least one life; sends nothing.
  void setup(const Grid& grid, int starting_lives);

  // The cell is unused; it lets these match the board's events directly.
  void register_safe_clear(CellCoord cell);
  void register_detonation(CellCoord cell);

  void restart();

  int lives() const { return _lives; }
  int safe_total() const { return _safe_total; }
  Result result() const { return _result; }
  bool is_finished() const { return _result != Result::PLAYING; }

 private:
  void _reset();

  int _starting_lives = 1;
  int _lives = 1;
  int _safe_total = 0;
  int _cleared = 0;
  Result _result = Result::PLAYING;
};

}  // namespace gf
