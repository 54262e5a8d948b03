/*
 * Builds the menu's first column once, in the constructor, and afterwards changes only its texts,
 * sizes and visibility. The setters can be called again whenever the numbers behind them change.
 * Button widths all go through _size_buttons, whose result depends on whether Quit is visible, so
 * showing or hiding Quit has to size the buttons anew.
 */
#include "ui/menu_main_view.h"

#include "core/text_rules.h"
#include "look/palette.h"
#include "platform/box_container.h"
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
  _continue_button = &add<Button>("ContinueButton");
  _continue_button->h_flags.fit = Fit::CENTER;
  // Stays hidden until show_continue() is given a name, so it is never seen without its text.
  _continue_button->set_visible(false);
  _start_button = &add<Button>("StartButton", "Play");
  _start_button->h_flags.fit = Fit::CENTER;
  // Pairs side by side keep the menu low enough for the sun to rise behind it.
  // Today's state stands close under Daily, which it belongs to.
  auto& generated = add<VBox>("GeneratedColumn");
  generated.set_spacing(DAILY_LABEL_SPACING);
  generated.h_flags.fit = Fit::CENTER;
  HBox& generated_row = _add_pair_row(generated, "GeneratedRow");
  _endless_button = &generated_row.add<Button>("EndlessButton", "Endless");
  _daily_button = &generated_row.add<Button>("DailyButton", "Daily");
  _daily_label = &generated.add<Label>("DailyLabel");
  _daily_label->set_font_size(DAILY_FONT_SIZE);
  _daily_label->set_color(Palette::LILAC);
  _daily_label->set_align(TextAlign::CENTER);
  HBox& system_row = _add_pair_row(*this, "SystemRow");
  _settings_button = &system_row.add<Button>("SettingsButton", "Settings");
  _quit_button = &system_row.add<Button>("QuitButton", "Quit");
  // Comes after the last button is added, because _size_buttons writes through all six button
  // pointers and they are unset before that.
  _size_buttons(BUTTON_MIN_SIZE);
  set_total(0);
  set_daily_state(false, 0, 0);
}

void MenuMainView::set_total(std::int64_t lifetime_cleared) {
  // "%lld" needs a long long, while std::int64_t is a plain long on some platforms.
  _total_label->set_text(format_text(TOTAL_FORMAT, static_cast<long long>(lifetime_cleared)));
}

void MenuMainView::set_daily_state(bool done_today, int current_streak, int best_streak) {
  // Both formats take the current streak and then the best one, so a change to either format must
  // keep that order.
  _daily_label->set_text(format_text(done_today ? DAILY_DONE_FORMAT : DAILY_OPEN_FORMAT, current_streak, best_streak));
}

void MenuMainView::show_quit(bool shown) {
  _quit_button->set_visible(shown);
  // _size_buttons gives Play the full size, so it is read back from there. Visibility must be set
  // first, since the width of Settings follows from it.
  _size_buttons(_start_button->custom_least_size());
}

void MenuMainView::show_continue(const std::optional<std::string>& name) {
  _continue_button->set_visible(name.has_value());
  if (!name) return;
  const std::string shown = cut_for_display(*name, CONTINUE_NAME_CHARACTERS);
  _continue_button->set_text(format_text(CONTINUE_FORMAT, shown.c_str()));
}

void MenuMainView::use_portrait_layout(Vec2 button_min_size) {
  _logo->set_font_size(MenuLogo::PORTRAIT_FONT_SIZE);
  for (Button* button : _buttons()) button->set_font_size(PORTRAIT_FONT_SIZE);
  _size_buttons(button_min_size);
  _daily_label->set_font_size(PORTRAIT_DAILY_FONT_SIZE);
}

void MenuMainView::set_button_min_size(Vec2 full) { _size_buttons(full); }

HBox& MenuMainView::_add_pair_row(Element& parent, const char* name) {
  HBox& row = parent.add<HBox>(name);
  row.set_spacing(PAIR_SPACING);
  row.h_flags.fit = Fit::CENTER;
  return row;
}

// A pair shares the width of one full button; Settings alone takes it all.
void MenuMainView::_size_buttons(Vec2 full) {
  // With a full width of 320 and a gap of 12, each half is 154 wide, and 154 + 12 + 154 fills 320
  // again.
  const Vec2 half{(full.x - PAIR_SPACING) / 2.0f, full.y};
  _continue_button->set_custom_least_size(full);
  _start_button->set_custom_least_size(full);
  for (Button* button : {_endless_button, _daily_button, _quit_button}) button->set_custom_least_size(half);
  _settings_button->set_custom_least_size(_quit_button->is_visible() ? half : full);
}

}  // namespace gf
