#pragma once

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
// finished: a title, a summary and the ways on (next, restart, menu). The
// play screen decides the texts and places it.
class WinPanel : public Panel {
 public:
  static constexpr int DEFAULT_SPACING = 12;
  static constexpr float PORTRAIT_BUTTON_W = 440.0f;
  static constexpr int PORTRAIT_TITLE_FONT_SIZE = 40;
  static constexpr float COMPACT_MARGIN = 10.0f;
  static constexpr int COMPACT_ROW_SEPARATION = 16;
  static constexpr Vec2 COMPACT_BUTTON_SIZE{170, 44};

  explicit WinPanel(std::string name = "WinPanel");

  Event<> next_requested;
  Event<> restart_requested;
  Event<> menu_requested;

  void open(const std::string& title, const std::string& summary, bool show_next);
  void close();
  void use_portrait_layout(float button_h);
  void use_compact_layout();
  void set_spacing(int pixels);
  int spacing() const;

  VBox& box() const { return *_box; }
  Label& title_label() const { return *_title_label; }
  Label& summary_label() const { return *_summary_label; }
  Button& next_button() const { return *_next_button; }
  Button& restart_button() const { return *_restart_button; }
  Button& menu_button() const { return *_menu_button; }
  bool is_compact() const { return _compact; }

 private:
  HBox& _add_row(const char* name);

  std::shared_ptr<FlatStyle> _style;
  VBox* _box;
  Label* _title_label;
  Label* _summary_label;
  Button* _next_button;
  Button* _restart_button;
  Button* _menu_button;
  bool _compact = false;
};

}  // namespace gf
