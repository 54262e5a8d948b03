/*
 * Exercises the element tree: lookup, notices on joining, moving and removing elements, repaint
 * requests, least sizes, positions and drawing. Tests of plain structure use a bare root element,
 * while those about joining notices, repaints or global positions hang their elements under a
 * screen. Events are observed through listeners that count or collect into local variables.
 * Drawing goes to a RecordingCanvas, whose calls keep their rectangle and opacity, so no pixels
 * are needed.
 */
#include <gtest/gtest.h>

#include "platform/box_container.h"
#include "platform/element.h"
#include "platform/screen.h"
#include "screen_support/recording_canvas.h"
#include "screen_support/widget_fixture.h"
#include "support/test_io.h"

namespace gf {
namespace {

using testing::Probe;
using testing::RecordingCanvas;

TEST(ElementTree, FindsChildrenByNameAndPath) {
  Element root("root");
  auto& a = root.add<Element>("a");
  auto& b = a.add<Element>("b");
  auto& c = b.add<Element>("c");
  EXPECT_EQ(root.find_child("a"), &a);
  EXPECT_EQ(root.find_path("a/b/c"), &c);
  EXPECT_EQ(root.find_descendant("c"), &c);
  // A path fails as a whole when a step in the middle is missing, even though an element named c
  // exists further down.
  EXPECT_EQ(root.find_path("a/x/c"), nullptr);
  EXPECT_EQ(root.find_path(""), nullptr);
  EXPECT_EQ(root.find_child("b"), nullptr);  // not a direct child
}

TEST(ElementTree, AddedNoticeReachesEveryElementOfASubtreeOnce) {
  auto screen = testing::make_screen();
  std::vector<std::string> added;
  screen->element_added.subscribe([&](Element& e) { added.push_back(e.name()); });

  // The subtree is put together before it joins the screen, so that one add_child has to announce
  // three elements, parents before their children.
  auto subtree = std::make_unique<Element>("panel");
  subtree->add<Element>("row").add<Element>("button");
  EXPECT_TRUE(added.empty()) << "a detached tree announces nothing";

  screen->add_child(std::move(subtree));
  EXPECT_EQ(added, (std::vector<std::string>{"panel", "row", "button"}));
}

TEST(ElementTree, ChildAddedByAListenerIsAnnouncedOnce) {
  auto screen = testing::make_screen();
  int late_notices = 0;
  screen->element_added.subscribe([&](Element& e) {
    // The new child joins while its parent is still being announced. It could be reached twice, by
    // its own add and by the walk through the panel's children, yet must be announced once.
    if (e.name() == "panel") e.add<Element>("late");
    if (e.name() == "late") ++late_notices;
  });
  screen->add<Element>("panel");
  EXPECT_EQ(late_notices, 1);
}

TEST(ElementTree, ReparentingKeepsTheElementAndItsMarkers) {
  auto screen = testing::make_screen();
  auto& left = screen->add<HBox>("left");
  auto& right = screen->add<HBox>("right");
  auto& button = left.add<Element>("button");
  button.set_marker("audio_click_hooked");
  button.set_marker("kind", "level");
  const auto token = button.lifetime();

  int notices = 0;
  // Subscribed after the button was first added, so the count covers the move alone.
  screen->element_added.subscribe([&](Element& e) {
    if (&e == &button) ++notices;
  });
  button.reparent(right);

  EXPECT_FALSE(token.expired());
  EXPECT_EQ(button.parent(), &right);
  EXPECT_EQ(left.child_count(), 0u);
  EXPECT_TRUE(button.has_marker("audio_click_hooked"));
  ASSERT_NE(button.marker("kind"), nullptr);
  EXPECT_EQ(*button.marker("kind"), "level");
  EXPECT_EQ(notices, 1) << "the moved element joins the tree again";
}

TEST(ElementTree, RefusesToMoveAnElementUnderItself) {
  Element root("root");
  auto& a = root.add<Element>("a");
  auto& b = a.add<Element>("b");
  // Going through with this would cut both elements off from the root and leave them as each
  // other's parent, so the call must leave the tree as it was.
  a.reparent(b);
  EXPECT_EQ(a.parent(), &root);
  EXPECT_EQ(b.parent(), &a);
}

TEST(ElementTree, AddingNoElementIsLoggedAndChangesNothing) {
  // Has to exist before the call whose error it is to record.
  testing::RecordingIo recording;
  Element root("root");
  root.add_child(nullptr);
  EXPECT_EQ(root.child_count(), 0u);
  EXPECT_EQ(recording.errors, (std::vector<std::string>{"Element.add_child: no element to add under root"}));
}

TEST(ElementTree, LifetimeEndsWithTheElement) {
  Element root("root");
  auto& child = root.add<Element>("child");
  // The token only watches the element and does not keep it alive, which is why it can tell when
  // the element is gone.
  const auto token = child.lifetime();
  EXPECT_FALSE(token.expired());
  root.remove_child(child);  // handed back and dropped at once
  EXPECT_TRUE(token.expired());
}

TEST(ElementTree, RepaintRequestReachesTheScreen) {
  auto screen = testing::make_screen();
  auto& deep = screen->add<Element>("a").add<Element>("b");
  // Clears any request left from building the tree, so that the next one can only come from the
  // deep element. Taking a request also resets it, as the second take below shows.
  screen->take_repaint_request();
  deep.request_repaint();
  EXPECT_TRUE(screen->take_repaint_request());
  EXPECT_FALSE(screen->take_repaint_request());
}

TEST(ElementTree, GlobalRectSumsTheParentsPositions) {
  auto screen = testing::make_screen();
  auto& outer = screen->add<Element>("outer");
  outer.set_rect({10, 20, 200, 200});
  auto& inner = outer.add<Element>("inner");
  inner.set_rect({5, 7, 30, 40});
  EXPECT_EQ(inner.global_rect(), (Rect{15, 27, 30, 40}));
  // The setter works backwards through the parent: 100 - 10 and 100 - 20 give a local position of
  // 90,80.
  inner.set_global_position({100, 100});
  EXPECT_EQ(inner.position(), (Vec2{90, 80}));
}

TEST(ElementTree, LeastSizeChangeIsRaisedAndReachesTheParents) {
  VBox box("box");
  auto& child = box.add<Probe>("child", Vec2{20, 10});
  int box_changes = 0, child_changes = 0;
  box.least_size_changed.subscribe([&] { ++box_changes; });
  child.least_size_changed.subscribe([&] { ++child_changes; });
  // The child's width grows from 20 to 50, and the box, as wide as its widest child, has to
  // follow. One change gives one event on each of them.
  child.set_custom_least_size({50, 10});
  EXPECT_EQ(child_changes, 1);
  EXPECT_EQ(box_changes, 1);
  EXPECT_EQ(box.least_size(), (Vec2{50, 10}));
  child.set_custom_least_size({50, 10});
  EXPECT_EQ(child_changes, 1) << "no change, no event";
}

TEST(ElementDrawing, OpacityMultipliesAndTransparentElementsDrawNothing) {
  using testing::Swatch;
  auto screen = testing::make_screen();
  auto& outer = screen->add<Swatch>("outer");
  outer.set_rect({10, 10, 100, 100});
  outer.set_opacity(0.5f);
  auto& inner = outer.add<Swatch>("inner");
  inner.set_rect({5, 5, 10, 10});
  inner.set_opacity(0.5f);
  auto& hidden = outer.add<Swatch>("hidden");
  hidden.set_opacity(0.0f);

  RecordingCanvas canvas;
  screen->draw_tree(canvas);
  // The two calls are outer and inner; the hidden swatch leaves none. Inner is drawn at 10 + 5 =
  // 15 with opacity 0.5 * 0.5 = 0.25.
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_FLOAT_EQ(canvas.calls[0].opacity, 0.5f);
  EXPECT_EQ(canvas.calls[1].rect, (Rect{15, 15, 10, 10}));
  EXPECT_FLOAT_EQ(canvas.calls[1].opacity, 0.25f);
  EXPECT_TRUE(canvas.balanced());
}

TEST(ElementDrawing, TransparentElementKeepsItsRoomInABox) {
  VBox box("box");
  box.set_spacing(0);
  auto& first = box.add<Probe>("first", Vec2{10, 30});
  auto& second = box.add<Probe>("second", Vec2{10, 30});
  first.set_opacity(0.0f);
  // Exactly the height of both children with no spacing, so the second starts at 30 as long as the
  // first keeps its room.
  box.set_size({10, 60});
  EXPECT_EQ(second.position().y, 30);
  // The box is not resized after this, so hiding a child must by itself lead to a new layout by
  // the time the position is read.
  first.set_visible(false);
  EXPECT_EQ(second.position().y, 0) << "a hidden element gives its room up";
}

}  // namespace
}  // namespace gf
