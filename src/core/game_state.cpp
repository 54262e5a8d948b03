/*
 * Keeps the announced lives and result beside the model. announce() emits only where the two
 * differ, while resume() and restart() copy the model's values outright, so a following announce()
 * does not repeat them.
 */
#include "core/game_state.h"

#include <utility>

namespace gf {

void GameState::setup(const Grid& grid, int starting_lives) { resume(PlayModel::start(grid, starting_lives)); }

void GameState::resume(PlayModel model) {
  _model = std::move(model);
  _lives = _model.lives();
  _result = _model.result();
}

void GameState::announce() {
  if (_model.lives() != _lives) {
    _lives = _model.lives();
    lives_changed.emit(_lives);
  }
  // Sent after the lives, so the loss's listeners find them taken.
  if (_model.result() != _result) {
    // Stored before the events, so a listener already reads the new result.
    _result = _model.result();
    if (_result == Result::WON) won.emit();
    if (_result == Result::FAILED) failed.emit();
  }
}

void GameState::restart() {
  _model.restart();
  _lives = _model.lives();
  _result = _model.result();
  lives_changed.emit(_lives);
  restarted.emit();
}

}  // namespace gf
