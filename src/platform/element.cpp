/*
 * Keeps a tree of rectangles that own their children and carries changes through it. A new size
 * runs down: set_rect clamps it and relayout places the children, whose own set_rect goes on from
 * there. A new need runs up: update_least_size stores the minimum and has the parent recompute its
 * own and lay out again. Focus, hover and repaint requests climb the parent pointers to the root;
 * focus and hover do nothing when that root is no screen.
 */
#include "platform/element.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/io.h"
#include "platform/screen.h"

namespace gf {

Element::Element(std::string name) : _name(std::move(name)) {}

// Children go first so that their destructors still see a whole parent.
Element::~Element() { _destroy_children(); }

// Popping one at a time fixes the order, which clear() does not promise. Left to the member
// destructors, the children would go after _markers and the other members declared below
// _children.
void Element::_destroy_children() {
  while (!_children.empty()) _children.pop_back();
}

Element* Element::child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

Element& Element::_root() const {
  const Element* root = this;
  while (root->_parent) root = root->_parent;
  return const_cast<Element&>(*root);
}

Screen* Element::screen() const { return _root()._as_screen(); }

Element& Element::add_child(std::unique_ptr<Element> child) { return insert_child(_children.size(), std::move(child)); }

// Returns the added element, except for a null child, which gives this element back. If reparent
// refuses a move because it would make a cycle, the element stays where it was and move_child
// finds nothing to do.
Element& Element::insert_child(std::size_t index, std::unique_ptr<Element> child) {
  if (!child) {
    io().log_error("Element.add_child: no element to add under " + _name);
    return *this;
  }
  Element& added = *child;
  if (added._parent) {
    // Already placed elsewhere: the caller passed a pointer it does not own.
    child.release();
    // The old parent still owns the element, so `child` had to give up its claim first, or it
    // would be deleted twice. reparent appends; move_child then sets the index.
    added.reparent(*this);
    move_child(added, index);
    return added;
  }
  index = std::min(index, _children.size());
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  added._attach_to(this);
  return added;
}

// The parent pointer comes first because the later steps climb it: request_repaint and screen()
// would otherwise stop at this element.
void Element::_attach_to(Element* parent) {
  _parent = parent;
  parent->_child_least_size_changed();
  request_repaint();
  if (Screen* root = screen()) root->_announce_subtree(*this);
}

std::unique_ptr<Element> Element::remove_child(Element& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& owned) { return owned.get() == &child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<Element> detached = std::move(*it);
  _children.erase(it);
  detached->_parent = nullptr;
  _child_least_size_changed();
  request_repaint();
  return detached;
}

void Element::reparent(Element& new_parent) {
  if (&new_parent == _parent) return;
  for (const Element* up = &new_parent; up; up = up->_parent) {
    if (up == this) return;  // would own itself
  }
  std::unique_ptr<Element> self = _parent ? _parent->remove_child(*this) : nullptr;
  if (!self) return;  // a root is owned by someone outside the tree
  new_parent.add_child(std::move(self));
}

// The index counts places after the child has been taken out: with A, B, C, moving A to 1 gives B,
// A, C.
void Element::move_child(Element& child, std::size_t index) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& owned) { return owned.get() == &child; });
  if (it == _children.end()) return;
  std::unique_ptr<Element> owned = std::move(*it);
  _children.erase(it);
  index = std::min(index, _children.size());
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  request_repaint();
}

// A root also gets 0, so the result alone does not tell it from a first child.
std::size_t Element::index_in_parent() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

Element* Element::find_child(std::string_view name) const {
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
  }
  return nullptr;
}

// Each round looks up one name and drops it with its slash; without a slash, substr takes all that
// is left. A missing name ends the loop with null, and an empty path gives null, not this element.
Element* Element::find_path(std::string_view path) const {
  const Element* at = this;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->find_child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Element*>(at == this ? nullptr : at);
}

Element* Element::find_descendant(std::string_view name) const {
  for (const auto& c : _children) {
    if (c->_name == name) return c.get();
    if (Element* deeper = c->find_descendant(name)) return deeper;
  }
  return nullptr;
}

void Element::set_marker(const std::string& key, std::string value) { _markers[key] = std::move(value); }

bool Element::has_marker(const std::string& key) const { return _markers.count(key) > 0; }

