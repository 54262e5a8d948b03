/*
 * Builds the controls for generated boards around one Choice, which the difficulty buttons and the
 * steppers edit. A player's change is stored there first and then announced through
 * choice_changed, while set_choice updates the controls silently. Codes go their own way, from the
 * field through PuzzleCode::parse to either code_chosen or a message. The view starts no play
 * itself; it only raises events.
 */
#include "ui/menu_endless_view.h"

#include <algorithm>
#include <memory>

#include "core/grid.h"
#include "core/puzzle_code.h"
#include "core/text_rules.h"
#include "look/palette.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/text_field.h"

namespace gf {

MenuEndlessView::MenuEndlessView() : MenuView("EndlessView") {
  style_heading(add<Label>("HeadingLabel", HEADING));
  _add_difficulties();
  auto& sizes = add<HBox>("SizeRow");
  sizes.set_spacing(STEPPER_GAP);
  sizes.h_flags.fit = Fit::CENTER;
  _sizes = &sizes;
  // The pointer to a member tells each stepper which side it edits, so one set of functions serves
  // both width and height.
  _width = _add_stepper(sizes, "Width", "Width", &Choice::width);
  _height = _add_stepper(sizes, "Height", "Height", &Choice::height);
  _new_puzzle_button = &add<Button>("NewPuzzleButton", "New puzzle");
  _new_puzzle_button->set_custom_least_size(BUTTON_MIN_SIZE);
  _new_puzzle_button->h_flags.fit = Fit::CENTER;
  _new_puzzle_button->pressed.subscribe([this] { new_puzzle_requested.emit(); });
  _add_code_entry();
  _add_back_button("EndlessBackButton");
  // Comes last because it writes to the difficulty buttons and both steppers, which must exist by
  // then.
  _show_choice();
}

void MenuEndlessView::_add_difficulties() {
  auto& difficulties = add<HBox>("DifficultyRow");
  difficulties.set_spacing(ROW_SPACING);
  difficulties.h_flags.fit = Fit::CENTER;
  // All the buttons share one group: _show_choice presses the chosen button and releases none
  // itself, leaving that to the group.
  auto group = std::make_shared<ButtonGroup>();
  for (Difficulty difficulty : ALL_DIFFICULTIES) {
    const std::string title(difficulty_title(difficulty));
    auto& button = difficulties.add<Button>(title + "Button", title);
    button.set_custom_least_size(DIFFICULTY_MIN_SIZE);
    button.set_group(group);
    button.pressed.subscribe([this, difficulty] {
      // Pressing the difficulty already chosen changes nothing and raises no event.
      if (_choice.difficulty == difficulty) return;
      _choice.difficulty = difficulty;
      choice_changed.emit(_choice);
    });
    // The enum's value is the index, here and in difficulty_button, so the values must run from 0
    // without gaps up to the array's size.
    _difficulty_buttons[static_cast<std::size_t>(difficulty)] = &button;
  }
}

void MenuEndlessView::_add_code_entry() {
  _code_prompt = &add<Label>("CodePrompt", CODE_PROMPT);
  _code_prompt->set_align(TextAlign::CENTER);
  _code_prompt->set_color(Palette::CYAN);
  auto& code_row = add<HBox>("CodeRow");
  code_row.set_spacing(ROW_SPACING);
  code_row.h_flags.fit = Fit::CENTER;
  _code_field = &code_row.add<TextField>("CodeField", CODE_PLACEHOLDER);
  _code_field->set_custom_least_size(CODE_FIELD_MIN_SIZE);
  _code_field->set_filter(code_character);
  _code_field->set_max_length(CODE_MAX_LENGTH);
  // Submitting from the field and pressing the button beside it share submit_code, so both give
  // the same answer to the same text.
  _code_field->submitted.subscribe([this](const std::string&) { submit_code(); });
  // A message answers the text it was about; typing on makes it stale.
  _code_field->changed.subscribe([this](const std::string&) { _show_message({}); });
  _play_code_button = &code_row.add<Button>("PlayCodeButton", "Play code");
  _play_code_button->set_custom_least_size(CODE_BUTTON_MIN_SIZE);
  _play_code_button->pressed.subscribe([this] { submit_code(); });
  _code_message = &add<Label>("CodeMessage");
  _code_message->set_align(TextAlign::CENTER);
  _code_message->set_color(Palette::MAGENTA);
  _code_message->set_font_size(NOTE_FONT_SIZE);
  _code_message->set_wrap(true);
  // Room for a message is kept, so that one showing up moves nothing.
  _code_message->set_custom_least_size({0, MESSAGE_MIN_H});
}

MenuEndlessView::Stepper MenuEndlessView::_add_stepper(Element& parent, const std::string& name, const char* caption,
                                                       int Choice::*side) {
  auto& row = parent.add<HBox>(name + "Stepper");
  row.set_spacing(ROW_SPACING);
  auto& label = row.add<Label>(name + "Caption", caption);
  label.set_custom_least_size({STEP_CAPTION_W, 0});
  label.v_flags.fit = Fit::CENTER;
  auto& less = row.add<Button>(name + "Less", "-");
  less.pressed.subscribe([this, side] { _step(side, -1); });
  auto& value = row.add<Label>(name + "Value");
  value.set_custom_least_size({STEP_VALUE_W, 0});
  value.set_align(TextAlign::CENTER);
  value.set_color(Palette::CYAN);
  value.v_flags.fit = Fit::CENTER;
  auto& more = row.add<Button>(name + "More", "+");
  more.pressed.subscribe([this, side] { _step(side, 1); });
  for (Button* button : {&less, &more}) {
    button->set_custom_least_size(STEP_MIN_SIZE);
    button->set_font_size(STEP_FONT_SIZE);
  }
  // The values are matched to Stepper's fields by position, so this order must follow the struct.
  // The pointers are not owning; the elements belong to the row.
  return {side, &row, &label, &less, &value, &more};
}

void MenuEndlessView::_step(int Choice::*side, int by) {
  const int stepped = std::clamp(_choice.*side + by, Grid::MIN_SIZE, Grid::MAX_SIZE);
  // At a limit the clamp gives back the old size, so nothing is redrawn or announced.
  if (stepped == _choice.*side) return;
  _choice.*side = stepped;
  // The controls are brought up to date before the event, so a listener that looks at the view
  // finds the new size.
  _show_choice();
  choice_changed.emit(_choice);
}

void MenuEndlessView::set_choice(const Choice& choice) {
  _choice = choice;
  // Clamped here because a choice from outside has not passed through _step; the limits are the
  // same ones that _show_choice uses to disable the buttons.
  _choice.width = std::clamp(choice.width, Grid::MIN_SIZE, Grid::MAX_SIZE);
  _choice.height = std::clamp(choice.height, Grid::MIN_SIZE, Grid::MAX_SIZE);
  _show_choice();
}

void MenuEndlessView::_show_choice() {
  difficulty_button(_choice.difficulty).set_pressed(true);
  for (const Stepper* stepper : {&_width, &_height}) {
    const int value = _choice.*(stepper->side);
    stepper->value->set_text(format_text(SIZE_FORMAT, value));
    // At each limit the button leading past it is disabled; a size strictly between them leaves
    // both enabled.
    stepper->less->set_disabled(value <= Grid::MIN_SIZE);
    stepper->more->set_disabled(value >= Grid::MAX_SIZE);
  }
}

// A failed parse shows its error and emits nothing, so listeners of code_chosen receive only
// recipes that were read. The text stays in the field, ready to be corrected.
void MenuEndlessView::submit_code() {
  const PuzzleCodeResult read = PuzzleCode::parse(_code_field->text());
  if (!read.ok) {
    _show_message(read.error);
    return;
  }
  _show_message({});
  code_chosen.emit(read.recipe);
}

void MenuEndlessView::_show_message(const std::string& message) { _code_message->set_text(message); }

std::string MenuEndlessView::code_character(std::string_view character) {
  // Anything but a single byte is refused, which covers empty input and letters outside ASCII,
  // since those take two or more bytes in UTF-8.
  if (character.size() != 1) return {};
  const char c = character[0];
  // The offset within the alphabet carries over: 'c' is 2 past 'a' and becomes 'C', 2 past 'A'.
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == ' ') return std::string(character);
  return {};
}

