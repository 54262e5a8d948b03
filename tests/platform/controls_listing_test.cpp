/*
 * Builds a screen holding controls that show fully, show in part or do not show, then parses the
 * JSON from controls_listing and compares it with a table of expected entries. The table takes its
 * rectangles from the elements' own global rects, so it does not depend on the sizes the controls
 * choose, and converts them to window pixels with the scale and offset handed to the listing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/slider.h"
#include "platform/text_field.h"
#include "platform/web_page.h"
#include "screen_support/widget_fixture.h"

namespace gf {
namespace {

// What the page's tests measure touch sizes by: each control that shows,
// of its kind, in window pixels, with what its clipping parents leave of it.
TEST(ControlsListing, ListsTheShownControlsInWindowPixels) {
  testing::use_play_font();
  auto screen = testing::make_screen({400, 300});
  auto& clip = screen->add<Element>("Clip");
  clip.clips_children = true;
  clip.set_rect({0, 100, 200, 50});
  auto& half = clip.add<Button>("HalfShown", "Go");
  // Its top lands at 100 + 30 = 130 and the clip ends at 150, so at most 20 pixels of its height
  // can show.
  half.set_position({10, 30});
  // Its top lands at 100 + 60 = 160, below the clip's end at 150, so nothing of it is left to
  // list.
  clip.add<Button>("ScrolledAway", "Gone").set_position({10, 60});
  auto& hidden = screen->add<Button>("Hidden", "No");
  hidden.set_visible(false);
  screen->add<Button>("Faded", "No").set_opacity(0.0f);
  auto& check = screen->add<CheckBox>("Check", "Mute");
  check.set_position({200, 0});
  auto& slider = screen->add<Slider>("Slider");
  slider.set_position({200, 50});
  auto& field = screen->add<TextField>("Field");
  field.set_position({200, 90});
  field.set_text("AB");
  screen->add<Label>("Words", "not a control").set_position({0, 200});
  auto& disabled = screen->add<Button>("Disabled", "Wait");
  disabled.set_position({0, 250});
  disabled.set_disabled(true);

  // At 2 window pixels a content pixel, the screen drawn 5 content pixels to the right.
  const auto window = [](const Rect& r) { return Rect{(r.x + 5) * 2, r.y * 2, r.w * 2, r.h * 2}; };
  const Rect clip_area = clip.global_rect();
  const Rect screen_area = screen->global_rect();
  const struct {
    const Element* control;
    const char* kind;
    const char* text;
    bool disabled;
    Rect shown;
  } expected[] = {
      {&half, "button", "Go", false, half.global_rect().intersection(clip_area)},
      {&check, "check box", "Mute", false, check.global_rect()},
      {&slider, "slider", "", false, slider.global_rect()},
      // Wider than the screen from where it stands: shown up to its edge.
      {&field, "text field", "AB", false, field.global_rect().intersection(screen_area)},
      {&disabled, "button", "Wait", true, disabled.global_rect()},
  };
  // Makes sure that the two clipped rows really are cut. If these controls fitted, their whole and
  // shown rectangles would be equal and the comparison would prove nothing about clipping.
  ASSERT_LT(expected[0].shown.h, half.size().y);
  ASSERT_LT(expected[3].shown.w, field.size().x);

  const auto listed = nlohmann::json::parse(controls_listing(*screen, 2.0f, {5, 0}));
  // Stops the test on a wrong count, since the loop below reads the listing by index. Entries are
  // matched by position, so the order in which the controls were added counts too.
  ASSERT_EQ(listed.size(), std::size(expected)) << listed.dump();
  const auto rect_of = [](const nlohmann::json& r) {
    return Rect{r["x"].get<float>(), r["y"].get<float>(), r["w"].get<float>(), r["h"].get<float>()};
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& c = expected[i];
    const auto& got = listed[i];
    const std::string& name = c.control->name();
    EXPECT_EQ(got["name"], name);
    EXPECT_EQ(got["kind"], c.kind) << name;
    EXPECT_EQ(got["text"], c.text) << name;
    EXPECT_EQ(got["disabled"], c.disabled) << name;
    // The whole rectangle is reported even for a clipped control; only the shown one is cut.
    EXPECT_EQ(rect_of(got["rect"]), window(c.control->global_rect())) << name;
    EXPECT_EQ(rect_of(got["shown"]), window(c.shown)) << name;
  }
}

}  // namespace
}  // namespace gf
