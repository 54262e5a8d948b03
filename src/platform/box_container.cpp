#include "platform/box_container.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gf {
namespace {

// Main and cross components of a vector for a box's axis.
float along(Vec2 v, Orientation o) { return o == Orientation::HORIZONTAL ? v.x : v.y; }
float across(Vec2 v, Orientation o) { return o == Orientation::HORIZONTAL ? v.y : v.x; }

std::vector<Element*> visible_children(const Element& box) {
  std::vector<Element*> shown;
  for (const auto& c : box.children()) {
    if (c->is_visible()) shown.push_back(c.get());
  }
  return shown;
}

}  // namespace

BoxContainer::BoxContainer(Orientation orientation, std::string name)
    : Element(std::move(name)), _orientation(orientation) {}

void BoxContainer::set_spacing(float pixels) {
  _spacing = std::max(0.0f, pixels);
  update_least_size();
  relayout();
  request_repaint();
}

void BoxContainer::set_alignment(BoxAlign alignment) {
  _alignment = alignment;
  relayout();
  request_repaint();
}

Vec2 BoxContainer::compute_least_size() const {
  const std::vector<Element*> shown = visible_children(*this);
  float main = 0.0f, cross = 0.0f;
  for (const Element* c : shown) {
    main += along(c->least_size(), _orientation);
    cross = std::max(cross, across(c->least_size(), _orientation));
  }
  if (!shown.empty()) main += spacing() * static_cast<float>(shown.size() - 1);
  return _orientation == Orientation::HORIZONTAL ? Vec2{main, cross} : Vec2{cross, main};
}

void BoxContainer::layout_children() {
  const std::vector<Element*> shown = visible_children(*this);
  if (shown.empty()) return;
  const Orientation o = _orientation;
  const bool horizontal = o == Orientation::HORIZONTAL;
  const float room = along(size(), o), cross_room = across(size(), o);
  const float free = std::max(0.0f, room - along(least_size(), o));

  std::size_t expanders = 0;
  for (const Element* c : shown) expanders += (horizontal ? c->h_flags : c->v_flags).expand ? 1 : 0;
  float cursor = 0.0f;
  if (expanders == 0 && _alignment == BoxAlign::CENTER) cursor = std::floor(free / 2);
  if (expanders == 0 && _alignment == BoxAlign::END) cursor = free;

  // Expanders share the free room; rounding the running edge keeps every
  // child on whole pixels without losing any of the room.
  float expanded_so_far = 0.0f;
  std::size_t expanders_seen = 0;
  for (Element* c : shown) {
    const bool expands = (horizontal ? c->h_flags : c->v_flags).expand;
    float length = along(c->least_size(), o);
    if (expands) {
      ++expanders_seen;
      const float share_end = std::round(free * static_cast<float>(expanders_seen) / static_cast<float>(expanders));
      length += share_end - expanded_so_far;
      expanded_so_far = share_end;
    }
    const Rect slot = horizontal ? Rect{cursor, 0, length, cross_room} : Rect{0, cursor, cross_room, length};
    place_in_slot(*c, slot);
    cursor += length + spacing();
  }
}

}  // namespace gf
