// The play in progress, saved after every move that changes it and taken up
// again when its puzzle opens; the confirmation before a restart throws it
// away.
#include <utility>

#include "core/play_slot.h"
#include "core/puzzle_code.h"
#include "main/play_screen.h"
#include "platform/button.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/mobile_layout.h"
#include "ui/picture_view.h"
#include "ui/win_panel.h"

#ifdef __EMSCRIPTEN__
#include "platform/web_page.h"
#endif

namespace gf {

namespace {

bool has_progress(const PlayModel& play) {
  const Grid* grid = play.grid();
  if (grid == nullptr) return false;
  for (int y = 0; y < grid->height(); ++y) {
    for (int x = 0; x < grid->width(); ++x) {
      if (play.cell({x, y}) != PlayModel::CellState::HIDDEN) return true;
    }
  }
  return false;
}

// How the menu's Continue names the play.
std::string slot_name(const PuzzleSource& source, const std::string& file_name) {
  switch (source.kind) {
    case PuzzleSource::Kind::FILE: return file_name;
    case PuzzleSource::Kind::ENDLESS: return "Endless " + PuzzleCode::of(source.recipe);
    case PuzzleSource::Kind::DAILY: return "Daily " + source.date.text();
  }
  return file_name;
}

}  // namespace

PlaySlots Main::_play_slots() const { return PlaySlots::beside(_stats_path); }

// At start-up, once the layout is known. A demo is a show of its own: it
// neither takes up nor leaves a play.
void Main::_resume_saved_play() {
  if (_shape != MobileLayout::Shape::DESKTOP) {
    _confirm_panel->use_portrait_layout(MobileLayout::touch_h(MobileLayout::MIN_TOUCH_H));
  }
  if (_demo.any()) return;
  _slot_puzzle.emplace();
  _slot_puzzle->source = *source;
  _slot_puzzle->name = slot_name(*source, _puzzle_name);
  _slot_puzzle->board = BoardPrint::of(*_grid);
  std::optional<PlaySlots::Resumed> resumed = _play_slots().resume(*source, *_grid, _start_lives);
  if (!resumed) return;
  _game_state.resume(std::move(resumed->play));
  const PlayModel& play = _game_state.model();
  _picture_view->paint_cleared(play);
  _grid_view->setup(_game_state.model());
  _take_up(resumed->slot.seconds, resumed->slot.hints_used, resumed->slot.flag_mode);
}

// After the slot: the turned play's board is the slot's, or a fresh one.
void Main::_take_carried() {
  if (!carried) return;
  _take_up(carried->seconds, carried->hints_used, carried->flag_mode);
  if (carried->ended) _take_ended(*carried->ended);
  if (carried->hint && !carried->ended) _show_hint(*carried->hint);
  if (carried->zoomed_round) _grid_view->zoom_in_round(*carried->zoomed_round);
  if (carried->restart_asked) _confirm_panel->open();
  carried.reset();
}

// The ended play's board as its reveal left it and its panel as it was, its
// result already counted and saved by the screen it ended in.
void Main::_take_ended(const Carried::Ended& ended) {
  Checked<PlayModel> play = PlayModel::restore(*_grid, ended.play);
  if (!play.ok()) return;
  _game_state.resume(std::move(*play.value));
  _grid_view->setup(_game_state.model());
  _picture_view->paint_cleared(_game_state.model());
  _play_seconds = ended.outcome.seconds;
  _pending_title = ended.title;
  _pending_summary = ended.summary;
  _pending_outcome = ended.outcome;
  _next_path = ended.next_path;
  _win_panel->set_next_text(ended.next_text);
  _win_panel->set_board_offered(!ended.outcome.won);
  _set_chrome_shown(false);
  _reveal_pending = true;
  _grid_view->show_revealed(!ended.outcome.won);
  if (ended.board_shown) _toggle_final_board();
}

// What a play taken up from its slot or from a turned screen goes on with.
void Main::_take_up(double seconds, int hints_used, bool flag_mode) {
  _play_clock = PlayClock::started_at(_clock(), seconds);
  _hints_used = hints_used;
  Button& mode = flag_mode ? *_flag_button : *_clear_button;
  mode.set_pressed(true);
  _grid_view->set_mode(flag_mode ? GridView::Mode::FLAG : GridView::Mode::CLEAR);
}

// The mode is saved with the play too, and so is the clock when the play
// leaves the window.
void Main::_subscribe_slot() {
  play_changed.subscribe([this] { _save_slot(); });
  _clear_button->pressed.subscribe([this] { _save_slot(); });
  _flag_button->pressed.subscribe([this] { _save_slot(); });
}

// A finished play and a fresh one keep no slot; a restarted play gets one
// again with its first move.
void Main::_save_slot() {
  if (!_slot_puzzle) return;
  const PlayModel& play = _game_state.model();
  if (play.is_finished() || !has_progress(play)) {
    _remove_slot();
    return;
  }
  PlaySlot slot = *_slot_puzzle;
  slot.play = play.snapshot();
  slot.seconds = _play_clock.elapsed(_clock());
  slot.hints_used = _hints_used;
  slot.flag_mode = _grid_view->mode() == GridView::Mode::FLAG;
  // The folder is listed once, off the frame, by the first save that runs
  // (a waiting one may be dropped for a newer), which then numbers on from it.
  _slot_worker.submit([slots = _play_slots(), slot = std::move(slot), order = _slot_order]() mutable {
    if (*order < 0) *order = slots.tidy();
    slot.sequence = ++*order;
    slots.write(slot);
  });
}

void Main::_remove_slot() {
  _slot_worker.submit([slots = _play_slots(), removed = *source] {
    if (!slots.remove(removed)) return;
#ifdef __EMSCRIPTEN__
    flush_browser_storage();
#endif
  });
}

void Main::_save_slot_and_wait() {
  _save_slot();
  _slot_worker.wait_until_idle();
}

// --- Restart ------------------------------------------------------------------------------

void Main::_build_confirm_panel() {
  _confirm_panel = &add<ConfirmPanel>("RestartConfirm", RESTART_QUESTION, "Restart", "Keep playing");
  _confirm_panel->confirmed.subscribe([this] { _game_state.restart(); });
}

// Throwing away an unfinished play's moves asks first; a fresh play or an
// ended one restarts at once.
void Main::_request_restart() {
  if (_game_state.is_finished() || !has_progress(_game_state.model())) {
    _game_state.restart();
    return;
  }
  _confirm_panel->open();
}

}  // namespace gf
