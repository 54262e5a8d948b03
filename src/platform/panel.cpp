/*
 * Draws a style box behind children that share one slot inside its content margins. A change of
 * style measures, lays out and repaints again, since margins affect all three.
 */
#include "platform/panel.h"

#include "platform/theme.h"

namespace gf {

Panel::Panel(std::string name) : Element(std::move(name)) {
  pointer_filter = PointerFilter::STOP;
  update_least_size();
}

// Own style first, then the theme's. Callers allow for null: _margins gives zero margins and draw
// paints nothing.
std::shared_ptr<StyleBox> Panel::style() const { return _style ? _style : theme().panel_style; }

void Panel::set_style(std::shared_ptr<StyleBox> style) {
  _style = std::move(style);
  style_changed();
}

void Panel::style_changed() {
  update_least_size();
  relayout();
  request_repaint();
}

Sides Panel::_margins() const {
  const auto box = style();
  return box ? box->content_margins : Sides{};
}

Vec2 Panel::compute_least_size() const { return largest_child_least_size(*this) + _margins().total(); }

void Panel::layout_children() {
  const Rect inner = _margins().inset(local_rect());
  for (const auto& c : children()) {
    if (c->is_visible()) place_in_slot(*c, inner);
  }
}

void Panel::draw(Canvas& canvas) {
  if (auto box = style()) box->draw(canvas, local_rect());
}

}  // namespace gf
