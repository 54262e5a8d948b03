#include "ui/menu_main_view.h"

#include "core/text_rules.h"
#include "look/palette.h"
#include "platform/button.h"
#include "platform/label.h"
#include "ui/menu_logo.h"

namespace gf {

MenuMainView::MenuMainView() : MenuView("MainView") {
  _logo = &add<MenuLogo>();
  _total_label = &add<Label>("TotalLabel");
  _total_label->set_color(Palette::CYAN);
  _total_label->set_shadow(Palette::CYAN.with_alpha(0.35f), 6);
  _total_label->set_align(TextAlign::CENTER);
  _start_button = &add<Button>("StartButton", "Play");
  _endless_button = &add<Button>("EndlessButton", "Endless");
  _daily_button = &add<Button>("DailyButton", "Daily");
  _daily_label = &add<Label>("DailyLabel");
  _daily_label->set_font_size(DAILY_FONT_SIZE);
  _daily_label->set_color(Palette::LILAC);
  _daily_label->set_align(TextAlign::CENTER);
  _settings_button = &add<Button>("SettingsButton", "Settings");
  _quit_button = &add<Button>("QuitButton", "Quit");
  for (Button* button : _buttons()) {
    button->set_custom_least_size(BUTTON_MIN_SIZE);
    button->h_flags.fit = Fit::CENTER;
  }
  set_total(0);
  set_daily_state(false, 0, 0);
}

void MenuMainView::set_total(std::int64_t lifetime_cleared) {
  _total_label->set_text(format_text(TOTAL_FORMAT, static_cast<long long>(lifetime_cleared)));
}

void MenuMainView::set_daily_state(bool done_today, int current_streak, int best_streak) {
  _daily_label->set_text(format_text(done_today ? DAILY_DONE_FORMAT : DAILY_OPEN_FORMAT, current_streak, best_streak));
}

void MenuMainView::use_portrait_layout(Vec2 button_min_size) {
  _logo->set_font_size(MenuLogo::PORTRAIT_FONT_SIZE);
  for (Button* button : _buttons()) {
    button->set_custom_least_size(button_min_size);
    button->set_font_size(PORTRAIT_FONT_SIZE);
  }
  _daily_label->set_font_size(PORTRAIT_DAILY_FONT_SIZE);
}

}  // namespace gf
