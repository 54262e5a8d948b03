/*
 * Insets the children by the four margins: the least size is the largest child's plus the margins'
 * total, and each visible child gets the same inner slot, so several children overlap.
 */
#include "platform/margin_box.h"

namespace gf {

MarginBox::MarginBox(std::string name, Sides margins) : Element(std::move(name)), _margins(margins) {
  update_least_size();
}

void MarginBox::set_margins(Sides margins) {
  if (margins == _margins) return;
  _margins = margins;
  update_least_size();
  relayout();
  request_repaint();
}

Vec2 MarginBox::compute_least_size() const { return largest_child_least_size(*this) + _margins.total(); }

void MarginBox::layout_children() {
  const Rect inner = _margins.inset(local_rect());
  for (const auto& c : children()) {
    if (c->is_visible()) place_in_slot(*c, inner);
  }
}

}  // namespace gf
