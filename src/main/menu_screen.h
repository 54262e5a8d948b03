#pragma once

#include <memory>

#include "platform/screen.h"

namespace gf {

class GameArgs;

// The home screen that a play returns to.
std::unique_ptr<Screen> make_menu_screen();

// The process's first screen: a play when "--puzzle=", a generated board
// (BoardSwitches) or a demo run is asked for; the how-to on a first start
// (nothing saved yet) or for "--demo-how-to="; else the menu.
std::unique_ptr<Screen> make_first_screen(const GameArgs& args);

}  // namespace gf
