// A player who cannot tell the fills' colours apart still tells the cells'
// states apart: a frame turned grey shows hidden, flagged, cleared and
// exploded cells in shapes of their own, and the cursor on any fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board_fixtures.h"
#include "core/hint_finder.h"
#include "core/png_image.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/picture_view.h"

namespace gf {
namespace {

using testing::grid_of;
using testing::LIVES;

constexpr int SAMPLES = 24;  // a cell's grey pattern, SAMPLES x SAMPLES points

// The grey a greyscale copy of the frame keeps of a pixel, 0 to 1.
float grey(Rgba8 p) { return (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f; }

// Cells of two states whose grey patterns correlate this much would differ
// by tone alone.
constexpr float MAX_LIKENESS = 0.6f;
// A ring band stands out from a fill by this much of the grey scale.
constexpr float MIN_RING_GREY = 0.3f;

// A 5 x 5 board over a picture of red, blue and the neutral fill, with the
// mine at the bottom right exploded far from the cells compared.
class BoardShapes : public ::testing::Test {
 protected:
  static constexpr const char* MINES[] = {".....", ".....", ".....", ".....", "....#"};
  static constexpr const char* PICTURE[] = {".rb..", "yyyyy", "ccccc", ".....", "....."};

  BoardShapes() : grid(grid_of({MINES, MINES + 5})), play(PlayModel::start(grid, LIVES)) {
    if (!board.app) return;
    GridView& view = *board.view;
    view.setup(play);
    picture.setup(grid, {PICTURE, PICTURE + 5});
    view.cleared_color_provider = [this](CellCoord cell) { return picture.color_at(cell); };
  }

  PngImage frame(const std::string& name) {
    board.step();
    EXPECT_EQ(board.app->save_frame_png(std::string(GF_BIN_DIR) + "/frames/shapes_" + name + ".png"), 0);
    return board.app->capture_frame();
  }

  // The cell's greys, row by row, sampled inside its square.
  std::vector<float> pattern(const PngImage& image, CellCoord cell) const {
    const float c = board.view->cell_size();
    const Vec2 corner = board.view->origin() + Vec2{static_cast<float>(cell.x) * c, static_cast<float>(cell.y) * c};
    std::vector<float> greys;
    for (int j = 0; j < SAMPLES; ++j) {
      for (int i = 0; i < SAMPLES; ++i) {
        const Vec2 at = corner + Vec2{(static_cast<float>(i) + 0.5f), (static_cast<float>(j) + 0.5f)} * (c / SAMPLES);
        greys.push_back(grey(image.pixel(static_cast<int>(at.x), static_cast<int>(at.y))));
      }
    }
    return greys;
  }

  Grid grid;
  PlayModel play;
  PictureView picture;
  testing::HeadlessBoard board;
};

// How alike two grey patterns are in shape alone, whatever their tones:
// the correlation of their values, 1 for the same picture at any brightness.
float shape_likeness(const std::vector<float>& a, const std::vector<float>& b) {
  const auto n = static_cast<float>(a.size());
  float mean_a = 0, mean_b = 0;
  for (std::size_t k = 0; k < a.size(); ++k) mean_a += a[k] / n, mean_b += b[k] / n;
  float ab = 0, aa = 0, bb = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    ab += (a[k] - mean_a) * (b[k] - mean_b);
    aa += (a[k] - mean_a) * (a[k] - mean_a);
    bb += (b[k] - mean_b) * (b[k] - mean_b);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 1.0f;
}

TEST_F(BoardShapes, InGreyEveryStateHasAShapeOfItsOwn) {
  ASSERT_TRUE(board.app);
  GridView& view = *board.view;
  for (const CellCoord cell : {CellCoord{0, 0}, CellCoord{1, 0}, CellCoord{2, 0}, CellCoord{0, 1}, CellCoord{0, 2}})
    view.clear_cell(cell);
  view.toggle_flag({4, 0});
  view.clear_cell({4, 4});
  const PngImage image = frame("states");

  struct Sample {
    const char* state;
    CellCoord cell;
  };
  // Cleared cells on the neutral, red, blue, yellow and cyan fills.
  const Sample samples[] = {
      {"hidden", {3, 0}},  {"hidden", {4, 1}},  {"flagged", {4, 0}}, {"cleared", {0, 0}},  {"cleared", {1, 0}},
      {"cleared", {2, 0}}, {"cleared", {0, 1}}, {"cleared", {0, 2}}, {"exploded", {4, 4}},
  };
  for (const Sample& a : samples) {
    for (const Sample& b : samples) {
      if (std::string(a.state) <= b.state) continue;  // each pair of states once
      EXPECT_LT(shape_likeness(pattern(image, a.cell), pattern(image, b.cell)), MAX_LIKENESS)
          << a.state << " (" << a.cell.x << ", " << a.cell.y << ") and " << b.state << " (" << b.cell.x << ", "
          << b.cell.y << ")";
    }
  }
}

// The ring's bright outer band and dark inner band, beside the cursor cell's
// own fill, on fills bright and dark; the cells around it share its fill.
TEST_F(BoardShapes, TheCursorRingShowsInGreyOnEveryFill) {
  ASSERT_TRUE(board.app);
  GridView& view = *board.view;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) view.clear_cell({x, y});
  }
  board.app->inject(testing::key(Key::TAB));
  board.step();
  ASSERT_TRUE(view.has_focus());
  struct Case {
    const char* fill;
    CellCoord cell;
  };
  const Case cases[] = {{"yellow", {2, 1}}, {"cyan", {2, 2}}, {"neutral", {1, 3}}, {"hidden", {4, 2}}};
  for (const Case& c : cases) {
    while (view.cursor().x != c.cell.x)
      board.app->inject(testing::key(view.cursor().x < c.cell.x ? Key::RIGHT : Key::LEFT)), board.step();
    while (view.cursor().y != c.cell.y)
      board.app->inject(testing::key(view.cursor().y < c.cell.y ? Key::DOWN : Key::UP)), board.step();
    const PngImage image = frame(std::string("cursor_") + c.fill);
    const float size = view.cell_size();
    const Vec2 left_middle =
        view.origin() + Vec2{static_cast<float>(c.cell.x), static_cast<float>(c.cell.y) + 0.5f} * size;
    const auto grey_at = [&](Vec2 at) { return grey(image.pixel(static_cast<int>(at.x), static_cast<int>(at.y))); };
    const float fill = grey_at(left_middle + Vec2{0.15f * size, 0});
    const float outer = grey_at(left_middle - Vec2{1, 0});
    const float inner = grey_at(left_middle + Vec2{1, 0});
    EXPECT_GT(std::max(std::fabs(outer - fill), std::fabs(inner - fill)), MIN_RING_GREY) << c.fill;
    EXPECT_GT(outer - inner, MIN_RING_GREY) << c.fill;
  }
}

// A hint read from a count on a yellow cell: the ring around the count and
// the frame around its neighbours keep a dark band that shows on the yellow.
TEST_F(BoardShapes, AHintsFramesShowInGreyOnAYellowFill) {
  ASSERT_TRUE(board.app);
  GridView& view = *board.view;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 3; ++y) view.clear_cell({x, y});
  }
  Hint hint;
  hint.kind = Hint::Kind::STEP;
  hint.premise = Hint::Premise::COUNT;
  hint.count_cell = {2, 1};
  hint.premise_cells = {{1, 0}, {3, 2}};
  view.show_hint(hint);
  const PngImage image = frame("hint_on_yellow");
  const float c = view.cell_size();
  const auto grey_at = [&](Vec2 at) { return grey(image.pixel(static_cast<int>(at.x), static_cast<int>(at.y))); };
  const Vec2 count_left = view.origin() + Vec2{2, 1.5f} * c;
  const Vec2 frame_left = view.origin() + Vec2{1, 1.5f} * c;  // the frame spans cells (1, 0) to (3, 2)
  const float yellow = grey_at(view.origin() + Vec2{2.15f, 1.5f} * c);
  for (const Vec2 band : {count_left + Vec2{5.5f, 0}, frame_left + Vec2{2.5f, 0}})
    EXPECT_GT(yellow - grey_at(band), MIN_RING_GREY) << band.x << ", " << band.y;
}

}  // namespace
}  // namespace gf
