/*
 * Checks how a level button shows the player's best result: a bar that fills part of its
 * background, and a mark for a win without hints. The number of fails becomes a fraction, the
 * fraction goes into a FillStyle that wraps the button's own style, and that style draws the base
 * first and the bar over it. The drawing tests pass a RecordingCanvas in place of a real one and
 * compare the calls it has stored.
 */
#include <gtest/gtest.h>

#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"
#include "ui/level_button.h"

namespace gf {
namespace {

// Up to 2 fails the fraction is 1 / (fails + 1). From there it does not go on to 1 / 4: 3 fails
// give 0, and so does -1, the value for a level never won.
TEST(LevelButtonTest, FillFractionByBestResult) {
  const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 0.5f}, {2, 1.0f / 3}, {3, 0}, {-1, 0}};
  for (auto [fails, fraction] : cases) EXPECT_FLOAT_EQ(LevelButton::fill_fraction(fails), fraction) << fails;
}

// Makes a new bordered style on every call, so no case can change another's base. The four content
// margins all differ, so that two swapped sides would show.
std::shared_ptr<FlatStyle> flat_base(float border, float radius) {
  auto base = FlatStyle::make(Color::from_hex(0x1a0b3a));
  base->set_border(border, Color::from_hex(0xff00aa));
  base->corner_radii = CornerRadii::all(radius);
  base->content_margins = {14, 6, 12, 8};
  return base;
}

// The bar starts where the border ends, so its corners use the inner radius: 6 - 2 = 4, and 1 - 2
// is held at 0. The right corners are rounded only for a full bar, since a partial one ends in the
// middle of the button.
TEST(FillStyleTest, StandsInsideAFlatBorder) {
  struct Case {
    float border, radius, fraction;
    float inset, left_radius, right_radius;
  };
  const Case cases[] = {
      {2, 6, 1.0f, 2, 4, 4},  // full fill, every inner corner rounded
      {2, 6, 0.5f, 2, 4, 0},  // partial fill, square on the right
      {2, 1, 1.0f, 2, 0, 0},  // a radius below the border gives square corners
  };
  for (const auto& c : cases) {
    const auto style = FillStyle::setup(flat_base(c.border, c.radius), c.fraction);
    EXPECT_FLOAT_EQ(style->inset(), c.inset);
    EXPECT_FLOAT_EQ(style->fill().corner_radii.top_left, c.left_radius);
    EXPECT_FLOAT_EQ(style->fill().corner_radii.bottom_left, c.left_radius);
    EXPECT_FLOAT_EQ(style->fill().corner_radii.top_right, c.right_radius);
    EXPECT_FLOAT_EQ(style->fill().corner_radii.bottom_right, c.right_radius);
    // The wrapper passes the base's margins on, so the button's text does not move when the fill
    // is added.
    EXPECT_EQ(style->content_margins, (Sides{14, 6, 12, 8}));
    EXPECT_FALSE(style->fill().has_border());
  }
}

// A base that is not flat has no border to stay inside, so the bar starts at inset 0 with a radius
// of 4. The content margin of 5 does not count as an inset.
TEST(FillStyleTest, OverOtherStylesStartsAtTheEdge) {
  const auto style = FillStyle::setup(EmptyStyle::make(Sides::all(5)), 1.0f / 3);
  EXPECT_FLOAT_EQ(style->inset(), 0);
  EXPECT_FLOAT_EQ(style->fill().corner_radii.top_left, 4);
  EXPECT_FLOAT_EQ(style->fill().corner_radii.top_right, 0);
}

