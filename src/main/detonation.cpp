#include "audio/audio_manager.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "platform/button.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "vfx/explosion.h"

namespace gf {

// The board's last detonation listener: the model has taken the life and
// scarred the board, and the game state has announced it (on the last life,
// the loss that finishes the play).
void Main::_on_mine_detonated(CellCoord cell) {
  App* app = App::current();
  if (app == nullptr) return;
  auto& effect = add<Explosion>(*app);
  const float cell_px = _grid_view->cell_size();
  if (_game_state.result() != GameState::Result::FAILED) {
    Audio().play_pop();
    effect.play_pop(_cell_centre(cell), cell_px);
    effect.add_debris(_cell_centre(cell), cell_px);
    return;
  }
  _start_loss_sequence(cell, effect, cell_px);
}

void Main::_start_loss_sequence(CellCoord cell, Explosion& effect, float cell_px) {
  _sequence_running = true;
  _clear_button->set_disabled(true);
  _flag_button->set_disabled(true);
  _hud->set_menu_enabled(false);
  const std::vector<Vec2> mines = _mine_centres();
  const double boom_delay_s = Audio().play_boom_after_lose();
  effect.finished.subscribe([this] { _on_loss_sequence_finished(); });
  // Either switch keeps the white flash and the shake away.
  const bool calm = Audio().is_reduce_motion() || Audio().is_reduce_flashes();
  effect.play_chain(_cell_centre(cell), mines, cell_px, calm, boom_delay_s);
  effect.add_debris(_cell_centre(cell), cell_px);
}

void Main::_on_loss_sequence_finished() {
  _sequence_running = false;
  if (_game_state.result() != GameState::Result::FAILED) {
    _hud->set_menu_enabled(true);
    return;
  }
  _start_reveal(true);
}

Vec2 Main::_cell_centre(CellCoord cell) const { return _grid_view->cell_centre_global(cell); }

std::vector<Vec2> Main::_mine_centres() const {
  std::vector<Vec2> centres;
  for (int y = 0; y < _grid->height(); ++y) {
    for (int x = 0; x < _grid->width(); ++x) {
      if (_grid->is_mine(x, y)) centres.push_back(_cell_centre({x, y}));
    }
  }
  return centres;
}

}  // namespace gf
