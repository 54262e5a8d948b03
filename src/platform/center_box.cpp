/*
 * Places each visible child at its least size, centred on whole pixels; a larger child overhangs
 * both sides.
 */
#include "platform/center_box.h"

#include <cmath>

namespace gf {

void CenterBox::layout_children() {
  for (const auto& c : children()) {
    if (!c->is_visible()) continue;
    const Vec2 least = c->least_size();
    c->set_rect({std::floor((size().x - least.x) / 2), std::floor((size().y - least.y) / 2), least.x, least.y});
  }
}

}  // namespace gf
