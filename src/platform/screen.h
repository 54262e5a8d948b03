#pragma once

#include <memory>

#include "core/event.h"
#include "platform/element.h"

namespace gf {

// The root of an element tree and its services: the added-element notice,
// pointer observers, hit testing, pointer capture, hover, keyboard focus,
// the cancel and back requests and the repaint flag. The app owns the
// current screen, sizes it, lays it out, feeds it input and draws it.
class Screen : public Element {
 public:
  explicit Screen(std::string name = {});
  ~Screen() override;

  // Raised for each element that joins the tree, also for every descendant
  // of an added subtree (parents before children).
  Event<Element&> element_added;
  // Sees every pointer and touch event before any control; a listener that
  // sets `consumed` keeps it from the controls.
  Event<InputEvent&> pointer_observed;
  // Raised when the focused control did not consume them; the screen then
  // marks them consumed.
  Event<> cancel_requested;  // the Escape key
  Event<> back_requested;    // the platform's back request
  // A key press that neither the focused control nor the focus moves took;
  // a listener that acts on it sets `consumed`.
  Event<InputEvent&> key_unclaimed;
  // Raised with the event that changed pad_in_use, before that event goes
  // anywhere; a listener that sets `consumed` keeps it from the controls.
  Event<InputEvent&> pad_in_use_changed;

  // Lays the whole tree out for the current size.
  void layout();
  // Routes one event: observers, then the focused element or the control
  // under the pointer. Sets `consumed` when something took it.
  void dispatch_input(InputEvent& event);
  // The topmost element under a screen point that takes pointer events.
  Element* hit_test(Vec2 screen_point) const;

  Element* focused() const;
  // Whether the focus should be drawn: after keyboard moves and focus set
  // by code, not after a press that focused what the pointer is on.
  bool focus_visible() const { return _focus_visible; }
  Element* hovered() const;
  void set_focus(Element* element);
  // Tab order: every focusable element, depth first.
  void focus_next(bool backwards);
  // While set and shown, Tab and the arrows move the focus only among the
  // scope's own controls, as a question over the screen needs; null lifts it.
  void set_focus_scope(Element* scope);

  // Whether the player is on a game controller: from a pad's key event
  // until the next press of the mouse, a finger or the keyboard.
  bool pad_in_use() const { return _pad_in_use; }
  // Sets it without an event, for a screen that takes over from another
  // before it is entered.
  void set_pad_in_use(bool in_use);

  bool repaint_requested() const { return _repaint_requested; }
  bool take_repaint_request();
  void mark_repaint() { _repaint_requested = true; }

  // Hooks for the app: the screen joined or left the window.
  virtual void on_entered() {}
  virtual void on_exited() {}
  // Once per frame before layout, with the frame's elapsed seconds.
  virtual void on_frame(double /*elapsed_seconds*/) {}
  // The window was hidden (minimised, the browser's tab put away) or shown again.
  virtual void on_window_shown(bool /*shown*/) {}

 private:
  friend class Element;
  // A raw pointer that reads as null once the element dies or leaves.
  struct Tracked {
    Element* element = nullptr;
    std::weak_ptr<void> alive;
    Element* get(const Screen& screen) const;
    void set(Element* e);
  };

  Screen* _as_screen() override { return this; }
  void repaint_requested_at_root() override { mark_repaint(); }
  void _announce_subtree(Element& element);
  // `reveal` lets scroll areas bring the element into view.
  void _set_focus(Element* element, bool reveal);
  // Follows the kind of the event: a pad's, or another device's press.
  void _note_pad_in_use(InputEvent& event);
  void _dispatch_pointer(InputEvent& event);
  void _dispatch_key(InputEvent& event);
  void _update_hover(Element* target);
  void _deliver_pointer(Element* target, InputEvent& event);
  bool _move_focus_spatially(Key key);
  // The controls Tab and the arrows move among.
  std::vector<Element*> _focus_order();

  Tracked _focused;
  Tracked _focus_scope;
  Tracked _hovered;
  void _lose_capture(Tracked& capture);

  Tracked _captured;
  Tracked _touch_captured;
  bool _repaint_requested = true;
  bool _focus_visible = false;
  bool _pad_in_use = false;
};

}  // namespace gf
