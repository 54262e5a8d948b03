/*
 * Checks where containers place their children and how text is measured, wrapped and cut. Most
 * layout tests build a small tree of probes with known least sizes, resize or change the
 * container, and read the resulting rectangles at once, with no layout call or frame step in
 * between. The scroll tests also draw into a recording canvas to see clipping and which entries
 * are painted. The text tests load a real font first and compare measured widths with bounds,
 * since exact glyph sizes are not written down here.
 */
#include <gtest/gtest.h>

#include "platform/widgets_text.h"

#include "core/text_rules.h"
#include "platform/box_container.h"
#include "platform/center_box.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/panel.h"
#include "platform/scroll_area.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

using testing::Probe;

// The vectors least, expand and expected run in parallel, with one entry per child; the test
// indexes all three by the same number.
struct BoxCase {
  const char* what;
  Orientation orientation;
  BoxAlign align;
  float spacing;
  std::vector<Vec2> least;
  std::vector<bool> expand;
  Vec2 box_size;
  // Worked example for the expanders in a width of 101: the plain child keeps 10, and the other 91
  // would be 45.5 each, so 46 and 45 are expected and the widths still add up to 101. With least
  // widths of 20 and 150 in 200, an even share is 100; the second child needs more, keeps 150 and
  // leaves 50 for the first.
  std::vector<Rect> expected;
};

class BoxLayout : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxLayout, PlacesChildren) {
  const BoxCase& c = GetParam();
  BoxContainer box(c.orientation, "box");
  box.set_spacing(c.spacing);
  box.set_alignment(c.align);
  std::vector<Probe*> children;
  for (std::size_t i = 0; i < c.least.size(); ++i) {
    auto& child = box.add<Probe>(std::string("c").append(std::to_string(i)), c.least[i]);
    (c.orientation == Orientation::HORIZONTAL ? child.h_flags : child.v_flags).expand = c.expand[i];
    children.push_back(&child);
  }
  // The size comes last, after spacing, alignment and flags are set, so the rectangles below
  // reflect them all. When the children need more than this, as 50 + 4 + 50 does in a height of
  // 20, they are still placed at their least sizes.
  box.set_size(c.box_size);
  for (std::size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(children[i]->rect(), c.expected[i]) << c.what << ", child " << i;
  }
}

// One case a line reads as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxLayout,
    ::testing::Values(
        BoxCase{"vertical stack with spacing", Orientation::VERTICAL, BoxAlign::BEGIN, 12, {{40, 20}, {60, 30}},
                {false, false}, {100, 200}, {{0, 0, 100, 20}, {0, 32, 100, 30}}},
        BoxCase{"horizontal row, centred", Orientation::HORIZONTAL, BoxAlign::CENTER, 10, {{40, 20}, {40, 20}},
                {false, false}, {200, 20}, {{55, 0, 40, 20}, {105, 0, 40, 20}}},
        BoxCase{"aligned to the end", Orientation::HORIZONTAL, BoxAlign::END, 0, {{40, 20}}, {false}, {100, 20},
                {{60, 0, 40, 20}}},
        BoxCase{"expanders share the room on whole pixels", Orientation::HORIZONTAL, BoxAlign::CENTER, 0,
                {{10, 10}, {10, 10}, {10, 10}}, {true, false, true}, {101, 10},
                {{0, 0, 46, 10}, {46, 0, 10, 10}, {56, 0, 45, 10}}},
        BoxCase{"expanders of different least widths get equal widths", Orientation::HORIZONTAL,
                BoxAlign::BEGIN, 10, {{30, 10}, {80, 10}}, {true, true}, {210, 10},
                {{0, 0, 100, 10}, {110, 0, 100, 10}}},
        BoxCase{"an expander wider than its share keeps its least width", Orientation::HORIZONTAL,
                BoxAlign::BEGIN, 0, {{20, 10}, {150, 10}}, {true, true}, {200, 10},
                {{0, 0, 50, 10}, {50, 0, 150, 10}}},
        BoxCase{"too small a box grows to its least size", Orientation::VERTICAL, BoxAlign::BEGIN, 4,
                {{10, 50}, {10, 50}}, {false, false}, {10, 20}, {{0, 0, 10, 50}, {0, 54, 10, 50}}}),
    [](const auto& param_info) { return "case" + std::to_string(param_info.index); });
// clang-format on

TEST(BoxLayout, LeastSizeSumsAlongAndTakesTheLargestAcross) {
  VBox box("box");
  box.set_spacing(5);
  box.add<Probe>("a", Vec2{30, 10});
  box.add<Probe>("b", Vec2{50, 20});
  box.add<Probe>("hidden", Vec2{500, 500}).set_visible(false);
  // Across, the wider child gives 50; along, 10 + 5 + 20 gives 35. The hidden child adds neither
  // its size nor a second gap.
  EXPECT_EQ(box.least_size(), (Vec2{50, 35}));
}

