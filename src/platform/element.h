#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace gf {

class Screen;

// How a box places a child along one axis: stretched over its slot or kept
// at its least size at the start, centre or end; `expand` asks for a share
// of the box's free room.
enum class Fit { FILL, BEGIN, CENTER, END };
struct SizeFlags {
  Fit fit = Fit::FILL;
  bool expand = false;
};

// Which pointer events reach an element: STOP takes them and stops them at
// this element, PASS takes them and hands unconsumed ones on to the parent,
// IGNORE lets them fall through to whatever lies below.
enum class PointerFilter { STOP, PASS, IGNORE };

// NONE: never focused; CLICK: by a press only; ALL: also by Tab and arrows.
enum class FocusMode { NONE, CLICK, ALL };

// A node of the retained tree. Owns its children; its position is relative
// to its parent. Children are drawn after their parent, in order, so the
// last child lies on top and is hit first.
class Element {
 public:
  explicit Element(std::string name = {});
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // --- Tree -----------------------------------------------------------------
  const std::string& name() const { return _name; }
  Element* parent() const { return _parent; }
  const std::vector<std::unique_ptr<Element>>& children() const { return _children; }
  std::size_t child_count() const { return _children.size(); }
  Element* child(std::size_t index) const;
  // The root of the tree when it is a screen, else nullptr.
  Screen* screen() const;

  // Takes ownership; returns the added element for further set-up.
  Element& add_child(std::unique_ptr<Element> child);
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(add_child(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Inserts at `index` (clamped to the child count).
  Element& insert_child(std::size_t index, std::unique_ptr<Element> child);
  // Hands the child back to the caller, or nullptr when it is not a child.
  std::unique_ptr<Element> remove_child(Element& child);
  // Moves this element, with its children and markers, under `new_parent`.
  void reparent(Element& new_parent);
  void move_child(Element& child, std::size_t index);
  std::size_t index_in_parent() const;

  // A direct child by name, or a descendant by a "a/b/c" path of names.
  Element* find_child(std::string_view name) const;
  Element* find_path(std::string_view path) const;
  // Any descendant with this name, depth first.
  Element* find_descendant(std::string_view name) const;

  // --- Markers: named metadata that stays with the element ----------------------
  void set_marker(const std::string& key, std::string value = {});
  bool has_marker(const std::string& key) const;
  // The marker's value, or nullptr when it is absent.
  const std::string* marker(const std::string& key) const;

  // --- Geometry -------------------------------------------------------------
  Vec2 position() const { return {_rect.x, _rect.y}; }
  Vec2 size() const { return {_rect.w, _rect.h}; }
  const Rect& rect() const { return _rect; }  // in the parent
  void set_position(Vec2 position);
  void set_size(Vec2 size);
  void set_rect(const Rect& rect);
  // The rectangle on the screen (the sum of the parents' positions).
  Rect global_rect() const;
  void set_global_position(Vec2 screen_point);
  Vec2 to_local(Vec2 screen_point) const;
  // The element's own area in local coordinates.
  Rect local_rect() const { return {0, 0, _rect.w, _rect.h}; }

  // Least size: the larger of the custom least size and the computed one.
  // An element is never set smaller, except a screen, which takes the size
  // of its window whatever its content asks.
  Vec2 least_size() const { return _least_size; }
  Vec2 custom_least_size() const { return _custom_least_size; }
  void set_custom_least_size(Vec2 size);
  // Resizes to the least size (a panel that shrinks around its content).
  void shrink_to_least_size();
  // Recomputes the least size; raises `least_size_changed` and tells the
  // parent when it changed. Widgets call it when their content changes.
  void update_least_size();
  Event<> least_size_changed;
  Event<> resized;

  SizeFlags h_flags;
  SizeFlags v_flags;
  // Layout of a plain element: children that fill it keep its full area.
  bool fills_parent = false;

  // --- Visibility and drawing -------------------------------------------------
  bool is_visible() const { return _visible; }
  void set_visible(bool visible);
  // Visible itself and through all its parents.
  bool is_visible_in_tree() const;
  float opacity() const { return _opacity; }
  // Multiplies into the children's; at 0 the element still takes its room.
  void set_opacity(float opacity);
  bool clips_children = false;

  // Draws the element itself in local coordinates; the tree draws children
  // after it and then calls draw_over (outlines, scroll bars).
  virtual void draw(Canvas& canvas);
  virtual void draw_over(Canvas& canvas);
  // Draws this element and its visible children.
  void draw_tree(Canvas& canvas);
  // Marks the whole screen for drawing in the next frame.
  void request_repaint();

  // --- Input ----------------------------------------------------------------
  PointerFilter pointer_filter = PointerFilter::IGNORE;
  FocusMode focus_mode = FocusMode::NONE;
  // Pointer and touch events that hit this element, or that follow a press
  // it took; positions are screen coordinates (see to_local).
  virtual void on_pointer(InputEvent& event);
  // Key events while this element has the focus.
  virtual void on_key(InputEvent& event);
  virtual void on_hover_changed(bool hovered);
  // The press this element took will get no release (an observer took it).
  virtual void on_capture_lost();
  virtual void on_focus_changed(bool focused);
  // An element below this one took the focus (scroll areas bring it into view).
  virtual void on_descendant_focused(Element& focused);
  // Enter or Space on the focused element; true when it did something.
  virtual bool activate();
  // Whether focus may land here now (visible, enabled, focus mode).
  virtual bool can_take_focus(bool by_keyboard) const;
  bool has_focus() const;
  // Typed text goes here while it has the focus: the app then runs the
  // platform's text input (a phone's on-screen keyboard).
  virtual bool takes_text_input() const { return false; }
  // Has the focus and the screen shows it (see Screen::focus_visible).
  bool shows_focus() const;
  bool is_hovered() const;
  void grab_focus();
  void release_focus();

  // Dies with the element: timers and frame updates hold it weakly and
  // stop once it has expired.
  std::weak_ptr<void> lifetime() const { return _alive; }

 protected:
  // Called on the root of a tree when an element in it asks for a repaint;
  // a screen marks itself, a root that is no screen may pass it on.
  virtual void repaint_requested_at_root() {}
  // Size needed by the content alone (children, text, margins).
  virtual Vec2 compute_least_size() const;
  // Places the children inside the current size; called by the layout pass.
  virtual void layout_children();
  // Runs layout_children, again when a child's change asked for it midway.
  void relayout();

 private:
  friend class Screen;
  void _attach_to(Element* parent);
  // Last first, each while the rest of the tree is whole: a child's
  // destructor may still reach its parent and its screen.
  void _destroy_children();
  // The top of the tree this element stands in (itself when it has no parent).
  Element& _root() const;
  void _layout_tree();
  // `visible`: the part not clipped away, in local coordinates.
  void _draw_tree(Canvas& canvas, Rect visible);
  void _child_least_size_changed();
  virtual Screen* _as_screen() { return nullptr; }

  std::string _name;
  Element* _parent = nullptr;
  std::vector<std::unique_ptr<Element>> _children;
  std::map<std::string, std::string> _markers;
  Rect _rect;
  Vec2 _least_size;
  Vec2 _custom_least_size;
  bool _visible = true;
  float _opacity = 1.0f;
  bool _in_layout = false;
  bool _layout_pending = false;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

// Places a child in a slot by its size flags: filling the slot on an axis
// with Fit::FILL, else at its least size at the slot's start, centre or end.
void place_in_slot(Element& child, const Rect& slot);
// The largest least size among the visible children.
Vec2 largest_child_least_size(const Element& parent);

}  // namespace gf
