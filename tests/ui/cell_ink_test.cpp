#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "look/contrast.h"
#include "look/palette.h"
#include "ui/background.h"
#include "ui/cell_ink.h"
#include "ui/grid_view.h"
#include "ui/picture_view.h"

namespace gf {
namespace {

using Mark = CellInk::Mark;

struct Fill {
  std::string name;
  Color color;
};

// Every fill a cell can have: the picture's colours, the picture view's
// fills for a cell off the picture, for an unknown letter and for a mine,
// the plain cleared fill, an exploded mine's and a covered cell's; each of
// them also washed as a shown hint's premise.
std::vector<Fill> every_fill() {
  std::vector<Fill> fills;
  for (const Palette::PictureEntry& entry : Palette::PICTURE)
    fills.push_back({std::string("picture ") + static_cast<char>(entry.letter), entry.color});
  fills.push_back({"picture neutral", PictureView::COLOR_NEUTRAL});
  fills.push_back({"picture default", PictureView::COLOR_DEFAULT_PIXEL});
  fills.push_back({"picture dark", PictureView::COLOR_DARK});
  fills.push_back({"cleared", GridView::COLOR_CLEARED});
  fills.push_back({"mine", GridView::COLOR_MINE});
  fills.push_back({"hidden", GridView::COLOR_HIDDEN});
  const std::size_t plain = fills.size();
  for (std::size_t k = 0; k < plain; ++k) {  // under a shown hint's premise
    fills.push_back({fills[k].name + " washed",
                     fills[k].color.lerp(GridView::COLOR_HINT_PREMISE, GridView::HINT_PREMISE_WASH_ALPHA)});
  }
  return fills;
}

constexpr Mark EVERY_MARK[] = {Mark::COUNT, Mark::FINISHED_COUNT, Mark::HACKED_GLYPH, Mark::FLAG, Mark::MINE_CROSS};

// How much a mark stands out from what it is drawn on, its plate included.
float mark_contrast(Mark mark, const Color& fill) {
  const CellInk ink = CellInk::of(mark, fill);
  const Color backdrop = ink.backdrop(fill);
  return Contrast::ratio(Contrast::over(ink.ink, backdrop), backdrop);
}

TEST(CellInk, EveryMarkIsLegibleOnEveryFill) {
  for (const Fill& fill : every_fill()) {
    for (const Mark mark : EVERY_MARK) {
      EXPECT_GE(mark_contrast(mark, fill.color), Contrast::TEXT_MIN)
          << fill.name << ", mark " << static_cast<int>(mark);
    }
  }
}

TEST(CellInk, AFinishedCountIsFainterThanAnOpenOneOnEveryFill) {
  for (const Fill& fill : every_fill()) {
    const CellInk open = CellInk::of(Mark::COUNT, fill.color);
    const CellInk finished = CellInk::of(Mark::FINISHED_COUNT, fill.color);
    EXPECT_EQ(finished.plate, open.plate) << fill.name;  // a count keeps its plate as it is finished
    EXPECT_LT(finished.ink.a, 1.0f) << fill.name;
    EXPECT_GE(mark_contrast(Mark::COUNT, fill.color) / mark_contrast(Mark::FINISHED_COUNT, fill.color), 1.35f)
        << fill.name;
  }
}

// Plates only where the fill needs them: the plain board looks as it did.
TEST(CellInk, PlatesAppearOnlyWhereTheInkAloneFallsShort) {
  struct Case {
    Mark mark;
    Color fill;
    bool plated;
  };
  const Case cases[] = {
      {Mark::COUNT, GridView::COLOR_CLEARED, false},
      {Mark::COUNT, Palette::SUN_YELLOW, false},
      {Mark::COUNT, Color::from_hex(0x3a6bff), true},  // the picture's blue
      {Mark::HACKED_GLYPH, GridView::COLOR_CLEARED, true},
      {Mark::HACKED_GLYPH, Color::from_hex(0xff2a8a), true},  // the picture's red
      {Mark::FLAG, GridView::COLOR_HIDDEN, false},
      {Mark::MINE_CROSS, GridView::COLOR_MINE, false},
  };
  for (const Case& c : cases) {
    const CellInk ink = CellInk::of(c.mark, c.fill);
    EXPECT_EQ(ink.has_plate(), c.plated) << static_cast<int>(c.mark);
    if (!c.plated) {
      EXPECT_EQ(ink.backdrop(c.fill), c.fill.with_alpha(1.0f));
    }
  }
  EXPECT_EQ(CellInk::of(Mark::COUNT, GridView::COLOR_CLEARED).ink, GridView::COLOR_COUNT);
}

// The cursor's ring and the shown hint's frames: a bright band beside a dark one.
TEST(CellInk, OneBandOfEveryTwoToneRingStandsOutOnEveryFill) {
  for (const Color bright : {GridView::COLOR_CURSOR, GridView::COLOR_HINT_PREMISE}) {
    EXPECT_GE(Contrast::ratio(bright, GridView::COLOR_RING_DARK), Contrast::TEXT_MIN);
    for (const Fill& fill : every_fill()) {
      const float best =
          std::max(Contrast::ratio(bright, fill.color), Contrast::ratio(GridView::COLOR_RING_DARK, fill.color));
      EXPECT_GE(best, Contrast::MARK_MIN) << fill.name;
    }
  }
}

// The margins' clues lie on the board's translucent backdrop over the
// scenery: every colour it paints, a line over any of its rectangles.
TEST(CellInk, AFinishedClueIsFainterThanAnOpenOneAndLegibleOverTheScenery) {
  const Background::Scene scene = Background::compose(1280.0f, 720.0f);
  std::vector<Color> sceneries;
  for (const Background::FilledRect& filled : scene.rects) {
    sceneries.push_back(filled.color);
    for (const Background::Line& line : scene.lines) sceneries.push_back(Contrast::over(line.color, filled.color));
  }
  for (const Color& scenery : sceneries) {
    const Color backdrop = Contrast::over(GridView::COLOR_BG, scenery);
    const float open = Contrast::ratio(GridView::COLOR_CLUE, backdrop);
    const float finished = Contrast::ratio(GridView::COLOR_CLUE_FINISHED, backdrop);
    EXPECT_GE(finished, Contrast::TEXT_MIN);
    EXPECT_GE(open / finished, 1.35f);
  }
}

}  // namespace
}  // namespace gf
