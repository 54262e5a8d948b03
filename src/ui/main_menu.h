#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/puzzle_source.h"
#include "core/stats.h"
#include "platform/screen.h"
#include "ui/menu_drag_scroll.h"
#include "ui/menu_group_view.h"

namespace gf {

class App;
class Button;
class GameArgs;
class MarginBox;
class MenuEndlessView;
class MenuMainView;
class MenuPuzzleView;
class MenuSettingsView;
class PadPrompts;
class StorageNotice;

// The game's home: the lifetime total, the level groups of ten and their
// puzzles, generated boards, today's board, the settings and the way out;
// beside the main view, in the top corner, how to play.
// Every return from a play builds a new menu, so its total, fills and daily
// streaks are those last saved. It reads the statistics and the daily record
// and never writes them; it writes the endless file's choice and seed
// counter; settings go through the audio manager.
class MainMenu : public Screen {
 public:
  static constexpr int GROUP_SIZE = LevelGroups::GROUP_SIZE;
  static constexpr Vec2 BUTTON_MIN_SIZE = MenuView::BUTTON_MIN_SIZE;
  static constexpr Vec2 PORTRAIT_BUTTON_MIN_SIZE{480, 64};
  static constexpr Vec2 PORTRAIT_SLIDER_MIN_SIZE{280, 56};
  static constexpr float PORTRAIT_LIST_W = 560.0f;
  static constexpr float PORTRAIT_LIST_HEIGHT_RATIO = 0.6f;
  // A phone held sideways: less room around the views, a shorter list.
  static constexpr float TOUCH_LANDSCAPE_MARGIN_V = 12.0f;
  static constexpr float TOUCH_LANDSCAPE_LIST_H = 300.0f;
  static constexpr float DRAG_THRESHOLD = MenuDragScroll::DRAG_THRESHOLD;
  static constexpr double VELOCITY_SMOOTHING = MenuDragScroll::VELOCITY_SMOOTHING;
  static constexpr double INERTIA_KEEP_PER_SEC = MenuDragScroll::INERTIA_KEEP_PER_SEC;
  static constexpr double INERTIA_STOP_SPEED = MenuDragScroll::INERTIA_STOP_SPEED;
  static constexpr const char* SHOW_QUIT_ARG = "--show-quit";
  static constexpr const char* DEMO_GROUP_PREFIX = "--demo-group=";
  static constexpr const char* DEMO_SELECT_ARG = "--demo-select";
  static constexpr const char* DEMO_SETTINGS_ARG = "--demo-settings";
  static constexpr const char* DEMO_ENDLESS_ARG = "--demo-endless";
  // Opens the endless view with this text given as a code.
  static constexpr const char* DEMO_CODE_PREFIX = "--demo-code=";

  enum class View { MAIN, GROUPS, PUZZLES, SETTINGS, ENDLESS };

  // What the platform says about itself, for the quit rule and the back request.
  struct PlatformAnswers {
    bool web = false;
    bool android = false;
    bool phone = false;
    static PlatformAnswers current();
  };
  static bool quit_button_shown(const GameArgs& args, const PlatformAnswers& platform);
  static bool back_request_quits(const PlatformAnswers& platform);
  // The group "--demo-group=" opens first (counted from 0), or -1.
  static int demo_group(const GameArgs& args, int group_count);
  // Whether a demo switch asks for a view other than the main one.
  static bool opens_demo_view(const GameArgs& args);

  // Makes the play screen for a chosen puzzle file or generated board.
  using PlayScreenFactory = std::function<std::unique_ptr<Screen>(const PuzzleSource& source)>;

  explicit MainMenu(PlayScreenFactory make_play_screen);
  ~MainMenu() override;

  void on_entered() override;
  void on_frame(double elapsed_seconds) override;

  // Both wait for the menu to open; a group that does not exist is ignored.
  void show_view(View view);
  void show_puzzles(int group);

  // --- Looking inside, for tests ------------------------------------------------------
  View current_view() const { return _view; }
  int shown_group() const { return _shown_group; }
  MarginBox& center() const { return *_center; }
  MenuMainView& main_view() const { return *_main_view; }
  Button& how_to_button() const { return *_how_to_button; }
  MenuGroupView& group_view() const { return *_group_view; }
  MenuPuzzleView& puzzle_view() const { return *_puzzle_view; }
  MenuSettingsView& settings_view() const { return *_settings_view; }
  MenuEndlessView& endless_view() const { return *_endless_view; }
  const MenuDragScroll& drag() const { return *_drag; }
  PadPrompts& pad_prompts() const { return *_pad_prompts; }
  StorageNotice& storage_notice() const { return *_storage_notice; }
  const Stats& stats() const { return _stats; }
  const std::vector<std::string>& paths() const { return _paths; }

 private:
  void _open(App& app);
  void _apply_portrait_arrangement();
  void _apply_touch_landscape_sizes();
  bool _rebuild_if_turned();
  void _connect_views();
  // B beside each view's Back while the player is on a pad.
  void _add_pad_prompts();
  // The view a demo switch opens on, for runs without a demo group.
  static View _first_view(const GameArgs& args);
  void _go_back();
  void _on_back_request();
  void _connect_endless_view();
  void _show_daily_state(const std::string& stats_path);
  void _start_new_endless();
  void _save_endless_choice();
  void _start(const PuzzleSource& source);
  void _offer_continue(const std::string& stats_path);
  // The how-to, which comes back to a new menu.
  void _open_how_to();

  PlayScreenFactory _make_play_screen;
  MarginBox* _center = nullptr;
  MenuMainView* _main_view = nullptr;
  MarginBox* _corner = nullptr;
  Button* _how_to_button = nullptr;
  MenuPuzzleView* _puzzle_view = nullptr;
  MenuSettingsView* _settings_view = nullptr;
  MenuGroupView* _group_view = nullptr;
  MenuEndlessView* _endless_view = nullptr;
  PadPrompts* _pad_prompts = nullptr;
  StorageNotice* _storage_notice = nullptr;
  std::unique_ptr<MenuDragScroll> _drag;
  Stats _stats;
  std::vector<std::string> _paths;
  std::string _endless_path;
  // The newest play in progress, which Continue opens.
  std::optional<PuzzleSource> _continue_source;
  View _view = View::MAIN;
  int _shown_group = -1;
  bool _started = false;
  bool _leaving = false;
  double _last_frame_seconds = 1.0 / 60.0;
};

}  // namespace gf
