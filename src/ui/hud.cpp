#include "ui/hud.h"

#include "core/play_clock.h"
#include "core/text_rules.h"
#include "look/palette.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/margin_box.h"

namespace gf {

namespace {

constexpr Sides LANDSCAPE_MARGINS{24, 10, 24, 10};
constexpr float LANDSCAPE_SPACING = 24;

}  // namespace

Hud::Hud(std::string name) : HBox(std::move(name)) {
  _margin = &add<MarginBox>("Margin", LANDSCAPE_MARGINS);
  _margin->h_flags = {Fit::FILL, true};
  _row = &_margin->add<HBox>("Row");
  // The row keeps its least width, centred, so the play screen can line it
  // up with the board by the margins alone.
  _row->h_flags.fit = Fit::CENTER;
  _row->set_spacing(LANDSCAPE_SPACING);
  _board_label = &_row->add<Label>("BoardLabel");
  _lives_label = &_row->add<Label>("LivesLabel");
  _cleared_label = &_row->add<Label>("ClearedLabel");
  _mines_label = &_row->add<Label>("MinesLabel");
  _clock_label = &_row->add<Label>("ClockLabel");
  _result_label = &_row->add<Label>("ResultLabel");
  _restart_button = &_row->add<Button>("RestartButton", "Restart");
  _menu_button = &_row->add<Button>("MenuButton", "Menu");
  for (Label* label : _figure_labels()) {
    label->v_flags.fit = Fit::CENTER;
    label->set_font_size(LABEL_FONT_SIZE);
  }
  _board_label->v_flags.fit = Fit::CENTER;
  _board_label->set_font_size(BOARD_LABEL_FONT_SIZE);
  _board_label->set_color(Palette::LILAC.with_alpha(0.7f));
  _board_label->set_visible(false);
  _lives_label->set_color(Palette::CYAN);
  _cleared_label->set_color(Palette::CYAN);
  _mines_label->set_color(Palette::CYAN);
  _clock_label->set_color(Palette::CYAN);
  set_clock(0);
  _restart_button->pressed.subscribe([this] { restart_requested.emit(); });
  _menu_button->pressed.subscribe([this] { menu_requested.emit(); });
  hide_result();
}

void Hud::set_lives(int lives) { _lives_label->set_text(format_text("Lives: %d", lives)); }

void Hud::set_cleared(int cleared, int total) {
  _cleared_label->set_text(format_text("Cleared: %d / %d", cleared, total));
}

void Hud::set_mines_left(int mines_left) { _mines_label->set_text(format_text("Mines: %d", mines_left)); }

void Hud::set_clock(std::int64_t seconds) { _clock_label->set_text(PlayClock::text(seconds)); }

void Hud::set_board_label(const std::string& text) {
  _board_label->set_text(text);
  _board_label->set_visible(!text.empty());
}

void Hud::set_menu_enabled(bool enabled) { _menu_button->set_disabled(!enabled); }

void Hud::set_restart_shown(bool shown) {
  _restart_button->set_visible(shown);
  if (_result_row != nullptr) _result_row->set_visible(shown || _result_label->is_visible());
}

void Hud::hide_result() {
  _result_label->set_text("");
  _result_label->set_visible(false);
  _restart_button->set_visible(false);
  if (_result_row != nullptr) _result_row->set_visible(false);
}

void Hud::use_portrait_layout(float button_min_h, float top_inset) {
  Sides margins = _margin->margins();
  margins.top = PORTRAIT_MARGIN_V + static_cast<float>(round_half_away(top_inset));
  margins.bottom = PORTRAIT_MARGIN_V;
  _margin->set_margins(margins);

  auto& column = _margin->add<VBox>("Column");
  column.set_spacing(PORTRAIT_SEPARATION);
  column.h_flags = {Fit::FILL, true};
  _row->reparent(column);
  _row->set_spacing(PORTRAIT_SEPARATION);
  _board_label->reparent(column);
  _board_label->h_flags.fit = Fit::CENTER;

  _result_row = &column.add<HBox>("ResultRow");
  _result_row->set_alignment(BoxAlign::CENTER);
  _result_row->set_spacing(PORTRAIT_SEPARATION);
  _result_label->reparent(*_result_row);
  _result_label->h_flags = {Fit::FILL, true};
  _result_label->set_align(TextAlign::CENTER);
  _result_label->set_wrap(true);
  _restart_button->reparent(*_result_row);

  _restart_button->set_custom_least_size({0, button_min_h});
  _menu_button->set_custom_least_size({0, button_min_h});
  _result_row->set_visible(_result_label->is_visible());
}

std::array<Label*, 5> Hud::_figure_labels() const {
  return {_lives_label, _cleared_label, _mines_label, _clock_label, _result_label};
}

void Hud::set_text_scale(float scale) {
  const auto scaled = [scale](int size) {
    return static_cast<int>(round_half_away(static_cast<double>(static_cast<float>(size) * scale)));
  };
  for (Label* label : _figure_labels()) label->set_font_size(scaled(LABEL_FONT_SIZE));
  _board_label->set_font_size(scaled(BOARD_LABEL_FONT_SIZE));
  _text_scale = scale;
  _wrap_figures();
  // The gaps grow with the text, so that neighbouring figures still read apart.
  const float spacing = (_result_row != nullptr ? PORTRAIT_SEPARATION : LANDSCAPE_SPACING) * scale;
  for (HBox* row : {_row, _figures_row}) {
    if (row != nullptr) row->set_spacing(spacing);
  }
}

// Every figure on one line leaves no room for a larger text: the mines and
// the clock take a line of their own under the others. The portrait layout
// has its column already.
void Hud::_wrap_figures() {
  if (_text_scale <= 1.0f || _figures_row != nullptr) return;
  if (_row->parent() == _margin) {
    auto& column = _margin->add<VBox>("Column");
    column.h_flags = {Fit::FILL, true};
    _row->reparent(column);
  }
  Element& column = *_row->parent();
  _figures_row = &column.add<HBox>("FiguresRow");
  column.move_child(*_figures_row, 1);
  _figures_row->h_flags.fit = Fit::CENTER;
  _mines_label->reparent(*_figures_row);
  _clock_label->reparent(*_figures_row);
}

void Hud::draw(Canvas& canvas) {
  const Rect area = local_rect();
  canvas.fill_rect(area, Palette::NAVY_DEEP.with_alpha(0.7f));
  canvas.line({0, area.h - 1}, {area.w, area.h - 1}, Palette::PINK.with_alpha(0.7f), 2, false);
}

}  // namespace gf
