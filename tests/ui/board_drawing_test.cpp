/*
 * Checks what a GridView draws, first as recorded canvas calls and then as pixels of rendered
 * frames. The recorded tests change the view's state, paint it into a RecordingCanvas and find
 * calls by cell square, colour or order. The BoardFrames tests play a 10 x 10 board on a headless
 * app and sample pixels at points computed from the view's origin and cell size. There view and
 * picture are wired together: a cleared cell is reported to the picture, which supplies the
 * colours the view asks for. State has to be set before a paint or frame, since each captures only
 * that moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixtures.h"
#include "core/hack_map.h"
#include "core/png_image.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/theme.h"
#include "screen_support/pixels.h"
#include "screen_support/widget_fixture.h"
#include "ui/grid_view.h"
#include "ui/picture_view.h"

namespace gf {
namespace {

using testing::add_scars;
using testing::grid_of;
using testing::LIVES;
using testing::pixel_at;
using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Row 0 has the clue 1, row 2 the clue 1.
class BoardDrawingTest : public testing::PaintedBoard {
 protected:
  // Texts whose baseline lies within the rows of a box.
  static std::vector<RecordingCanvas::Call> texts_in(const RecordingCanvas& canvas, const Rect& box) {
    std::vector<RecordingCanvas::Call> found;
    for (const auto& call : canvas.of_kind(Kind::TEXT)) {
      // Only the start of the text is tested, not its full width. One pixel of slack on the left
      // admits a text that begins just outside the box.
      if (call.from.y >= box.y && call.from.y <= box.bottom() && call.from.x >= box.x - 1 &&
          call.from.x <= box.right()) {
        found.push_back(call);
      }
    }
    return found;
  }
};

TEST_F(BoardDrawingTest, CellFillsFollowTheCellStateAndTheProvider) {
  // This cell is a mine, so clearing it explodes it and gives it the mine fill. The cell at {1, 0}
  // is safe and falls back to lilac while no colour provider is set. A flag leaves the hidden fill
  // unchanged.
  view.clear_cell({0, 0});
  view.clear_cell({1, 0});
  view.toggle_flag({3, 0});
  RecordingCanvas plain = paint();
  EXPECT_EQ(plain.fills_at(square({0, 0}))[0].color, GridView::COLOR_MINE);
  EXPECT_EQ(plain.fills_at(square({1, 0}))[0].color, Palette::LILAC);
  EXPECT_EQ(plain.fills_at(square({2, 0}))[0].color, GridView::COLOR_HIDDEN);
  EXPECT_EQ(plain.fills_at(square({3, 0}))[0].color, GridView::COLOR_HIDDEN);

  view.cleared_color_provider = [](CellCoord) { return Color::from_hex(0xb44cff); };
  EXPECT_EQ(paint().fills_at(square({1, 0}))[0].color, Color::from_hex(0xb44cff));
}

TEST_F(BoardDrawingTest, EveryFillComesBeforeTheFirstGlow) {
  view.clear_cell({4, 4});
  const RecordingCanvas canvas = paint();
  // first_stroke starts at the number of calls, which is no valid index and so means that no
  // stroke has been seen yet. Glow rings reach up to 3 pixels beyond their cell, so a neighbour's
  // fill painted after them would cover part of the glow.
  std::size_t last_cell_fill = 0, first_stroke = canvas.calls.size();
  for (std::size_t k = 0; k < canvas.calls.size(); ++k) {
    if (canvas.calls[k].kind == Kind::FILL && canvas.calls[k].rect.w == view.cell_size()) last_cell_fill = k;
    if (canvas.calls[k].kind == Kind::STROKE && first_stroke == canvas.calls.size()) first_stroke = k;
  }
  EXPECT_LT(last_cell_fill, first_stroke);
}

TEST_F(BoardDrawingTest, HiddenCellsGlowInThreeFadingRings) {
  const RecordingCanvas canvas = paint();
  std::vector<RecordingCanvas::Call> rings;
  for (const auto& call : canvas.of_kind(Kind::STROKE)) {
    for (int grow = 0; grow <= 3; ++grow) {
      // Calls are collected in drawing order, so the indices below also check the order: rings
      // grown by 1, 2 and 3 pixels, then the border on the square itself.
      if (call.rect == square({1, 1}).grown(static_cast<float>(grow))) rings.push_back(call);
    }
  }
  ASSERT_EQ(rings.size(), 4u);
  const float alphas[] = {0.22f, 0.12f, 0.06f};
  for (int ring = 0; ring < 3; ++ring) {
    EXPECT_EQ(rings[ring].rect, square({1, 1}).grown(static_cast<float>(ring) + 1.0f));
    EXPECT_EQ(rings[ring].color, GridView::COLOR_LINE.with_alpha(alphas[ring]));
  }
  EXPECT_EQ(rings[3].rect, square({1, 1}));
  EXPECT_EQ(rings[3].color, GridView::COLOR_LINE);
  EXPECT_FLOAT_EQ(rings[3].width, 1);
}

TEST_F(BoardDrawingTest, CellTextsShowCountsFlagsAndGlyphs) {
  HackMap hacks;
  hacks.cells = {{3, 3}, {4, 0}};
  // The level id and the hacks are in place before the cells are cleared, so the painted board
  // already knows which cells show a glyph.
  view.level_id = "demo";
  view.set_hacks(&hacks);
  view.clear_cell({4, 4});  // no mines around: "0"
  view.clear_cell({1, 1});  // two mines around
  view.clear_cell({3, 3});  // hacked: a glyph instead of its count
  view.toggle_flag({3, 0});
  const RecordingCanvas canvas = paint();

  const auto count_texts = texts_in(canvas, square({4, 4}));
  ASSERT_EQ(count_texts.size(), 1u);
  EXPECT_EQ(count_texts[0].text, "0");
  EXPECT_EQ(count_texts[0].color, Palette::NAVY_DEEP);
  EXPECT_EQ(count_texts[0].pixel_size, 24);  // cells of 48
  EXPECT_EQ(texts_in(canvas, square({1, 1}))[0].text, "2");

  const auto glyph = texts_in(canvas, square({3, 3}));
  // The halo copies come first and the solid glyph last, so index 4 is the glyph itself. The clue
  // tests below count on the same groups of five.
  ASSERT_EQ(glyph.size(), 5u);  // four halo copies and the glyph
  EXPECT_EQ(glyph[4].color, Palette::MAGENTA);
  EXPECT_EQ(glyph[0].color, Palette::MAGENTA.with_alpha(0.2f));
  EXPECT_TRUE(texts_in(canvas, square({4, 0})).empty());  // hacked but not cleared

  // A flag is a drawn orange pennant: a pole on its foot and a triangle, no text.
  EXPECT_TRUE(texts_in(canvas, square({3, 0})).empty());
  int pennant_parts = 0;
  for (const auto& call : canvas.calls) {
    if (square({3, 0}).contains(call.rect.position()) && call.color == Palette::ORANGE) ++pennant_parts;
  }
  // Position and colour together single out the parts: a call counts when its rect starts inside
  // the flagged cell and it is pure orange.
  EXPECT_EQ(pennant_parts, 3);
}

TEST_F(BoardDrawingTest, RowCluesAreRightAlignedAndLostCluesLeaveEmptyBoxes) {
  const Grid wide = grid_of({"#.#.#", ".....", "..#..", ".....", "....."});
  // The new model replaces the fixture's, so the view must be set up again before it can show the
  // new grid and its clues.
  play = PlayModel::start(wide, LIVES);
  view.setup(play);
  add_scars(play, {{0, 2}});  // rows 1 to 3 lose their clues
  const RecordingCanvas canvas = paint();
  const float c = view.cell_size();
  // The clue area is as wide as the longest row clue needs: three numbers at half a cell each plus
  // 0.2, which is 1.7 cells. The box below is 0.1 narrower, so its right edge stops 0.1 of a cell
  // short of the board.
  const float left_units = 3 * 0.5f + 0.2f;
  const auto row_box = [&](int y) {
    return Rect{view.origin().x - left_units * c, view.origin().y + static_cast<float>(y) * c, (left_units - 0.1f) * c,
                c};
  };

  const auto row0 = texts_in(canvas, row_box(0));
  ASSERT_EQ(row0.size(), 15u);  // "1 1 1": five draws each
  const Font& font = *theme().font;
  // The clue font is 0.36 of a cell, rounded down; a cell of 48 would give 17.28 and so 17.
  const int size = static_cast<int>(std::floor(c * 0.36f));
  EXPECT_EQ(row0[4].pixel_size, size);
  EXPECT_NEAR(row0[4].from.x + row0[4].width, row_box(0).right(), 1e-3);  // the last number first
  // Index 9 ends the second group of five, the middle number. It ends 0.6 of the font size to the
  // left of where the last number starts.
  EXPECT_NEAR(row0[9].from.x + row0[9].width, row0[4].from.x - 0.6f * static_cast<float>(size), 1e-3);
  EXPECT_NEAR(row0[4].width, font.advance("1", size), 1e-3);
  EXPECT_EQ(row0[4].color, Palette::CYAN);
  for (int y = 1; y <= 3; ++y) EXPECT_TRUE(texts_in(canvas, row_box(y)).empty()) << y;
  // Row 4 has no mines and lies outside the blast, yet it still shows one number, drawn five
  // times.
  EXPECT_EQ(texts_in(canvas, row_box(4)).size(), 5u);
}

TEST_F(BoardDrawingTest, ColumnEntriesStackUpwardsAndLostColumnsAreSkipped) {
  const Grid stacked = grid_of({"#....", ".....", "#....", ".....", "#...."});
  play = PlayModel::start(stacked, LIVES);
  view.setup(play);
  const float c = view.cell_size();
  RecordingCanvas canvas = paint();
  const Font& font = *theme().font;
  const int size = static_cast<int>(std::floor(c * 0.36f));
  for (int k = 0; k < 3; ++k) {
    // Entry 0 sits nearest the board and each further one is 0.55 of a cell higher: the box tops
    // lie 0.65, 1.2 and 1.75 cells above the origin.
    const Rect box{view.origin().x, view.origin().y - (0.1f + static_cast<float>(k + 1) * 0.55f) * c, c, 0.55f * c};
    // This centres the line of text in its box: half of the height left over by ascent and descent
    // goes above it, and the baseline follows one ascent lower.
    const float baseline = box.y + (box.h - font.ascent(size) - font.descent(size)) / 2 + font.ascent(size);
    int matches = 0;
    for (const auto& call : canvas.of_kind(Kind::TEXT)) {
      // The text is given the full cell width to be placed in. Comparing with plain cyan at the
      // exact position leaves one match per entry, the number itself without its halo.
      if (call.from == Vec2{box.x, baseline} && call.width == c && call.color == Palette::CYAN) ++matches;
    }
    EXPECT_EQ(matches, 1) << k;
  }
  // A blast at the corner reaches one cell to each side, so columns 0 and 1 lose their clues.
  add_scars(play, {{0, 0}});
  canvas = paint();
  // Column 2 keeps its clue, whose box starts at 2 * c. Stopping 2 pixels short of that keeps it
  // out of the search.
  EXPECT_TRUE(texts_in(canvas, {view.origin().x, 0, 2 * c - 2, view.origin().y}).empty());
}

TEST_F(BoardDrawingTest, AnExplodedMineGetsItsRedGlowAndLilacCross) {
  view.clear_cell({2, 2});
  const RecordingCanvas canvas = paint();
  const Rect s = square({2, 2});
  const auto lines = canvas.of_kind(Kind::LINE);
  ASSERT_EQ(lines.size(), 2u);
  // The cross is inset by a quarter of the cell, 12 pixels here, and its lines are 0.08 of the
  // cell thick, 3.84 pixels.
  const float m = 48 * 0.25f;
  EXPECT_EQ(lines[0].from, (Vec2{s.x + m, s.y + m}));
  EXPECT_EQ(lines[0].to, (Vec2{s.right() - m, s.bottom() - m}));
  EXPECT_EQ(lines[1].from, (Vec2{s.right() - m, s.y + m}));
  EXPECT_FLOAT_EQ(lines[0].width, 48 * 0.08f);
  EXPECT_EQ(lines[0].color, Palette::LILAC);
  bool red_border = false;
  for (const auto& call : canvas.of_kind(Kind::STROKE))
    red_border |= call.rect == s && call.color == GridView::COLOR_MINE_SYMBOL;
  EXPECT_TRUE(red_border);
}

TEST(BoardDrawingSizes, TheLeastCellSizeKeepsFontsAndCrossReadable) {
  // This test does not use the painted fixture, so it sets up the font itself before anything is
  // measured or drawn.
  testing::use_play_font();
  std::vector<std::string> rows;
  for (int y = 0; y < 12; ++y) rows.push_back(y % 2 == 0 ? "#.#.#.#.#.#." : "............");
  const Grid grid = grid_of(rows);
  PlayModel play = PlayModel::start(grid, LIVES);
  GridView view;
  // Twelve columns plus their clues cannot fit comfortably into 60 pixels, which forces the
  // smallest cells. The cleared mine at {0, 0} supplies the cross and the safe cell at {1, 0} a
  // count, so both loops have calls to check.
  view.set_size({60, 60});
  view.setup(play);
  view.clear_cell({0, 0});
  view.clear_cell({1, 0});
  RecordingCanvas canvas;
  view.draw(canvas);
  for (const auto& call : canvas.of_kind(Kind::TEXT)) EXPECT_EQ(call.pixel_size, 8);
  for (const auto& call : canvas.of_kind(Kind::LINE)) EXPECT_FLOAT_EQ(call.width, 2);
}

TEST_F(BoardDrawingTest, BackgroundIsTranslucentInPlayAndOpaqueInTheReveal) {
  EXPECT_EQ(paint().calls.front().color, GridView::COLOR_BG);
  EXPECT_FLOAT_EQ(GridView::COLOR_BG.a, 0.92f);
  // The probe sets the reveal phase and its progress directly, so no time has to be run to reach
  // the middle of the dissolve.
  GridViewProbe::set_reveal(view, GridView::RevealPhase::DISSOLVE, 0.5f);
  EXPECT_EQ(paint().calls.front().color, GridView::COLOR_BG_SOLID);

  // A view that was never set up has no board to draw and paints just its background over its
  // whole size.
  GridView empty;
  empty.set_size({100, 100});
  RecordingCanvas canvas;
  empty.draw(canvas);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].rect, (Rect{0, 0, 100, 100}));
}

// --- Headless frames ------------------------------------------------------------------

// A 10 x 10 heart of mines over a sunset picture, played on a headless app.
// Every frame is also saved for a look by eye.
class BoardFrames : public ::testing::Test {
 protected:
  static constexpr const char* MINES[] = {"..##..##..", ".#..##..#.", "#........#", "#........#", ".#......#.",
                                          "..#....#..", "...#..#...", "....##....", "..........", ".........."};
  static constexpr const char* PICTURE[] = {"pppppppppp", "pppppppppp", "rrrrrrrrrr", "rrrr..rrrr", "oooooooooo",
                                            "oooooooooo", "yyyyyyyyyy", "yyyyyyyyyy", "bbbbbbbbbb", "cccccccccc"};

  // The pointer pairs are ranges that turn each array into a list of ten rows, so the 10 must
  // match the number of strings. play is built from grid, which works because grid is declared
  // first and members are initialised in that order.
  BoardFrames() : grid(grid_of({MINES, MINES + 10})), play(PlayModel::start(grid, LIVES)) {
    // Without an app there is no view to wire up, so the rest is skipped. Each test therefore
    // starts by asserting board.app, before it touches the view.
    if (!board.app) return;
    GridView& view = *board.view;
    hacks.rows = {3};
    hacks.cols = {6};
    hacks.cells = {{4, 8}};
    view.level_id = "assets/data/puzzles/level_01_sunset.json";
    view.set_hacks(&hacks);
    view.setup(play);
    picture.setup(grid, {PICTURE, PICTURE + 10});
    view.cleared_color_provider = [this](CellCoord cell) { return picture.color_at(cell); };
    view.final_color_provider = [this](CellCoord cell) { return picture.final_color_at(cell); };
    // Each cleared cell is passed on to the picture, so the colours that the providers return can
    // follow the course of play.
    view.cell_cleared.subscribe([this](CellCoord cell, int) { picture.paint_cell(cell); });
  }

  void clear_all_safe() {
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        if (!grid.is_mine(x, y)) board.view->clear_cell({x, y});
      }
    }
  }

  void play_some() {
    // All eight cells are safe, {4, 8} is the hacked one, and the flag set afterwards at {5, 1} is
    // on a mine. Tests can thus add their own mistakes to a board without any.
    for (const CellCoord cell : {CellCoord{0, 0}, CellCoord{4, 3}, CellCoord{5, 5}, CellCoord{4, 8}, CellCoord{9, 9},
                                 CellCoord{2, 1}, CellCoord{6, 9}, CellCoord{7, 2}}) {
      board.view->clear_cell(cell);
    }
    board.view->toggle_flag({5, 1});
  }

  PngImage frame(const std::string& name) {
    // The step comes first so that injected input and changed state reach the picture. The image
    // is saved for viewing and captured again for the caller, so a failed save is reported but
    // does not stop the pixel checks.
    board.step();
    const std::string path = std::string(GF_BIN_DIR) + "/frames/board_" + name + ".png";
    EXPECT_EQ(board.app->save_frame_png(path), 0) << path;
    return board.app->capture_frame();
  }

  // fx and fy are fractions of the cell from its top-left corner: 0.5, 0.5 is the centre, and 0
  // lies on the left or top edge.
  Vec2 cell_point(CellCoord cell, float fx, float fy) const {
    const float c = board.view->cell_size();
    return board.view->origin() + Vec2{(static_cast<float>(cell.x) + fx) * c, (static_cast<float>(cell.y) + fy) * c};
  }

  Grid grid;
  HackMap hacks;
  PlayModel play;
  PictureView picture;
  // Declared last, board is destroyed first, so its view is gone before the picture and the hacks
  // that its callbacks and pointer refer to.
  testing::HeadlessBoard board;
};

// Each channel may be off by 2, which absorbs small rounding in blending; alpha is not compared.
void expect_near(Rgba8 actual, Rgba8 expected) {
  EXPECT_NEAR(actual.r, expected.r, 2);
  EXPECT_NEAR(actual.g, expected.g, 2);
  EXPECT_NEAR(actual.b, expected.b, 2);
}

TEST_F(BoardFrames, PlayShowsPictureFillsAndTheExplodedMine) {
  ASSERT_TRUE(board.app);
  // The picture has no colour for {4, 3}, so that cell shows the lilac fallback, while {9, 9} lies
  // in the cyan bottom row.
  play_some();
  const PngImage in_play = frame("in_play");
  // Left of the number, clear of the neighbours' glow.
  expect_near(pixel_at(in_play, cell_point({4, 3}, 0.15f, 0.5f)), Rgba8::from_color(Palette::LILAC));  // a "." cell
  expect_near(pixel_at(in_play, cell_point({9, 9}, 0.15f, 0.5f)), Rgba8::from_color(Palette::CYAN));

  board.view->clear_cell({1, 1});  // a mine near the top-left corner: rows and columns 0 to 2 lose their clues
  const PngImage blasted = frame("blast_top_left");
  // The centres of intact sub-pixels off the cross's diagonals show the exploded mine's fill.
  const GridView::DamageMask& mask = GridViewProbe::damage_mask(*board.view, {1, 1});
  int checked = 0;
  for (int j = 0; j < 6; ++j) {
    for (int i = 0; i < 6; ++i) {
      // The mask holds 6 x 6 sub-pixels row by row, so i = 4, j = 1 is entry 10. That one is
      // skipped because 4 + 1 = 5 puts it on the rising diagonal of the cross.
      if (mask[j * 6 + i] != GridView::PX_INTACT || i == j || i + j == 5) continue;
      const Vec2 centre = cell_point({1, 1}, (static_cast<float>(i) + 0.5f) / 6, (static_cast<float>(j) + 0.5f) / 6);
      expect_near(pixel_at(blasted, centre), Rgba8::from_color(GridView::COLOR_MINE));
      ++checked;
    }
  }
  // Guards against a pass without any comparison, should no sub-pixel off the diagonals be intact.
  EXPECT_GT(checked, 0);
}

TEST_F(BoardFrames, ALostClueLeavesItsBoxEmpty) {
  ASSERT_TRUE(board.app);
  board.view->clear_cell({0, 2});  // a blast over rows 1 to 3 at the left edge
  const PngImage image = frame("lost_clues");
  const float c = board.view->cell_size();
  const float left = board.view->origin().x - GridViewProbe::clue_left_units(*board.view) * c;
  const Rgba8 background = pixel_at(image, {2, 2});
  const auto marked_pixels = [&](int row) {
    const float top = board.view->origin().y + static_cast<float>(row) * c;
    int marked = 0;
    for (float y = top + 1; y < top + c - 1; ++y) {
      // The scan stops 3 pixels before the clue area ends, and the rows above leave out a pixel at
      // top and bottom, so drawing that belongs to the board or to neighbouring rows is not
      // counted.
      for (float x = left; x < board.view->origin().x - 0.1f * c - 3; ++x)
        marked += pixel_at(image, {x, y}) == background ? 0 : 1;
    }
    return marked;
  };
  EXPECT_EQ(marked_pixels(2), 0);
  // Row 0 lies outside the blast and keeps its clue. This shows that the scan does find text, so
  // the zero for row 2 means something.
  EXPECT_GT(marked_pixels(0), 0);
}

TEST_F(BoardFrames, TheKeyboardCursorShowsOnceKeysAreUsed) {
  ASSERT_TRUE(board.app);
  // The click gives the board the focus and puts the cursor on {4, 4}, but the ring stays hidden
  // until a key is used.
  click_at(*board.app, cell_point({4, 4}, 0.5f, 0.5f));
  EXPECT_TRUE(board.view->has_focus());
  const Vec2 ring = cell_point({5, 4}, 0, 0.5f) - Vec2{1, 0};  // on the ring around the next cell
  const Rgba8 before = pixel_at(frame("cursor_hidden"), ring);

  // The key only takes effect in the step inside frame, so the cursor is read after that call.
  board.app->inject(testing::key(Key::RIGHT));
  const PngImage shown = frame("cursor_shown");
  EXPECT_EQ(board.view->cursor(), (CellCoord{5, 4}));
  EXPECT_TRUE(board.view->has_focus());
  expect_near(pixel_at(shown, ring), Rgba8::from_color(Palette::SUN_YELLOW));
  EXPECT_FALSE(before == pixel_at(shown, ring));
}

TEST_F(BoardFrames, TheKeyboardCursorShowsAsSoonAsTabBringsTheFocus) {
  ASSERT_TRUE(board.app);
  board.app->inject(testing::key(Key::TAB));
  const PngImage image = frame("cursor_after_tab");
  ASSERT_TRUE(board.view->has_focus());
  const CellCoord cursor = board.view->cursor();
  // The sample point lies one pixel above the middle of the cell's top edge, on the ring. The cell
  // comes from the view, so the test does not depend on where the cursor starts.
  expect_near(pixel_at(image, cell_point(cursor, 0.5f, 0) - Vec2{0, 1}), Rgba8::from_color(Palette::SUN_YELLOW));
}

TEST_F(BoardFrames, DissolveHalfway) {
  ASSERT_TRUE(board.app);
  play_some();
  board.view->play_win_reveal(false);
  board.run_for(GridView::REVEAL_DISSOLVE_SECONDS / 2);
  frame("dissolve_half");
  // frame runs one more step before the progress is read, and time advances in steps, hence the
  // tolerance around one half.
  EXPECT_NEAR(board.view->reveal_progress(), 0.5f, 0.05f);
}

TEST_F(BoardFrames, TheFinalPictureAfterAWinIsFramedInPink) {
  ASSERT_TRUE(board.app);
  // This cell is a mine, so the win includes one mistake, and the final picture must leave that
  // cell blank. The remaining safe cells are cleared afterwards.
  board.view->clear_cell({2, 0});
  clear_all_safe();
  board.view->play_win_reveal(false);
  board.run_for(1.5);
  const PngImage image = frame("final_win");
  const Vec2 corner = board.view->picture_origin();
  // The frame is pink at 0.8 over the solid background. It is sampled 1.5 pixels left of the
  // picture, and 3 pixels out the background must show again, which limits its thickness.
  const Color frame_colour = GridView::COLOR_BG_SOLID.lerp(Palette::PINK, 0.8f);
  expect_near(pixel_at(image, corner + Vec2{-1.5f, 100}), Rgba8::from_color(frame_colour));
  expect_near(pixel_at(image, corner + Vec2{-3, 100}), Rgba8::from_color(GridView::COLOR_BG_SOLID));
  const float c = board.view->cell_size();
  expect_near(pixel_at(image, corner + Vec2{c * 9.5f, c * 9.5f}), Rgba8::from_color(Palette::CYAN));
  expect_near(pixel_at(image, corner + Vec2{c * 2.5f, c * 0.5f}),
              Rgba8::from_color(GridView::COLOR_BG_SOLID));  // the mine
}

// The board a loss left: a right flag keeps its pennant, a wrong one is
// struck through across its plate, a mine never reached shows its diamond.
TEST_F(BoardFrames, TheFinalBoardShowsWhatEveryFlagCameTo) {
  ASSERT_TRUE(board.app);
  play_some();
  board.view->toggle_flag({9, 0});  // no mine there
  board.view->clear_cell({1, 1});
  board.view->set_input_enabled(false);
  // The second argument selects the reveal after a loss; the win tests leave it out. The final
  // board is switched on only after the reveal has run for 1.5 seconds.
  board.view->play_win_reveal(false, true);
  board.run_for(1.5);
  board.view->show_final_board(true);
  const PngImage image = frame("final_board");
  expect_near(pixel_at(image, cell_point({5, 1}, 0.45f, 0.36f)), Rgba8::from_color(GridView::COLOR_FLAG));
  expect_near(pixel_at(image, cell_point({9, 0}, 0.5f, 0.5f)), Rgba8::from_color(GridView::COLOR_WRONG_FLAG));
  // This point lies on the pennant, away from the stroke through the centre, so a struck flag must
  // still show its own colour here.
  expect_near(pixel_at(image, cell_point({9, 0}, 0.45f, 0.36f)), Rgba8::from_color(GridView::COLOR_FLAG));
  expect_near(pixel_at(image, cell_point({2, 0}, 0.5f, 0.5f)), Rgba8::from_color(GridView::COLOR_MINE_SYMBOL));
}

TEST_F(BoardFrames, TheFinalPictureAfterALossShowsOnlyClearedCells) {
  ASSERT_TRUE(board.app);
  play_some();
  board.view->clear_cell({1, 1});
  board.view->set_input_enabled(false);
  board.view->play_win_reveal(false, true);
  board.run_for(1.5);
  const PngImage image = frame("final_loss");
  const Vec2 corner = board.view->picture_origin();
  const float c = board.view->cell_size();
  expect_near(pixel_at(image, corner + Vec2{c * 9.5f, c * 9.5f}), Rgba8::from_color(Palette::CYAN));
  // {0, 9} is safe and cyan in the picture, like {9, 9}, but it was never cleared, so it stays
  // background. Clearing {9, 9} therefore does not open the rest of its mine-free row.
  expect_near(pixel_at(image, corner + Vec2{c * 0.5f, c * 9.5f}), Rgba8::from_color(GridView::COLOR_BG_SOLID));
}

}  // namespace
}  // namespace gf
