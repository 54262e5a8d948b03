#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "platform/element.h"
#include "platform/text_element.h"
#include "platform/theme.h"
#include "platform/widgets_text.h"

namespace gf {

class ButtonGroup;

// What every kind of button shares: presses by pointer and keyboard, the
// disabled state, toggling, and a style for each look.
class BaseButton : public Element {
 public:
  explicit BaseButton(std::string name = {});
  ~BaseButton() override;

  // A press completed: released over the button, or Enter / Space while it
  // has the focus. Never raised while disabled.
  Event<> pressed;
  // The primary button went down on it (or the activation key).
  Event<> button_down;
  // The toggled state changed (toggle mode only).
  Event<bool> toggled;

  bool is_disabled() const { return _disabled; }
  // Disabling also drops a press in progress.
  void set_disabled(bool disabled);

  bool is_toggle_mode() const { return _toggle_mode; }
  void set_toggle_mode(bool toggle_mode) { _toggle_mode = toggle_mode; }
  // The toggled state; setting it raises `toggled` when it changes.
  bool is_pressed() const { return _pressed; }
  void set_pressed(bool on);

  // Held down by the pointer and not yet released.
  bool is_held() const { return _held; }
  // Forgets a press in progress, so that its release does nothing.
  void cancel_press();

  // Joins a group in which one button at a time is pressed.
  void set_group(std::shared_ptr<ButtonGroup> group);
  ButtonGroup* group() const { return _group.get(); }

  ButtonLook current_look() const;
  // The control's own style for a look, or the theme's.
  std::shared_ptr<StyleBox> style(ButtonLook look) const;
  void set_style(ButtonLook look, std::shared_ptr<StyleBox> style);

  void on_pointer(InputEvent& event) override;
  void on_hover_changed(bool hovered) override;
  void on_capture_lost() override { cancel_press(); }
  void on_focus_changed(bool focused) override;
  bool activate() override;
  bool can_take_focus(bool by_keyboard) const override;

 protected:
  // Draws the look's style and, with the focus, the focus style over it.
  void draw_box(Canvas& canvas);
  // The rectangle for the content, inside the current look's margins.
  Rect content_rect() const;
  Sides content_margins() const;
  virtual const PerLook<std::shared_ptr<StyleBox>>& theme_styles() const;

 private:
  void _complete_press();

  bool _disabled = false;
  bool _toggle_mode = false;
  bool _pressed = false;
  bool _held = false;
  PerLook<std::shared_ptr<StyleBox>> _styles;
  std::shared_ptr<ButtonGroup> _group;
};

// A push button with a text.
class Button : public TextElement<BaseButton> {
 public:
  explicit Button(std::string name = {}, std::string text = {});

  Color font_color(ButtonLook look) const;
  void set_font_color(ButtonLook look, Color color);

  void draw(Canvas& canvas) override;

 protected:
  // The text's least size inside the current look's margins.
  Vec2 compute_least_size() const override;

 private:
  PerLook<std::optional<Color>> _font_colors;
};

// Buttons of which exactly one is pressed once any is: pressing one
// releases the others. Shared by its buttons.
class ButtonGroup {
 public:
  // The button that pressed last, or nullptr.
  BaseButton* pressed_button() const;
  const std::vector<BaseButton*>& buttons() const { return _buttons; }
  // Raised after the pressed button changed to this one.
  Event<BaseButton&> pressed;

 private:
  friend class BaseButton;
  void _join(BaseButton& button);
  void _leave(BaseButton& button);
  void _select(BaseButton& button);
  std::vector<BaseButton*> _buttons;
};

}  // namespace gf
