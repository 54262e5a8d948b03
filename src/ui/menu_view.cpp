/*
 * Gives the menu's views their shared frame: a centred column, a card drawn behind it, an optional
 * back button and the heading style. The back button only emits back_requested, and whoever
 * subscribes decides where that leads.
 */
#include "ui/menu_view.h"

#include "look/palette.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/style.h"

namespace gf {

namespace {

std::shared_ptr<FlatStyle> card_style() {
  auto style = FlatStyle::make(Palette::NAVY_DEEP.with_alpha(0.9f));
  style->set_border(2, Palette::PINK.with_alpha(0.85f));
  style->corner_radii = CornerRadii::all(10);
  style->shadow_color = Palette::PINK.with_alpha(0.3f);
  style->shadow_size = 14;
  return style;
}

}  // namespace

MenuView::MenuView(std::string name) : VBox(std::move(name)) {
  set_spacing(SPACING);
  h_flags.fit = Fit::CENTER;
  v_flags.fit = Fit::CENTER;
}

// Call it after adding the other controls, since the button goes to the end of the column.
// back_button() may be used only after this, as the pointer is null until then.
void MenuView::_add_back_button(std::string name) {
  _back_button = &add<Button>(std::move(name), "Back");
  _back_button->set_custom_least_size(BUTTON_MIN_SIZE);
  _back_button->h_flags.fit = Fit::CENTER;
  _back_button->pressed.subscribe([this] { back_requested.emit(); });
}

void MenuView::draw(Canvas& canvas) {
  // One card style is made at the first draw and shared by all views. A column 320 wide gets a
  // card 376 wide, 28 more on each side, painted outside the view's own rectangle.
  static const std::shared_ptr<FlatStyle> card = card_style();
  card->draw(canvas, local_rect().grown(CARD_PADDING));
}

void style_heading(Label& label) {
  label.set_font_size(MenuView::HEADING_FONT_SIZE);
  label.set_color(Palette::ORANGE);
  label.set_shadow(Palette::MAGENTA.with_alpha(0.7f), 8);
  label.set_align(TextAlign::CENTER);
}

}  // namespace gf