void MenuEndlessView::use_portrait_layout(const Portrait& portrait) {
  // Two steppers side by side are wider than a phone's column: one over the other.
  auto column = std::make_unique<VBox>("SizeColumn");
  column->set_spacing(SPACING);
  column->h_flags.fit = Fit::CENTER;
  // Inserted at the old row's index, so the sizes keep their place between the difficulties and
  // the new puzzle button.
  VBox& size_column = static_cast<VBox&>(insert_child(_sizes->index_in_parent(), std::move(column)));
  _width.row->reparent(size_column);
  _height.row->reparent(size_column);
  // Only after both steppers have moved out, or they would leave the view along with the row. They
  // are moved, not rebuilt, so the pointers in _width and _height stay valid.
  remove_child(*_sizes);
  _sizes = &size_column;

  // Sets the heights throughout but keeps the widths of the new puzzle and back buttons; the loop
  // further down gives those two the portrait width as well.
  set_touch_h(portrait.button_min_size.y);
  for (Button* button : _difficulty_buttons) button->set_font_size(portrait.font_size);
  for (const Stepper* stepper : {&_width, &_height}) {
    // The caption's room grows from 76 to 100 for the larger type, the same for both steppers so
    // that their buttons stay aligned.
    stepper->caption->set_custom_least_size({PORTRAIT_CAPTION_W, 0});
    for (Label* label : {stepper->caption, stepper->value}) label->set_font_size(portrait.font_size);
  }
  _code_prompt->set_font_size(portrait.font_size);
  for (Button* button : {_new_puzzle_button, &back_button()}) {
    button->set_custom_least_size(portrait.button_min_size);
    button->set_font_size(portrait.font_size);
  }
  _code_field->set_font_size(portrait.font_size);
  _play_code_button->set_font_size(portrait.font_size);
  _code_message->set_font_size(portrait.note_font_size);
}

void MenuEndlessView::set_touch_h(float touch_h) {
  for (Button* button : _difficulty_buttons) button->set_custom_least_size({DIFFICULTY_MIN_SIZE.x, touch_h});
  for (const Stepper* stepper : {&_width, &_height}) {
    // Square, so a touch_h of 64 gives 64 by 64, while a difficulty button becomes 124 by 64.
    for (Button* button : {stepper->less, stepper->more}) button->set_custom_least_size({touch_h, touch_h});
  }
  for (Button* button : {_new_puzzle_button, &back_button()}) {
    // The present width is read back rather than taken from a constant, so a width set by the
    // portrait layout survives a later call.
    button->set_custom_least_size({button->custom_least_size().x, touch_h});
  }
  _code_field->set_custom_least_size({CODE_FIELD_MIN_SIZE.x, touch_h});
  _play_code_button->set_custom_least_size({CODE_BUTTON_MIN_SIZE.x, touch_h});
}

Button& MenuEndlessView::difficulty_button(Difficulty difficulty) const {
  return *_difficulty_buttons[static_cast<std::size_t>(difficulty)];
}

}  // namespace gf
