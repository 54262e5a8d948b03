#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/color.h"
#include "platform/font.h"
#include "platform/style.h"

namespace gf {

// The looks a button shows; the focus look is drawn over the others.
enum class ButtonLook { NORMAL, HOVER, PRESSED, HOVER_PRESSED, DISABLED, FOCUS };
inline constexpr std::size_t BUTTON_LOOK_COUNT = 6;

template <typename T>
using PerLook = std::array<T, BUTTON_LOOK_COUNT>;

constexpr std::size_t look_index(ButtonLook look) { return static_cast<std::size_t>(look); }

// Defaults that every widget reads unless the control overrides them.
struct Theme {
  static constexpr const char* DEFAULT_FONT_PATH = "fonts/Play-Regular.ttf";

  // The neon look over the given font (which may be null: text then
  // measures as empty and is not drawn).
  static Theme neon(std::shared_ptr<Font> font);
  // A new copy of the neon look's panel, for panels that adjust their own.
  static std::shared_ptr<FlatStyle> neon_panel_style();

  std::shared_ptr<Font> font;
  int font_size = 22;
  Color text_color;

  PerLook<std::shared_ptr<StyleBox>> button_styles;
  PerLook<Color> button_text_colors;
  PerLook<std::shared_ptr<StyleBox>> check_box_styles;

  std::shared_ptr<StyleBox> panel_style;

  float slider_track_height = 6.0f;
  float slider_grabber_size = 22.0f;
  Color slider_track_color;
  Color slider_fill_color;
  Color slider_grabber_color;

  float check_size = 26.0f;
  float check_gap = 12.0f;
  Color check_box_color;
  Color check_mark_color;

  // A text field: its box, the glowing box while it has the focus, the
  // caret, the placeholder's colour and the least width of the entry.
  std::shared_ptr<StyleBox> text_field_style;
  std::shared_ptr<StyleBox> text_field_focus_style;
  Color text_field_caret_color;
  Color text_field_placeholder_color;
  float text_field_width = 300.0f;

  float scroll_bar_width = 4.0f;
  Color scroll_bar_color;
};

// The process-wide theme. Until it has a font it loads one from the
// resource tree of the current Io.
Theme& theme();

// Loads the theme's font from the resource tree of the current Io unless the
// theme has one. Returns what is wrong with the file (Font::LoadResult's
// problem), empty when the theme already had its font or the file is sound.
std::string load_theme_font();

}  // namespace gf
