/*
 * Builds the neon look from palette colours and box styles, and holds the one theme the process
 * shares. Theme::neon starts from an empty Theme and lets three helpers fill in the button, check
 * box and text field looks. The shared theme is made this way without a font; theme() then tries
 * to load one on access, at most once per Io while none is found. Since theme() returns a
 * reference, a change made through it is seen wherever the theme is read.
 */
#include "platform/theme.h"

#include "core/io.h"
#include "look/palette.h"

namespace gf {
namespace {

// Makes a new style on each call, so callers can go on to set a shadow or other margins without
// altering another look.
std::shared_ptr<FlatStyle> neon_box(Color background, Color border, float border_width) {
  auto style = FlatStyle::make(background);
  style->set_border(border_width, border);
  style->corner_radii = CornerRadii::all(6);
  style->content_margins = Sides::symmetric(18, 10);
  return style;
}

void set_button_looks(Theme& t) {
  auto normal = neon_box(Palette::NAVY.with_alpha(0.9f), Palette::CYAN.with_alpha(0.55f), 2);
  auto hover = neon_box(Palette::PURPLE.with_alpha(0.95f), Palette::CYAN, 2);
  hover->shadow_color = Palette::CYAN.with_alpha(0.25f);
  hover->shadow_size = 6;
  auto pressed = neon_box(Palette::MAGENTA.darkened(0.45f), Palette::PINK, 2);
  auto hover_pressed = neon_box(Palette::MAGENTA.darkened(0.3f), Palette::PINK, 2);
  hover_pressed->shadow_color = Palette::PINK.with_alpha(0.3f);
  hover_pressed->shadow_size = 6;
  auto disabled = neon_box(Palette::NAVY_DEEP.with_alpha(0.7f), Palette::LILAC.with_alpha(0.18f), 2);
  auto focus = neon_box(Color::rgba(0, 0, 0, 0), Palette::SUN_YELLOW.with_alpha(0.85f), 2);
  // The order must follow ButtonLook, whose values look_index turns into array indices: NORMAL is
  // 0, FOCUS is 5. The text colours below keep the same order.
  t.button_styles = {normal, hover, pressed, hover_pressed, disabled, focus};
  t.button_text_colors = {
      Palette::LILAC, Color::rgba(1, 1, 1), Color::rgba(1, 1, 1), Color::rgba(1, 1, 1), Palette::LILAC.with_alpha(0.4f),
      Palette::LILAC};
}

void set_check_box_looks(Theme& t) {
  const Sides margins = Sides::symmetric(6, 6);
  auto plain = EmptyStyle::make(margins);
  auto hover = FlatStyle::make(Palette::CYAN.with_alpha(0.08f));
  hover->corner_radii = CornerRadii::all(6);
  hover->content_margins = margins;
  auto focus = neon_box(Color::rgba(0, 0, 0, 0), Palette::SUN_YELLOW.with_alpha(0.85f), 2);
  // Replaces neon_box's wider margins, so the focus box has the same 6-pixel insets as the looks
  // it is drawn over.
  focus->content_margins = margins;
  // One `plain` object serves as normal, pressed and disabled, and one `hover` as both hover
  // looks; altering it through one entry alters the others.
  t.check_box_styles = {plain, hover, plain, hover, plain, focus};
}

void set_text_field_looks(Theme& t) {
  t.text_field_style = neon_box(Palette::NAVY_DEEP.with_alpha(0.92f), Palette::CYAN.with_alpha(0.55f), 2);
  auto focus = neon_box(Palette::NAVY.with_alpha(0.95f), Palette::CYAN, 2);
  focus->shadow_color = Palette::CYAN.with_alpha(0.35f);
  focus->shadow_size = 8;
  t.text_field_focus_style = focus;
  t.text_field_caret_color = Palette::PINK;
  t.text_field_placeholder_color = Palette::LILAC.with_alpha(0.4f);
}

}  // namespace

std::shared_ptr<FlatStyle> Theme::neon_panel_style() {
  auto panel = FlatStyle::make(Palette::NAVY_DEEP.with_alpha(0.92f));
  panel->set_border(2, Palette::PINK);
  panel->corner_radii = CornerRadii::all(6);
  panel->content_margins = Sides::all(20);
  panel->shadow_color = Palette::PINK.with_alpha(0.35f);
  panel->shadow_size = 10;
  return panel;
}

Theme Theme::neon(std::shared_ptr<Font> font) {
  Theme t;
  t.font = std::move(font);
  t.text_color = Palette::LILAC;
  set_button_looks(t);
  set_check_box_looks(t);
  set_text_field_looks(t);

  t.panel_style = neon_panel_style();

  t.slider_track_color = Palette::PURPLE;
  t.slider_fill_color = Palette::CYAN;
  t.slider_grabber_color = Palette::PINK;
  t.check_box_color = Palette::CYAN;
  t.check_mark_color = Palette::PINK;
  t.scroll_bar_color = Palette::CYAN.with_alpha(0.45f);
  return t;
}

namespace {

struct ThemeState {
  Theme theme = Theme::neon(nullptr);
  // The Io of the latest load attempt, null before the first; theme() compares its address with
  // the current one.
  const Io* tried_with = nullptr;
};

ThemeState& theme_state() {
  // Built on the first call, so it is ready whenever another static object's constructor asks for
  // the theme.
  static ThemeState state;
  return state;
}

}  // namespace

std::string load_theme_font() {
  ThemeState& state = theme_state();
  if (state.theme.font) return {};
  // Noted before the load, so that a failure counts as an attempt too and theme() does not read
  // the file again on each access.
  state.tried_with = &io();
  Font::LoadResult loaded = Font::load(Theme::DEFAULT_FONT_PATH);
  state.theme.font = std::move(loaded.font);
  return std::move(loaded.problem);
}

Theme& theme() {
  ThemeState& state = theme_state();
  // Widgets made before the app pointed the Io at the resource tree get
  // the font once it can be found; a failed load is retried only under
  // another Io.
  if (!state.theme.font && state.tried_with != &io()) load_theme_font();
  return state.theme;
}

}  // namespace gf