TEST(BoxLayout, CrossAxisFitFollowsTheChildFlags) {
  HBox row("row");
  auto& top = row.add<Probe>("top", Vec2{10, 10});
  auto& middle = row.add<Probe>("middle", Vec2{10, 10});
  auto& filled = row.add<Probe>("filled", Vec2{10, 10});
  top.v_flags.fit = Fit::BEGIN;
  middle.v_flags.fit = Fit::CENTER;
  row.set_spacing(0);
  row.set_size({30, 41});
  EXPECT_EQ(top.rect(), (Rect{0, 0, 10, 10}));
  // The spare height is 41 - 10 = 31, and half of it, 15.5, is cut down to 15 so that the child
  // stays on a whole pixel.
  EXPECT_EQ(middle.rect(), (Rect{10, 15, 10, 10}));
  // A child whose fit is left alone fills the height across the row.
  EXPECT_EQ(filled.rect(), (Rect{20, 0, 10, 41}));
}

TEST(BoxLayout, SpacingChangeMovesChildrenAndShrinksTheLeastSize) {
  VBox box("box");
  box.add<Probe>("a", Vec2{10, 10});
  auto& b = box.add<Probe>("b", Vec2{10, 10});
  box.set_spacing(12);
  box.shrink_to_least_size();
  // Two children of 10 and one gap of 12; with the gap of 4 below, the sum is 24 and the second
  // child starts at 10 + 4.
  EXPECT_EQ(box.size().y, 32);
  box.set_spacing(4);
  box.shrink_to_least_size();
  EXPECT_EQ(box.size().y, 24);
  EXPECT_EQ(b.position().y, 14);
}

TEST(MarginLayout, ChildSitsInsideTheMargins) {
  MarginBox margin("margin", Sides{4, 8, 12, 16});
  auto& child = margin.add<Probe>("child", Vec2{20, 20});
  // Sides run left, top, right, bottom: 20 + 4 + 12 is 36 wide and 20 + 8 + 16 is 44 high.
  EXPECT_EQ(margin.least_size(), (Vec2{36, 44}));
  margin.set_size({100, 100});
  EXPECT_EQ(child.rect(), (Rect{4, 8, 84, 76}));
  // New margins move the child straight away, although the box itself keeps its size.
  margin.set_margins(Sides::all(0));
  EXPECT_EQ(child.rect(), (Rect{0, 0, 100, 100}));
}

TEST(CenterLayout, ChildKeepsItsLeastSizeInTheMiddle) {
  CenterBox center("center");
  auto& child = center.add<Probe>("child", Vec2{20, 10});
  center.set_size({101, 50});
  // Half the spare width is (101 - 20) / 2 = 40.5, cut down to the whole pixel 40.
  EXPECT_EQ(child.rect(), (Rect{40, 20, 20, 10}));
}

TEST(PanelLayout, StyleMarginsHoldTheContentAndShrinkingFollowsThem) {
  Panel panel("panel");
  auto style = FlatStyle::make(Color::rgba(0, 0, 0));
  style->content_margins = Sides::all(20);
  panel.set_style(style);
  auto& box = panel.add<VBox>("box");
  box.add<Probe>("a", Vec2{100, 40});
  panel.shrink_to_least_size();
  EXPECT_EQ(panel.size(), (Vec2{140, 80}));
  EXPECT_EQ(box.rect(), (Rect{20, 20, 100, 40}));

  // The panel shares this style object and is not told when a field changes, so style_changed()
  // has to follow the edit before the panel is measured again. The margins then take 10 from each
  // side, giving 100 + 20 by 40 + 20.
  style->content_margins = Sides::all(10);
  panel.style_changed();
  panel.shrink_to_least_size();
  EXPECT_EQ(panel.size(), (Vec2{120, 60}));
}

TEST(PanelLayout, GrowingContentGrowsAShrunkPanel) {
  Panel panel("panel");
  auto& child = panel.add<Probe>("child", Vec2{50, 50});
  panel.shrink_to_least_size();
  // The default style's margins are not assumed; only the growth is compared, and the child goes
  // from 50 to 80 wide.
  const Vec2 before = panel.size();
  child.set_custom_least_size({80, 50});
  EXPECT_EQ(panel.size().x, before.x + 30);
}

