#include "ui/menu_logo.h"

#include <array>
#include <cmath>

#include "core/io.h"
#include "look/palette.h"
#include "platform/font.h"
#include "platform/theme.h"

namespace gf {

namespace {
constexpr int GLOW_RING = 12;
constexpr float GLOW_RADIUS = 6.0f;

// Loaded once: every menu makes a logo, and each face fills glyph pages of its own.
std::shared_ptr<Font> bold_font() {
  static const std::shared_ptr<Font> font = [] {
    Font::LoadResult loaded = Font::load(MenuLogo::BOLD_FONT_PATH);
    if (!loaded.problem.empty()) {
      io().log_error(std::string("MenuLogo: the font ") + MenuLogo::BOLD_FONT_PATH + " " + loaded.problem +
                     (loaded.font ? "; text may look wrong" : "; the regular face stands in"));
    }
    return loaded.font;
  }();
  return font;
}
}  // namespace

MenuLogo::MenuLogo(std::string name) : Element(std::move(name)), _bold(bold_font()) { update_least_size(); }

void MenuLogo::set_font_size(int pixel_size) {
  _font_size = pixel_size;
  update_least_size();
  request_repaint();
}

// Without the bold face the theme's regular one stands in.
const Font* MenuLogo::_font() const { return _bold ? _bold.get() : theme().font.get(); }

Vec2 MenuLogo::compute_least_size() const {
  const Font* font = _font();
  if (font == nullptr) return {};
  return {font->advance(TEXT, _font_size) + 2 * (SPLIT + GLOW_RADIUS), font->line_height(_font_size)};
}

void MenuLogo::draw(Canvas& canvas) {
  const Font* font = _font();
  if (font == nullptr) return;
  const float ascent = font->ascent(_font_size);
  const float top = std::round((size().y - font->line_height(_font_size)) / 2);
  const Vec2 baseline{0, top + ascent};
  // A ring of faint copies for the glow, then the split and the letters, in
  // one call: a canvas may keep what they come to.
  std::array<TextLayer, GLOW_RING + 3> layers;
  const Color glow = Palette::PINK.with_alpha(0.09f);
  for (int k = 0; k < GLOW_RING; ++k) {
    const float angle = 6.2831853f * static_cast<float>(k) / GLOW_RING;
    layers[static_cast<std::size_t>(k)] = {baseline + Vec2{std::cos(angle), std::sin(angle)} * GLOW_RADIUS, glow};
  }
  layers[GLOW_RING] = {baseline + Vec2{-SPLIT, 0}, Palette::CYAN.with_alpha(0.85f)};
  layers[GLOW_RING + 1] = {baseline + Vec2{SPLIT, 0}, Palette::MAGENTA.with_alpha(0.85f)};
  layers[GLOW_RING + 2] = {baseline, Palette::LILAC};
  canvas.layered_text(*font, _font_size, layers, TEXT, TextAlign::CENTER, size().x);
}

}  // namespace gf
