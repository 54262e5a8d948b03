#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_viewport.h"
#include "core/cell_coord.h"
#include "core/damage_map.h"
#include "core/event.h"
#include "core/game_state.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/hint_finder.h"
#include "core/play_clock.h"
#include "core/play_slot.h"
#include "core/puzzle_loader.h"
#include "core/puzzle_source.h"
#include "core/save_worker.h"
#include "core/stats.h"
#include "main/demo_switches.h"
#include "main/result_texts.h"
#include "platform/screen.h"
#include "ui/mobile_layout.h"

namespace gf {

class Button;
class ConfirmPanel;
class GameArgs;
class GridView;
class HBox;
class HintLine;
class Hud;
class Label;
class MarginBox;
class PadPrompts;
class PictureView;
class VBox;
class WinPanel;

// The play screen: one play of one puzzle, from loading the file (or
// generating the board) to the result panel, with restarts in place and the
// ways out to the menu or on to the next puzzle (a new one after a
// generated board). It owns the board, the preview, the game state with
// the play's model (which the board moves on) and the statistics, and wires
// them together in a fixed order of listeners on which the outcome of a
// clear or a detonation depends.
class Main : public Screen {
 public:
  static constexpr const char* DEFAULT_PUZZLE_PATH = "assets/data/puzzles/level_01_sunset.json";
  static constexpr const char* PUZZLE_ARG_PREFIX = "--puzzle=";
  static constexpr const char* LOAD_ERROR_FORMAT = "Could not load puzzle:\n%s\n%s";
  static constexpr const char* TITLE_WON = "You win";
  static constexpr const char* TITLE_ALL_COMPLETE = "All puzzles complete";
  static constexpr const char* TITLE_LOST = "You lose";
  static constexpr const char* SUMMARY_FORMAT = "Cleared %lld / %d   Total: %lld";
  // Where a shipped level's panel says "Next puzzle".
  static constexpr const char* NEW_PUZZLE_TEXT = "New puzzle";
  // Below the summary when the statistics could not be saved.
  static constexpr const char* NOT_SAVED_NOTE = "Progress not saved";
  static constexpr const char* RESTART_QUESTION = "Restart this puzzle? The moves of this play are lost.";

  Main();
  ~Main() override;

  // What to play; set by the creator before the screen is added. Unset:
  // the board of BoardSwitches, the file of "--puzzle=", or the default
  // puzzle; still unset when a switch's value names no board.
  std::optional<PuzzleSource> source;

  // What a play turned into a new arrangement hands on beside its saved slot,
  // which a play with no move yet does not have and which keeps no shown
  // hint nor zoom. Set by the turned play before the screen is added.
  struct Carried {
    double seconds = 0.0;
    int hints_used = 0;
    bool flag_mode = false;
    std::optional<Hint> hint;
    // The board point in the middle of the zoomed cells.
    std::optional<BoardViewport::Point> zoomed_round;
    // The restart's question was up.
    bool restart_asked = false;
    // A play that had ended: its board and what its panel told, which the
    // new screen shows again without counting the play once more.
    struct Ended {
      PlayModel::Snapshot play;
      std::string title;
      std::string summary;
      PlayOutcome outcome;
      std::string next_path;
      std::string next_text;
      bool board_shown = false;
    };
    std::optional<Ended> ended;
  };
  std::optional<Carried> carried;

  // After every move that changes the play (a clear, a detonation, a flag,
  // a restart), once the game state has announced its consequences.
  Event<> play_changed;

  void on_entered() override;
  // Closing the window or a termination signal saves the play as Menu does.
  void on_exited() override;
  // The play's clock stops while the window is out of sight.
  void on_window_shown(bool shown) override;

  // --- Looking inside, for tests and the program ----------------------------------
  GridView& grid_view() const { return *_grid_view; }
  PictureView& picture_view() const { return *_picture_view; }
  Hud& hud() const { return *_hud; }
  WinPanel& win_panel() const { return *_win_panel; }
  ConfirmPanel& restart_confirm() const { return *_confirm_panel; }
  Label& error_label() const { return *_error_label; }
  VBox& layout_box() const { return *_layout; }
  MarginBox& mode_row() const { return *_mode_row; }
  MarginBox& picture_row() const { return *_picture_row; }
  HBox& mode_bar() const { return *_mode_bar; }
  Button& clear_button() const { return *_clear_button; }
  Button& flag_button() const { return *_flag_button; }
  Button& hint_button() const { return *_hint_button; }
  HintLine& hint_line() const { return *_hint_line; }
  PadPrompts& pad_prompts() const { return *_pad_prompts; }
  const GameState& game_state() const { return _game_state; }
  GameState& game_state() { return _game_state; }
  // The blast scars of this play, kept by its model.
  const DamageMap& damage() const { return _game_state.model().damage(); }
  const Stats* stats() const { return _stats ? &*_stats : nullptr; }
  const std::string& stats_path() const { return _stats_path; }
  bool is_sequence_running() const { return _sequence_running; }
  bool is_leaving() const { return _leaving; }
  bool is_portrait() const { return _shape == MobileLayout::Shape::PORTRAIT; }
  // In landscape: the picture preview stands beside the board, not under it.
  bool is_picture_beside() const { return _picture_beside; }
  float top_inset() const { return _top_inset; }
  const std::string& next_path() const { return _next_path; }
  // How long the ended play took, in whole seconds of the app's clock.
  std::int64_t play_seconds() const { return _play_seconds; }
  const PlayClock& play_clock() const { return _play_clock; }
  // Hints taken in this play (a revealed safe cell counts as one).
  int hints_used() const { return _hints_used; }

