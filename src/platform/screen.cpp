/*
 * Routes input through an element tree and tracks which elements hold focus, hover and pointer
 * capture. An event first updates the pad flag, whose listeners may consume it, and then takes
 * either the pointer path or the key path. Pointer events pass the observers, go to the capturing
 * element or the one under the point, and climb the parents until consumed. Key events go to the
 * focused element, and what it leaves becomes a focus move, an activation or a signal. Handlers
 * may destroy or detach elements, so those remembered between events are held with a lifetime
 * token and looked up again through Tracked.
 */
#include "platform/screen.h"

#include <cmath>
#include <limits>
#include <vector>

namespace gf {
namespace {

bool is_positional(InputType type) {
  switch (type) {
    case InputType::POINTER_DOWN:
    case InputType::POINTER_UP:
    case InputType::POINTER_MOTION:
    case InputType::SECONDARY_DOWN:
    case InputType::TOUCH_DOWN:
    case InputType::TOUCH_UP:
    case InputType::TOUCH_DRAG:
    case InputType::WHEEL: return true;
    default: return false;
  }
}

bool is_press(InputType type) { return type == InputType::POINTER_DOWN || type == InputType::TOUCH_DOWN; }
bool is_release(InputType type) { return type == InputType::POINTER_UP || type == InputType::TOUCH_UP; }

// The point is relative to the element's own corner: (50, 20) reaches a child at (40, 10) as (10,
// 10). Children are tried last to first, and one lying outside its parent can still be hit unless
// the parent clips. An IGNORE element gives up only itself, not its children.
Element* hit_in(Element& element, Vec2 local_point) {
  if (!element.is_visible()) return nullptr;
  const bool inside = element.local_rect().contains(local_point);
  if (element.clips_children && !inside) return nullptr;
  const auto& children = element.children();
  for (std::size_t i = children.size(); i-- > 0;) {
    Element& c = *children[i];
    if (Element* hit = hit_in(c, local_point - c.position())) return hit;
  }
  return inside && element.pointer_filter != PointerFilter::IGNORE ? &element : nullptr;
}

void collect_focusable(Element& element, std::vector<Element*>& out) {
  if (!element.is_visible()) return;
  if (element.can_take_focus(true)) out.push_back(&element);
  for (const auto& c : element.children()) collect_focusable(*c, out);
}

}  // namespace

Element* Screen::Tracked::get(const Screen& screen) const {
  // The token is tested first, because the pointer may be followed only while the element lives.
  // An element that moved to another screen also reads as null.
  if (alive.expired() || element->screen() != &screen) return nullptr;
  return element;
}

void Screen::Tracked::set(Element* e) {
  element = e;
  alive = e ? e->lifetime() : std::weak_ptr<void>{};
}

// With IGNORE the root itself is never hit, so a press on bare background finds no element.
Screen::Screen(std::string name) : Element(std::move(name)) { pointer_filter = PointerFilter::IGNORE; }

// The children go first, so that their destructors still see a whole screen
// (a control may have to leave the screen's events).
Screen::~Screen() { _destroy_children(); }

void Screen::layout() { _layout_tree(); }

bool Screen::take_repaint_request() {
  const bool requested = _repaint_requested;
  _repaint_requested = false;
  return requested;
}

void Screen::_announce_subtree(Element& element) {
  // Children added by a listener announce themselves; visit only those
  // present before the notice went out.
  std::vector<std::pair<Element*, std::weak_ptr<void>>> present;
  for (const auto& c : element.children()) present.emplace_back(c.get(), c->lifetime());
  element_added.emit(element);
  for (auto& [child, alive] : present) {
    // A listener may have destroyed or moved the child meanwhile, so the token is checked before
    // the pointer is used.
    if (!alive.expired() && child->screen() == this) _announce_subtree(*child);
  }
}

Element* Screen::hit_test(Vec2 screen_point) const {
  return hit_in(const_cast<Screen&>(*this), screen_point - position());
}

Element* Screen::focused() const { return _focused.get(*this); }
Element* Screen::hovered() const { return _hovered.get(*this); }

void Screen::set_focus(Element* element) { _set_focus(element, true); }

void Screen::_set_focus(Element* element, bool reveal) {
  Element* old = focused();
  // Asks for a repaint even when the focus stays put, since the visibility alone changes the
  // picture.
  if (reveal != _focus_visible) mark_repaint();
  _focus_visible = reveal;
  if (old == element) return;
  // Stored before the callbacks, so focused() already gives the new element inside them.
  _focused.set(element);
  if (old) old->on_focus_changed(false);
  if (element) element->on_focus_changed(true);
  for (Element* up = element && reveal ? element->parent() : nullptr; up; up = up->parent()) {
    up->on_descendant_focused(*element);
  }
  mark_repaint();
}

void Screen::set_focus_scope(Element* scope) { _focus_scope.set(scope); }

std::vector<Element*> Screen::_focus_order() {
  Element* scope = _focus_scope.get(*this);
  std::vector<Element*> order;
  // A scope that is hidden, dead or detached falls back to the whole screen.
  collect_focusable(scope != nullptr && scope->is_visible_in_tree() ? *scope : *this, order);
  return order;
}

void Screen::focus_next(bool backwards) {
  const std::vector<Element*> order = _focus_order();
  if (order.empty()) return;
  const Element* current = focused();
  // The size stands for "not in the order": nothing is focused, or the focus lies outside the
  // scope.
  std::size_t at = order.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == current) at = i;
  }
  std::size_t next;
  if (at == order.size()) {
    next = backwards ? order.size() - 1 : 0;
  } else {
    // Adding the size first keeps the unsigned index from wrapping: of 4 elements, backwards from
    // 0 gives (0 + 4 - 1) % 4 = 3.
    next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  }
  set_focus(order[next]);
}

