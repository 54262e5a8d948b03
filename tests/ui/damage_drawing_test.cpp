/*
 * Pins down how scars, broken cells and the end-of-play reveal are drawn, from the hash and masks
 * behind them to the recorded canvas calls. The first tests compare the pure functions, reached
 * through GridViewProbe, with fixed reference values. The drawing tests then set up cells, scars
 * and a reveal phase, paint once and look for exact rectangles and colours. They take their
 * expected places from the same masks and thresholds, so a change to the hash can move the drawing
 * as well. Masks have 6 x 6 sub-pixels, stored row by row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board_fixtures.h"
#include "ui/grid_view.h"

namespace gf {
namespace {

using testing::add_scars;
using testing::grid_of;
using testing::LIVES;
using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;
using Phase = GridView::RevealPhase;

struct HashCase {
  int x, y, i, j;
  std::int64_t expected;
};

TEST(PixelHash, MatchesTheReferenceValuesIncludingWrappedProducts) {
  // The rows that wrap fix what happens when a product overflows; arithmetic in another width
  // could pass the small inputs and still fail these.
  const HashCase cases[] = {
      {0, 0, 0, 0, 0},
      {1, 0, 0, 0, 887989499},
      {0, 0, 0, 1, 100973190},
      {1, 2, 3, 4, 288161522},  // wraps in the second step
      {0, 0, 0, 5, 427651350},  // wraps in the second step
      {101, 101, 0, 0, 514327198},
  };
  for (const HashCase& c : cases) {
    EXPECT_EQ(GridViewProbe::pixel_hash(c.x, c.y, c.i, c.j), c.expected)
        << c.x << "," << c.y << "," << c.i << "," << c.j;
  }
}

// The patterns are six rows of six marks, one mark for each sub-pixel. The first view has no play
// at all while the second has been set up and reset, so equal masks show that neither the board
// nor a restart has a part in them.
TEST(DamageMask, DependsOnlyOnTheCellAndMatchesTheReferenceMasks) {
  GridView view;
  EXPECT_EQ(GridViewProbe::damage_pattern(view, {0, 0}), "DSHDHH, .HHHHD, HSHHSS, H....., DSHS.S, D.HSS.");
  EXPECT_EQ(GridViewProbe::damage_pattern(view, {3, 2}), "H.DH.D, .S.H.H, DSHHSD, .S..H., .....D, .HS.D.");

  const Grid grid = grid_of({"#....", ".....", ".....", ".....", "....."});
  PlayModel play = PlayModel::start(grid, LIVES);
  GridView other;
  other.setup(play);
  other.reset();
  EXPECT_EQ(GridViewProbe::damage_mask(other, {3, 2}), GridViewProbe::damage_mask(view, {3, 2}));
}

TEST(DamageMask, DebrisLiesOnlyOnTheBorder) {
  GridView view;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const GridView::DamageMask& mask = GridViewProbe::damage_mask(view, {x, y});
      // Indices 1 to 4 on both axes are the inner 16 of the 36 sub-pixels; index 0 or 5 on either
      // axis is the border. Over 12 x 12 cells this makes 2304 checks.
      for (int j = 1; j < 5; ++j) {
        for (int i = 1; i < 5; ++i) EXPECT_NE(mask[j * 6 + i], GridView::PX_DEBRIS);
      }
    }
  }
}

// The dissolve test further down relies on these four values to tell which blocks are covered at a
// progress of 0.2.
TEST(DissolveThreshold, FirstBlocksOfTheTopRow) {
  const float expected[] = {0.183f, 0.271f, 0.994f, 0.095f};
  for (int bx = 0; bx < 4; ++bx) EXPECT_FLOAT_EQ(GridViewProbe::dissolve_threshold(bx, 0), expected[bx]);
}

TEST(BrokenCell, CellZeroZeroMatchesItsReferencePattern) {
  EXPECT_EQ(GridViewProbe::broken_pattern({0, 0}), "...D.K, .K.S.S, .....D, K..KKK, K....., ..K.S.");
}

// --- Drawing -----------------------------------------------------------------------

class DamageDrawingTest : public testing::PaintedBoard {
 protected:
  // Both clue margins and the cells, grown by 4 and cut to the control.
  Rect dissolve_area() const {
    const float c = view.cell_size();
    // The clue margins are measured in cells, so they scale with the cell size: two units beside
    // 40 px cells would take 80 px.
    const float left = GridViewProbe::clue_left_units(view), top = GridViewProbe::clue_top_units(view);
    const Rect area{view.origin().x - left * c, view.origin().y - top * c, (5 + left) * c, (5 + top) * c};
    return area.grown(4).intersection({0, 0, 280, 280});
  }

  // The sub-pixel square (i, j) of a cell, grown against seams.
  Rect sub_pixel(CellCoord cell, int i, int j) const {
    // In a 48 px cell a sub-pixel is 8 px wide and its drawn square 9, so neighbours overlap by a
    // pixel and no gap shows between them.
    const float px = view.cell_size() / 6;
    return Rect{square(cell).x + static_cast<float>(i) * px, square(cell).y + static_cast<float>(j) * px, px, px}.grown(
        0.5f);
  }

  // The fragment of the cell's first debris sub-pixel, half a sub-pixel away from the centre.
  Rect first_debris_fragment(CellCoord cell) {
    const GridView::DamageMask& mask = GridViewProbe::damage_mask(view, cell);
    const auto at = std::find(mask.begin(), mask.end(), GridView::PX_DEBRIS) - mask.begin();
    const int i = static_cast<int>(at % 6), j = static_cast<int>(at / 6);
    const float px = view.cell_size() / 6;
    const Rect r = sub_pixel(cell, i, j);
    const Vec2 offset{(i < 3 ? -0.5f : 0.5f) * px, (j < 3 ? -0.5f : 0.5f) * px};
    return {r.x + offset.x + 0.2f * px, r.y + offset.y + 0.2f * px, 0.6f * px, 0.6f * px};
  }
};

TEST_F(DamageDrawingTest, DebrisTakesTheCellsFillLightenedOrTheLineColour) {
  view.cleared_color_provider = [](CellCoord) { return Color::from_hex(0x3a6bff); };
  add_scars(play, {{1, 1}});
  view.clear_cell({0, 0});  // the mine
  view.clear_cell({2, 1});
  // One cell for each state: an exploded mine, a covered cell and a cleared one. The provider
  // offers blue for every cell, yet the mine keeps its own colour and the covered cell's debris
  // takes the line colour.
  struct Case {
    CellCoord cell;
    Color debris;
  } cases[] = {
      {{0, 0}, GridView::COLOR_MINE.lightened(0.3f)},
      {{1, 0}, GridView::COLOR_LINE},
      {{2, 1}, Color::from_hex(0x3a6bff).lightened(0.3f)},
  };
  const RecordingCanvas canvas = paint();
  for (const Case& c : cases) {
    const auto fills = canvas.fills_at(first_debris_fragment(c.cell));
    // Exactly one fill may have this rectangle, so a fragment drawn twice fails as well.
    ASSERT_EQ(fills.size(), 1u) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(fills[0].color, c.debris);
  }
}

TEST_F(DamageDrawingTest, ScarsAreDrawnAfterEveryCellInFirstDamageOrder) {
  add_scars(play, {{3, 3}});
  const RecordingCanvas canvas = paint();
  std::size_t last_cell_stroke = 0;
  // The number of calls stands for "none yet", so only the first hole is kept, while the last cell
  // stroke is overwritten until the loop ends.
  std::size_t first_hole = canvas.calls.size();
  for (std::size_t k = 0; k < canvas.calls.size(); ++k) {
    const auto& call = canvas.calls[k];
    if (call.kind == Kind::STROKE && call.color == GridView::COLOR_LINE) last_cell_stroke = k;
    if (call.kind == Kind::FILL && call.color == GridView::COLOR_HOLE && first_hole == canvas.calls.size()) {
      first_hole = k;
    }
  }
  EXPECT_LT(last_cell_stroke, first_hole);
  // Cell (2, 2) is hit first: the first hole drawn is its first hole or debris sub-pixel.
  const GridView::DamageMask& mask = GridViewProbe::damage_mask(view, {2, 2});
  // Debris counts as well as holes because a debris sub-pixel is also filled in the hole colour,
  // so whichever comes first in the mask is drawn first.
  const auto at = std::find_if(mask.begin(), mask.end(),
                               [](std::uint8_t px) { return px == GridView::PX_HOLE || px == GridView::PX_DEBRIS; }) -
                  mask.begin();
  EXPECT_EQ(canvas.calls[first_hole].rect, sub_pixel({2, 2}, static_cast<int>(at % 6), static_cast<int>(at / 6)));
}

TEST_F(DamageDrawingTest, ReducedMotionFadesTheWholeAreaUniformly) {
  GridViewProbe::set_reveal(view, Phase::DISSOLVE, 0.4f, true);
  const RecordingCanvas canvas = paint();
  // The fade has to be the last call to lie over everything else. Its alpha is the progress
  // itself, 0.4, in one fill instead of blocks.
  const auto& last = canvas.calls.back();
  EXPECT_EQ(last.kind, Kind::FILL);
  EXPECT_EQ(last.color, GridView::COLOR_BG_SOLID.with_alpha(0.4f));
  EXPECT_EQ(last.rect, dissolve_area());
}

TEST_F(DamageDrawingTest, DissolveBlocksCoverOnceTheProgressPassesTheirThreshold) {
  const auto solid_blocks = [&](float progress) {
    GridViewProbe::set_reveal(view, Phase::DISSOLVE, progress);
    const RecordingCanvas canvas = paint();
    std::vector<Rect> blocks;
    for (const auto& call : canvas.of_kind(Kind::FILL)) {
      // The background is filled in the same solid colour; the width limit keeps it out, as blocks
      // are only 12 px wide, or 13 once grown.
      if (call.color == GridView::COLOR_BG_SOLID && call.rect.w < 48) blocks.push_back(call.rect);
    }
    return blocks;
  };
  EXPECT_TRUE(solid_blocks(0.0f).empty());

  const std::vector<Rect> at_fifth = solid_blocks(0.2f);
  const float b = 12;
  const Rect area = dissolve_area();
  const auto covers = [&](const std::vector<Rect>& blocks, int bx) {
    const Rect expected = Rect{area.x + static_cast<float>(bx) * b, area.y, b, b}.grown(0.5f);
    for (const Rect& r : blocks) {
      // The right and bottom edges are enough to identify a block, since neighbours differ by 12
      // px. A block cut at its left or top edge still matches this way.
      if (std::abs(r.right() - expected.right()) < 1e-3 && std::abs(r.bottom() - expected.bottom()) < 1e-3) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(covers(at_fifth, 0));   // 0.183
  EXPECT_FALSE(covers(at_fifth, 1));  // 0.271
  EXPECT_FALSE(covers(at_fifth, 2));  // 0.994
  EXPECT_TRUE(covers(at_fifth, 3));   // 0.095

  // Rounding up counts the partly filled blocks at the far edges: an area 280 px wide needs 24
  // columns, not 23. At full progress even the threshold of 0.994 is passed, so every block is
  // there.
  const int columns = static_cast<int>(std::ceil(area.w / b));
  const int rows = static_cast<int>(std::ceil(area.h / b));
  EXPECT_EQ(solid_blocks(1.0f).size(), static_cast<std::size_t>(columns * rows));
}

TEST_F(DamageDrawingTest, FinalPictureIsCentredFramedAndSkipsTransparentCells) {
  view.final_color_provider = [](CellCoord cell) {
    // An alpha of zero marks a cell without a picture colour; black alone would still be drawn.
    return cell == CellCoord{1, 0} ? Color::rgba(0, 0, 0, 0) : Color::from_hex(0x39ff88);
  };
  GridViewProbe::set_reveal(view, Phase::FINAL, 1.0f);
  const RecordingCanvas canvas = paint();

  const Vec2 corner = view.picture_origin();
  EXPECT_FLOAT_EQ(corner.x, 20);  // (280 - 5 x 48) / 2, whatever the clue margins
  EXPECT_TRUE(canvas.texts().empty());
  const auto fills = canvas.of_kind(Kind::FILL);
  ASSERT_EQ(fills.size(), 1u + 24u);  // the background, then every cell but (1, 0)
  EXPECT_EQ(fills[0].color, GridView::COLOR_BG_SOLID);
  EXPECT_EQ(fills[1].rect, (Rect{corner.x, corner.y, 48, 48}));
  // Cells are filled along the row, so with (1, 0) left out the second one drawn is (2, 0), 96 px
  // from the corner.
  EXPECT_EQ(fills[2].rect, (Rect{corner.x + 2 * 48, corner.y, 48, 48}));

  const auto strokes = canvas.of_kind(Kind::STROKE);
  ASSERT_EQ(strokes.size(), 1u);
  // The frame is stroked around all five cells, 5 x 48 = 240 px, and grown by 2 on each side to
  // 244, so it lies outside the picture.
  EXPECT_EQ(strokes[0].rect, (Rect{corner.x, corner.y, 240, 240}.grown(2)));
  EXPECT_EQ(strokes[0].color, Palette::PINK.with_alpha(0.8f));
  EXPECT_FLOAT_EQ(strokes[0].width, 2);
}

TEST_F(DamageDrawingTest, AfterALossOnlyClearedCellsShowAndDamagedOnesAreBroken) {
  view.clear_cell({1, 0});
  view.clear_cell({4, 4});
  add_scars(play, {{0, 0}});  // damages (1, 0) and (0, 1), which was never cleared
  // The last argument marks the play as lost; the one before it is reduced motion, off here.
  GridViewProbe::set_reveal(view, Phase::FINAL, 1.0f, false, true);
  const RecordingCanvas canvas = paint();

  const Vec2 corner = view.picture_origin();
  // Fragments may stand up to half a sub-pixel outside their cell.
  const auto inside = [](const Rect& r, const Rect& cell, float slack) {
    return r.x >= cell.x - slack && r.y >= cell.y - slack && r.right() <= cell.right() + slack &&
           r.bottom() <= cell.bottom() + slack;
  };
  const Rect broken{corner.x + 48, corner.y, 48, 48};
  const Rect never_cleared{corner.x, corner.y + 48, 48, 48};
  int broken_fills = 0;
  for (const auto& call : canvas.of_kind(Kind::FILL)) {
    // The slack of 8 px is a whole sub-pixel of a 48 px cell, which leaves room for fragments that
    // stand 4 px outside. The background is far too large to count, and the cells beside this one
    // were never cleared, so they add nothing.
    if (inside(call.rect, broken, 8)) ++broken_fills;
    EXPECT_FALSE(inside(call.rect, never_cleared, 1));
  }
  const std::string pattern = GridViewProbe::broken_pattern({1, 0});
  EXPECT_EQ(broken_fills,
            std::count_if(pattern.begin(), pattern.end(), [](char ch) { return ch == 'K' || ch == 'S' || ch == 'D'; }));
  // Cell (4, 4) was cleared and lies out of the scar's reach, so it appears whole, as a single
  // fill of its full square.
  EXPECT_EQ(canvas.fills_at({corner.x + 4 * 48, corner.y + 4 * 48, 48, 48}).size(), 1u);
}

}  // namespace
}  // namespace gf
