#include "ui/main_menu.h"

#include "audio/audio_manager.h"
#include "core/daily_record.h"
#include "core/game_args.h"
#include "core/generated_results.h"
#include "core/play_slot.h"
#include "core/puzzle_catalog.h"
#include "core/text_rules.h"
#include "platform/app.h"
#include "platform/button.h"
#include "platform/margin_box.h"
#include "platform/platform_info.h"
#include "platform/scroll_area.h"
#include "platform/slider.h"
#include "platform/text_field.h"
#include "ui/background.h"
#include "ui/how_to_screen.h"
#include "ui/menu_endless_view.h"
#include "ui/menu_group_view.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/menu_settings_view.h"
#include "ui/mobile_layout.h"
#include "ui/pad_prompt.h"
#include "ui/storage_notice.h"

namespace gf {

namespace {
// Room around the centred views, enough for their cards.
constexpr float CENTER_MARGIN = 36.0f;

// The settings view's values come from the audio manager, which applies
// every change and writes the settings file (the board reads its switch there too).
SettingsControls audio_settings_controls(AudioManager& audio) {
  return {
      .music = {audio.get_music_volume(), audio.is_music_muted(), [&audio](double v) { audio.set_music_volume(v); },
                [&audio](bool on) { audio.set_music_muted(on); }},
      .sfx = {audio.get_sfx_volume(), audio.is_sfx_muted(), [&audio](double v) { audio.set_sfx_volume(v); },
              [&audio](bool on) { audio.set_sfx_muted(on); }},
      .reduce_motion = audio.is_reduce_motion(),
      .set_reduce_motion = [&audio](bool on) { audio.set_reduce_motion(on); },
      .mark_finished_clues = audio.is_mark_finished_clues(),
      .set_mark_finished_clues = [&audio](bool on) { audio.set_mark_finished_clues(on); },
      .reduce_flashes = audio.is_reduce_flashes(),
      .set_reduce_flashes = [&audio](bool on) { audio.set_reduce_flashes(on); },
      .text_size = audio.text_size(),
      .set_text_size = [&audio](int percent) { audio.set_text_size(percent); },
      .save = [&audio] { audio.save(); },
      .save_soon = [&audio] { audio.save_soon(); },
  };
}
}  // namespace

MainMenu::PlatformAnswers MainMenu::PlatformAnswers::current() {
  return {PlatformInfo::is_web(), PlatformInfo::is_android(), MobileLayout::is_phone()};
}

bool MainMenu::quit_button_shown(const GameArgs& args, const PlatformAnswers& platform) {
  if (args.has(SHOW_QUIT_ARG)) return true;
  if (platform.web) return false;
  return platform.android || !platform.phone;
}

bool MainMenu::back_request_quits(const PlatformAnswers& platform) { return platform.android || platform.phone; }

int MainMenu::demo_group(const GameArgs& args, int group_count) {
  std::optional<std::int64_t> chosen;
  for (const std::string& value : args.all_values(DEMO_GROUP_PREFIX)) {
    if (const auto number = parse_integer_text(value)) chosen = number;
  }
  if (!chosen || *chosen < 1 || *chosen > group_count) return -1;
  return static_cast<int>(*chosen - 1);
}

bool MainMenu::opens_demo_view(const GameArgs& args) {
  return args.last_value(DEMO_GROUP_PREFIX) || _first_view(args) != View::MAIN;
}

MainMenu::MainMenu(PlayScreenFactory make_play_screen)
    : Screen("MainMenu"), _make_play_screen(std::move(make_play_screen)) {
  add<Background>().fills_parent = true;
  _center = &add<MarginBox>("Center", Sides::all(CENTER_MARGIN));
  _center->fills_parent = true;
  _main_view = &_center->add<MenuMainView>();
  _puzzle_view = &_center->add<MenuPuzzleView>();
  _settings_view = &_center->add<MenuSettingsView>();
  _endless_view = &_center->add<MenuEndlessView>();
  // Outside the main view's card, which stays low enough for the sun to rise behind it.
  _corner = &add<MarginBox>("HowToCorner", Sides::all(CENTER_MARGIN));
  _corner->fills_parent = true;
  _how_to_button = &_corner->add<Button>("HowToButton", "How to play");
  _how_to_button->h_flags.fit = Fit::END;
  _how_to_button->v_flags.fit = Fit::BEGIN;
  _storage_notice = &add<StorageNotice>();
  cancel_requested.subscribe([this] { _go_back(); });
  back_requested.subscribe([this] { _on_back_request(); });
}

MainMenu::~MainMenu() = default;

void MainMenu::on_entered() {
  if (_started) return;
  App* app = App::current();
  if (app == nullptr) return;
  _started = true;
  MobileLayout::apply(*app);
  Audio().watch_screen(*this);
  _open(*app);
}

void MainMenu::on_frame(double elapsed_seconds) {
  _last_frame_seconds = elapsed_seconds;
  _storage_notice->follow_view(_view == View::MAIN);
}

void MainMenu::_open(App& app) {
  const GameArgs& args = GameArgs::process();
  const MobileLayout::Shape shape = MobileLayout::shape();
  const bool portrait = shape == MobileLayout::Shape::PORTRAIT;
  if (portrait) _apply_portrait_arrangement();
  if (shape == MobileLayout::Shape::PHONE_LANDSCAPE) _apply_touch_landscape_sizes();
  MobileLayout::on_turn(*this, [this] { return _rebuild_if_turned(); });
  const std::string stats_path = Stats::path_from_args(args.list());
  _stats.load_from(stats_path);
  _main_view->set_total(_stats.lifetime_cleared());
  _show_daily_state(stats_path);
  _offer_continue(stats_path);
  _endless_path = GeneratedResults::path_beside(stats_path);
  GeneratedResults endless;
  endless.load_from(_endless_path);
  _endless_view->set_choice(endless.choice());
  _main_view->show_quit(quit_button_shown(args, PlatformAnswers::current()));

  _paths = PuzzleCatalog::list_paths();
  _group_view = &_center->add<MenuGroupView>();
  const Vec2 group_size = portrait ? PORTRAIT_BUTTON_MIN_SIZE : BUTTON_MIN_SIZE;
  _group_view->build(_paths, _stats, {group_size.x, MobileLayout::touch_h(group_size.y)});

  _drag = std::make_unique<MenuDragScroll>(_puzzle_view->scroll(), app.scheduler(),
                                           [] { return Audio().is_reduce_motion(); });
  pointer_observed.subscribe([this](InputEvent& event) {
    if (_view == View::PUZZLES) _drag->observe(event, _last_frame_seconds);
  });
  _connect_views();
  _add_pad_prompts();
  if (args.has(PadPrompts::DEMO_ARG)) set_pad_in_use(true);
  _settings_view->bind(audio_settings_controls(Audio()));

  const int group = demo_group(args, LevelGroups::count(_paths.size()));
  if (group >= 0) {
    show_puzzles(group);
  } else {
    show_view(_first_view(args));
  }
  if (const auto code = args.last_value(DEMO_CODE_PREFIX)) {
    _endless_view->code_field().set_text(*code);
    set_focus(&_endless_view->code_field());
    _endless_view->submit_code();
  }
}

void MainMenu::_show_daily_state(const std::string& stats_path) {
  DailyRecord daily;
  daily.load_from(DailyRecord::path_beside(stats_path));
  const CalendarDate today = CalendarDate::local_today();
  _main_view->set_daily_state(daily.is_done(today), daily.current_streak(today), daily.best_streak());
}

void MainMenu::_offer_continue(const std::string& stats_path) {
  const std::optional<PlaySlots::Listed> newest = PlaySlots::beside(stats_path).newest();
  if (newest) _continue_source = newest->slot.source;
  _main_view->show_continue(newest ? std::optional(newest->slot.name) : std::nullopt);
}

void MainMenu::_apply_portrait_arrangement() {
  Sides margins = _center->margins();
  margins.top += MobileLayout::top_inset();
  _center->set_margins(margins);
  const Vec2 button{PORTRAIT_BUTTON_MIN_SIZE.x, MobileLayout::touch_h(PORTRAIT_BUTTON_MIN_SIZE.y)};
  const float touch_h = MobileLayout::touch_h(MobileLayout::MIN_TOUCH_H);
  _main_view->use_portrait_layout(button);
  Sides corner = _corner->margins();
  corner.top += MobileLayout::top_inset();
  _corner->set_margins(corner);
  _how_to_button->set_font_size(MenuMainView::PORTRAIT_FONT_SIZE);
  _how_to_button->set_custom_least_size({0.0f, touch_h});
  _storage_notice->use_portrait_layout();
  const float list_h = PORTRAIT_LIST_HEIGHT_RATIO * static_cast<float>(MobileLayout::BASE_SIZE.h);
  _puzzle_view->use_portrait_layout({PORTRAIT_LIST_W, list_h}, button);
  _puzzle_view->set_entry_min_size({MenuView::BUTTON_MIN_SIZE.x, touch_h});
  _settings_view->use_portrait_layout({PORTRAIT_SLIDER_MIN_SIZE.x, touch_h}, touch_h, button);
  _endless_view->use_portrait_layout(
      {button, MenuMainView::PORTRAIT_FONT_SIZE, MenuMainView::PORTRAIT_DAILY_FONT_SIZE});
}

// The landscape views with touch-sized controls, in a short screen's height.
void MainMenu::_apply_touch_landscape_sizes() {
  const float touch_h = MobileLayout::touch_min_h();
  const Vec2 button{BUTTON_MIN_SIZE.x, touch_h};
  for (MarginBox* box : {_center, _corner}) {
    Sides margins = box->margins();
    margins.top = margins.bottom = TOUCH_LANDSCAPE_MARGIN_V;
    box->set_margins(margins);
  }
  _main_view->set_button_min_size(button);
  _how_to_button->set_custom_least_size({0.0f, touch_h});
  _puzzle_view->use_portrait_layout({MenuPuzzleView::LANDSCAPE_LIST_MIN_SIZE.x, TOUCH_LANDSCAPE_LIST_H}, button);
  _puzzle_view->set_entry_min_size(button);
  _settings_view->use_portrait_layout({MenuSettingsView::SLIDER_MIN_SIZE.x, touch_h}, touch_h, button);
  _settings_view->use_wide_rows();
  _endless_view->set_touch_h(touch_h);
}

// A new menu arranged for the window's shape, on the same view.
bool MainMenu::_rebuild_if_turned() {
  App* app = App::current();
  if (_leaving || app == nullptr) return true;
  _leaving = true;
  auto turned = std::make_unique<MainMenu>(_make_play_screen);
  MainMenu& menu = *turned;
  app->add_screen(std::move(turned));
  menu.storage_notice().keep_told(*_storage_notice);
  if (_view == View::PUZZLES) {
    menu.show_puzzles(_shown_group);
  } else {
    menu.show_view(_view);
  }
  return true;
}

void MainMenu::_connect_views() {
  _main_view->continue_button().pressed.subscribe([this] {
    if (_continue_source) _start(*_continue_source);
  });
  _main_view->start_button().pressed.subscribe([this] { show_view(View::GROUPS); });
  _main_view->endless_button().pressed.subscribe([this] { show_view(View::ENDLESS); });
  _main_view->daily_button().pressed.subscribe([this] { _start(PuzzleSource::daily(CalendarDate::local_today())); });
  _how_to_button->pressed.subscribe([this] { _open_how_to(); });
  _main_view->settings_button().pressed.subscribe([this] { show_view(View::SETTINGS); });
  _main_view->quit_button().pressed.subscribe([] {
    if (App* app = App::current()) app->quit(0);
  });
  _group_view->group_chosen.subscribe([this](int group) { show_puzzles(group); });
  _group_view->back_requested.subscribe([this] { show_view(View::MAIN); });
  _puzzle_view->puzzle_chosen.subscribe([this](const std::string& path) { _start(PuzzleSource::file(path)); });
  _puzzle_view->back_requested.subscribe([this] { show_view(View::GROUPS); });
  _settings_view->back_requested.subscribe([this] { show_view(View::MAIN); });
  _connect_endless_view();
}

void MainMenu::_add_pad_prompts() {
  _pad_prompts = &add<PadPrompts>();
  for (const MenuView* view :
       std::initializer_list<const MenuView*>{_group_view, _puzzle_view, _settings_view, _endless_view}) {
    _pad_prompts->add_prompt({&view->back_button(), PadButton::B});
  }
}

void MainMenu::_connect_endless_view() {
  _endless_view->choice_changed.subscribe([this](const MenuEndlessView::Choice&) { _save_endless_choice(); });
  _endless_view->new_puzzle_requested.subscribe([this] { _start_new_endless(); });
  _endless_view->code_chosen.subscribe([this](const PuzzleRecipe& recipe) { _start(PuzzleSource::endless(recipe)); });
  _endless_view->back_requested.subscribe([this] { show_view(View::MAIN); });
}

// Saving merges the choice into what the file holds, so nothing needs reading first.
void MainMenu::_save_endless_choice() {
  GeneratedResults endless;
  endless.set_choice(_endless_view->choice());
  endless.save_to(_endless_path);
}

// The choice is in the file already: every change saves it.
void MainMenu::_start_new_endless() {
  if (_leaving) return;
  const MenuEndlessView::Choice choice = _endless_view->choice();
  const PuzzleRecipe recipe{GeneratedResults::take_seed_in(_endless_path), choice.width, choice.height,
                            choice.difficulty};
  _start(PuzzleSource::endless(recipe));
}

MainMenu::View MainMenu::_first_view(const GameArgs& args) {
  if (args.has(DEMO_SELECT_ARG)) return View::GROUPS;
  if (args.has(DEMO_SETTINGS_ARG)) return View::SETTINGS;
  if (args.has(DEMO_ENDLESS_ARG) || args.last_value(DEMO_CODE_PREFIX)) return View::ENDLESS;
  return View::MAIN;
}

void MainMenu::show_view(View view) {
  if (!_drag) return;  // not opened yet
  _view = view;
  _main_view->set_visible(view == View::MAIN);
  _corner->set_visible(view == View::MAIN);
  _storage_notice->follow_view(view == View::MAIN);
  _group_view->set_visible(view == View::GROUPS);
  _puzzle_view->set_visible(view == View::PUZZLES);
  _settings_view->set_visible(view == View::SETTINGS);
  _endless_view->set_visible(view == View::ENDLESS);
  // The focus scrolls its element into view, which needs the new places.
  layout();
  switch (view) {
    case View::MAIN: set_focus(_continue_source ? &_main_view->continue_button() : &_main_view->start_button()); break;
    case View::GROUPS: set_focus(&_group_view->first_focus()); break;
    case View::PUZZLES: set_focus(&_puzzle_view->first_focus()); break;
    case View::SETTINGS: set_focus(&_settings_view->music_slider()); break;
    case View::ENDLESS: set_focus(&_endless_view->new_puzzle_button()); break;
  }
}

void MainMenu::show_puzzles(int group) {
  if (!_drag || group < 0 || group >= LevelGroups::count(_paths.size())) return;
  const LevelGroups::Range files = LevelGroups::range(group, _paths.size());
  _shown_group = group;
  _puzzle_view->show({_paths.begin() + static_cast<std::ptrdiff_t>(files.begin),
                      _paths.begin() + static_cast<std::ptrdiff_t>(files.end)},
                     _stats, LevelGroups::label(group, _paths.size()));
  show_view(View::PUZZLES);
  _drag->reset_to_top();
}

void MainMenu::_go_back() {
  switch (_view) {
    case View::PUZZLES: show_view(View::GROUPS); break;
    case View::GROUPS:
    case View::SETTINGS:
    case View::ENDLESS: show_view(View::MAIN); break;
    case View::MAIN: break;
  }
}

void MainMenu::_on_back_request() {
  if (_view != View::MAIN) {
    _go_back();
    return;
  }
  if (!back_request_quits(PlatformAnswers::current())) return;
  if (App* app = App::current()) app->quit(0);
}

void MainMenu::_open_how_to() {
  App* app = App::current();
  if (_leaving || app == nullptr) return;
  _leaving = true;
  app->add_screen(std::make_unique<HowToScreen>(
      [make_play_screen = _make_play_screen] { return std::make_unique<MainMenu>(make_play_screen); }));
}

void MainMenu::_start(const PuzzleSource& source) {
  App* app = App::current();
  if (_leaving || app == nullptr || !_make_play_screen) return;
  _leaving = true;
  app->add_screen(_make_play_screen(source));
}

}  // namespace gf
