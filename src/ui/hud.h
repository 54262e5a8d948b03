#pragma once

#include <array>
#include <cstdint>

#include "core/event.h"
#include "platform/box_container.h"

namespace gf {

class Button;
class Label;
class MarginBox;

// The bar across the top of the play screen: lives, the run's cleared count,
// the mines left, the play's clock, the name of a generated board and the way
// back to the menu. It holds no rules; the play screen feeds it
// numbers and listens to its events.
class Hud : public HBox {
 public:
  static constexpr float PORTRAIT_SEPARATION = 12;
  static constexpr float PORTRAIT_MARGIN_V = 8;
  static constexpr int LABEL_FONT_SIZE = 24;
  static constexpr int BOARD_LABEL_FONT_SIZE = 18;

  explicit Hud(std::string name = "Hud");

  Event<> restart_requested;
  Event<> menu_requested;

  void set_lives(int lives);
  void set_cleared(int cleared, int total);
  // Mines less flags and exploded mines: below zero when the player has
  // flagged too many, and shown so.
  void set_mines_left(int mines_left);
  void set_clock(std::int64_t seconds);
  // Shows the board's name (a generated board's code) at the bar's start, or
  // on a line of its own in portrait.
  void set_board_label(const std::string& text);
  void set_menu_enabled(bool enabled);
  // Restart stands in the bar while a play is on; the result panel has its own.
  void set_restart_shown(bool shown);
  void hide_result();
  void use_portrait_layout(float button_min_h, float top_inset = 0.0f);
  // Scales the labels' text (1 is the bar's own size); the buttons keep
  // theirs. A larger text puts the mines and the clock on a line of their
  // own, which they keep. After use_portrait_layout, if that is called.
  void set_text_scale(float scale);

  MarginBox& margin() const { return *_margin; }
  HBox& row() const { return *_row; }
  Label& lives_label() const { return *_lives_label; }
  Label& cleared_label() const { return *_cleared_label; }
  Label& mines_label() const { return *_mines_label; }
  Label& clock_label() const { return *_clock_label; }
  Label& result_label() const { return *_result_label; }
  Label& board_label() const { return *_board_label; }
  Button& restart_button() const { return *_restart_button; }
  Button& menu_button() const { return *_menu_button; }
  HBox* result_row() const { return _result_row; }
  HBox* figures_row() const { return _figures_row; }

  void draw(Canvas& canvas) override;

 private:
  MarginBox* _margin;
  HBox* _row;
  std::array<Label*, 5> _figure_labels() const;
  void _wrap_figures();

  Label* _lives_label;
  Label* _cleared_label;
  Label* _mines_label;
  Label* _clock_label;
  Label* _result_label;
  Label* _board_label;
  Button* _restart_button;
  Button* _menu_button;
  HBox* _result_row = nullptr;
  HBox* _figures_row = nullptr;
  float _text_scale = 1.0f;
};

}  // namespace gf
