// One frame of a 12 x 12 board in the middle of the dissolve, with 20
// damaged cells and lost clues, and one in the middle of a play over a
// coloured picture: the repaint's own CPU cost (into a canvas that only
// counts) beside the whole software-rasterised frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/damage_map.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/null_canvas.h"
#include "platform/screen.h"
#include "ui/grid_view.h"
#include "ui/picture_view.h"

namespace gf {
namespace {

constexpr const char* ROWS[] = {"#.#..#.##..#", "..#.#...#..#", "#...##.#..#.", ".#.#...#.#..",
                                "#..#.#..#..#", "..#...#.#.#.", ".#.##...#..#", "#....#.#..#.",
                                "..#.#..#.#..", "#.#...#...##", ".#..#.#.#...", "#...#..#.#.#"};

// Starts a headless 1280 x 720 app into `app` whose one screen holds a board over the whole window; no board
// without an app.
GridView* start_board_app(std::unique_ptr<App>& app) {
  App::StartResult started = App::start(headless_options({1280, 720}, {1280, 720}));
  if (!started.ok()) return nullptr;
  app = std::move(started.app);
  Screen& screen = app->add_screen(std::make_unique<Screen>("BenchScreen"));
  GridView& view = screen.add<GridView>();
  view.set_rect({0, 0, 1280, 720});
  return &view;
}

// A headless app whose screen holds a 12 x 12 board halfway through its dissolve.
struct DissolvingBoard {
  std::unique_ptr<App> app;
  Grid grid = Grid::from_rows({ROWS, ROWS + 12}).value();
  PlayModel play;
  GridView* view = nullptr;

  // Every other column cleared, and the scars of four blasts only: the play
  // is saved and restored with them in place of its own.
  void play_and_scar() {
    play = PlayModel::start(grid, grid.width() * grid.height());
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); x += 2) play.clear({x, y});
    }
    DamageMap scars;
    for (const CellCoord blast : {CellCoord{5, 0}, CellCoord{0, 6}, CellCoord{11, 11}, CellCoord{11, 0}}) {
      scars.add_blast(blast, grid.width(), grid.height());
    }
    PlayModel::Snapshot saved = play.snapshot();
    saved.damage = scars.snapshot();
    play = PlayModel::restore(grid, saved).value.value();
  }

  DissolvingBoard() {
    view = start_board_app(app);
    if (view == nullptr) return;
    play_and_scar();
    view->setup(play);
    view->play_win_reveal(false);
    for (double t = 0; t < GridView::REVEAL_DISSOLVE_SECONDS / 2; t += 1.0 / 60) app->step(1.0 / 60);
  }
};

// Builds the board's frame on a counting canvas once per iteration; false (the run skipped) without an app.
template <typename Board>
bool build_frames(benchmark::State& state, Board& board) {
  if (!board.app) {
    state.SkipWithError("no headless app");
    return false;
  }
  NullCanvas canvas;
  for (auto _ : state) {
    board.view->draw(canvas);
    benchmark::DoNotOptimize(canvas.calls);
  }
  state.counters["canvas_calls_per_frame"] =
      static_cast<double>(canvas.calls) / static_cast<double>(state.iterations());
  return true;
}

// Repaints and rasterises the board once per iteration; no time passes, so every frame is the same one.
template <typename Board>
bool rasterise_frames(benchmark::State& state, Board& board) {
  if (!board.app) {
    state.SkipWithError("no headless app");
    return false;
  }
  for (auto _ : state) {
    board.view->request_repaint();
    board.app->step(0.0);
  }
  return true;
}

void BM_BoardFrameBuild(benchmark::State& state) {
  DissolvingBoard board;
  if (!build_frames(state, board)) return;
  state.counters["damaged_cells"] = static_cast<double>(board.play.damage().damaged_cells().size());
  state.counters["progress"] = board.view->reveal_progress();
}
BENCHMARK(BM_BoardFrameBuild)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameRasterised(benchmark::State& state) {
  DissolvingBoard board;
  if (!rasterise_frames(state, board)) return;
  state.counters["progress"] = board.view->reveal_progress();
}
BENCHMARK(BM_BoardFrameRasterised)->Unit(benchmark::kMillisecond);

// A headless app whose screen holds a 12 x 12 board in the middle of a play
// over a picture of every colour: the left half cleared, hacked counts among
// them, flags on the right half's mines, one exploded mine, the cursor shown.
// Its counters are among the dissolve's, so the two can share a CSV report.
struct PlayingBoard {
  static constexpr const char* PICTURE[] = {"rrrrooooyyyy", "rrrrooooyyyy", "ggggccccbbbb", "ggggccccbbbb",
                                            "ppppwwww....", "ppppwwww....", "rrrrooooyyyy", "rrrrooooyyyy",
                                            "ggggccccbbbb", "ggggccccbbbb", "ppppwwww....", "ppppwwww...."};
  std::unique_ptr<App> app;
  Grid grid = Grid::from_rows({ROWS, ROWS + 12}).value();
  HackMap hacks;
  PlayModel play = PlayModel::start(grid, grid.width() * grid.height());
  PictureView picture;
  GridView* view = nullptr;

  PlayingBoard() {
    view = start_board_app(app);
    if (view == nullptr) return;
    hacks.rows = {4};
    hacks.cols = {3};
    hacks.cells = {{1, 1}, {3, 4}, {4, 8}, {1, 10}};
    view->level_id = "bench";
    view->set_hacks(&hacks);
    picture.setup(grid, {PICTURE, PICTURE + 12});
    view->cleared_color_provider = [this](CellCoord cell) { return picture.color_at(cell); };
    view->setup(play);
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); ++x) {
        if (x < grid.width() / 2 && !grid.is_mine(x, y)) view->clear_cell({x, y});
        if (x >= grid.width() / 2 && grid.is_mine(x, y)) view->toggle_flag({x, y});
      }
    }
    view->clear_cell({0, 0});
    InputEvent tab;  // the keyboard brings the focus, so the cursor shows
    tab.type = InputType::KEY_DOWN;
    tab.key = Key::TAB;
    app->inject(tab);
    app->step(1.0 / 60);
  }
};

void BM_PlayFrameBuild(benchmark::State& state) {
  PlayingBoard board;
  build_frames(state, board);
}
BENCHMARK(BM_PlayFrameBuild)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameRasterised(benchmark::State& state) {
  PlayingBoard board;
  rasterise_frames(state, board);
}
BENCHMARK(BM_PlayFrameRasterised)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
