/*
 * Runs real play screens on one headless app shared by the whole test program. PlayWorld is built
 * on first use over a scratch resource tree and is deleted after the last test. Each start() sets
 * the process-wide GameArgs, adds a new Main to that app and steps a frame; the helpers then send
 * input and step further frames of fixed length. Since the app, the arguments and the audio
 * settings outlive a test, SetUp puts window, scale and settings back, and TearDown replaces the
 * screen and then clears the arguments.
 */
#include "play_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "audio/audio_manager.h"
#include "core/daily_record.h"
#include "core/game_args.h"
#include "core/generated_results.h"
#include "platform/headless.h"
#include "ui/grid_view.h"
#include "ui/hud.h"

namespace gf::testing {

namespace {

namespace fs = std::filesystem;

void link_into(const fs::path& root, const std::string& name, const fs::path& target) {
  fs::create_directories((root / name).parent_path());
  fs::create_directory_symlink(target, root / name);
}

PlayWorld* g_world = nullptr;

// Closes the app and removes the scratch tree once every test has run.
class PlayWorldCloser : public ::testing::Environment {
 public:
  void TearDown() override {
    // Still null if no test asked for the world; deleting null does nothing.
    delete g_world;
    g_world = nullptr;
  }
};
// Registered during static initialisation, before the tests run; gtest takes ownership of the
// environment.
const auto* const g_closer = ::testing::AddGlobalTestEnvironment(new PlayWorldCloser);

}  // namespace

PlayWorld& PlayWorld::get() {
  if (g_world == nullptr) g_world = new PlayWorld();
  return *g_world;
}

// Members are built in declaration order, so both directories exist before _io takes their paths;
// destruction runs in reverse, closing the app first.
PlayWorld::PlayWorld() : _io(_root.path(), _user.path()), _scope(_io) {
  link_into(_root.path(), "fonts", fs::path(GF_BIN_DIR) / "fonts");
  link_into(_root.path(), "assets/audio", source_dir() / "assets/audio");
  link_into(_root.path(), "assets/icon", source_dir() / "assets/icon");
  const fs::path puzzles = _root.path() / "assets/data/puzzles";
  fs::create_directories(puzzles);
  for (const auto& entry : fs::directory_iterator(source_dir() / "tests/play/puzzles")) {
    fs::copy_file(entry.path(), puzzles / entry.path().filename());
  }
  AppOptions options = headless_options(WINDOW);
  options.use_resource_tree = false;
  App::StartResult started = App::start(options);
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.message.c_str());
    std::abort();
  }
  _app = std::move(started.app);
}

void PlayScreenTest::SetUp() {
  stats_file = scratch.file("stats.json");
  app().set_window_size_px(PlayWorld::WINDOW);
  app().set_content_scale_size(LANDSCAPE_BASE_SIZE);
  // The process's settings outlive a test, and the machine's reduced-motion
  // preference has no say in them.
  AudioManager& audio = Audio();
  audio.set_reduce_motion(false);
  audio.set_reduce_flashes(false);
  audio.set_text_size(AudioSettings::DEFAULT_TEXT_SIZE);
}

void PlayScreenTest::TearDown() {
  // Leaving a play saves its clears, so the screen is replaced here, while `scratch` still exists.
  app().add_screen(std::make_unique<Screen>());
  app().step(0.0);
  GameArgs::set_process(GameArgs());
}

Main& PlayScreenTest::start(std::vector<std::string> args, const std::string& puzzle_path) {
  if (puzzle_path.empty()) return start(std::move(args), std::nullopt);
  return start(std::move(args), PuzzleSource::file(puzzle_path));
}

Main& PlayScreenTest::start(std::vector<std::string> args, std::optional<PuzzleSource> source) {
  args.push_back("--stats-file=" + stats_file);
  args.push_back("--settings-file=" + scratch.file("settings.json"));
  GameArgs::set_process(GameArgs::from_list(std::move(args)));
  auto play = std::make_unique<Main>();
  // Must be set before add_screen(), because the play starts up at once.
  play->source = std::move(source);
  auto& added = static_cast<Main&>(app().add_screen(std::move(play)));
  app().step(FRAME_S);
  return added;
}