 private:
  // Start-up and wiring (play_screen.cpp).
  void _build_controls();
  void _build_error_panel();
  void _start_up();
  bool _load_puzzle(const GameArgs& args);
  bool _choose_source(const GameArgs& args);
  PuzzleLoader::Result _read_source() const;
  void _show_load_error(const std::string& subject, std::string message);
  void _set_up_views();
  void _apply_text_size();
  void _subscribe_alignment();
  void _subscribe_sound();
  void _subscribe_rules();
  void _queue_alignment();

  // The flows of a play (play_screen.cpp).
  void _finish(bool won);
  std::string _choose_next();
  PlayOutcome _outcome(bool won) const;
  int _lives_lost() const;
  std::optional<std::int64_t> _best_seconds() const;
  void _toggle_final_board();
  // Opens the panel with the pending title and summary once the board's reveal has run.
  void _start_reveal(bool only_cleared);
  void _on_reveal_finished();
  void _on_restarted();
  void _set_chrome_shown(bool shown);
  void _leave_to_menu();
  void _go_to_next();
  bool _has_next() const;
  PuzzleSource _new_endless_source() const;
  void _calm_audio();
  bool _save_stats_run();
  bool _save_result(bool won);
  bool _save_generated_win(int lives_lost);
  void _record_level_win(int lives_lost);
  void _copy_result();
  double _clock() const;

  // The saved play in progress and the restart's confirmation (play_resume.cpp).
  PlaySlots _play_slots() const;
  void _resume_saved_play();
  void _take_carried();
  void _take_ended(const Carried::Ended& ended);
  void _take_up(double seconds, int hints_used, bool flag_mode);
  void _subscribe_slot();
  void _save_slot();
  void _remove_slot();
  void _save_slot_and_wait();
  void _build_confirm_panel();
  void _request_restart();

  // The bar's mines left and clock (play_hud.cpp).
  void _subscribe_hud();
  void _show_mines_left();
  void _set_clock_running(double now_s);
  void _show_clock();

  // Detonations and the loss sequence (detonation.cpp).
  void _on_mine_detonated(CellCoord cell);
  void _start_loss_sequence(CellCoord cell, class Explosion& effect, float cell_px);
  void _on_loss_sequence_finished();
  Vec2 _cell_centre(CellCoord cell) const;
  std::vector<Vec2> _mine_centres() const;

  // Where things stand (play_arrangement.cpp).
  void _arrange_for_layout();
  void _apply_portrait_arrangement();
  void _apply_sideways_arrangement();
  void _fit_controls_to_touch(float mode_button_h);
  bool _rearrange_if_turned();
  void _rearrange_if_turned_since();
  void _align();
  void _choose_picture_place();
  void _set_picture_beside(bool beside);
  void _place_side_picture();
  void _shift_rows();
  void _set_side_margins();
  void _place_panel();

  // Hints: finding, showing, revealing and the hint-only demo (play_hints.cpp).
  void _subscribe_hints();
  bool _hints_allowed() const;
  void _on_hint_requested();
  void _show_hint(const Hint& hint);
  void _clear_hint();
  void _update_hint_button();
  void _reveal_offered_cell();
  void _play_hint_move(const Hint& hint);
  void _run_demo_hints();

  // The game controller: Start, the board's focus and the prompts (play_pad.cpp).
  void _subscribe_pad();
  void _add_pad_prompts();
  void _focus_board_for_pad();
  // The width the pad's badge after the bar's Menu button takes, its gap
  // included; none while no pad is in use.
  float _menu_badge_room() const;

  // Automatic runs (demo_switches.cpp).
  void _start_demo(const GameArgs& args);
  void _run_demo_steps();
  void _run_demo_hits();
  void _run_demo_fail();
  void _run_demo_win();
  void _run_demo_half();
  void _run_demo();

  VBox* _layout = nullptr;
  Hud* _hud = nullptr;
  GridView* _grid_view = nullptr;
  MarginBox* _mode_row = nullptr;
  HBox* _mode_bar = nullptr;
  Button* _clear_button = nullptr;
  Button* _flag_button = nullptr;
  Button* _hint_button = nullptr;
  HintLine* _hint_line = nullptr;
  PadPrompts* _pad_prompts = nullptr;
  MarginBox* _picture_row = nullptr;
  PictureView* _picture_view = nullptr;
  WinPanel* _win_panel = nullptr;
  ConfirmPanel* _confirm_panel = nullptr;
  Element* _error_panel = nullptr;
  Button* _error_menu_button = nullptr;
  Label* _error_label = nullptr;

  std::optional<Grid> _grid;
  HackMap _hacks;
  std::vector<std::string> _picture;
  std::string _puzzle_name;
  GameState _game_state;
  std::optional<Stats> _stats;
  std::string _stats_path;
  int _start_lives = 0;
  PlayClock _play_clock;
  std::uint64_t _clock_timer = 0;  // the clock's next tick, while it runs
  int _hints_used = 0;
  std::int64_t _play_seconds = 0;
  DemoSwitches _demo;
  bool _started = false;
  bool _leaving = false;
  std::string _next_path;
  bool _sequence_running = false;
  std::string _pending_title;
  std::string _pending_summary;
  PlayOutcome _pending_outcome;
  bool _reveal_pending = false;
  MobileLayout::Shape _shape = MobileLayout::Shape::DESKTOP;
  bool _picture_beside = false;
  float _top_inset = 0.0f;
  // What every save of this play repeats: the puzzle, its name and its board;
  // none in a demo, which saves no play.
  std::optional<PlaySlot> _slot_puzzle;
  // The save order of this screen's last slot, kept by its saves on the
  // worker; negative until the first one has tidied the folder.
  std::shared_ptr<std::int64_t> _slot_order = std::make_shared<std::int64_t>(-1);
  // Last: its thread finishes the waiting save before the rest goes.
  SaveWorker _slot_worker;
};

}  // namespace gf
