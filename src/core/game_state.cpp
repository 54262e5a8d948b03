#include "core/game_state.h"

#include <algorithm>

namespace gf {

namespace {

int count_safe_cells(const Grid& grid) {
  int safe = 0;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (!grid.is_mine(x, y)) ++safe;
    }
  }
  return safe;
}

}  // namespace

void GameState::setup(const Grid& grid, int starting_lives) {
  _starting_lives = std::max(starting_lives, 1);
  _safe_total = count_safe_cells(grid);
  _reset();
}

void GameState::register_safe_clear(CellCoord /*cell*/) {
  if (is_finished()) return;
  ++_cleared;
  // A grid without safe cells is never won: this is only decided on a clear.
  if (_cleared >= _safe_total && _lives > 0) {
    _result = Result::WON;
    won.emit();
  }
}

void GameState::register_detonation(CellCoord /*cell*/) {
  if (is_finished()) return;
  --_lives;
  lives_changed.emit(_lives);
  // Sent from inside the detonation, so its listeners run before the board's
  // later detonation listeners look at the result.
  if (_lives <= 0) {
    _result = Result::FAILED;
    failed.emit();
  }
}

void GameState::restart() {
  _reset();
  lives_changed.emit(_lives);
  restarted.emit();
}

void GameState::_reset() {
  _lives = _starting_lives;
  _cleared = 0;
  _result = Result::PLAYING;
}

}  // namespace gf