TEST(FillStyleTest, DrawsTheBaseThenTheBarFromTheLeftInsideTheBorder) {
  using Kind = testing::RecordingCanvas::Kind;
  const Rect button{10, 20, 200, 40};
  // The button less the border of 2 on each side: 200 - 4 and 40 - 4. The fraction applies to this
  // width, so half is 98 and not 100.
  const Rect inside{12, 22, 196, 36};
  const std::pair<float, Rect> cases[] = {
      {1.0f, {12, 22, 196, 36}},
      {0.5f, {12, 22, 98, 36}},
      {1.0f / 3, {12, 22, 196.0f / 3, 36}},
  };
  for (const auto& [fraction, bar] : cases) {
    const auto base = flat_base(2, 6);
    testing::RecordingCanvas canvas;
    FillStyle::setup(base, fraction)->draw(canvas, button);
    // A bordered rounded base: its background inside the border, then one ring
    // over the whole button; the bar comes last, over both.
    ASSERT_EQ(canvas.calls.size(), 3u) << fraction;
    EXPECT_EQ(canvas.calls[0].kind, Kind::ROUNDED);
    EXPECT_EQ(canvas.calls[0].rect, inside);
    EXPECT_EQ(canvas.calls[0].color, base->background);
    EXPECT_EQ(canvas.calls[1].kind, Kind::ROUNDED_STROKE);
    EXPECT_EQ(canvas.calls[1].rect, button);
    EXPECT_EQ(canvas.calls[1].color, base->border_color);
    const auto& drawn = canvas.calls.back();
    EXPECT_EQ(drawn.kind, Kind::ROUNDED);
    EXPECT_EQ(drawn.color, LevelButton::FILL_COLOR);
    EXPECT_FLOAT_EQ(drawn.rect.x, bar.x);
    EXPECT_FLOAT_EQ(drawn.rect.y, bar.y);
    EXPECT_FLOAT_EQ(drawn.rect.w, bar.w) << fraction;
    EXPECT_FLOAT_EQ(drawn.rect.h, bar.h);
  }
}

// The playable looks get a FillStyle and the disabled and focus looks keep their own. A
// dynamic_cast to a pointer gives null for any other type, which is how the test tells them apart.
TEST(LevelButtonTest, FillsOnlyThePlayableLooks) {
  testing::use_play_font();
  LevelButton button("Level", "Sunset");
  // Above 1 on purpose: the style must hold the fraction at 1, or the bar would run past the
  // button.
  button.set_fill_fraction(1.5f);
  for (ButtonLook look : LevelButton::FILLED_STATES) {
    auto* fill = dynamic_cast<FillStyle*>(button.style(look).get());
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->fraction(), 1.0f);
  }
  EXPECT_EQ(dynamic_cast<FillStyle*>(button.style(ButtonLook::DISABLED).get()), nullptr);
  EXPECT_EQ(dynamic_cast<FillStyle*>(button.style(ButtonLook::FOCUS).get()), nullptr);

  LevelButton never_won("Level", "Palms");
  // A fraction of 0 leaves the plain style in place instead of wrapping it with an empty bar.
  never_won.set_best_fails(-1);
  EXPECT_EQ(dynamic_cast<FillStyle*>(never_won.style(ButtonLook::NORMAL).get()), nullptr);
}

// The mark's first corner is its top: on the centre line, SIZE / 2 above the middle.
TEST(LevelButtonTest, AHintFreeWinDrawsTheMarkNearTheRightEdge) {
  using Kind = testing::RecordingCanvas::Kind;
  testing::use_play_font();
  for (const bool won : {false, true}) {
    LevelButton button("Level", "5UN$ET 5x5");
    button.set_size({320, 56});
    button.set_won_without_hints(won);
    testing::RecordingCanvas canvas;
    button.draw(canvas);
    std::vector<testing::RecordingCanvas::Call> marks;
    for (const auto& call : canvas.of_kind(Kind::CONVEX)) {
      // Picked by colour, so other convex shapes drawn by the button do not count as marks.
      if (call.color == HintFreeMark::COLOR) marks.push_back(call);
    }
    ASSERT_EQ(marks.size(), won ? 1u : 0u) << won;
    if (!won) continue;
    EXPECT_FLOAT_EQ(marks[0].rect.x, 320 - LevelButton::MARK_RIGHT_INSET);
    // The button is 56 high, so its middle is at 28.
    EXPECT_FLOAT_EQ(marks[0].rect.y, 28 - HintFreeMark::SIZE / 2);
  }
}

}  // namespace
}  // namespace gf
