/*
 * Checks how keyboard focus moves through a screen's controls and which of them gets an input
 * event. Events go in through send, and the tests then look at the focused element, the recorded
 * presses or the counts kept by subscribers. The menu fixture is built and laid out afresh for
 * each test, so no focus carries over from one to the next. The tests of cancel, unclaimed keys
 * and scrolling build small screens of their own.
 */
#include <gtest/gtest.h>

#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/scroll_area.h"
#include "platform/slider.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

using testing::action;
using testing::key;
using testing::send;

// Three buttons side by side above a slider: a small menu.
class FocusFixture : public ::testing::Test {
 protected:
  // The order of the add calls is the order Tab is expected to follow: the row's three buttons,
  // then the slider.
  FocusFixture() {
    auto& column = screen->add<VBox>("column");
    column.fills_parent = true;
    auto& row = column.add<HBox>("row");
    for (const char* name : {"left", "middle", "right"}) {
      Button& b = row.add<Button>(name, name);
      b.set_custom_least_size({80, 40});
      // Capturing name by value is enough: it points to a string literal, which outlives the loop
      // and the screen.
      b.pressed.subscribe([this, name] { presses.push_back(name); });
      buttons.push_back(&b);
    }
    slider = &column.add<Slider>("slider");
    // The sizes and places must be settled before a test sends an arrow key or clicks at a
    // button's global_rect.
    screen->layout();
  }
  std::string focused_name() const { return screen->focused() ? screen->focused()->name() : "(none)"; }

  std::unique_ptr<Screen> screen = testing::make_screen();
  std::vector<Button*> buttons;
  Slider* slider = nullptr;
  std::vector<std::string> presses;
};

TEST_F(FocusFixture, TabWalksTheTreeInOrderAndWraps) {
  std::vector<std::string> seen;
  // Five presses over four controls, so the fifth has to wrap from the slider to "left".
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(send(*screen, key(Key::TAB)));
    seen.push_back(focused_name());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"left", "middle", "right", "slider", "left"}));
  send(*screen, key(Key::TAB, true));
  EXPECT_EQ(focused_name(), "slider");
}

// A question over the screen keeps Tab and the arrows among its own
// controls until the scope is lifted or the question is hidden.
TEST_F(FocusFixture, AFocusScopeKeepsTabAndTheArrowsInside) {
  Element& row = *buttons[0]->parent();
  // The scope is the row, so the three buttons are inside it and the slider is not.
  screen->set_focus_scope(&row);
  buttons[2]->grab_focus();
  // From "right" the next control in the tree is the slider; inside the scope Tab wraps to "left"
  // instead.
  send(*screen, key(Key::TAB));
  EXPECT_EQ(focused_name(), "left");
  send(*screen, key(Key::TAB, true));
  EXPECT_EQ(focused_name(), "right");
  send(*screen, key(Key::DOWN));
  EXPECT_EQ(focused_name(), "right") << "the slider below stands outside";

  // The scope is still set here, but it is hidden, so it no longer holds Tab back from the slider.
  row.set_visible(false);
  send(*screen, key(Key::TAB));
  EXPECT_EQ(focused_name(), "slider");
  row.set_visible(true);
  screen->set_focus_scope(nullptr);
  // The same start as at the top of the test, now without a scope: Tab goes on to the slider, not
  // round to "left".
  buttons[2]->grab_focus();
  send(*screen, key(Key::TAB));
  EXPECT_EQ(focused_name(), "slider");
}

TEST_F(FocusFixture, TabSkipsDisabledAndHiddenControls) {
  buttons[1]->set_disabled(true);
  buttons[2]->set_visible(false);
  // The first Tab lands on "left"; the second has to pass both "middle" and "right".
  send(*screen, key(Key::TAB));
  send(*screen, key(Key::TAB));
  EXPECT_EQ(focused_name(), "slider");
}

TEST_F(FocusFixture, DisablingOrHidingTheFocusedControlDropsTheFocus) {
  buttons[0]->grab_focus();
  buttons[0]->set_disabled(true);
  EXPECT_EQ(screen->focused(), nullptr);
  buttons[1]->grab_focus();
  // Hides the button's parent, not the button, so the focus must also drop when an ancestor
  // disappears.
  screen->find_path("column/row")->set_visible(false);
  EXPECT_EQ(screen->focused(), nullptr);
}

TEST_F(FocusFixture, ArrowKeysMoveToTheNearestControlInThatDirection) {
  buttons[1]->grab_focus();
  struct Step {
    Key key;
    const char* lands_on;
  };
  // The steps run on from one another, starting at "middle". The second Right finds nothing
  // further and stays. Up from the slider lands on "right", though Left had last stood on
  // "middle", so the way down is not retraced.
  for (const Step& step : {Step{Key::RIGHT, "right"}, Step{Key::RIGHT, "right"}, Step{Key::LEFT, "middle"},
                           Step{Key::DOWN, "slider"}, Step{Key::UP, "right"}}) {
    send(*screen, key(step.key));
    EXPECT_EQ(focused_name(), step.lands_on);
  }
}

TEST_F(FocusFixture, FocusedSliderTakesLeftAndRight) {
  slider->set_step(0.1);
  slider->grab_focus();
  // Left and Right would move the focus elsewhere; here one step takes the value from 0 to 0.1 and
  // the focus stays.
  EXPECT_TRUE(send(*screen, key(Key::RIGHT)));
  EXPECT_DOUBLE_EQ(slider->value(), 0.1);
  EXPECT_EQ(focused_name(), "slider");
}

