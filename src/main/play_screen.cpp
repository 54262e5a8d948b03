#include "main/play_screen.h"

#include <memory>

#include "audio/audio_manager.h"
#include "core/daily_record.h"
#include "core/game_args.h"
#include "core/generated_results.h"
#include "core/puzzle_catalog.h"
#include "core/puzzle_code.h"
#include "core/puzzle_generator.h"
#include "core/text_rules.h"
#include "look/palette.h"
#include "main/board_switches.h"
#include "main/menu_screen.h"
#include "main/result_texts.h"
#include "platform/app.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/center_box.h"
#include "platform/clipboard.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/panel.h"
#include "platform/style.h"
#include "platform/theme.h"
#include "ui/background.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hint_line.h"
#include "ui/hud.h"
#include "ui/mobile_layout.h"
#include "ui/pad_prompt.h"
#include "ui/picture_view.h"
#include "ui/win_panel.h"

namespace gf {

namespace {

constexpr Sides MODE_ROW_MARGINS{0, 10, 0, 4};
constexpr Sides PICTURE_ROW_MARGINS{0, 6, 0, 10};
constexpr float MODE_BUTTON_MIN_W = 150.0f;
constexpr Vec2 PICTURE_MIN_SIZE{240.0f, PictureView::PLAYING_MIN_HEIGHT};
constexpr float ERROR_WIDTH = 600.0f;
constexpr float ERROR_SPACING = 18.0f;

// Keeps the message readable over the backdrop.
std::shared_ptr<FlatStyle> error_panel_style() {
  auto style = Theme::neon_panel_style();
  style->content_margins = Sides::all(24.0f);
  style->shadow_size = 0.0f;
  return style;
}

}  // namespace

Main::Main() : Screen("Main") {
  _build_controls();
  cancel_requested.subscribe([this] {
    if (!_confirm_panel->dismiss()) _leave_to_menu();
  });
  back_requested.subscribe([this] {
    if (!_confirm_panel->dismiss()) _leave_to_menu();
  });
}

// The base class would free the views only after the grid, the hacks and the
// play they refer to are gone; free them first.
Main::~Main() {
  while (child_count() > 0) remove_child(*child(0));
}

void Main::_build_controls() {
  add<Background>().fills_parent = true;

  _layout = &add<VBox>("Layout");
  _layout->fills_parent = true;
  _hud = &_layout->add<Hud>("Hud");

  _mode_row = &_layout->add<MarginBox>("ModeRow", MODE_ROW_MARGINS);
  auto& mode_column = _mode_row->add<VBox>("ModeColumn");
  _mode_bar = &mode_column.add<HBox>("ModeBar");
  _mode_bar->h_flags.fit = Fit::CENTER;
  _clear_button = &_mode_bar->add<Button>("ClearButton", "Clear");
  _flag_button = &_mode_bar->add<Button>("FlagButton", "Flag");
  auto mode_group = std::make_shared<ButtonGroup>();
  for (Button* button : {_clear_button, _flag_button}) {
    button->set_custom_least_size({MODE_BUTTON_MIN_W, 0.0f});
    button->set_toggle_mode(true);
    button->set_group(mode_group);
  }
  _clear_button->set_pressed(true);
  _hint_button = &_mode_bar->add<Button>("HintButton", "Hint");
  _hint_button->set_custom_least_size({MODE_BUTTON_MIN_W, 0.0f});
  _hint_line = &mode_column.add<HintLine>();

  _grid_view = &_layout->add<GridView>();
  _grid_view->v_flags.expand = true;

  _picture_row = &_layout->add<MarginBox>("PictureRow", PICTURE_ROW_MARGINS);
  _picture_view = &_picture_row->add<PictureView>();
  _picture_view->set_custom_least_size(PICTURE_MIN_SIZE);
  _picture_view->h_flags.fit = Fit::CENTER;

  // Under the panels, which cover the controls they name.
  _pad_prompts = &add<PadPrompts>();
  _build_error_panel();
  _win_panel = &add<WinPanel>("WinPanel");
  _build_confirm_panel();
}

void Main::_build_error_panel() {
  auto& centre = add<CenterBox>("ErrorBox");
  centre.fills_parent = true;
  auto& panel = centre.add<Panel>("ErrorPanel");
  panel.set_style(error_panel_style());
  panel.set_visible(false);
  _error_panel = &panel;
  auto& column = panel.add<VBox>("ErrorColumn");
  column.set_spacing(ERROR_SPACING);
  _error_label = &column.add<Label>("ErrorLabel");
  _error_label->set_color(Palette::MAGENTA);
  _error_label->set_align(TextAlign::CENTER);
  _error_label->set_wrap(true);
  _error_label->set_custom_least_size({ERROR_WIDTH, 0.0f});
  _error_label->set_visible(false);
  // Phones without a back key need a way home too.
  _error_menu_button = &column.add<Button>("ErrorMenuButton", "Menu");
  _error_menu_button->h_flags.fit = Fit::CENTER;
  _error_menu_button->set_custom_least_size({MODE_BUTTON_MIN_W, 0.0f});
  _error_menu_button->pressed.subscribe([this] { _leave_to_menu(); });
}

void Main::on_entered() {
  if (_started) return;
  _started = true;
  if (App* app = App::current()) MobileLayout::apply(*app);
  Audio().watch_screen(*this);
  _start_up();
}

void Main::on_exited() {
  if (_stats && !_leaving) _save_stats_run();
  _save_slot_and_wait();
}

// --- Start-up ---------------------------------------------------------------------------

void Main::_start_up() {
  const GameArgs& args = GameArgs::process();
  _arrange_for_layout();
  if (!_load_puzzle(args)) return;
  _game_state.setup(*_grid, _start_lives);
  _subscribe_alignment();
  _set_up_views();
  _subscribe_sound();

  _stats.emplace();
  _stats_path = Stats::path_from_args(args.list());
  _stats->load_from(_stats_path);
  _stats->begin_run();
  _subscribe_rules();
  _subscribe_hints();
  _subscribe_pad();

  _play_clock = PlayClock::started_at(_clock());
  _start_demo(args);
  _resume_saved_play();
  _take_carried();
  // The bar's figures from the play as it stands, a resumed one's included.
  _hud->set_lives(_game_state.lives());
  _hud->set_cleared(_game_state.model().cleared(), _game_state.safe_total());
  _hud->set_restart_shown(!_game_state.is_finished());
  _subscribe_hud();
  _subscribe_slot();
}

bool Main::_load_puzzle(const GameArgs& args) {
  if (!source && !_choose_source(args)) return false;
  PuzzleLoader::Result loaded = _read_source();
  if (!loaded.ok) {
    _show_load_error(source->is_generated() ? ResultTexts::board_label(*source) : source->path, loaded.error);
    return false;
  }
  _grid = std::move(loaded.grid);
  _hacks = std::move(loaded.hacks);
  _picture = std::move(loaded.picture);
  _puzzle_name = std::move(loaded.name);
  _start_lives = loaded.lives;
  return true;
}

bool Main::_choose_source(const GameArgs& args) {
  const std::optional<BoardSwitches::Choice> chosen = BoardSwitches::from_args(args, CalendarDate::local_today());
  if (!chosen) {
    source = PuzzleSource::file(args.last_value(PUZZLE_ARG_PREFIX).value_or(DEFAULT_PUZZLE_PATH));
  } else if (chosen->source) {
    source = chosen->source;
  } else {
    _show_load_error(chosen->switch_text, chosen->error);
  }
  return source.has_value();
}

// A generated board goes through the loader as its file would, so it is
// judged by the same checks.
PuzzleLoader::Result Main::_read_source() const {
  if (!source->is_generated()) return PuzzleLoader::load_file(source->path);
  const GeneratedPuzzle generated = PuzzleGenerator::generate(source->recipe);
  if (generated.ok) return PuzzleLoader::parse(generated.file_text());
  PuzzleLoader::Result failed;
  failed.error = generated.error;
  return failed;
}

// The subject (a path, a switch, a board) stands in the message in full; the
// panel shows it cut, there too.
void Main::_show_load_error(const std::string& subject, std::string message) {
  _layout->set_visible(false);
  _grid_view->set_visible(false);
  const std::string shown_subject = cut_for_display(subject, DISPLAY_PATH_CHARACTERS, CutAt::MIDDLE);
  replace_all(message, subject, shown_subject);
  const std::string shown_message = cut_for_display(message, DISPLAY_ERROR_CHARACTERS);
  _error_label->set_text(format_text(LOAD_ERROR_FORMAT, shown_subject.c_str(), shown_message.c_str()));
  _error_label->set_visible(true);
  _error_panel->set_visible(true);
}

void Main::_subscribe_alignment() {
  _grid_view->layout_changed.subscribe([this] { _queue_alignment(); });
  _layout->resized.subscribe([this] { _queue_alignment(); });
  _hud->row().least_size_changed.subscribe([this] { _queue_alignment(); });
  _mode_bar->least_size_changed.subscribe([this] { _queue_alignment(); });
}

void Main::_set_up_views() {
  _grid_view->level_id = source->is_generated() ? PuzzleCode::of(source->recipe) : source->path;
  if (source->is_generated()) {
    _hud->set_board_label(ResultTexts::board_label(*source));
    _win_panel->set_next_text(NEW_PUZZLE_TEXT);
  } else {
    _hud->set_board_label(ResultTexts::level_label(PuzzleCatalog::number_of(source->path), _puzzle_name));
  }
  _grid_view->set_hacks(&_hacks);
  _grid_view->set_mark_finished(Audio().is_mark_finished_clues());
  _apply_text_size();
  _grid_view->setup(_game_state.model());
  _grid_view->win_reveal_finished.subscribe([this] { _on_reveal_finished(); });

  _picture_view->setup(*_grid, _picture);
  _grid_view->cleared_color_provider = [this](CellCoord cell) { return _picture_view->color_at(cell); };
  _grid_view->final_color_provider = [this](CellCoord cell) { return _picture_view->final_color_at(cell); };
  _grid_view->cell_cleared.subscribe([this](CellCoord cell, int) { _picture_view->paint_cell(cell); });

  _clear_button->pressed.subscribe([this] { _grid_view->set_mode(GridView::Mode::CLEAR); });
  _flag_button->pressed.subscribe([this] { _grid_view->set_mode(GridView::Mode::FLAG); });
}

// The player's text size, for the board's clues and counts and the bar's labels.
void Main::_apply_text_size() {
  _grid_view->set_text_scale(Audio().text_scale());
  _hud->set_text_scale(Audio().text_scale());
}

void Main::_subscribe_sound() {
  Audio().reset_clear_streak();
  _grid_view->cell_cleared.subscribe([](CellCoord, int) { Audio().play_clear(); });
  _grid_view->mine_detonated.subscribe([](CellCoord) { Audio().reset_clear_streak(); });
  _grid_view->cell_flag_toggled.subscribe(
      [](CellCoord, bool flagged) { Audio().play_sfx(flagged ? SfxKind::FLAG_ON : SfxKind::FLAG_OFF); });
}

// The order of these listeners carries the rules: the run count includes the
// winning cell, and the game state has announced the life taken (and on the
// last one the loss) before the detonation handler looks at the result.
void Main::_subscribe_rules() {
  _grid_view->cell_cleared.subscribe([this](CellCoord, int) {
    _stats->register_clear();
    _hud->set_cleared(_game_state.model().cleared(), _game_state.safe_total());
  });
  _grid_view->cell_cleared.subscribe([this](CellCoord, int) { _game_state.announce(); });
  _grid_view->mine_detonated.subscribe([this](CellCoord) { _game_state.announce(); });
  _grid_view->mine_detonated.subscribe([this](CellCoord cell) { _on_mine_detonated(cell); });

  _game_state.lives_changed.subscribe([this](int lives) { _hud->set_lives(lives); });
  _game_state.won.subscribe([this] { _finish(true); });
  _game_state.won.subscribe([] { Audio().play_sfx(SfxKind::WIN); });
  _game_state.won.subscribe([] { Audio().set_music_state(MusicState::WON); });
  _game_state.failed.subscribe([this] { _finish(false); });
  _game_state.failed.subscribe([] { Audio().play_sfx(SfxKind::LOSE); });
  _game_state.failed.subscribe([] { Audio().set_music_state(MusicState::LOST); });
  _game_state.restarted.subscribe([this] { _on_restarted(); });

  _hud->restart_requested.subscribe([this] { _request_restart(); });
  _hud->menu_requested.subscribe([this] { _leave_to_menu(); });
  _win_panel->next_requested.subscribe([this] { _go_to_next(); });
  _win_panel->restart_requested.subscribe([this] { _game_state.restart(); });
  _win_panel->menu_requested.subscribe([this] { _leave_to_menu(); });
  _win_panel->copy_requested.subscribe([this] { _copy_result(); });
  _win_panel->board_toggle_requested.subscribe([this] { _toggle_final_board(); });

  // Last, so that every listener above has seen the move first.
  _grid_view->cell_cleared.subscribe([this](CellCoord, int) { play_changed.emit(); });
  _grid_view->mine_detonated.subscribe([this](CellCoord) { play_changed.emit(); });
  _grid_view->cell_flag_toggled.subscribe([this](CellCoord, bool) { play_changed.emit(); });
  _game_state.restarted.subscribe([this] { play_changed.emit(); });
}

// --- The end of a play --------------------------------------------------------------------

void Main::_finish(bool won) {
  _grid_view->set_input_enabled(false);
  _hud->set_restart_shown(false);
  _play_clock.pause(_clock());
  _play_seconds = _play_clock.whole_seconds(_clock());
  // The whole play's, a resumed play's earlier sessions included.
  const std::int64_t run_cleared = _game_state.model().cleared();
  const bool saved = _save_result(won);
  _pending_outcome = _outcome(won);
  const bool generated = source->is_generated();
  std::string summary = format_text(SUMMARY_FORMAT, static_cast<long long>(run_cleared), _game_state.safe_total(),
                                    static_cast<long long>(_stats->lifetime_cleared()));
  if (generated) summary += "   " + ResultTexts::time_note(_play_seconds);
  if (!saved) summary += std::string("\n") + NOT_SAVED_NOTE;
  _win_panel->set_board_offered(!won);
  _pending_summary = std::move(summary);
  // A loss is told once its chain of blasts has run.
  _pending_title = won ? _choose_next() : TITLE_LOST;
  if (won) _start_reveal(false);
}

// The next level in order; after the last one the first level not won yet,
// unless that is this one. A file outside the catalogue has no next.
std::string Main::_choose_next() {
  if (source->is_generated()) return TITLE_WON;
  _next_path = PuzzleCatalog::next_after(source->path);
  if (!_next_path.empty()) return TITLE_WON;
  const std::string unwon = PuzzleCatalog::first_unwon(*_stats);
  if (PuzzleCatalog::number_of(source->path) == 0 || unwon.empty()) return TITLE_ALL_COMPLETE;
  if (unwon != source->path) {
    _next_path = unwon;
    _win_panel->set_next_text(ResultTexts::NEXT_UNWON_TEXT);
  }
  return TITLE_WON;
}

PlayOutcome Main::_outcome(bool won) const {
  PlayOutcome outcome;
  outcome.won = won;
  outcome.generated = source->is_generated();
  outcome.lives_lost = _lives_lost();
  outcome.hints_used = _hints_used;
  outcome.seconds = _play_seconds;
  outcome.best_seconds = _best_seconds();
  return outcome;
}

int Main::_lives_lost() const { return _start_lives - _game_state.lives(); }

// A generated board's best is the time of its best result, as its file keeps it.
std::optional<std::int64_t> Main::_best_seconds() const {
  if (!source->is_generated()) return _stats->best_seconds(Stats::level_file_of(source->path));
  GeneratedResults results;
  results.load_from(GeneratedResults::path_beside(_stats_path));
  const std::optional<GeneratedResults::Best> best = results.best(PuzzleCode::of(source->recipe));
  if (!best) return std::nullopt;
  return best->seconds;
}

void Main::_toggle_final_board() {
  _grid_view->show_final_board(!_grid_view->is_final_board_shown());
  _win_panel->set_board_shown(_grid_view->is_final_board_shown());
  _queue_alignment();
}

void Main::_start_reveal(bool only_cleared) {
  _reveal_pending = true;
  _set_chrome_shown(false);
  _sequence_running = true;
  _hud->set_menu_enabled(false);
  _grid_view->play_win_reveal(Audio().is_reduce_motion(), only_cleared);
}

void Main::_on_reveal_finished() {
  if (!_reveal_pending) return;
  _reveal_pending = false;
  _sequence_running = false;
  _hud->set_menu_enabled(true);
  const bool won = _game_state.result() == GameState::Result::WON;
  _win_panel->set_details(ResultTexts::details(_pending_outcome, false), ResultTexts::details(_pending_outcome, true));
  _win_panel->open(_pending_title, _pending_summary, won && _has_next(), won && source->is_generated());
  if (_demo.show_board && !won) _toggle_final_board();
  // Once now, and again after the panel's own deferred shrink.
  _place_panel();
  _queue_alignment();
  _rearrange_if_turned_since();
}

void Main::_set_chrome_shown(bool shown) {
  _picture_row->set_opacity(shown ? 1.0f : 0.0f);
  _mode_row->set_opacity(shown ? 1.0f : 0.0f);
  _clear_button->set_disabled(!shown);
  _flag_button->set_disabled(!shown);
  _hint_button->set_disabled(!shown);
}

bool Main::_save_stats_run() {
  _stats->end_run();
  return _stats->save_to(_stats_path);
}

// A generated board's win goes to its own files; stats.json only counts its cells.
bool Main::_save_result(bool won) {
  const int lives_lost = _lives_lost();
  const bool generated = source->is_generated();
  const bool recorded = !won || !generated || _save_generated_win(lives_lost);
  if (won && !generated) _record_level_win(lives_lost);
  return _save_stats_run() && recorded;
}

// Only a win that passes the level brings its time and its hint-free mark.
void Main::_record_level_win(int lives_lost) {
  if (!Stats::counts_for_progress(lives_lost)) return;
  const std::string level = Stats::level_file_of(source->path);
  _stats->record_win(level, lives_lost);
  _stats->record_seconds(level, _play_seconds);
  if (_hints_used == 0) _stats->record_won_without_hints(level);
}

// Both files sit beside the statistics in use and merge on save.
bool Main::_save_generated_win(int lives_lost) {
  bool saved = true;
  if (source->kind == PuzzleSource::Kind::DAILY) {
    DailyRecord daily;
    daily.record_win(source->date);
    saved = daily.save_to(DailyRecord::path_beside(_stats_path));
  }
  GeneratedResults results;
  results.record_win(PuzzleCode::of(source->recipe), lives_lost, _play_seconds);
  return results.save_to(GeneratedResults::path_beside(_stats_path)) && saved;
}

void Main::_copy_result() {
  _win_panel->show_copied(set_clipboard_text(ResultTexts::share(*source, _lives_lost(), _play_seconds)));
}

// The scheduler's clock: a headless run's is its steps, so its times repeat.
double Main::_clock() const {
  App* app = App::current();
  return app != nullptr ? app->scheduler().now() : 0.0;
}

// --- Restart, leaving and going on --------------------------------------------------------

void Main::_on_restarted() {
  _calm_audio();
  _save_stats_run();
  _stats->begin_run();
  _hud->set_cleared(0, _game_state.safe_total());
  _play_clock = PlayClock::started_at(_clock());
  _hints_used = 0;
  _grid_view->reset();
  _picture_view->reset();
  _hud->hide_result();
  _hud->set_restart_shown(true);
  _win_panel->close();
  _set_chrome_shown(true);
  _reveal_pending = false;
  _sequence_running = false;
  _hud->set_menu_enabled(true);
}

void Main::_leave_to_menu() {
  if (_leaving || _sequence_running) return;
  _leaving = true;
  _win_panel->close();
  if (_stats) _save_stats_run();
  _calm_audio();
  if (App* app = App::current()) {
    app->scheduler().defer([app] { app->replace_screen(make_menu_screen()); }, lifetime());
  }
}

void Main::_go_to_next() {
  if (_leaving || !_has_next()) return;
  _leaving = true;
  _win_panel->close();
  _calm_audio();
  auto next = std::make_unique<Main>();
  next->source = source->is_generated() ? _new_endless_source() : PuzzleSource::file(_next_path);
  // The new screen starts up now; this one is released at the end of the frame.
  if (App* app = App::current()) app->add_screen(std::move(next));
}

// After a won generated board always a new one; after a level the one _choose_next found.
bool Main::_has_next() const { return source->is_generated() || !_next_path.empty(); }

// The same size and difficulty with the next seed of the results file.
PuzzleSource Main::_new_endless_source() const {
  PuzzleRecipe recipe = source->recipe;
  recipe.seed = GeneratedResults::take_seed_in(GeneratedResults::path_beside(_stats_path));
  return PuzzleSource::endless(recipe);
}

void Main::_calm_audio() {
  Audio().reset_clear_streak();
  Audio().set_music_state(MusicState::PLAYING);
}

}  // namespace gf
