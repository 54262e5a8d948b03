/*
 * Turns pointer and keyboard input into presses, and picks the style and text colour by the look
 * that results. A pointer press is held from down to up, while activate runs straight through;
 * both end in _complete_press, which updates the toggled state before pressed is raised. In a
 * group, set_pressed calls _select, which releases the others through their own set_pressed. The
 * group keeps plain pointers to its buttons while each button shares ownership of the group, so
 * joining and leaving must stay paired.
 */
#include "platform/button.h"

namespace gf {

BaseButton::BaseButton(std::string name) : Element(std::move(name)) {
  pointer_filter = PointerFilter::STOP;
  focus_mode = FocusMode::ALL;
}

BaseButton::~BaseButton() {
  // The group can outlive this button through its other members, and would be left with a dangling
  // pointer.
  if (_group) _group->_leave(*this);
}

void BaseButton::set_disabled(bool disabled) {
  if (disabled == _disabled) return;
  _disabled = disabled;
  _held = false;
  if (disabled) release_focus();
  request_repaint();
}

void BaseButton::set_pressed(bool on) {
  if (on == _pressed) return;
  // The state changes before anything is raised, so handlers see the new value. In a group, the
  // button being released raises toggled(false) first, then the group raises its pressed, then
  // this button raises toggled(true).
  _pressed = on;
  request_repaint();
  if (on && _group) _group->_select(*this);
  toggled.emit(on);
}

void BaseButton::cancel_press() {
  if (!_held) return;
  _held = false;
  request_repaint();
}

void BaseButton::set_group(std::shared_ptr<ButtonGroup> group) {
  if (_group) _group->_leave(*this);
  _group = std::move(group);
  if (_group) {
    // Leaving the group later, with a null one, does not turn toggle mode off again.
    _toggle_mode = true;
    _group->_join(*this);
  }
}

ButtonLook BaseButton::current_look() const {
  if (_disabled) return ButtonLook::DISABLED;
  const bool hovered = is_hovered();
  if (!_held) {
    if (_pressed) return hovered ? ButtonLook::HOVER_PRESSED : ButtonLook::PRESSED;
    return hovered ? ButtonLook::HOVER : ButtonLook::NORMAL;
  }
  // While held, show what a release here would give.
  const bool flips = _toggle_mode && !_group;
  // A lone toggle that is on shows NORMAL while held under the pointer, since a release would turn
  // it off, and PRESSED once the pointer slides off, since it would then stay on.
  const bool shows_down = flips ? hovered != _pressed : hovered || _pressed;
  return shows_down ? ButtonLook::PRESSED : ButtonLook::NORMAL;
}

std::shared_ptr<StyleBox> BaseButton::style(ButtonLook look) const {
  const std::size_t i = look_index(look);
  return _styles[i] ? _styles[i] : theme_styles()[i];
}

void BaseButton::set_style(ButtonLook look, std::shared_ptr<StyleBox> style) {
  _styles[look_index(look)] = std::move(style);
  update_least_size();
  request_repaint();
}

const PerLook<std::shared_ptr<StyleBox>>& BaseButton::theme_styles() const { return theme().button_styles; }

Sides BaseButton::content_margins() const {
  const auto box = style(current_look());
  return box ? box->content_margins : Sides{};
}

Rect BaseButton::content_rect() const { return content_margins().inset(local_rect()); }

void BaseButton::draw_box(Canvas& canvas) {
  if (auto box = style(current_look())) box->draw(canvas, local_rect());
  if (shows_focus() && !_disabled) {
    if (auto focus = style(ButtonLook::FOCUS)) focus->draw(canvas, local_rect());
  }
}

void BaseButton::on_pointer(InputEvent& event) {
  switch (event.type) {
    case InputType::POINTER_DOWN:
      event.consumed = true;
      if (_disabled) return;
      _held = true;
      request_repaint();
      button_down.emit();
      break;
    case InputType::POINTER_UP:
      event.consumed = true;
      if (!_held) return;
      _held = false;
      request_repaint();
      // A release outside the button ends the hold without a press.
      if (!_disabled && global_rect().contains(event.position)) _complete_press();
      break;
    default: break;
  }
}

void BaseButton::on_hover_changed(bool) { request_repaint(); }
void BaseButton::on_focus_changed(bool) { request_repaint(); }

bool BaseButton::activate() {
  if (_disabled) return false;
  button_down.emit();
  _complete_press();
  return true;
}

bool BaseButton::can_take_focus(bool by_keyboard) const { return !_disabled && Element::can_take_focus(by_keyboard); }

void BaseButton::_complete_press() {
  // A toggled handler may destroy this button; the weak pointer tells, and the member pressed must
  // not be touched then.
  const std::weak_ptr<void> alive = lifetime();
  if (_toggle_mode) {
    // In a group the pressed button stays pressed; alone it flips.
    set_pressed(_group ? true : !_pressed);
    if (alive.expired()) return;
  }
  // Raised even when a group's button was on already and set_pressed changed nothing.
  pressed.emit();
}

Button::Button(std::string name, std::string text) : TextElement(std::move(name), std::move(text), TextAlign::CENTER) {
  update_least_size();
}

Color Button::font_color(ButtonLook look) const {
  return _font_colors[look_index(look)].value_or(theme().button_text_colors[look_index(look)]);
}

void Button::set_font_color(ButtonLook look, Color color) {
  _font_colors[look_index(look)] = color;
  request_repaint();
}

Vec2 Button::compute_least_size() const { return text_least_size(content_margins()); }

void Button::draw(Canvas& canvas) {
  draw_box(canvas);
  const Font* font = theme().font.get();
  if (!font || text().empty()) return;
  draw_text_lines(canvas, *font, font_size(), text_lines(content_margins()), content_rect(), align(),
                  font_color(current_look()));
}

BaseButton* ButtonGroup::pressed_button() const {
  for (BaseButton* b : _buttons) {
    if (b->is_pressed()) return b;
  }
  return nullptr;
}

void ButtonGroup::_join(BaseButton& button) {
  _buttons.push_back(&button);
  // A button that is already on when it joins releases the one pressed before.
  if (button.is_pressed()) _select(button);
}

void ButtonGroup::_leave(BaseButton& button) { std::erase(_buttons, &button); }

void ButtonGroup::_select(BaseButton& button) {
  const std::vector<BaseButton*> others = _buttons;
  for (BaseButton* b : others) {
    if (b != &button) b->set_pressed(false);
  }
  pressed.emit(button);
}

}  // namespace gf
