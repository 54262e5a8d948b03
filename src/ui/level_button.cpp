#include "ui/level_button.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {
constexpr float DEFAULT_FILL_RADIUS = 4.0f;
}  // namespace

std::shared_ptr<FillStyle> FillStyle::setup(std::shared_ptr<StyleBox> base, float fraction) {
  auto style = std::make_shared<FillStyle>();
  style->_fraction = fraction;
  style->content_margins = base->content_margins;
  float radius = DEFAULT_FILL_RADIUS;
  if (const auto* flat = dynamic_cast<const FlatStyle*>(base.get())) {
    style->_inset = flat->border_widths.left;
    radius = flat->corner_radii.top_left;
  }
  const float inner = std::max(std::trunc(radius - style->_inset), 0.0f);
  const float right = fraction >= 1.0f ? inner : 0.0f;
  style->_fill = FlatStyle::make(LevelButton::FILL_COLOR);
  style->_fill->corner_radii = {inner, right, right, inner};
  style->_base = std::move(base);
  return style;
}

void FillStyle::draw(Canvas& canvas, const Rect& rect) const {
  _base->draw(canvas, rect);
  Rect bar = rect.grown(-_inset);
  bar.w = std::max(bar.w, 0.0f) * _fraction;
  bar.h = std::max(bar.h, 0.0f);
  _fill->draw(canvas, bar);
}

float LevelButton::fill_fraction(int fails) {
  switch (fails) {
    case 0: return 1.0f;
    case 1: return 0.5f;
    case 2: return 1.0f / 3.0f;
    default: return 0.0f;
  }
}

void LevelButton::set_best_fails(int fails) { set_fill_fraction(fill_fraction(fails)); }

void LevelButton::set_fill_fraction(float fraction) {
  if (!(fraction > 0.0f)) return;
  fraction = std::min(fraction, 1.0f);
  for (ButtonLook look : FILLED_STATES) {
    auto base = style(look);
    if (!base) continue;
    set_style(look, FillStyle::setup(std::move(base), fraction));
  }
}

}  // namespace gf
