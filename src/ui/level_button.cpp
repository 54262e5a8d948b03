#include "ui/level_button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/canvas.h"

namespace gf {

namespace {
constexpr float DEFAULT_FILL_RADIUS = 4.0f;
constexpr std::array<float, 3> MARK_GLOW_ALPHAS = {0.35f, 0.18f, 0.08f};
}  // namespace

HintFreeMark::HintFreeMark(std::string name) : Element(std::move(name)) {
  set_custom_least_size({SIZE, SIZE});
  v_flags.fit = Fit::CENTER;
}

// A glow of wider, fainter diamonds under the mark, the neon of the board's cells.
void HintFreeMark::draw_at(Canvas& canvas, Vec2 centre) {
  const float half = SIZE / 2.0f;
  for (std::size_t ring = MARK_GLOW_ALPHAS.size(); ring-- > 0;) {
    canvas.fill_diamond(centre, half + 2.0f * static_cast<float>(ring + 1), COLOR.with_alpha(MARK_GLOW_ALPHAS[ring]));
  }
  canvas.fill_diamond(centre, half, COLOR);
}

void HintFreeMark::draw(Canvas& canvas) { draw_at(canvas, local_rect().center()); }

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

void LevelButton::set_won_without_hints(bool won) {
  _won_without_hints = won;
  request_repaint();
}

void LevelButton::draw(Canvas& canvas) {
  Button::draw(canvas);
  if (!_won_without_hints) return;
  const Rect own = local_rect();
  HintFreeMark::draw_at(canvas, {own.right() - MARK_RIGHT_INSET, own.center().y});
}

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