Main& PlayScreenTest::start_with_widest_figures(const BarWindow& bar) {
  app().set_window_size_px(bar.window);
  Main& play = start(bar.mobile ? std::vector<std::string>{"--mobile"} : std::vector<std::string>{});
  Hud& hud = play.hud();
  hud.set_lives(10);
  hud.set_cleared(144, 144);
  hud.set_mines_left(-120);
  hud.set_clock(10 * 3600);
  run_seconds(0.2);
  return play;
}

Main& PlayScreenTest::screen() const {
  auto* play = dynamic_cast<Main*>(app().screen());
  if (play == nullptr) std::abort();
  return *play;
}

void PlayScreenTest::run_seconds(double seconds) {
  // Runs whole frames, so the span rounds up: 0.05 s takes two frames, about 0.067 s.
  for (double t = 0.0; t < seconds; t += FRAME_S) app().step(FRAME_S);
}

void PlayScreenTest::click(Vec2 point) { click_at(app(), point, FRAME_S); }

void PlayScreenTest::send(const InputEvent& event) {
  app().inject(event);
  app().step(FRAME_S);
}

Vec2 PlayScreenTest::cell_point(CellCoord cell, float fx, float fy) const {
  return square_point(screen().grid_view().get_cell_rect_global(), cell, fx, fy);
}

Vec2 PlayScreenTest::square_point(const Rect& block, CellCoord cell, float fx, float fy) const {
  const float c = screen().grid_view().cell_size();
  // With cells of 40 and a block at x = 100, column 2 at fx 0.5 gives 100 + 2.5 * 40 = 200.
  return {block.x + (static_cast<float>(cell.x) + fx) * c, block.y + (static_cast<float>(cell.y) + fy) * c};
}

void PlayScreenTest::win(Main& play, int mines) {
  const Grid& grid = *play.game_state().model().grid();
  for (int i = 0; i < grid.width() * grid.height(); ++i) {
    const CellCoord cell{i % grid.width(), i / grid.width()};
    // The count drops only at a mine, so the first `mines` mines in row order are cleared: on
    // level 1, two means (0,0) and (4,0). They come before the safe cells, whose last one ends the
    // play. `mines` must stay below the lives.
    if (grid.is_mine(cell.x, cell.y) && mines-- > 0) play.grid_view().clear_cell(cell);
  }
  for (int i = 0; i < grid.width() * grid.height(); ++i) {
    const CellCoord cell{i % grid.width(), i / grid.width()};
    if (!grid.is_mine(cell.x, cell.y)) play.grid_view().clear_cell(cell);
  }
}

void PlayScreenTest::lose(Main& play) {
  const Grid& grid = *play.game_state().model().grid();
  // Checked before each cell, so mines after the fatal one stay hidden.
  for (int i = 0; i < grid.width() * grid.height() && !play.game_state().is_finished(); ++i) {
    const CellCoord cell{i % grid.width(), i / grid.width()};
    if (grid.is_mine(cell.x, cell.y)) play.grid_view().clear_cell(cell);
  }
}

PngImage PlayScreenTest::frame() {
  // An idle screen draws nothing, so a repaint is requested; the zero step then draws it without
  // moving time on.
  app().request_repaint();
  app().step(0.0);
  return app().capture_frame();
}

std::string PlayScreenTest::fixture_path(const std::string& file) const {
  return (source_dir() / "tests/play/puzzles" / file).string();
}

Stats PlayScreenTest::saved_stats() const {
  Stats stats;
  stats.load_from(stats_file);
  return stats;
}

std::string PlayScreenTest::endless_path() const { return GeneratedResults::path_beside(stats_file); }
std::string PlayScreenTest::daily_path() const { return DailyRecord::path_beside(stats_file); }

}  // namespace gf::testing
