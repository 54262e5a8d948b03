#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "main/demo_switches.h"
#include "platform/web_page.h"
#include "play_fixture.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/mobile_layout.h"

namespace gf::testing {
namespace {

using PlayTouchTest = PlayScreenTest;

// A phone-sized window at one window pixel per CSS pixel, where the old
// portrait least heights (56 to 72 base pixels) came to 28 to 36 px: the
// play's controls, its result panels and the restart question all reach a
// fingertip's 44 px.
TEST_F(PlayTouchTest, EveryControlOfThePortraitPlayIsAFingertipsSize) {
  constexpr IntSize PHONE{360, 640};
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::function<void(Main&)> then;
  } cases[] = {
      {"a play", {}, {}},
      {"a won play's panel", {DemoSwitches::WIN_ARG}, {}},
      {"a lost play's panel", {DemoSwitches::FAIL_ARG}, {}},
      {"the restart question",
       {},
       [](Main& play) {
         play.grid_view().toggle_flag({0, 0});
         play.hud().restart_requested.emit();
         ASSERT_TRUE(play.restart_confirm().is_open());
       }},
      {"a puzzle that does not load", {"--puzzle=no_such_level.json"}, {}},
  };
  for (const auto& c : cases) {
    app().set_window_size_px(PHONE);
    std::vector<std::string> args{MobileLayout::FORCE_ARG};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Main& play = start(args);
    run_seconds(8.0);
    if (c.then) {
      c.then(play);
      run_seconds(0.5);
    }
    const auto listed = nlohmann::json::parse(controls_listing(play, app().content_scale()));
    EXPECT_GE(listed.size(), 1u) << c.what;
    for (const auto& control : listed) {
      const auto& rect = control["rect"];
      EXPECT_GE(std::min(rect["w"].get<float>(), rect["h"].get<float>()), MobileLayout::MIN_TOUCH_CSS_PX - 0.01f)
          << c.what << ": " << control["name"].get<std::string>();
    }
  }
}

}  // namespace
}  // namespace gf::testing
