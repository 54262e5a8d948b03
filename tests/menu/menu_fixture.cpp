/*
 * Gives every menu test one shared headless app, built on first use, and clears away what the
 * previous test left in it. SetUp restores the window and scale sizes, empties the puzzle folder
 * and resets the audio manager, because these outlive a single test. A test then writes its puzzle
 * or statistics files and calls open(), which sets the process arguments, builds the menu and runs
 * one frame. Puzzles pressed in that menu land in the started lists.
 */
#include "menu_fixture.h"

#include <cstdlib>
#include <fstream>

#include "audio/audio_manager.h"
#include "core/game_args.h"
#include "core/puzzle_catalog.h"
#include "core/text_rules.h"
#include "platform/element.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "screen_support/widget_fixture.h"

namespace gf::testing {

namespace {

namespace fs = std::filesystem;

MenuWorld* g_world = nullptr;

// Closes the app and removes the scratch trees once every test has run.
class MenuWorldCloser : public ::testing::Environment {
 public:
  void TearDown() override {
    delete g_world;
    g_world = nullptr;
  }
};
// GoogleTest takes ownership of the environment; the variable is there so that the registration
// runs during static initialisation, before the tests start.
const auto* const g_closer = ::testing::AddGlobalTestEnvironment(new MenuWorldCloser);

fs::path puzzle_folder() { return MenuWorld::get().root() / PuzzleCatalog::PUZZLE_DIR; }

}  // namespace

MenuWorld& MenuWorld::get() {
  if (g_world == nullptr) g_world = new MenuWorld();
  return *g_world;
}

// Members are destroyed in reverse order, so the app goes first and the file scope and scratch
// folders after it.
MenuWorld::MenuWorld() : _io(_root.path(), _user.path()), _scope(_io) {
  fs::create_directory_symlink(fs::path(GF_BIN_DIR) / "fonts", _root.path() / "fonts");
  // The assets folder is a real one with just the audio linked in, so wiping the puzzle folder
  // does not reach into the source tree.
  fs::create_directories(_root.path() / "assets");
  fs::create_directory_symlink(source_dir() / "assets/audio", _root.path() / "assets/audio");
  AppOptions options = headless_options(WINDOW);
  options.use_resource_tree = false;
  _app = std::move(App::start(options).app);
  AudioManager::start(GameArgs::from_list({"--settings-file=" + settings_file()}));
}

// The name is pasted in unescaped, so it must hold no quotes or backslashes. The picture has a dot
// at each mine.
std::string puzzle_text(const std::string& name) {
  return format_text(R"({"name": "%s", "lives": 3,)"
                     R"( "rows": [".....", ".#...", ".....", ".....", "....#"],)"
                     R"( "picture": ["rrrrr", "o.ooo", "yyyyy", "ggggg", "cccc."]})",
                     name.c_str());
}

void MenuTest::SetUp() {
  stats_file = scratch.file("stats.json");
  MenuWorld& world = MenuWorld::get();
  world.app().set_window_size_px(MenuWorld::WINDOW);
  world.app().set_content_scale_size(LANDSCAPE_BASE_SIZE);
  // Files left by an earlier test would otherwise appear as extra puzzles.
  fs::remove_all(puzzle_folder());
  fs::create_directories(puzzle_folder());
  reset_audio_settings();
}

void MenuTest::reset_audio_settings() {
  fs::remove(MenuWorld::get().settings_file());
  AudioManager& audio = Audio();
  audio.set_music_volume(AudioSettings().music_volume);
  audio.set_sfx_volume(AudioSettings().sfx_volume);
  audio.set_music_muted(false);
  audio.set_sfx_muted(false);
  audio.set_reduce_motion(false);
  audio.set_mark_finished_clues(true);
  audio.set_reduce_flashes(false);
  audio.set_text_size(AudioSettings::DEFAULT_TEXT_SIZE);
}

void MenuTest::TearDown() {
  // The menu's callback captures this fixture while the app lives on, so the menu must be replaced
  // before the fixture dies.
  app().add_screen(std::make_unique<Screen>());
  app().step(0.0);
  GameArgs::set_process(GameArgs());
}

void MenuTest::write_puzzles(int count) {
  for (int i = 1; i <= count; ++i) {
    write_puzzle_file(format_text("level_%02d.json", i), puzzle_text(format_text("Puzzle %d", i)));
  }
}

void MenuTest::write_puzzle_file(const std::string& file_name, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // menu opens.
  std::ofstream(puzzle_folder() / file_name) << text;
}

void MenuTest::write_stats(const std::string& json) { std::ofstream(stats_file) << json; }

MainMenu& MenuTest::open(std::vector<std::string> args) {
  args.push_back("--stats-file=" + stats_file);
  GameArgs::set_process(GameArgs::from_list(std::move(args)));
  auto menu = std::make_unique<MainMenu>([this](const PuzzleSource& source) {
    started_paths.push_back(source.path);
    started_sources.push_back(source);
    return std::make_unique<Screen>("Played");
  });
  auto& added = static_cast<MainMenu&>(app().add_screen(std::move(menu)));
  app().step(FRAME_S);
  return added;
}

MainMenu& MenuTest::menu() const {
  auto* current = dynamic_cast<MainMenu*>(app().screen());
  // Reached, for example, once a puzzle has started, as the current screen is then a plain Screen.
  if (current == nullptr) std::abort();
  return *current;
}

void MenuTest::send(InputType type, Vec2 at, Vec2 relative) {
  app().inject(pointer(type, at, relative));
  app().step(FRAME_S);
}

// The motion first, so the button is hovered as under a real pointer.
void MenuTest::click(Vec2 at) {
  send(InputType::POINTER_MOTION, at);
  click_at(app(), at, FRAME_S);
}

void MenuTest::frames(int count) { run_frames(app(), count, FRAME_S); }

Vec2 MenuTest::centre_of(const Element& element) { return element.global_rect().center(); }

const FillStyle* MenuTest::fill_of(const Button& button) {
  return dynamic_cast<const FillStyle*>(button.style(ButtonLook::NORMAL).get());
}

}  // namespace gf::testing