const std::string* Element::marker(const std::string& key) const {
  auto it = _markers.find(key);
  return it == _markers.end() ? nullptr : &it->second;
}

void Element::set_position(Vec2 position) { set_rect({position.x, position.y, _rect.w, _rect.h}); }

void Element::set_size(Vec2 size) { set_rect({_rect.x, _rect.y, size.x, size.y}); }

// The early return on an unchanged rectangle is what lets repeated layout come to rest. A move
// alone only repaints; a new size lays out the children before `resized` is raised.
void Element::set_rect(const Rect& rect) {
  // A screen keeps the size its window gives it: content that asks for more
  // runs past the window's edge instead of growing the screen, its backdrop
  // and the backdrop's picture with it.
  const Vec2 least = _as_screen() != nullptr ? Vec2{} : _least_size;
  const Rect clamped{rect.x, rect.y, std::max(rect.w, least.x), std::max(rect.h, least.y)};
  if (clamped == _rect) return;
  const bool resized_now = clamped.w != _rect.w || clamped.h != _rect.h;
  _rect = clamped;
  request_repaint();
  if (resized_now) {
    relayout();
    resized.emit();
  }
}

Rect Element::global_rect() const {
  Rect r = _rect;
  for (const Element* up = _parent; up; up = up->_parent) {
    r.x += up->_rect.x;
    r.y += up->_rect.y;
  }
  return r;
}

void Element::set_global_position(Vec2 screen_point) {
  const Vec2 parent_origin = _parent ? _parent->global_rect().position() : Vec2{};
  set_position(screen_point - parent_origin);
}

Vec2 Element::to_local(Vec2 screen_point) const { return screen_point - global_rect().position(); }

void Element::set_custom_least_size(Vec2 size) {
  _custom_least_size = size;
  update_least_size();
}

void Element::shrink_to_least_size() { set_size(_least_size); }

void Element::update_least_size() {
  const Vec2 computed = compute_least_size();
  const Vec2 least{std::max(computed.x, _custom_least_size.x), std::max(computed.y, _custom_least_size.y)};
  if (least == _least_size) return;
  _least_size = least;
  // Setting the present size looks idle, but set_rect raises it to _least_size, so that must be
  // stored first. A width of 100 under a new minimum of 120 becomes 120; a later minimum of 80
  // leaves it at 120.
  if (_rect.w < least.x || _rect.h < least.y) set_size(size());
  least_size_changed.emit();
  if (_parent) _parent->_child_least_size_changed();
}

void Element::_child_least_size_changed() {
  update_least_size();
  // The children may need new places even when this element's size holds.
  relayout();
}

void Element::set_visible(bool visible) {
  if (visible == _visible) return;
  _visible = visible;
  if (!visible) release_focus();
  if (_parent) _parent->_child_least_size_changed();
  request_repaint();
}

bool Element::is_visible_in_tree() const {
  for (const Element* e = this; e; e = e->_parent) {
    if (!e->_visible) return false;
  }
  return true;
}

void Element::set_opacity(float opacity) {
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (opacity == _opacity) return;
  _opacity = opacity;
  request_repaint();
}

void Element::draw(Canvas&) {}
void Element::draw_over(Canvas&) {}

namespace {
// Room around an element for what it draws beyond its rectangle (shadows,
// glows) when deciding whether a clip hides it.
constexpr float DRAW_OVERHANG = 24.0f;
constexpr Rect UNCLIPPED{-1e9f, -1e9f, 2e9f, 2e9f};
}  // namespace

void Element::draw_tree(Canvas& canvas) { _draw_tree(canvas, UNCLIPPED); }

// `visible` is in this element's own coordinates, so each child gets it shifted by its position.
// draw_over runs before the pops and is therefore clipped as well.
void Element::_draw_tree(Canvas& canvas, Rect visible) {
  if (!_visible || _opacity <= 0.0f) return;
  canvas.push_offset(position());
  canvas.push_opacity(_opacity);
  if (clips_children) {
    canvas.push_clip(local_rect());
    visible = visible.intersection(local_rect());
  }
  draw(canvas);
  for (std::size_t i = 0; i < _children.size(); ++i) {
    Element& c = *_children[i];
    // Inside a clip, children well outside the visible part are skipped:
    // a long scrolled list costs only what shows.
    const Rect seen = c.rect().grown(DRAW_OVERHANG).intersection(visible);
    // With 0 to 100 visible, a child at 130 grows to start at 106 and is skipped with all below
    // it; one at 120 starts at 96 and is drawn. The growth also keeps a child of zero size, whose
    // own children may show.
    if (seen.w <= 0 || seen.h <= 0) continue;
    c._draw_tree(canvas, visible.translated(Vec2{} - c.position()));
  }
  draw_over(canvas);
  if (clips_children) canvas.pop();
  canvas.pop();
  canvas.pop();
}

