/*
 * Checks how a screen routes pointer events and how buttons, button groups, check boxes, sliders,
 * flat styles and labels behave and draw. A pointer event goes to the screen's observers first,
 * then to the element holding the press or else the topmost one under the point, and on to the
 * parent if that element passes it along unconsumed. The input tests send such events and compare
 * counters or recorded values. The drawing tests use a canvas that records its calls, and look at
 * their order, rectangles and colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/slider.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

using testing::pointer;
using testing::Probe;
using testing::RecordingCanvas;
using testing::send;

TEST(HitTesting, TopmostElementTakesThePointer) {
  auto screen = testing::make_screen();
  auto& below = screen->add<Probe>("below");
  below.set_rect({0, 0, 100, 100});
  auto& above = screen->add<Probe>("above");
  above.set_rect({50, 50, 100, 100});
  // Added last, this one lies on top of the other two and covers them both, but its IGNORE filter
  // keeps it out of hit tests. So (300, 250), which only it covers, hits nothing.
  auto& see_through = screen->add<Probe>("see_through", Vec2{10, 10}, PointerFilter::IGNORE);
  see_through.set_rect({0, 0, 400, 300});

  EXPECT_EQ(screen->hit_test({60, 60}), &above);
  EXPECT_EQ(screen->hit_test({10, 10}), &below);
  EXPECT_EQ(screen->hit_test({300, 250}), nullptr);
  EXPECT_TRUE(send(*screen, pointer(InputType::POINTER_DOWN, {60, 70})));
  EXPECT_EQ(above.pointer_events, 1);
  // The position is given relative to the element: (60, 70) less its corner (50, 50) is (10, 20).
  EXPECT_EQ(above.last_local, (Vec2{10, 20}));
  EXPECT_EQ(below.pointer_events, 0);
}

TEST(HitTesting, PassingElementHandsUnconsumedEventsToItsParent) {
  auto screen = testing::make_screen();
  auto& parent = screen->add<Probe>("parent");
  parent.set_rect({0, 0, 100, 100});
  auto& child = parent.add<Probe>("child", Vec2{10, 10}, PointerFilter::PASS);
  child.set_rect({0, 0, 50, 50});
  // The point lies in both elements. The child counts the event without consuming it, so the
  // parent gets it too.
  send(*screen, pointer(InputType::POINTER_DOWN, {5, 5}));
  EXPECT_EQ(child.pointer_events, 1);
  EXPECT_EQ(parent.pointer_events, 1);
}

TEST(HitTesting, ObserversSeePointerEventsFirstAndMayConsumeThem) {
  auto screen = testing::make_screen();
  auto& control = screen->add<Probe>("control");
  control.set_rect({0, 0, 100, 100});
  std::vector<InputType> observed;
  // Handlers get the event by reference, so setting consumed here stops it before the control, and
  // send() still reports it as handled. Only the touch is taken; the pointer press goes through.
  screen->pointer_observed.subscribe([&](InputEvent& e) {
    observed.push_back(e.type);
    if (e.type == InputType::TOUCH_DOWN) e.consumed = true;
  });
  EXPECT_TRUE(send(*screen, pointer(InputType::TOUCH_DOWN, {5, 5})));
  EXPECT_EQ(control.pointer_events, 0);
  send(*screen, pointer(InputType::POINTER_DOWN, {5, 5}));
  EXPECT_EQ(control.pointer_events, 1);
  EXPECT_EQ(observed, (std::vector<InputType>{InputType::TOUCH_DOWN, InputType::POINTER_DOWN}));
}

TEST(HitTesting, PressedElementKeepsThePointerUntilRelease) {
  auto screen = testing::make_screen();
  auto& slider = screen->add<Probe>("grab");
  slider.set_rect({0, 0, 50, 50});
  send(*screen, pointer(InputType::POINTER_DOWN, {10, 10}));
  send(*screen, pointer(InputType::POINTER_MOTION, {300, 200}));
  send(*screen, pointer(InputType::POINTER_UP, {300, 200}));
  send(*screen, pointer(InputType::POINTER_MOTION, {310, 200}));
  // Down, the motion far outside and the release make three. The last motion comes after the
  // release and outside the element, so it is not delivered.
  EXPECT_EQ(slider.pointer_events, 3);
}

TEST(HitTesting, ClippingAreaHidesItsChildrenOutsideIt) {
  auto screen = testing::make_screen();
  auto& clip = screen->add<Element>("clip");
  clip.clips_children = true;
  clip.set_rect({0, 0, 50, 50});
  auto& wide = clip.add<Probe>("wide");
  wide.set_rect({0, 0, 200, 200});
  EXPECT_EQ(screen->hit_test({20, 20}), &wide);
  // The child covers (100, 100), but the clipping parent ends at 50, and what cannot be seen there
  // cannot be hit either.
  EXPECT_EQ(screen->hit_test({100, 100}), nullptr);
}

// A button from (100, 100) to (260, 160) whose presses and downs are counted, so (110, 110) is
// inside it and (10, 10) outside.
class ButtonFixture : public ::testing::Test {
 protected:
  ButtonFixture() {
    button = &screen->add<Button>("button", "Menu");
    button->set_rect({100, 100, 160, 60});
    button->pressed.subscribe([this] { ++presses; });
    button->button_down.subscribe([this] { ++downs; });
  }
  // Moves to the point before pressing, as a mouse would, so that hover is set first. The motion
  // before the release tells the button whether the pointer has left it.
  void press_and_release(Vec2 down, Vec2 up) {
    send(*screen, pointer(InputType::POINTER_MOTION, down));
    send(*screen, pointer(InputType::POINTER_DOWN, down));
    send(*screen, pointer(InputType::POINTER_MOTION, up));
    send(*screen, pointer(InputType::POINTER_UP, up));
  }
  std::unique_ptr<Screen> screen = testing::make_screen();
  Button* button = nullptr;
  int presses = 0;
  int downs = 0;
};

TEST_F(ButtonFixture, PressesOnReleaseInsideOnly) {
  press_and_release({110, 110}, {200, 130});
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(presses, 1);
  press_and_release({110, 110}, {10, 10});
  EXPECT_EQ(presses, 1) << "released outside";
  // The press starts on no button, so moving onto this one and letting go must not count as a
  // click.
  press_and_release({10, 10}, {110, 110});
  EXPECT_EQ(presses, 1) << "pressed outside";
}

TEST_F(ButtonFixture, DisabledButtonNeverPresses) {
  button->set_disabled(true);
  press_and_release({110, 110}, {110, 110});
  // Tries the keyboard and the direct call as well as the pointer, since each is another way to
  // activate a button.
  button->grab_focus();
  send(*screen, testing::key(Key::ENTER));
  EXPECT_FALSE(button->activate());
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(downs, 0);
}

TEST_F(ButtonFixture, DisablingDuringAPressDropsIt) {
  send(*screen, pointer(InputType::POINTER_DOWN, {110, 110}));
  // Disabling forgets the press for good: enabling the button again before the release does not
  // bring it back.
  button->set_disabled(true);
  button->set_disabled(false);
  send(*screen, pointer(InputType::POINTER_UP, {110, 110}));
  EXPECT_EQ(presses, 0);
}

TEST_F(ButtonFixture, CancelledPressDoesNotActivate) {
  send(*screen, pointer(InputType::POINTER_DOWN, {110, 110}));
  EXPECT_TRUE(button->is_held());
  // The button is held from the press until its release or a cancel. After the cancel, the release
  // that follows belongs to no press.
  button->cancel_press();
  send(*screen, pointer(InputType::POINTER_UP, {110, 110}));
  EXPECT_EQ(presses, 0);
  press_and_release({110, 110}, {110, 110});
  EXPECT_EQ(presses, 1) << "the next press works as usual";
}

TEST_F(ButtonFixture, ReleaseTakenByAnObserverDropsThePressAndFreesThePointer) {
  // As a list does when a press on a button turns into a drag.
  screen->pointer_observed.subscribe([](InputEvent& e) { e.consumed = e.type == InputType::POINTER_UP; });
  // The observer takes only the release, so the button has already seen the press and is held when
  // its release goes missing. It must let go without counting a press.
  press_and_release({110, 110}, {110, 110});
  EXPECT_FALSE(button->is_held());
  EXPECT_EQ(presses, 0);
  // Moving out and back in sets hover afresh, which works only if the button no longer holds on to
  // the pointer.
  send(*screen, pointer(InputType::POINTER_MOTION, {10, 10}));
  send(*screen, pointer(InputType::POINTER_MOTION, {120, 120}));
  EXPECT_EQ(button->current_look(), ButtonLook::HOVER) << "hover follows the pointer again";
}

TEST_F(ButtonFixture, LooksFollowHoverPressAndDisable) {
  EXPECT_EQ(button->current_look(), ButtonLook::NORMAL);
  send(*screen, pointer(InputType::POINTER_MOTION, {110, 110}));
  EXPECT_EQ(button->current_look(), ButtonLook::HOVER);
  send(*screen, pointer(InputType::POINTER_DOWN, {110, 110}));
  EXPECT_EQ(button->current_look(), ButtonLook::PRESSED);
  // While the button is held, leaving it takes the pressed look away, and the release out there
  // leaves it unpressed for the toggle steps below.
  send(*screen, pointer(InputType::POINTER_MOTION, {10, 10}));
  EXPECT_EQ(button->current_look(), ButtonLook::NORMAL);
  send(*screen, pointer(InputType::POINTER_UP, {10, 10}));
  button->set_toggle_mode(true);
  // In toggle mode one click leaves the button pressed with the pointer still over it, hence the
  // combined look. Disabling then overrides both hover and pressed.
  press_and_release({110, 110}, {110, 110});
  EXPECT_EQ(button->current_look(), ButtonLook::HOVER_PRESSED);
  button->set_disabled(true);
  EXPECT_EQ(button->current_look(), ButtonLook::DISABLED);
}

TEST_F(ButtonFixture, OwnStyleReplacesTheThemesForOneLookAndDrawsWithFocusOnTop) {
  // A style of the program's own that draws another and more.
  class Framed : public StyleBox {
   public:
    // Shares ownership of the style it wraps, so that style stays alive after the button has
    // replaced it.
    explicit Framed(std::shared_ptr<StyleBox> base) : _base(std::move(base)) {}
    void draw(Canvas& canvas, const Rect& rect) const override {
      _base->draw(canvas, rect);
      canvas.stroke_rect(rect, Color::rgba(0, 1, 0), 1);
    }

   private:
    std::shared_ptr<StyleBox> _base;
  };
  // Read before set_style, so that the frame wraps the theme's style. The other looks must still
  // come from the theme, as the hover check shows.
  const auto themed = button->style(ButtonLook::NORMAL);
  button->set_style(ButtonLook::NORMAL, std::make_shared<Framed>(themed));
  EXPECT_EQ(button->style(ButtonLook::HOVER), theme().button_styles[look_index(ButtonLook::HOVER)]);

  button->grab_focus();
  RecordingCanvas canvas;
  screen->draw_tree(canvas);
  // The frame is the only plain stroke expected, so exactly one shows that the normal look was
  // drawn, once and at the button's full rectangle.
  const auto strokes = canvas.of_kind(RecordingCanvas::Kind::STROKE);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].rect, (Rect{100, 100, 160, 60}));
  const auto rings = canvas.of_kind(RecordingCanvas::Kind::ROUNDED_STROKE);
  ASSERT_FALSE(rings.empty());
  // The focus ring is known by its border colour, which only a FlatStyle has, so the theme's style
  // is cast and checked before use.
  const auto focus = std::dynamic_pointer_cast<FlatStyle>(theme().button_styles[look_index(ButtonLook::FOCUS)]);
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(rings.back().color, focus->border_color) << "the focus look is drawn last";
}

TEST(ButtonGroupTest, OnePressedAtATime) {
  auto screen = testing::make_screen();
  auto group = std::make_shared<ButtonGroup>();
  std::vector<Button*> modes;
  for (int i = 0; i < 3; ++i) {
    modes.push_back(&screen->add<Button>("mode" + std::to_string(i)));
    modes.back()->set_rect({static_cast<float>(i) * 100, 0, 90, 40});
    modes.back()->set_group(group);
  }
  std::vector<std::string> changes;
  group->pressed.subscribe([&](BaseButton& b) { changes.push_back(b.name()); });
  modes[0]->set_pressed(true);
  // The buttons are 90 wide and start at x 0, 100 and 200, so x 150 hits "mode1". Pressing it
  // releases "mode0", which had been pressed from code.
  testing::click(*screen, {150, 20});
  testing::click(*screen, {150, 20});  // pressing the pressed one keeps it
  EXPECT_FALSE(modes[0]->is_pressed());
  EXPECT_TRUE(modes[1]->is_pressed());
  EXPECT_EQ(group->pressed_button(), modes[1]);
  // A press set from code is reported as well as a click. The second click on the pressed button
  // changes nothing and adds no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"mode0", "mode1"}));
}

TEST(CheckBoxTest, TogglesAndReportsEachChange) {
  auto screen = testing::make_screen();
  auto& check = screen->add<CheckBox>("mute", "Mute");
  check.set_rect({0, 0, 150, 40});
  std::vector<bool> states;
  int presses = 0;
  check.toggled.subscribe([&](bool on) { states.push_back(on); });
  check.pressed.subscribe([&] { ++presses; });
  testing::click(*screen, {10, 10});
  testing::click(*screen, {10, 10});
  check.set_pressed(false);  // already off: no event
  // The box starts off, so the first click reports true and the second false.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_EQ(presses, 2);
}

class SliderFixture : public ::testing::Test {
 protected:
  SliderFixture() {
    slider = &screen->add<Slider>("slider");
    // The grabber's centre runs over 200 pixels, from x = 11 + grabber/2.
    const float g = theme().slider_grabber_size;
    // Starts half a grabber before x 11 and is one grabber wider than 200, so the grabber's centre
    // runs from x 11 to 211 whatever size the theme gives it.
    slider->set_rect({11 - g / 2, 50, 200 + g, 30});
    start_x = 11;
    slider->value_changed.subscribe([this](double v) { values.push_back(v); });
  }
  // The point where the grabber's centre stands for a fraction of the range: 0.25 gives x 61. The
  // y of 60 lies within the slider's 50 to 80.
  Vec2 at(float fraction) const { return {start_x + 200 * fraction, 60}; }

  std::unique_ptr<Screen> screen = testing::make_screen();
  Slider* slider = nullptr;
  float start_x = 0;
  std::vector<double> values;
};

TEST_F(SliderFixture, ReportsEveryValueWhileDragging) {
  send(*screen, pointer(InputType::POINTER_DOWN, at(0.25f)));
  send(*screen, pointer(InputType::POINTER_MOTION, at(0.5f)));
  send(*screen, pointer(InputType::POINTER_MOTION, at(0.5f)));    // no change, no event
  send(*screen, pointer(InputType::POINTER_MOTION, {500, 300}));  // beyond the end, still held
  send(*screen, pointer(InputType::POINTER_UP, {500, 300}));
  send(*screen, pointer(InputType::POINTER_MOTION, at(0.1f)));  // released: no effect
  // Of the six events only the press, the first motion and the one beyond the end change the
  // value. That last one is clamped to the end of the range, so it can be compared more strictly
  // than the two worked out from float positions.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 0.25, 1e-6);
  EXPECT_NEAR(values[1], 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(values[2], 1.0);
}

TEST_F(SliderFixture, SnapsToItsStepWithinItsRange) {
  slider->set_range(0, 10);
  slider->set_step(2.5);
  struct Case {
    double in;
    double out;
  };
  // Values go to the nearest step and stay in the range: 3.0 is 1.2 steps and gives 2.5, 3.8 is
  // 1.52 steps and gives 5.0. The NaN case comes after 10, so its 0 is not just the old value
  // kept.
  for (const Case& c : {Case{3.0, 2.5}, Case{3.8, 5.0}, Case{-4, 0}, Case{11, 10}, Case{std::nan(""), 0}}) {
    slider->set_value(c.in);
    EXPECT_DOUBLE_EQ(slider->value(), c.out) << c.in;
  }
}

TEST_F(SliderFixture, FractionalStepsLandOnTheValuesTheyName) {
  slider->set_range(0, 1);
  slider->set_step(0.05);
  for (int k = 0; k <= 20; ++k) {
    slider->set_value(k * 0.05 + 0.01);
    // Compared exactly on purpose. The input lies a fifth of a step above step k and must fall
    // back to it, but 3 * 0.05 is not the same double as 3 / 20.0, so multiplying the step by its
    // count would not pass.
    EXPECT_EQ(slider->value(), k / 20.0) << k;
  }
}

TEST_F(SliderFixture, DisabledSliderIgnoresThePointer) {
  slider->set_disabled(true);
  send(*screen, pointer(InputType::POINTER_DOWN, at(0.5f)));
  // Even a press right on the slider's track must raise no event.
  EXPECT_TRUE(values.empty());
}

TEST(PanelDrawing, FlatStyleDrawsShadowBackgroundAndBorder) {
  auto style = FlatStyle::make(Color::rgba(0, 0, 0.5f, 0.92f));
  style->set_border(2, Color::rgba(1, 0, 1));
  style->corner_radii = CornerRadii::all(6);
  style->shadow_color = Color::rgba(1, 0, 1, 0.35f);
  style->shadow_size = 10;
  RecordingCanvas canvas;
  // The shadow has to come first to lie underneath. A border of 2 leaves 96 by 46 of the 100 by 50
  // for the background and takes its corner radius from 6 down to 4.
  style->draw(canvas, {0, 0, 100, 50});
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].kind, RecordingCanvas::Kind::SHADOW);
  EXPECT_EQ(canvas.calls[1].kind, RecordingCanvas::Kind::ROUNDED);
  EXPECT_EQ(canvas.calls[1].rect, (Rect{2, 2, 96, 46})) << "the background stays inside the border";
  EXPECT_FLOAT_EQ(canvas.calls[1].radii.top_left, 4);
  // The border never overlaps the translucent background.
  for (const auto& strip : canvas.of_kind(RecordingCanvas::Kind::FILL)) {
    // With a background that lets 8 percent through, any overlap would show as a band of another
    // shade. Strips that only touch it give a width or height of zero.
    const Rect overlap = strip.rect.intersection({2, 2, 96, 46});
    EXPECT_EQ(overlap.w * overlap.h, 0);
  }
}

TEST(PanelDrawing, SquareFlatStyleWithOneBorderWidthIsOneOutline) {
  auto style = FlatStyle::make(Color::rgba(0, 0, 0));
  style->set_border(3, Color::rgba(1, 1, 1));
  RecordingCanvas canvas;
  style->draw(canvas, {0, 0, 40, 20});
  // Square corners and no shadow leave two calls: the background inset by 3 on each side, 34 by
  // 14, and the whole border as one stroke instead of separate strips.
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].kind, RecordingCanvas::Kind::FILL);
  EXPECT_EQ(canvas.calls[0].rect, (Rect{3, 3, 34, 14}));
  EXPECT_EQ(canvas.calls[1].kind, RecordingCanvas::Kind::STROKE);
}

TEST(LabelDrawing, ShadowIsDrawnUnderTheText) {
  testing::use_play_font();
  Label label("title", "You win");
  label.set_color(Color::rgba(1, 0.6f, 0.2f));
  label.set_shadow(Color::rgba(1, 0, 0.4f, 0.7f), 8);
  label.set_size({200, 40});
  RecordingCanvas canvas;
  // The label is drawn without a screen, so it needs the size set above.
  label.draw_tree(canvas);
  const auto texts = canvas.of_kind(RecordingCanvas::Kind::TEXT);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.back().color, (Color::rgba(1, 0.6f, 0.2f)));
  // The text itself is drawn last in its own colour, and each text call before it must differ, as
  // the shadow's do. Writing i + 1 on the left keeps the unsigned size from wrapping below zero.
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) EXPECT_NE(texts[i].color, texts.back().color);
}

}  // namespace
}  // namespace gf
