#pragma once

#include <cstdint>

#include "ui/menu_view.h"

namespace gf {

class Button;
class Label;
class MenuLogo;

// The menu's first view: the game's name, the lifetime total and the ways
// on: to the levels, to the settings, and out of the game.
class MenuMainView : public MenuView {
 public:
  static constexpr const char* TOTAL_FORMAT = "Total cleared: %lld";
  static constexpr int PORTRAIT_FONT_SIZE = 26;

  MenuMainView();

  void set_total(std::int64_t lifetime_cleared);
  void use_portrait_layout(Vec2 button_min_size);

  MenuLogo& logo() const { return *_logo; }
  Label& total_label() const { return *_total_label; }
  Button& start_button() const { return *_start_button; }
  Button& settings_button() const { return *_settings_button; }
  Button& quit_button() const { return *_quit_button; }

 private:
  MenuLogo* _logo;
  Label* _total_label;
  Button* _start_button;
  Button* _settings_button;
  Button* _quit_button;
};

}  // namespace gf