TEST_F(FocusFixture, EnterAndSpaceActivateTheFocusedButton) {
  buttons[2]->grab_focus();
  EXPECT_TRUE(send(*screen, key(Key::ENTER)));
  EXPECT_TRUE(send(*screen, key(Key::SPACE)));
  InputEvent held = key(Key::SPACE);
  // A held key's repeat must not press again, so the list stays at two entries for three events.
  held.repeat = true;
  send(*screen, held);
  EXPECT_EQ(presses, (std::vector<std::string>{"right", "right"}));
}

TEST_F(FocusFixture, PressingAButtonFocusesItWithoutShowingTheFocus) {
  testing::click(*screen, buttons[1]->global_rect().center());
  EXPECT_EQ(focused_name(), "middle");
  EXPECT_FALSE(buttons[1]->shows_focus());
  send(*screen, key(Key::TAB));
  EXPECT_TRUE(buttons[2]->shows_focus());
  buttons[0]->grab_focus();
  EXPECT_TRUE(buttons[0]->shows_focus()) << "focus given by code is shown";
}

TEST_F(FocusFixture, CancelAndBackAreForwardedAsEvents) {
  int cancels = 0, backs = 0;
  screen->cancel_requested.subscribe([&] { ++cancels; });
  screen->back_requested.subscribe([&] { ++backs; });
  EXPECT_TRUE(send(*screen, action(InputType::CANCEL)));
  EXPECT_TRUE(send(*screen, action(InputType::BACK_REQUEST)));
  send(*screen, action(InputType::BACK_REQUEST));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(backs, 2);
}

TEST(CancelAction, FocusedControlMayKeepItFromTheScreen) {
  class Editor : public Element {
   public:
    Editor() : Element("editor") { focus_mode = FocusMode::ALL; }
    // Sets consumed both ways: true for a cancel, false for any other event.
    void on_key(InputEvent& event) override { event.consumed = event.type == InputType::CANCEL; }
  };
  auto screen = testing::make_screen();
  int cancels = 0;
  screen->cancel_requested.subscribe([&] { ++cancels; });
  screen->add<Editor>().grab_focus();
  // The event counts as taken here too, so only the count of cancels shows that the editor took it
  // and not the screen.
  EXPECT_TRUE(send(*screen, action(InputType::CANCEL)));
  EXPECT_EQ(cancels, 0);
}

// A letter no control takes reaches the screen's listeners; one the focused
// control takes does not, nor does a key the focus moves use.
TEST(UnclaimedKeys, ReachTheScreenOnlyWhenNoControlTookThem) {
  class Taker : public Element {
   public:
    Taker() : Element("taker") { focus_mode = FocusMode::ALL; }
    void on_key(InputEvent& event) override { event.consumed = taking; }
    bool taking = false;
  };
  auto screen = testing::make_screen();
  std::vector<Key> unclaimed;
  screen->key_unclaimed.subscribe([&](InputEvent& event) { unclaimed.push_back(event.key); });
  Taker& taker = screen->add<Taker>();
  taker.grab_focus();
  send(*screen, key(Key::H));
  taker.taking = true;
  send(*screen, key(Key::H));
  // With the control taking nothing again, it is the focus move alone that keeps Tab from the
  // listener.
  taker.taking = false;
  send(*screen, key(Key::TAB));
  EXPECT_EQ(unclaimed, std::vector<Key>{Key::H});
}

TEST_F(FocusFixture, RemovedElementLeavesNoDanglingFocus) {
  buttons[0]->grab_focus();
  Element* row = screen->find_path("column/row");
  row->remove_child(*buttons[0]);
  // The button has left the tree, so its pointer is dropped too; buttons[0] is "middle" from here
  // on.
  buttons.erase(buttons.begin());
  EXPECT_EQ(screen->focused(), nullptr);
  // With nothing focused, Tab starts at the first control left in the tree.
  send(*screen, key(Key::TAB));
  EXPECT_EQ(focused_name(), "middle");
}

TEST(ScrollFocus, FocusingAnEntryBelowTheWindowScrollsItIntoView) {
  auto screen = testing::make_screen({300, 100});
  auto& scroll = screen->add<ScrollArea>("scroll");
  scroll.fills_parent = true;
  auto& list = scroll.add<VBox>("list");
  // Without gaps, entry n covers 50n to 50n + 50 of a list 300 high, seen through a window 100
  // high. The offsets below rest on this.
  list.set_spacing(0);
  std::vector<Button*> entries;
  for (int i = 0; i < 6; ++i) {
    entries.push_back(&list.add<Button>("entry" + std::to_string(i)));
    entries.back()->set_custom_least_size({100, 50});
  }
  screen->layout();
  entries[4]->grab_focus();
  EXPECT_EQ(scroll.scroll_offset(), 150);  // the bottom of entry 4 (250) at the window's bottom
  entries[1]->grab_focus();
  EXPECT_EQ(scroll.scroll_offset(), 50);  // the top of entry 1 at the window's top

  // A press on the half-shown entry below focuses it where it stands.
  scroll.set_scroll_offset(75);
  // At offset 75 the window shows 75 to 175, so y 90 is 165 in the list, inside entry 3 (150 to
  // 200). Scrolling it fully into view would have made the offset 100.
  testing::click(*screen, {50, 90});
  EXPECT_EQ(screen->focused(), entries[3]);
  EXPECT_EQ(scroll.scroll_offset(), 75);
}

}  // namespace
}  // namespace gf
