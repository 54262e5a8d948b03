/*
 * Plays one full round on the real screens: menu, puzzle, win, and back to the menu. It sets the
 * arguments itself and uses make_menu_screen(), because the menu from open() would start an empty
 * screen in place of the puzzle. The total and the group's fill then show whether the win reached
 * the menu.
 */
#include <gtest/gtest.h>

#include "core/game_args.h"
#include "main/menu_screen.h"
#include "main/play_screen.h"
#include "menu_fixture.h"
#include "platform/button.h"
#include "platform/label.h"
#include "ui/grid_view.h"
#include "ui/level_button.h"
#include "ui/menu_group_view.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/win_panel.h"

namespace gf::testing {
namespace {

class MenuLoopTest : public MenuTest {
 protected:
  // The division is cut to a whole number, so the extra frame keeps the run from falling short.
  void run_seconds(double seconds) { frames(static_cast<int>(seconds / FRAME_S) + 1); }
  template <typename T>
  T& current() const {
    auto* screen = dynamic_cast<T*>(app().screen());
    if (screen == nullptr) std::abort();
    return *screen;
  }
};

TEST_F(MenuLoopTest, MenuToPlayToWinAndBackShowsTheNewTotalAndFill) {
  write_puzzles(2);
  write_stats(R"({"lifetime_cleared": 5})");
  GameArgs::set_process(GameArgs::from_list({"--stats-file=" + stats_file}));
  app().add_screen(make_menu_screen());
  frames(1);
  EXPECT_EQ(current<MainMenu>().main_view().total_label().text(), "Total cleared: 5");

  click(centre_of(current<MainMenu>().main_view().start_button()));
  click(centre_of(*current<MainMenu>().group_view().group_button(0)));
  click(centre_of(*current<MainMenu>().puzzle_view().entry(0)));
  Main& play = current<Main>();
  ASSERT_TRUE(play.source);
  EXPECT_EQ(play.source->path, "assets/data/puzzles/level_01.json");

  // Clears the 23 cells that are not mines, which wins the puzzle.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      if ((x == 1 && y == 1) || (x == 4 && y == 4)) continue;
      play.grid_view().clear_cell({x, y});
    }
  }
  run_seconds(2.0);
  ASSERT_TRUE(play.win_panel().is_visible());
  click(centre_of(play.win_panel().menu_button()));
  frames(1);

  MainMenu& back = current<MainMenu>();
  // The 5 from the statistics file plus the 23 cells just cleared.
  EXPECT_EQ(back.main_view().total_label().text(), "Total cleared: 28");
  EXPECT_EQ(back.current_view(), MainMenu::View::MAIN);
  const auto* fill = fill_of(*back.group_view().group_button(0));
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->fraction(), 0.5f) << "one of two puzzles won without a life lost";
}

}  // namespace
}  // namespace gf::testing
