#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/grid.h"
#include "core/play_model.h"
#include "platform/app.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"

namespace gf {

// Reaches the board's private rules for the tests.
struct GridViewProbe {
  static std::int64_t pixel_hash(int x, int y, int i, int j) { return GridView::_pixel_hash(x, y, i, j); }
  static float dissolve_threshold(int bx, int by) { return GridView::_dissolve_threshold(bx, by); }
  static const GridView::DamageMask& damage_mask(GridView& view, CellCoord cell) { return view._damage_mask(cell); }
  // Rows from the top joined by ", ", with . intact, H hole, S scorch, D debris.
  static std::string damage_pattern(GridView& view, CellCoord cell);
  // The same for a broken final-picture cell: . missing, K kept, S darkened, D fragment.
  static std::string broken_pattern(CellCoord cell);
  // Each row's clue entries joined by spaces.
  static std::vector<std::string> row_texts(const GridView& view);
  static const std::vector<std::vector<std::string>>& column_entries(const GridView& view) {
    return view._column_clue_entries;
  }
  static const std::map<CellCoord, std::string>& cell_glyphs(const GridView& view) { return view._cell_glyphs; }
  static float clue_left_units(const GridView& view) { return static_cast<float>(view._clue_left_units); }
  static float clue_top_units(const GridView& view) { return static_cast<float>(view._clue_top_units); }
  // Puts the board into a reveal phase without running the animation.
  static void set_reveal(GridView& view, GridView::RevealPhase phase, float progress, bool reduce_motion = false,
                         bool only_cleared = false) {
    view._reveal_phase = phase;
    view._reveal_progress = progress;
    view._reveal_reduce_motion = reduce_motion;
    view._reveal_only_cleared = only_cleared;
  }
};

namespace testing {

// Lives of the boards' plays: enough to lose one or two and go on.
constexpr int LIVES = 3;

// A grid from row texts ("#" a mine); the rows must form a supported size.
Grid grid_of(const std::vector<std::string>& rows);

// The board's events as they come: each kind in its list, and all of them
// in order as words ("cleared 1,1", "mine 0,0", "flag 2,2", "unflag 2,2").
struct Recorder {
  std::vector<std::pair<CellCoord, int>> cleared;
  std::vector<CellCoord> detonated;
  std::vector<std::pair<CellCoord, bool>> flagged;
  std::vector<std::string> log;
  int layouts = 0;

  explicit Recorder(GridView& view);
  std::size_t event_count() const { return cleared.size() + detonated.size() + flagged.size(); }
  // The log joined by ", ".
  std::string joined_log() const;
};

// Adds to the play the scars of blasts at the centres, whatever lies there,
// as a restored play may hold them.
void add_scars(PlayModel& play, const std::vector<CellCoord>& centres);

// A 5 x 5 board with mines at (0, 0) and (2, 2) in a 280 x 280 control
// (cells of 48), painted into a recording canvas.
class PaintedBoard : public ::testing::Test {
 protected:
  PaintedBoard() : grid(grid_of({"#....", ".....", "..#..", ".....", "....."})), play(PlayModel::start(grid, LIVES)) {
    use_play_font();
    view.set_size({280, 280});
    view.setup(play);
  }

  RecordingCanvas paint() {
    RecordingCanvas canvas;
    view.draw(canvas);
    return canvas;
  }

  Rect square(CellCoord cell) const {
    const float c = view.cell_size();
    return {view.origin().x + static_cast<float>(cell.x) * c, view.origin().y + static_cast<float>(cell.y) * c, c, c};
  }

  Grid grid;
  PlayModel play;
  GridView view;
};

// A headless app at scale 1 whose screen holds one board filling it.
struct HeadlessBoard {
  explicit HeadlessBoard(IntSize size = {800, 600});
  ~HeadlessBoard();
  void step(double seconds = 1.0 / 60.0) { app->step(seconds); }
  // Runs frames of 1/60 s until `seconds` of frame time have passed.
  void run_for(double seconds);

  std::unique_ptr<App> app;
  GridView* view = nullptr;
};

}  // namespace testing
}  // namespace gf
