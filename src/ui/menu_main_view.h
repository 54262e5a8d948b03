#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/menu_view.h"

namespace gf {

class Button;
class HBox;
class Label;
class MenuLogo;

// The menu's first view: the game's name, the lifetime total and the ways
// on: to the levels, to generated boards, to today's board with how the
// player's days stand, to the settings, and out of the game.
class MenuMainView : public MenuView {
 public:
  static constexpr const char* TOTAL_FORMAT = "Total cleared: %lld";
  static constexpr const char* DAILY_DONE_FORMAT = "Today: done  Streak %d  Best %d";
  static constexpr const char* DAILY_OPEN_FORMAT = "Today: not played  Streak %d  Best %d";
  static constexpr int PORTRAIT_FONT_SIZE = 26;
  static constexpr int DAILY_FONT_SIZE = 18;
  static constexpr int PORTRAIT_DAILY_FONT_SIZE = 22;
  static constexpr float PAIR_SPACING = 12.0f;
  static constexpr float DAILY_LABEL_SPACING = 4.0f;
  static constexpr const char* CONTINUE_FORMAT = "Continue %s";
  static constexpr std::size_t CONTINUE_NAME_CHARACTERS = 24;

  MenuMainView();

  void set_total(std::int64_t lifetime_cleared);
  void set_daily_state(bool done_today, int current_streak, int best_streak);
  // Quit shows only where a program may end itself; Settings then takes its room.
  void show_quit(bool shown);
  // Continue with the play in progress of that name; hidden for none.
  void show_continue(const std::optional<std::string>& name);
  void use_portrait_layout(Vec2 button_min_size);
  // The full width button's least size, which the pairs share.
  void set_button_min_size(Vec2 full);

  MenuLogo& logo() const { return *_logo; }
  Label& total_label() const { return *_total_label; }
  Button& continue_button() const { return *_continue_button; }
  Button& start_button() const { return *_start_button; }
  Button& endless_button() const { return *_endless_button; }
  Button& daily_button() const { return *_daily_button; }
  Label& daily_label() const { return *_daily_label; }
  Button& settings_button() const { return *_settings_button; }
  Button& quit_button() const { return *_quit_button; }

 private:
  std::array<Button*, 6> _buttons() const {
    return {_continue_button, _start_button, _endless_button, _daily_button, _settings_button, _quit_button};
  }
  static HBox& _add_pair_row(Element& parent, const char* name);
  // Play takes `full`, which the pairs share.
  void _size_buttons(Vec2 full);

  MenuLogo* _logo;
  Label* _total_label;
  Button* _continue_button;
  Button* _start_button;
  Button* _endless_button;
  Button* _daily_button;
  Label* _daily_label;
  Button* _settings_button;
  Button* _quit_button;
};

}  // namespace gf