void Element::request_repaint() { _root().repaint_requested_at_root(); }

void Element::on_pointer(InputEvent&) {}
void Element::on_key(InputEvent&) {}
void Element::on_hover_changed(bool) {}
void Element::on_capture_lost() {}
void Element::on_focus_changed(bool) {}
void Element::on_descendant_focused(Element&) {}
bool Element::activate() { return false; }

bool Element::can_take_focus(bool by_keyboard) const {
  if (focus_mode == FocusMode::NONE || (by_keyboard && focus_mode != FocusMode::ALL)) return false;
  return is_visible_in_tree();
}

bool Element::has_focus() const {
  const Screen* root = screen();
  return root && root->focused() == this;
}

bool Element::shows_focus() const {
  const Screen* root = screen();
  return root && root->focused() == this && root->focus_visible();
}

bool Element::is_hovered() const {
  const Screen* root = screen();
  return root && root->hovered() == this;
}

void Element::grab_focus() {
  if (Screen* root = screen(); root && can_take_focus(false)) root->set_focus(this);
}

void Element::release_focus() {
  Screen* root = screen();
  if (!root) return;
  const Element* focus = root->focused();
  for (const Element* e = focus; e; e = e->_parent) {
    if (e == this) {
      root->set_focus(nullptr);
      return;
    }
  }
}

// Children that fill this element overlap, so the largest need on each axis counts, not the sum:
// 100 by 20 and 60 by 50 give 100 by 50.
Vec2 Element::compute_least_size() const {
  Vec2 least;
  for (const auto& c : _children) {
    if (!c->_visible || !c->fills_parent) continue;
    least.x = std::max(least.x, c->_least_size.x);
    least.y = std::max(least.y, c->_least_size.y);
  }
  return least;
}

void Element::layout_children() {
  for (const auto& c : _children) {
    if (c->fills_parent) c->set_rect(local_rect());
  }
}

// A call made while this element is being laid out only sets the flag, as running at once would
// re-enter layout_children halfway. The outer call then goes round again, but stops after four
// passes even if a child still asks, so children that keep changing cannot hang it.
void Element::relayout() {
  if (_in_layout) {
    _layout_pending = true;
    return;
  }
  // A child that changes its least size while being placed asks for one
  // more pass; wrapping text settles within a few.
  constexpr int MAX_PASSES = 4;
  _in_layout = true;
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    _layout_pending = false;
    layout_children();
    if (!_layout_pending) break;
  }
  _in_layout = false;
}

void Element::_layout_tree() {
  relayout();
  // relayout alone does not reach below children whose size stays the same, since their set_rect
  // returns early. An index, unlike an iterator, survives a child list that grows meanwhile.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->_layout_tree();
}

namespace {
// Start and length of a child on one axis of its slot.
std::pair<float, float> fit_axis(Fit fit, float start, float room, float least) {
  const float free = std::max(0.0f, room - least);
  switch (fit) {
    case Fit::FILL: return {start, std::max(room, least)};
    case Fit::BEGIN: return {start, least};
    case Fit::CENTER: return {start + std::floor(free / 2), least};
    case Fit::END: return {start + free, least};
  }
  return {start, least};
}
}  // namespace

void place_in_slot(Element& child, const Rect& slot) {
  const Vec2 least = child.least_size();
  const auto [x, w] = fit_axis(child.h_flags.fit, slot.x, slot.w, least.x);
  const auto [y, h] = fit_axis(child.v_flags.fit, slot.y, slot.h, least.y);
  child.set_rect({x, y, w, h});
}

Vec2 largest_child_least_size(const Element& parent) {
  Vec2 largest;
  for (const auto& c : parent.children()) {
    if (!c->is_visible()) continue;
    largest.x = std::max(largest.x, c->least_size().x);
    largest.y = std::max(largest.y, c->least_size().y);
  }
  return largest;
}

}  // namespace gf
