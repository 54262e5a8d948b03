/*
 * Builds a modal question once, hidden, and shows or hides it on demand. open() makes it visible,
 * puts the focus on the confirm button and limits focus moves to the panel; dismiss() takes all of
 * that back and reports whether there was anything to close. Either button closes through
 * dismiss(), and the confirm one emits confirmed after that.
 */
#include "ui/confirm_panel.h"

#include "look/palette.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/screen.h"
#include "platform/theme.h"

namespace gf {

namespace {

constexpr float SPACING = 18.0f;
constexpr float BUTTON_SPACING = 12.0f;
constexpr float VEIL_ALPHA = 0.55f;

}  // namespace

ConfirmPanel::ConfirmPanel(std::string name, const std::string& question, const std::string& confirm_text,
                           const std::string& cancel_text)
    : CenterBox(std::move(name)) {
  fills_parent = true;
  pointer_filter = PointerFilter::STOP;
  _panel = &add<Panel>("ConfirmBox");
  _panel->set_style(Theme::neon_panel_style());
  auto& column = _panel->add<VBox>("ConfirmColumn");
  column.set_spacing(SPACING);
  _question = &column.add<Label>("QuestionLabel", question);
  _question->set_color(Palette::CYAN);
  _question->set_align(TextAlign::CENTER);
  _question->set_wrap(true);
  _question->set_custom_least_size({QUESTION_WIDTH, 0.0f});
  auto& row = column.add<HBox>("ConfirmRow");
  row.set_spacing(BUTTON_SPACING);
  row.h_flags.fit = Fit::CENTER;
  _confirm = &row.add<Button>("ConfirmButton", confirm_text);
  _cancel = &row.add<Button>("CancelButton", cancel_text);
  for (Button* button : {_confirm, _cancel}) button->set_custom_least_size({BUTTON_MIN_W, 0.0f});
  _confirm->pressed.subscribe([this] {
    // Closed before the emit, so a listener finds the panel hidden, and any focus or scope it sets
    // is not cleared after it.
    dismiss();
    confirmed.emit();
  });
  _cancel->pressed.subscribe([this] { dismiss(); });
  set_visible(false);
}

// Tab and the arrows stay on the question: the board below would take moves.
void ConfirmPanel::open() {
  set_visible(true);
  _confirm->grab_focus();
  if (Screen* root = screen()) root->set_focus_scope(this);
}

bool ConfirmPanel::dismiss() {
  // A second call stops here, so it cannot take the focus from a control that got it after the
  // closing.
  if (!is_visible()) return false;
  set_visible(false);
  // A hidden button keeps no keys.
  if (Screen* root = screen()) {
    root->set_focus(nullptr);
    root->set_focus_scope(nullptr);
  }
  return true;
}

// Replaces the least sizes set in the constructor: the width stays BUTTON_MIN_W, only the least
// height goes from 0 to button_h.
void ConfirmPanel::use_portrait_layout(float button_h) {
  for (Button* button : {_confirm, _cancel}) button->set_custom_least_size({BUTTON_MIN_W, button_h});
}

// The veil says the screen below waits for the answer.
void ConfirmPanel::draw(Canvas& canvas) { canvas.fill_rect(local_rect(), Palette::NAVY_DEEP.with_alpha(VEIL_ALPHA)); }

}  // namespace gf
