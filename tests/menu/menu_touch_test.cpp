#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/game_args.h"
#include "menu_fixture.h"
#include "platform/web_page.h"
#include "ui/mobile_layout.h"

namespace gf::testing {
namespace {

using MenuTouchTest = MenuTest;

// A phone-sized window at one window pixel per CSS pixel, where the old
// 56-pixel least height came to 28 px: every control of every view the
// menu opens on reaches a fingertip's 44 px and stays in the window.
TEST_F(MenuTouchTest, EveryControlOfEveryPortraitViewIsAFingertipsSize) {
  constexpr IntSize PHONE{360, 640};
  write_puzzles(12);
  // The main view, then each view a switch opens on.
  const char* const views[] = {"--mobile", "--demo-select", "--demo-group=1", "--demo-settings", "--demo-endless"};
  for (const char* view : views) {
    app().set_window_size_px(PHONE);
    MainMenu& m = open({"--mobile", view});
    frames(1);
    const auto listed = nlohmann::json::parse(controls_listing(m, app().content_scale()));
    EXPECT_GE(listed.size(), 2u) << view;
    for (const auto& control : listed) {
      const auto& rect = control["rect"];
      const auto& shown = control["shown"];
      const std::string what = std::string(view) + ": " + control["name"].get<std::string>();
      EXPECT_GE(std::min(rect["w"].get<float>(), rect["h"].get<float>()), MobileLayout::MIN_TOUCH_CSS_PX - 0.01f)
          << what;
      EXPECT_LE(shown["y"].get<float>() + shown["h"].get<float>(), static_cast<float>(PHONE.h) + 0.5f) << what;
      EXPECT_LE(shown["x"].get<float>() + shown["w"].get<float>(), static_cast<float>(PHONE.w) + 0.5f) << what;
    }
  }
}

// The window's shape changes under the menu (the portrait switch goes away
// as a phone's upright hold would): a menu arranged for the new shape opens
// on the same view, the same group's puzzles among them.
TEST_F(MenuTouchTest, AMenuTurnedToAnotherShapeOpensOnTheSameView) {
  write_puzzles(12);
  const struct {
    const char* view;
    MainMenu::View shown;
  } cases[] = {{"--demo-settings", MainMenu::View::SETTINGS}, {"--demo-group=2", MainMenu::View::PUZZLES}};
  for (const auto& c : cases) {
    app().set_window_size_px({360, 640});
    const MainMenu* upright = &open({"--mobile", c.view});
    const int group = upright->shown_group();
    GameArgs::set_process(GameArgs::from_list({"--stats-file=" + stats_file}));
    app().set_window_size_px(MenuWorld::WINDOW);
    frames(2);
    // Compared only: the upright menu is gone.
    ASSERT_NE(&menu(), upright) << c.view;
    EXPECT_EQ(menu().current_view(), c.shown) << c.view;
    EXPECT_EQ(menu().shown_group(), group) << c.view;
  }
}

}  // namespace
}  // namespace gf::testing
