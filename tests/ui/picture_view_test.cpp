/*
 * Checks how PictureView colours cells, which cells can be painted, and what it draws. The fixture
 * tests share a 5 x 5 board with one mine and query the view directly; the drawing tests build
 * their own view and read back the fills and strokes that a RecordingCanvas kept. Wherever cells
 * are painted, setup with the board and its picture comes first.
 */
#include "ui/picture_view.h"

#include <gtest/gtest.h>

#include "board_fixtures.h"

namespace gf {
namespace {

using testing::grid_of;
using testing::RecordingCanvas;

// Row 0: a mine under "r", a "." cell, an upper-case "R", a table letter "c"
// and an unknown "?". The other rows are blank picture cells.
class PictureViewTest : public ::testing::Test {
 protected:
  // Coordinates are written {column, row}, so the mine is {0, 0} and the "c" cell is {3, 0}.
  PictureViewTest() : grid(grid_of({"#....", ".....", ".....", ".....", "....."})) {
    view.setup(grid, {"r.Rc?", ".....", ".....", ".....", "....."});
  }
  Grid grid;
  PictureView view;
};

TEST_F(PictureViewTest, ColoursOfTheBoardAndOfTheFinalPicture) {
  struct Case {
    CellCoord cell;
    // The two expected colours differ only for the mine, the "." cell and the cell off the board.
    // A letter gives the same colour in both, whether the table knows it or not.
    Color board;
    Color final_picture;
  } cases[] = {
      {{0, 0}, PictureView::COLOR_DARK, PictureView::COLOR_EMPTY},                   // a mine
      {{1, 0}, Palette::LILAC, PictureView::COLOR_EMPTY},                            // "."
      {{2, 0}, PictureView::COLOR_DEFAULT_PIXEL, PictureView::COLOR_DEFAULT_PIXEL},  // "R" is no table letter
      {{3, 0}, Palette::CYAN, Palette::CYAN},
      {{4, 0}, PictureView::COLOR_DEFAULT_PIXEL, PictureView::COLOR_DEFAULT_PIXEL},
      {{5, 0}, PictureView::COLOR_DARK, PictureView::COLOR_EMPTY},  // off the board
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.to_text());
    EXPECT_EQ(view.color_at(c.cell), c.board);
    EXPECT_EQ(view.final_color_at(c.cell), c.final_picture);
  }
  // A view that never had setup must still answer, with the same colours as a cell off the board.
  PictureView without_grid;
  EXPECT_EQ(without_grid.color_at({0, 0}), PictureView::COLOR_DARK);
  EXPECT_EQ(without_grid.final_color_at({0, 0}), PictureView::COLOR_EMPTY);
}

TEST_F(PictureViewTest, PaintsSafeCellsOnlyUntilReset) {
  view.paint_cell({0, 0});
  view.paint_cell({3, 0});
  // One column left of the board and one row below it: painting there must do no harm.
  view.paint_cell({-1, 0});
  view.paint_cell({0, 5});
  EXPECT_FALSE(view.is_painted({0, 0}));
  EXPECT_TRUE(view.is_painted({3, 0}));
  view.reset();
  EXPECT_FALSE(view.is_painted({3, 0}));
  // After a reset the view must also ask for its playing height, not just forget the painted
  // cells.
  EXPECT_FLOAT_EQ(view.least_size().y, PictureView::PLAYING_MIN_HEIGHT);
}

TEST_F(PictureViewTest, PaintsWhatAPlayHasClearedButNotItsMarksOrBlasts) {
  PlayModel play = PlayModel::start(grid, testing::LIVES);
  play.clear({3, 0});
  play.toggle_flag({1, 0});
  play.clear({0, 0});  // the mine
  view.paint_cleared(play);
  EXPECT_TRUE(view.is_painted({3, 0}));
  EXPECT_FALSE(view.is_painted({1, 0}));
  EXPECT_FALSE(view.is_painted({0, 0}));
  // A safe cell the play was never told to clear: clearing {3, 0} must not paint this far.
  EXPECT_FALSE(view.is_painted({4, 4}));
}

TEST(PictureViewDrawing, CentresSquaresInTheControlAndShowsPaintedColours) {
  std::vector<std::string> rows(10, "..........");
  rows[0][0] = '#';
  const Grid grid = grid_of(rows);
  std::vector<std::string> picture(10, "gggggggggg");
  picture[0][2] = '.';
  PictureView view;
  // Height limits the squares: 98 / 10 is 9.8, rounded down to 9, though the width would allow 28.
  // The 90 x 90 picture is then centred at (300 - 90) / 2 = 105 and (110 - 90) / 2 = 10.
  view.set_size({300, 110});
  view.setup(grid, picture);
  view.paint_cell({1, 0});
  view.paint_cell({2, 0});

  RecordingCanvas canvas;
  view.draw(canvas);

  const auto fills = canvas.of_kind(RecordingCanvas::Kind::FILL);
  // One frame, then one fill per cell, row by row, so fills[1 + column] belongs to row 0. ASSERT
  // ends the test on a wrong count, as the indexes below could run past the end.
  ASSERT_EQ(fills.size(), 1u + 100u);
  EXPECT_EQ(fills[0].color, PictureView::COLOR_FRAME);
  EXPECT_EQ(fills[1].rect, (Rect{105, 10, 9, 9}));  // inner area 288 x 98: squares of 9
  EXPECT_EQ(fills[1].color, PictureView::COLOR_DARK);
  EXPECT_EQ(fills[2].rect, (Rect{114, 10, 9, 9}));
  EXPECT_EQ(fills[2].color, Color::from_hex(0x39ff88));
  EXPECT_EQ(fills[3].color, PictureView::COLOR_DARK);  // painted, but "." stays dark
  const auto strokes = canvas.of_kind(RecordingCanvas::Kind::STROKE);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].color, Palette::PINK.with_alpha(0.8f));
  EXPECT_FLOAT_EQ(strokes[0].width, 2);
}

TEST(PictureViewDrawing, TooSmallForOnePixelPerCellShowsOnlyTheFrame) {
  const Grid grid = grid_of({".....", ".....", ".....", ".....", "....."});
  PictureView view;
  // 4 / 5 rounds down to squares of 0 pixels, so no cell is drawn although the height would allow
  // 19.
  view.set_size({16, 110});  // inner width 4 for 5 cells
  view.setup(grid, {".....", ".....", ".....", ".....", "....."});
  RecordingCanvas canvas;
  view.draw(canvas);
  EXPECT_EQ(canvas.of_kind(RecordingCanvas::Kind::FILL).size(), 1u);
  EXPECT_EQ(canvas.of_kind(RecordingCanvas::Kind::STROKE).size(), 1u);
}

}  // namespace
}  // namespace gf
