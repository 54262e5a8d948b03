#pragma once

#include "core/event.h"
#include "core/grid.h"
#include "core/play_model.h"

namespace gf {

// The play screen's play and what its listeners have been told of it. The
// board moves on the model, which raises nothing; after each move the screen
// asks this owner to announce the consequences. Only the owner has
// listeners and it cannot be copied, so a copy of the model (for a save or a
// solver) never calls anyone.
//
// Lives and result read here are the announced ones: a listener of the
// board's move that runs before the announcement sees the play as it was.
class GameState {
 public:
  using Result = PlayResult;

  // Lives left after a detonation took one, or after a restart refilled them.
  Event<int> lives_changed;
  Event<> won;
  Event<> failed;
  Event<> restarted;

  // Starts a fresh play of the grid, with at least one life; sends nothing.
  void setup(const Grid& grid, int starting_lives);
  // Takes up a saved play where it was left; sends nothing.
  void resume(PlayModel model);

  PlayModel& model() { return _model; }
  const PlayModel& model() const { return _model; }

  // Sends what the model's moves changed since the last announcement: the
  // lives left, then the win or the loss.
  void announce();
  void restart();

  int lives() const { return _lives; }
  int safe_total() const { return _model.safe_total(); }
  Result result() const { return _result; }
  bool is_finished() const { return _result != Result::PLAYING; }

 private:
  PlayModel _model;
  int _lives = 1;
  Result _result = Result::PLAYING;
};

}  // namespace gf
