#pragma once

#include <memory>

#include "platform/screen.h"

namespace gf {

// The home screen that a play returns to.
std::unique_ptr<Screen> make_menu_screen();

}  // namespace gf