// Ten rows of 30 without spacing make 300 of content in a window 100 high, so the offset can reach
// 200. The row pointers are borrowed from the list that holds them.
class ScrollLayout : public ::testing::Test {
 protected:
  ScrollLayout() {
    scroll.set_size({200, 100});
    auto& list = scroll.add<VBox>("list");
    list.set_spacing(0);
    for (int i = 0; i < 10; ++i) rows.push_back(&list.add<Probe>("row" + std::to_string(i), Vec2{50, 30}));
  }
  ScrollArea scroll{"scroll"};
  std::vector<Probe*> rows;
};

TEST_F(ScrollLayout, RangeAndVisibleHeightAreReadable) {
  EXPECT_EQ(scroll.scroll_range(), 300);
  EXPECT_EQ(scroll.visible_height(), 100);
  EXPECT_EQ(scroll.max_scroll_offset(), 200);
  EXPECT_EQ(rows[0]->size().x, 200 - theme().scroll_bar_width - 6) << "the content leaves room for the bar";
  EXPECT_EQ(scroll.least_size().y, 0) << "the content's height does not grow the area";
}

TEST_F(ScrollLayout, OffsetIsClampedAndMovesTheContent) {
  scroll.set_scroll_offset(45);
  EXPECT_EQ(scroll.scroll_offset(), 45);
  // Scrolling down by 45 moves the content up by the same amount.
  EXPECT_EQ(rows[0]->global_rect().y, -45);
  scroll.set_scroll_offset(1000);
  EXPECT_EQ(scroll.scroll_offset(), 200);
  scroll.set_scroll_offset(-3);
  EXPECT_EQ(scroll.scroll_offset(), 0);
}

TEST_F(ScrollLayout, ShorterContentPullsTheOffsetBackAndTakesTheFullWidth) {
  scroll.set_scroll_offset(200);
  // Hiding rows 3 to 9 leaves 3 * 30 = 90, less than the window's 100. Nothing is left to scroll,
  // so the offset falls to 0 and the rows regain the room kept for the bar.
  for (int i = 9; i >= 3; --i) rows[static_cast<std::size_t>(i)]->set_visible(false);
  EXPECT_EQ(scroll.scroll_offset(), 0);
  EXPECT_EQ(rows[0]->size().x, 200);
}

TEST_F(ScrollLayout, ContentIsClippedToTheArea) {
  testing::RecordingCanvas canvas;
  scroll.child(0)->add<testing::Swatch>("swatch").set_rect({0, 0, 10, 10});
  scroll.set_position({5, 5});
  scroll.draw_tree(canvas);
  const auto fills = canvas.of_kind(testing::RecordingCanvas::Kind::FILL);
  ASSERT_FALSE(fills.empty());
  // The clip is the area's own rectangle at its new position, not the rectangle of the swatch or
  // of the taller list.
  EXPECT_EQ(fills.front().clip, (Rect{5, 5, 200, 100}));
}

TEST(ScrollDrawing, OnlyEntriesNearTheWindowAreDrawn) {
  ScrollArea scroll("scroll");
  scroll.set_size({100, 100});
  auto& list = scroll.add<VBox>("list");
  list.set_spacing(0);
  for (int i = 0; i < 50; ++i) list.add<testing::Swatch>("entry" + std::to_string(i)).set_custom_least_size({10, 50});
  // Entries are 50 high, so the window shows 1000 to 1100 of a list 2500 high.
  scroll.set_scroll_offset(1000);
  testing::RecordingCanvas canvas;
  scroll.draw_tree(canvas);
  // Entries 20 and 21 fill the window; their neighbours may cast a glow into it.
  const auto fills = canvas.of_kind(testing::RecordingCanvas::Kind::FILL);
  ASSERT_EQ(fills.size(), 4u);
  // Entry 19 starts at 950, which is -50 on the canvas, and entry 22 at 1100, which is 100. Those
  // two lie just outside the window on either side.
  EXPECT_EQ(fills[0].rect.y, -50);
  EXPECT_EQ(fills[3].rect.y, 100);
}

TEST(LabelLayout, WrappingLabelGrowsTallerWhenNarrow) {
  testing::use_play_font();
  ASSERT_NE(theme().font, nullptr);
  VBox box("box");
  auto& label = box.add<Label>("label", "Cleared every safe cell of the board without a single guess");
  label.set_wrap(true);
  // A height of 10 is less than the text needs, so the heights read below come from the wrapped
  // label and not from this request.
  box.set_size({600, 10});
  const float wide_height = label.size().y;
  box.set_size({150, 10});
  EXPECT_GT(label.size().y, wide_height * 2);
  EXPECT_EQ(box.size().y, label.size().y) << "the box follows the label's new height";
  EXPECT_LE(label.least_size().x, 150);
}

