/*
 * Arranges visible children in a row or a column with the same code for both: along and across
 * pick the main and cross components, and results are turned back into x and y at the end.
 * compute_least_size adds up least lengths and gaps and takes the largest cross length.
 * layout_children gets its lengths from _lengths, which hands the spare room to expanders, then
 * moves a cursor from the alignment's start and gives each child its slot.
 */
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
  // With no child shown, the unsigned size() - 1 would wrap to a huge count, hence the check.
  if (!shown.empty()) main += spacing() * static_cast<float>(shown.size() - 1);
  return _orientation == Orientation::HORIZONTAL ? Vec2{main, cross} : Vec2{cross, main};
}

// Lengths along the axis: expanders share the room left by the others in
// equal parts, except that none gets less than its least length; such an
// expander keeps its least length and the rest share what remains.
std::vector<float> BoxContainer::_lengths(const std::vector<Element*>& shown) const {
  const Orientation o = _orientation;
  const bool horizontal = o == Orientation::HORIZONTAL;
  std::vector<float> lengths;
  std::vector<bool> sharing;
  float room = along(size(), o) - spacing() * static_cast<float>(shown.size() - 1);
  std::size_t sharers = 0;
  for (const Element* c : shown) {
    lengths.push_back(along(c->least_size(), o));
    const bool expands = (horizontal ? c->h_flags : c->v_flags).expand;
    sharing.push_back(expands);
    if (expands) ++sharers;
    else room -= lengths.back();
  }
  bool settled = false;
  // The share is fixed for a pass while room and sharers change as expanders drop out, so each
  // such pass is followed by another. With room 300 and least lengths 200 and 50 the share is 150:
  // the first keeps 200, then the second gets the remaining 100. If every expander drops out,
  // sharers reaches 0 and the loop ends before dividing by it.
  while (sharers > 0 && !settled) {
    settled = true;
    const float share = room / static_cast<float>(sharers);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (sharing[i] && lengths[i] > share) {
        sharing[i] = false;
        room -= lengths[i];
        --sharers;
        settled = false;
      }
    }
  }
  // Rounding the running edge keeps every child on whole pixels without
  // losing any of the room.
  float shared_so_far = 0.0f;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!sharing[i]) continue;
    ++seen;
    // Room 100 among three gives edges 33, 67 and 100, so lengths 33, 34 and 33.
    const float edge = std::round(room * static_cast<float>(seen) / static_cast<float>(sharers));
    lengths[i] = edge - shared_so_far;
    shared_so_far = edge;
  }
  return lengths;
}

void BoxContainer::layout_children() {
  const std::vector<Element*> shown = visible_children(*this);
  if (shown.empty()) return;
  const Orientation o = _orientation;
  const bool horizontal = o == Orientation::HORIZONTAL;
  const std::vector<float> lengths = _lengths(shown);
  float used = spacing() * static_cast<float>(shown.size() - 1);
  for (float length : lengths) used += length;
  // Children longer than the box leave this at 0, so they start at the beginning and run past the
  // end whatever the alignment.
  const float free = std::max(0.0f, along(size(), o) - used);
  float cursor = 0.0f;
  if (_alignment == BoxAlign::CENTER) cursor = std::floor(free / 2);
  if (_alignment == BoxAlign::END) cursor = free;

  const float cross_room = across(size(), o);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const float length = lengths[i];
    const Rect slot = horizontal ? Rect{cursor, 0, length, cross_room} : Rect{0, cursor, cross_room, length};
    place_in_slot(*shown[i], slot);
    cursor += length + spacing();
  }
}

}  // namespace gf
