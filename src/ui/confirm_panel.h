#pragma once

#include <string>

#include "core/event.h"
#include "platform/center_box.h"

namespace gf {

class Button;
class Label;
class Panel;

// A question over the whole screen with a way on and a way back, in the
// neon style: the screen under it takes no pointer, and Tab and the arrows
// stay on its buttons, while it is open. The way on has the focus, so Enter
// confirms; the screen's Escape calls dismiss().
class ConfirmPanel : public CenterBox {
 public:
  static constexpr float QUESTION_WIDTH = 420.0f;
  static constexpr float BUTTON_MIN_W = 170.0f;

  ConfirmPanel(std::string name, const std::string& question, const std::string& confirm_text,
               const std::string& cancel_text);

  Event<> confirmed;

  void open();
  // Closes without confirming; false when it was not open.
  bool dismiss();
  bool is_open() const { return is_visible(); }
  // Buttons a finger can hit.
  void use_portrait_layout(float button_h);

  Label& question_label() const { return *_question; }
  Button& confirm_button() const { return *_confirm; }
  Button& cancel_button() const { return *_cancel; }

  void draw(Canvas& canvas) override;

 private:
  Panel* _panel;
  Label* _question;
  Button* _confirm;
  Button* _cancel;
};

}  // namespace gf