bool Screen::_move_focus_spatially(Key key) {
  Element* current = focused();
  if (!current) {
    focus_next(false);
    return focused() != nullptr;
  }
  const std::vector<Element*> order = _focus_order();
  const Vec2 from = current->global_rect().center();
  Element* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (Element* candidate : order) {
    if (candidate == current) continue;
    const Vec2 d = candidate->global_rect().center() - from;
    float along = 0, across = 0;
    switch (key) {
      case Key::LEFT:
        along = -d.x;
        across = d.y;
        break;
      case Key::RIGHT:
        along = d.x;
        across = d.y;
        break;
      case Key::UP:
        along = -d.y;
        across = d.x;
        break;
      default:
        along = d.y;
        across = d.x;
        break;
    }
    // Drops candidates that lie behind or level with the current element.
    if (along <= 0.5f) continue;
    // Prefer what lies straight ahead over what is merely near.
    const float score = along + 2.0f * std::fabs(across);
    // A control 100 ahead and 0 aside scores 100 and beats one 40 ahead and 35 aside, which scores
    // 110. On a tie the earlier one in tab order stays.
    if (score < best_score) {
      best_score = score;
      best = candidate;
    }
  }
  if (best) set_focus(best);
  return best != nullptr;
}

void Screen::set_pad_in_use(bool in_use) {
  if (in_use == _pad_in_use) return;
  _pad_in_use = in_use;
  mark_repaint();
}

void Screen::_note_pad_in_use(InputEvent& event) {
  const bool other_press =
      event.type == InputType::KEY_DOWN || is_press(event.type) || event.type == InputType::SECONDARY_DOWN;
  // Motion, wheel and releases leave the flag alone. A pad's own KEY_DOWN also counts as a press
  // above, but from_pad wins here.
  const bool in_use = event.from_pad || (_pad_in_use && !other_press);
  if (in_use == _pad_in_use) return;
  set_pad_in_use(in_use);
  pad_in_use_changed.emit(event);
}

void Screen::dispatch_input(InputEvent& event) {
  _note_pad_in_use(event);
  if (event.consumed) return;
  if (is_positional(event.type)) {
    _dispatch_pointer(event);
  } else {
    _dispatch_key(event);
  }
}

