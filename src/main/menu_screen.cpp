#include "main/menu_screen.h"

#include "main/main.h"

namespace gf {

// Until the menu screen exists, going home starts the default puzzle afresh.
std::unique_ptr<Screen> make_menu_screen() {
  auto play = std::make_unique<Main>();
  play->puzzle_path = Main::DEFAULT_PUZZLE_PATH;
  return play;
}

}  // namespace gf
