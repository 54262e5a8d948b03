// The play screen's hints: the Hint button and the H key ask the finder for
// the next step from what the player sees, the board and the hint line show
// it until the play changes, and a hint that finds nothing offers one safe
// cell to reveal. The hint never moves for the player; the hint-only demo
// does, through the same paths as the player's presses.
#include "core/hint_finder.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "platform/button.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hint_line.h"

namespace gf {

void Main::_subscribe_hints() {
  _hint_button->pressed.subscribe([this] { _on_hint_requested(); });
  _hint_line->reveal_requested.subscribe([this] { _reveal_offered_cell(); });
  key_unclaimed.subscribe([this](InputEvent& event) {
    if (event.key != Key::H) return;
    event.consumed = true;
    if (!event.repeat) _on_hint_requested();
  });
  // After the rules' listeners: a finished play has disabled the button by now.
  play_changed.subscribe([this] {
    _clear_hint();
    _update_hint_button();
  });
}

// The restart question stands over the play and keeps its keys from the board.
bool Main::_hints_allowed() const {
  return _grid && !_leaving && !_sequence_running && !_confirm_panel->is_open() &&
         _game_state.result() == GameState::Result::PLAYING;
}

// A hint still shown stays and is not counted again: nothing has moved since.
void Main::_on_hint_requested() {
  if (!_hints_allowed() || _grid_view->shown_hint()) return;
  const Hint hint = HintFinder::next(*_grid, _hacks, _game_state.model());
  if (hint.kind == Hint::Kind::NONE) return;
  // An offered cell counts once it is revealed.
  if (hint.kind != Hint::Kind::STUCK) ++_hints_used;
  _show_hint(hint);
}

// The board keeps the shown hint; the line says why.
void Main::_show_hint(const Hint& hint) {
  _grid_view->show_hint(hint);
  _hint_line->show(hint.text, hint.kind == Hint::Kind::STUCK && !hint.safes.empty());
}

void Main::_clear_hint() {
  _grid_view->clear_hint();
  _hint_line->clear();
}

void Main::_update_hint_button() { _hint_button->set_disabled(!_hints_allowed()); }

// The offered cell is cleared as a press on it would be, so the statistics,
// the sound, the picture and the play's listeners all follow. A flag on it
// goes with the clear, through the model, so the reveal is one move.
void Main::_reveal_offered_cell() {
  const std::optional<Hint>& hint = _grid_view->shown_hint();
  if (!_hints_allowed() || !hint || hint->kind != Hint::Kind::STUCK || hint->safes.empty()) return;
  const CellCoord cell = hint->safes.front();
  ++_hints_used;
  if (_game_state.model().cell(cell) == PlayModel::CellState::FLAGGED) _game_state.model().toggle_flag(cell);
  _grid_view->clear_cell(cell);
}

// --- The hint-only demo ----------------------------------------------------------------------

void Main::_play_hint_move(const Hint& hint) {
  switch (hint.kind) {
    case Hint::Kind::STEP:
      for (CellCoord cell : hint.mines) {
        if (_grid_view->get_cell_state(cell) == GridView::CellState::HIDDEN) _grid_view->toggle_flag(cell);
      }
      for (CellCoord cell : hint.safes) _grid_view->clear_cell(cell);
      break;
    case Hint::Kind::WRONG_FLAG:
      for (CellCoord cell : hint.safes) _grid_view->toggle_flag(cell);
      break;
    case Hint::Kind::STUCK: _reveal_offered_cell(); break;
    case Hint::Kind::NONE: break;
  }
}

// One hint asked for and its move played each frame, as a player taking
// every hint would, until the play ends or nothing more is found.
void Main::_run_demo_hints() {
  _on_hint_requested();
  if (!_grid_view->shown_hint()) return;
  const Hint hint = *_grid_view->shown_hint();
  _play_hint_move(hint);
  if (!_hints_allowed()) return;
  if (App* app = App::current()) {
    app->scheduler().start_timer(
        0.0, [this] { _run_demo_hints(); }, lifetime());
  }
}

}  // namespace gf
