// The bar's figures during a play: the mines left after every move, and the
// play's clock, which runs only while the play is on and its window in view
// and wakes the loop once a second while it does.
#include <cmath>

#include "main/play_screen.h"
#include "platform/app.h"
#include "ui/hud.h"

namespace gf {

namespace {

// Past the second's turn, so a tick never lands a hair before it.
constexpr double CLOCK_TICK_MARGIN_S = 0.001;

int mines_left(const PlayModel& play) {
  const Grid& grid = *play.grid();
  int left = 0;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const PlayModel::CellState state = play.cell({x, y});
      if (grid.is_mine(x, y)) ++left;
      if (state == PlayModel::CellState::FLAGGED || state == PlayModel::CellState::EXPLODED) --left;
    }
  }
  return left;
}

}  // namespace

// After the rules' listeners: the play's end has paused the clock and a
// restart has started a new one.
void Main::_subscribe_hud() {
  play_changed.subscribe([this] { _show_mines_left(); });
  _game_state.won.subscribe([this] { _set_clock_running(_clock()); });
  _game_state.failed.subscribe([this] { _set_clock_running(_clock()); });
  _game_state.restarted.subscribe([this] { _set_clock_running(_clock()); });
  _show_mines_left();
  _set_clock_running(_clock());
}

// From when the window changed: a browser tab's hiding is heard only once it is back.
void Main::on_window_shown(bool /*shown*/) {
  const App* app = App::current();
  if (_stats && app != nullptr) _set_clock_running(app->window_shown_changed_at());
}

void Main::_show_mines_left() { _hud->set_mines_left(mines_left(_game_state.model())); }

void Main::_set_clock_running(double now_s) {
  const App* app = App::current();
  const bool in_view = app == nullptr || app->is_window_shown();
  if (in_view && !_game_state.is_finished()) {
    _play_clock.resume(now_s);
  } else {
    _play_clock.pause(now_s);
  }
  _show_clock();
}

// Shows the clock and, while it runs, comes back at its next whole second.
void Main::_show_clock() {
  const double now = _clock();
  _hud->set_clock(_play_clock.whole_seconds(now));
  App* app = App::current();
  if (app == nullptr) return;
  app->scheduler().cancel_timer(_clock_timer);
  _clock_timer = 0;
  if (!_play_clock.is_running()) return;
  const double to_next_s = 1.0 - std::fmod(_play_clock.elapsed(now), 1.0) + CLOCK_TICK_MARGIN_S;
  _clock_timer = app->scheduler().start_timer(
      to_next_s,
      [this] {
        _clock_timer = 0;
        _show_clock();
      },
      lifetime());
}

}  // namespace gf
