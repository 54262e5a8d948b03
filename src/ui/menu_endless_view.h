#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/event.h"
#include "core/generated_results.h"
#include "core/puzzle_recipe.h"
#include "ui/menu_view.h"

namespace gf {

class Button;
class HBox;
class Label;
class TextField;

// Generated boards: a difficulty and a size to choose, a new board of them,
// or the board of a code typed or pasted in. A code that does not read is
// answered under the field and goes no further.
class MenuEndlessView : public MenuView {
 public:
  using Choice = GeneratedResults::Choice;

  static constexpr const char* HEADING = "Endless";
  static constexpr const char* SIZE_FORMAT = "%d";
  static constexpr const char* CODE_PROMPT = "Enter code";
  static constexpr const char* CODE_PLACEHOLDER = "XXXXX-XXXXX";
  // A code's ten symbols and hyphen, with room for a few spaces pasted along.
  static constexpr std::size_t CODE_MAX_LENGTH = 16;
  static constexpr Vec2 DIFFICULTY_MIN_SIZE{124, 56};
  static constexpr Vec2 STEP_MIN_SIZE{56, 56};
  static constexpr float STEP_VALUE_W = 48.0f;
  static constexpr float STEP_CAPTION_W = 76.0f;
  static constexpr float PORTRAIT_CAPTION_W = 100.0f;
  static constexpr float ROW_SPACING = 8.0f;
  static constexpr float STEPPER_GAP = 32.0f;
  static constexpr Vec2 CODE_FIELD_MIN_SIZE{300, 56};
  static constexpr Vec2 CODE_BUTTON_MIN_SIZE{180, 56};
  static constexpr int NOTE_FONT_SIZE = 18;
  static constexpr float MESSAGE_MIN_H = 24.0f;
  static constexpr int STEP_FONT_SIZE = 30;

  // The phone's sizes: touch targets and type to read at arm's length.
  struct Portrait {
    Vec2 button_min_size;
    int font_size = 0;
    int note_font_size = 0;
  };

  MenuEndlessView();

  // The size or the difficulty changed.
  Event<const Choice&> choice_changed;
  // "New puzzle" was pressed.
  Event<> new_puzzle_requested;
  // A code was given that reads as this board.
  Event<const PuzzleRecipe&> code_chosen;

  Choice choice() const { return _choice; }
  // Shows a choice without raising choice_changed; sizes out of range are clamped.
  void set_choice(const Choice& choice);
  // Reads the field's text as a code: plays it, or tells what is wrong.
  void submit_code();
  void use_portrait_layout(const Portrait& portrait);
  // Every control at least `touch_h` tall (and the steppers as wide).
  void set_touch_h(float touch_h);
  // What the code field makes of a typed character: the code's symbols, a
  // small letter as its capital, hyphens and spaces; nothing else.
  static std::string code_character(std::string_view character);

  Button& difficulty_button(Difficulty difficulty) const;
  Button& width_less() const { return *_width.less; }
  Button& width_more() const { return *_width.more; }
  Button& height_less() const { return *_height.less; }
  Button& height_more() const { return *_height.more; }
  Label& width_value() const { return *_width.value; }
  Label& height_value() const { return *_height.value; }
  // The steppers' box: a row, or a column in the portrait layout.
  Element& sizes() const { return *_sizes; }
  Button& new_puzzle_button() const { return *_new_puzzle_button; }
  TextField& code_field() const { return *_code_field; }
  Button& play_code_button() const { return *_play_code_button; }
  Label& code_message() const { return *_code_message; }

 private:
  // A caption, a way down, the value and a way up, for one side of the board.
  struct Stepper {
    int Choice::*side = nullptr;
    HBox* row = nullptr;
    Label* caption = nullptr;
    Button* less = nullptr;
    Label* value = nullptr;
    Button* more = nullptr;
  };
  void _add_difficulties();
  void _add_code_entry();
  Stepper _add_stepper(Element& parent, const std::string& name, const char* caption, int Choice::*side);
  void _step(int Choice::*side, int by);
  void _show_choice();
  void _show_message(const std::string& message);

  Choice _choice;
  std::array<Button*, ALL_DIFFICULTIES.size()> _difficulty_buttons{};
  Element* _sizes;
  Stepper _width;
  Stepper _height;
  Button* _new_puzzle_button;
  Label* _code_prompt;
  TextField* _code_field;
  Button* _play_code_button;
  Label* _code_message;
};

}  // namespace gf