void Screen::_update_hover(Element* target) {
  Element* old = hovered();
  if (old == target) return;
  _hovered.set(target);
  if (old) old->on_hover_changed(false);
  // The leave callback may have moved the hover or destroyed the target; the lookup then differs
  // and the enter call is skipped.
  if (target && hovered() == target) target->on_hover_changed(true);
}

// Climbs from the target to the root. IGNORE elements are passed over, and a STOP element consumes
// the event even if its handler did nothing with it.
void Screen::_deliver_pointer(Element* target, InputEvent& event) {
  for (Element* e = target; e && !event.consumed; e = e->parent()) {
    const std::weak_ptr<void> alive = e->lifetime();
    if (e->pointer_filter != PointerFilter::IGNORE) {
      e->on_pointer(event);
      if (alive.expired()) return;  // the handler released it
      if (e->pointer_filter == PointerFilter::STOP) event.consumed = true;
    }
  }
}

void Screen::_dispatch_pointer(InputEvent& event) {
  // Touches arrive as pointer events too; each kind keeps its own capture.
  Tracked& capture = event.is_touch() ? _touch_captured : _captured;
  pointer_observed.emit(event);
  if (event.consumed) {
    // A press or release taken by an observer ends what the controls held.
    if (is_press(event.type) || is_release(event.type)) _lose_capture(capture);
    return;
  }

  Element* captured = capture.get(*this);
  Element* under = hit_test(event.position);
  // While a press is held, only the capturing element can be hovered; off it, nothing is. Touches
  // leave the hover alone.
  if (!event.is_touch()) _update_hover(captured && captured != under ? nullptr : under);

  if (is_press(event.type)) {
    capture.set(under);
    // Already under the pointer: focusing by a press scrolls nothing.
    if (under && under->can_take_focus(false)) _set_focus(under, false);
    _deliver_pointer(under, event);
    return;
  }
  if (is_release(event.type)) {
    // `captured` was read earlier, so the capture can be cleared before the release handler runs.
    capture.set(nullptr);
    _deliver_pointer(captured ? captured : under, event);
    // Tests the point again, because the handler may have changed the tree and the hover was held
    // back during the capture.
    if (!event.is_touch()) _update_hover(hit_test(event.position));
    return;
  }
  _deliver_pointer(captured ? captured : under, event);
}

void Screen::_lose_capture(Tracked& capture) {
  Element* held = capture.get(*this);
  capture.set(nullptr);
  if (held) held->on_capture_lost();
}

void Screen::_dispatch_key(InputEvent& event) {
  // The focused control sees every key event first, the cancel action and
  // the back request included.
  Element* target = focused();
  if (target) {
    const std::weak_ptr<void> alive = target->lifetime();
    target->on_key(event);
    if (event.consumed) return;
    // The handler may have destroyed the element, and ENTER below must not activate it then.
    if (alive.expired()) target = nullptr;
  }
  if (event.type == InputType::CANCEL || event.type == InputType::BACK_REQUEST) {
    event.consumed = true;
    (event.type == InputType::CANCEL ? cancel_requested : back_requested).emit();
    return;
  }
  if (event.type != InputType::KEY_DOWN) return;
  switch (event.key) {
    case Key::TAB:
      focus_next(event.shift);
      event.consumed = true;
      break;
    case Key::UP:
    case Key::DOWN:
    case Key::LEFT:
    // An arrow that finds no candidate stays unconsumed and goes on to key_unclaimed.
    case Key::RIGHT: event.consumed = _move_focus_spatially(event.key); break;
    case Key::ENTER:
    case Key::SPACE:
      // Holding the key down activates once; the repeats go on to key_unclaimed.
      if (target && !event.repeat) event.consumed = target->activate();
      break;
    default: break;
  }
  if (!event.consumed) key_unclaimed.emit(event);
}

}  // namespace gf
