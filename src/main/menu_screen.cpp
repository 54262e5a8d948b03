/*
 * Links the opening screens through factories: the how-to is handed the function that makes the
 * menu, and the menu one that makes a play from a given source.
 */
#include "main/menu_screen.h"

#include "core/game_args.h"
#include "core/how_to_record.h"
#include "core/stats.h"
#include "main/board_switches.h"
#include "main/demo_switches.h"
#include "main/play_screen.h"
#include "ui/how_to_screen.h"
#include "ui/main_menu.h"

namespace gf {

std::unique_ptr<Screen> make_menu_screen() {
  return std::make_unique<MainMenu>([](const PuzzleSource& source) {
    auto play = std::make_unique<Main>();
    // Set before the screen is handed over, so the menu never holds a play without its source.
    play->source = source;
    return play;
  });
}

std::unique_ptr<Screen> make_first_screen(const GameArgs& args) {
  // DemoSwitches::any() leaves out pad and show_board, so neither alone starts a play.
  if (args.last_value(Main::PUZZLE_ARG_PREFIX) || BoardSwitches::any(args) || DemoSwitches::from_args(args).any()) {
    return std::make_unique<Main>();
  }
  if (const auto card = HowToScreen::demo_card(args)) return std::make_unique<HowToScreen>(make_menu_screen, *card);
  // A new player meets the how-to first, unless a demo asks for a view of the menu.
  if (!MainMenu::opens_demo_view(args) && HowToRecord::is_first_start(Stats::path_from_args(args.list()))) {
    return std::make_unique<HowToScreen>(make_menu_screen);
  }
  return make_menu_screen();
}

}  // namespace gf