TEST(LabelLayout, WrappingKeepsTheSpacesWithinALine) {
  testing::use_play_font();
  const std::string summary = "Cleared 28 / 28   Total: 56";
  const auto wide = TextLines::layout(theme().font.get(), 22, summary, 2000);
  // A wide enough line must return the text unchanged, including the run of three spaces.
  EXPECT_EQ(wide.lines, std::vector<std::string>{summary});
  const auto narrow = TextLines::layout(theme().font.get(), 22, summary, 150);
  ASSERT_GE(narrow.lines.size(), 2u);
  for (const auto& line : narrow.lines) {
    // Spaces at a break belong to neither line, so no line may be empty or begin or end with one.
    EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "[" << line << "]";
  }
}

TEST(LabelLayout, ALongWordIsCutIntoLinesAndPushesNoWiderThanTheBound) {
  testing::use_play_font();
  const Font* font = theme().font.get();
  const std::string word(5000, 'd');
  const std::string text = "Not found: " + word + " (error 2)";
  const auto without_spaces = [](std::string joined) {
    std::erase(joined, ' ');
    return joined;
  };
  struct Case {
    float wrap_width;
    float widest_line;
  };
  // With a wrap width of 100 the cut pieces may be wider than the line: they are bounded by
  // LONG_WORD_WIDTH instead.
  for (const Case c : {Case{600, 600}, Case{100, TextLines::LONG_WORD_WIDTH}}) {
    const TextLines lines = TextLines::layout(font, 22, text, c.wrap_width);
    // The word's full width divided by the widest line allowed is the least number of pieces it
    // can be cut into.
    EXPECT_GT(lines.lines.size(), static_cast<std::size_t>(font->advance(word, 22) / c.widest_line)) << c.wrap_width;
    std::string joined;
    for (const auto& line : lines.lines) {
      EXPECT_LE(font->advance(line, 22), c.widest_line) << c.wrap_width;
      joined += line;
    }
    // Breaks drop spaces, so both sides are compared without them; a lost, doubled or reordered
    // letter would still show.
    EXPECT_EQ(without_spaces(joined), without_spaces(text)) << "every character kept, in order";
  }
  // A word wider than the line but not long stays whole, as before.
  EXPECT_EQ(TextLines::layout(font, 22, "Unbreakable", 20).lines, std::vector<std::string>{"Unbreakable"});

  VBox box("box");
  auto& label = box.add<Label>("label", text);
  label.set_wrap(true);
  // A word of 5000 letters must not push the layout wider than one cut piece.
  EXPECT_EQ(label.least_size().x, TextLines::LONG_WORD_WIDTH);
  EXPECT_EQ(box.least_size().x, TextLines::LONG_WORD_WIDTH);
}

TEST(LabelLayout, FittingAWidthCutsTheEndToTheMostCharactersThatFit) {
  testing::use_play_font();
  const Font* font = theme().font.get();
  constexpr float WIDTH = 400;
  EXPECT_EQ(fit_text_width(font, 22, "SUNSET", WIDTH), "SUNSET");
  std::string umlauts;
  // These characters take two bytes each in UTF-8, so the text has 1000 characters in 2000 bytes
  // and a cut counted in bytes would give another result.
  for (int i = 0; i < 500; ++i) umlauts += "\u00c4\u00e9";
  for (const std::string& text : {std::string(40, 'W'), std::string(400000, 'X'), umlauts}) {
    const std::string fitted = fit_text_width(font, 22, text, WIDTH);
    // This count includes the ellipsis, so passing it back to cut_for_display must reproduce the
    // fitted text. Allowing one character more must overflow the width, which proves that the cut
    // is the longest that fits.
    const std::size_t count = character_count(fitted);
    EXPECT_LE(font->advance(fitted, 22), WIDTH) << fitted;
    EXPECT_EQ(fitted, cut_for_display(text, count));
    EXPECT_GT(font->advance(cut_for_display(text, count + 1), 22), WIDTH) << "one more would fit: " << fitted;
  }
  EXPECT_EQ(fit_text_width(font, 22, "SUNSET", 1), "...") << "never less than the ellipsis";
}

TEST(LabelLayout, TextSetsTheLeastSizeAndLinesBreakAtNewlines) {
  testing::use_play_font();
  Label label("label", "Lives: 3");
  const Vec2 one_line = label.least_size();
  EXPECT_GT(one_line.x, 0);
  label.set_text("Lives: 3\nLives: 3");
  EXPECT_FLOAT_EQ(label.least_size().x, one_line.x);
  // Two equal lines keep the width of one, while the height must clearly show a second line.
  EXPECT_GT(label.least_size().y, one_line.y * 1.5f);
}

}  // namespace
}  // namespace gf
