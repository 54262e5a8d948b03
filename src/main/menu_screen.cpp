#include "main/menu_screen.h"

#include "core/game_args.h"
#include "main/board_switches.h"
#include "main/demo_switches.h"
#include "main/play_screen.h"
#include "ui/main_menu.h"

namespace gf {

std::unique_ptr<Screen> make_menu_screen() {
  return std::make_unique<MainMenu>([](const PuzzleSource& source) {
    auto play = std::make_unique<Main>();
    play->source = source;
    return play;
  });
}

std::unique_ptr<Screen> make_first_screen(const GameArgs& args) {
  if (args.last_value(Main::PUZZLE_ARG_PREFIX) || BoardSwitches::any(args) || DemoSwitches::from_args(args).any()) {
    return std::make_unique<Main>();
  }
  return make_menu_screen();
}

}  // namespace gf
