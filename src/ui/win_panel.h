#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/event.h"
#include "platform/panel.h"

namespace gf {

class Button;
class FlatStyle;
class HBox;
class Label;
class VBox;

// The panel over the play screen once a play has ended and the reveal has
// finished: a title, a summary, details (lives, hints, times), the ways on
// (next, restart, menu), for some plays a way to copy the result and after a
// loss a way to look at the final board. The play screen decides the texts
// and places it.
class WinPanel : public Panel {
 public:
  static constexpr int DEFAULT_SPACING = 12;
  static constexpr float PORTRAIT_BUTTON_W = 440.0f;
  static constexpr int PORTRAIT_TITLE_FONT_SIZE = 40;
  // Between the next and copy buttons, which share a row in portrait.
  static constexpr float PORTRAIT_PAIR_GAP = 12.0f;
  static constexpr float COMPACT_MARGIN = 10.0f;
  static constexpr int COMPACT_ROW_SEPARATION = 16;
  static constexpr Vec2 COMPACT_BUTTON_SIZE{170, 44};
  // The column beside a landscape picture: texts wrap, buttons stack, at
  // most SIDE_WIDTH wide and narrower where the screen ends first.
  static constexpr float SIDE_WIDTH = 300.0f;
  static constexpr float SIDE_MIN_WIDTH = 200.0f;
  // The column's texts wrap this far inside its buttons' edges: drawn at a
  // scaled window's rounded font size a line can come out wider than measured.
  static constexpr float SIDE_TEXT_INSET = 14.0f;
  static constexpr const char* NEXT_TEXT = "Next puzzle";
  static constexpr const char* COPY_TEXT = "Copy result";
  static constexpr const char* COPIED_TEXT = "Copied";
  static constexpr const char* NOT_COPIED_TEXT = "Not copied";
  static constexpr const char* SHOW_BOARD_TEXT = "Show board";
  static constexpr const char* SHOW_PICTURE_TEXT = "Show picture";
  // How long the copy button says how its copy went.
  static constexpr double COPIED_SECONDS = 2.0;

  explicit WinPanel(std::string name = "WinPanel");

  Event<> next_requested;
  Event<> restart_requested;
  Event<> menu_requested;
  Event<> copy_requested;
  // The board button was pressed: the play screen swaps the board and the picture.
  Event<> board_toggle_requested;

  void open(const std::string& title, const std::string& summary, bool show_next, bool show_copy = false);
  void close();
  // Set before open: the lines below the summary (none when empty), in few
  // long lines and in many short ones for portrait and the side column (the
  // panel picks again when its layout changes), and whether the board button shows.
  void set_details(const std::string& wide, const std::string& narrow);
  void set_board_offered(bool offered);
  // The board button names the view it leads to; while the board shows, the
  // panel keeps only its buttons. Open shows the picture's panel.
  void set_board_shown(bool shown);
  // The next button's words, NEXT_TEXT until set.
  void set_next_text(const std::string& text);
  // The copy button says for COPIED_SECONDS whether the copy was made.
  void show_copied(bool copied);
  void use_portrait_layout(float button_h);
  // `button_h`: the buttons' least height, taller on a phone.
  void use_compact_layout(float button_h = COMPACT_BUTTON_SIZE.y);
  // In the compact layout: one column `width` wide, or the rows again.
  void set_side_column(bool column, float width = SIDE_WIDTH);
  bool is_side_column() const { return _side_column; }
  void set_spacing(int pixels);
  int spacing() const;

  VBox& box() const { return *_box; }
  Label& title_label() const { return *_title_label; }
  Label& summary_label() const { return *_summary_label; }
  Label& details_label() const { return *_details_label; }
  Button& board_button() const { return *_board_button; }
  Button& next_button() const { return *_next_button; }
  Button& restart_button() const { return *_restart_button; }
  Button& menu_button() const { return *_menu_button; }
  Button& copy_button() const { return *_copy_button; }
  bool is_compact() const { return _compact; }

 private:
  // Every button, in the order they stand.
  std::array<Button*, 5> _buttons() const;
  HBox& _add_row(const char* name);
  void _fill_side_column();
  void _fill_compact_rows();
  void _fit_portrait_pair(bool show_next, bool show_copy);
  void _show_details();

  std::shared_ptr<FlatStyle> _style;
  VBox* _box;
  Label* _title_label;
  Label* _summary_label;
  Label* _details_label;
  Button* _next_button;
  Button* _board_button;
  Button* _restart_button;
  Button* _menu_button;
  Button* _copy_button;
  HBox* _pair_row = nullptr;
  std::uint64_t _copied_timer = 0;
  bool _compact = false;
  bool _side_column = false;
  float _side_width = SIDE_WIDTH;
  float _compact_button_h = COMPACT_BUTTON_SIZE.y;
  bool _portrait = false;
  std::string _wide_details;
  std::string _narrow_details;
  HBox* _head_row = nullptr;
  VBox* _info_column = nullptr;
  HBox* _button_row = nullptr;
};

}  // namespace gf
