/*
 * Builds one set of labels and buttons and moves that same set between a plain column, a portrait
 * form, compact rows and a side column. Presses are only passed on as events; the owner acts on
 * them and calls back to change texts or the view. Methods that change a text or the arrangement
 * mostly end by shrinking the panel to its least size, since its contents may have become smaller.
 * The compact layout must be on before the side column can be chosen.
 */
#include "ui/win_panel.h"

#include "look/palette.h"
#include "platform/app.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/style.h"
#include "platform/theme.h"

namespace gf {

namespace {

constexpr int TITLE_FONT_SIZE = 32;

}  // namespace

WinPanel::WinPanel(std::string name) : Panel(std::move(name)), _style(Theme::neon_panel_style()) {
  set_style(_style);
  _box = &add<VBox>("Box");
  _title_label = &_box->add<Label>("TitleLabel");
  _summary_label = &_box->add<Label>("SummaryLabel");
  _details_label = &_box->add<Label>("DetailsLabel");
  _next_button = &_box->add<Button>("NextButton", NEXT_TEXT);
  _board_button = &_box->add<Button>("BoardButton", SHOW_BOARD_TEXT);
  _copy_button = &_box->add<Button>("CopyButton", COPY_TEXT);
  _restart_button = &_box->add<Button>("RestartButton", "Restart");
  _menu_button = &_box->add<Button>("MenuButton", "Menu");

  _title_label->set_font_size(TITLE_FONT_SIZE);
  _title_label->set_color(Palette::ORANGE);
  _title_label->set_shadow(Palette::MAGENTA.with_alpha(0.7f), 8);
  _title_label->set_align(TextAlign::CENTER);
  _summary_label->set_color(Palette::CYAN);
  _summary_label->set_align(TextAlign::CENTER);
  _summary_label->set_wrap(true);
  _details_label->set_color(Palette::LILAC);
  _details_label->set_align(TextAlign::CENTER);
  _details_label->set_visible(false);
  _board_button->set_visible(false);

  _next_button->pressed.subscribe([this] { next_requested.emit(); });
  _restart_button->pressed.subscribe([this] { restart_requested.emit(); });
  _menu_button->pressed.subscribe([this] { menu_requested.emit(); });
  _copy_button->pressed.subscribe([this] { copy_requested.emit(); });
  _board_button->pressed.subscribe([this] { board_toggle_requested.emit(); });
  pointer_filter = PointerFilter::STOP;
  set_visible(false);
  set_spacing(DEFAULT_SPACING);
}

// Going back to the picture's view comes first, because it makes the title and summary visible
// again after a board view. The copy button's words are reset too, in case the last result's
// answer still stands there. Focus goes to the next button when it is shown, else to restart, so
// it never lands on a hidden next button.
void WinPanel::open(const std::string& title, const std::string& summary, bool show_next, bool show_copy) {
  set_board_shown(false);
  _title_label->set_text(title);
  _summary_label->set_text(summary);
  _next_button->set_visible(show_next);
  _copy_button->set_text(COPY_TEXT);
  _copy_button->set_visible(show_copy);
  _fit_portrait_pair(show_next, show_copy);
  set_visible(true);
  shrink_to_least_size();
  // Texts settle their wrapped size in the layout pass; shrink once more after it.
  if (App* app = App::current()) {
    app->scheduler().defer([this] { shrink_to_least_size(); }, lifetime());
  }
  (show_next ? _next_button : _restart_button)->grab_focus();
}

void WinPanel::close() { set_visible(false); }

void WinPanel::set_details(const std::string& wide, const std::string& narrow) {
  _wide_details = wide;
  _narrow_details = narrow;
  _show_details();
}

void WinPanel::_show_details() {
  const std::string& text = _portrait || _side_column ? _narrow_details : _wide_details;
  _details_label->set_text(text);
  // The title's visibility tells whether the board is showing. New details set during a board view
  // therefore stay hidden until set_board_shown(false) brings them out.
  _details_label->set_visible(!text.empty() && _title_label->is_visible());
}

void WinPanel::set_board_offered(bool offered) {
  _board_button->set_visible(offered);
  set_board_shown(false);
}

// Over the board the panel keeps only its buttons, so that it hides less of it.
void WinPanel::set_board_shown(bool shown) {
  _board_button->set_text(shown ? SHOW_PICTURE_TEXT : SHOW_BOARD_TEXT);
  _title_label->set_visible(!shown);
  _summary_label->set_visible(!shown);
  // Tests the label's own text, which _show_details() has already chosen for the present layout,
  // so empty details take no line.
  _details_label->set_visible(!shown && !_details_label->text().empty());
  shrink_to_least_size();
}

void WinPanel::set_next_text(const std::string& text) {
  _next_button->set_text(text);
  shrink_to_least_size();
}

void WinPanel::show_copied(bool copied) {
  _copy_button->set_text(copied ? COPIED_TEXT : NOT_COPIED_TEXT);
  if (App* app = App::current()) {
    // Stops the earlier countdown so that each answer gets its full time: with copies at 0 and 1.5
    // seconds the words go back at 3.5, not at 2. Without an App no timer runs, and the answer
    // stays until the next open().
    app->scheduler().cancel_timer(_copied_timer);
    _copied_timer = app->scheduler().start_timer(
        COPIED_SECONDS, [this] { _copy_button->set_text(COPY_TEXT); }, lifetime());
  }
}

// Each call adds another pair row, so call this once. It belongs before open(), which sets the
// widths of the paired buttons and leaves them alone while there is no row.
void WinPanel::use_portrait_layout(float button_h) {
  _portrait = true;
  _show_details();
  _title_label->set_font_size(PORTRAIT_TITLE_FONT_SIZE);
  _summary_label->set_custom_least_size({PORTRAIT_BUTTON_W, 0});
  _details_label->set_custom_least_size({PORTRAIT_BUTTON_W, 0});
  _details_label->set_wrap(true);
  for (Button* button : _buttons()) {
    button->set_custom_least_size({PORTRAIT_BUTTON_W, button_h});
  }
  // A fourth full-width button would push the panel over the picture.
  _pair_row = &_box->add<HBox>("PairRow");
  // The row takes the next button's place in the box. This must happen before the button moves
  // into the row, as its index would then no longer be one in the box.
  _box->move_child(*_pair_row, _next_button->index_in_parent());
  _pair_row->set_spacing(PORTRAIT_PAIR_GAP);
  _next_button->reparent(*_pair_row);
  _copy_button->reparent(*_pair_row);
  shrink_to_least_size();
}

// Side by side at half the width when both show; one alone takes it all.
// They stay as tall as the other portrait buttons.
void WinPanel::_fit_portrait_pair(bool show_next, bool show_copy) {
  if (_pair_row == nullptr) return;
  _pair_row->set_visible(show_next || show_copy);
  // Two buttons get 214 each, (440 - 12) / 2, so with the gap the row is exactly as wide as the
  // buttons stacked under it.
  const float width = show_next && show_copy ? (PORTRAIT_BUTTON_W - PORTRAIT_PAIR_GAP) / 2.0f : PORTRAIT_BUTTON_W;
  // The restart button never joins the pair, so its least height still holds the `button_h` given
  // to use_portrait_layout().
  const float height = _restart_button->custom_least_size().y;
  for (Button* button : {_next_button, _copy_button}) button->set_custom_least_size({width, height});
}

std::array<Button*, 5> WinPanel::_buttons() const {
  return {_next_button, _board_button, _copy_button, _restart_button, _menu_button};
}

HBox& WinPanel::_add_row(const char* name) {
  auto& row = _box->add<HBox>(name);
  row.set_alignment(BoxAlign::CENTER);
  row.set_spacing(COMPACT_ROW_SEPARATION);
  return row;
}

// Only the first call counts; a later one returns at once, even with another `button_h`.
void WinPanel::use_compact_layout(float button_h) {
  if (_compact) return;
  _compact = true;
  _compact_button_h = button_h;
  _style->content_margins = Sides::all(COMPACT_MARGIN);
  // The margins are changed in the style object the panel already holds, not through set_style(),
  // so the panel has to be told.
  style_changed();
  _head_row = &_add_row("HeadRow");
  _button_row = &_add_row("ButtonRow");
  _info_column = &_head_row->add<VBox>("InfoColumn");
  _info_column->v_flags.fit = Fit::CENTER;
  _fill_compact_rows();
}

void WinPanel::set_side_column(bool column, float width) {
  // A new width matters only to the column: going from 300 to 250 fills it again, while asking for
  // the rows twice does nothing whatever the width.
  if (!_compact || (column == _side_column && (!column || width == _side_width))) return;
  _side_column = column;
  _side_width = width;
  // The details are swapped before the refill, so that the shrink at its end measures the new
  // text.
  _show_details();
  if (column) {
    _fill_side_column();
  } else {
    _fill_compact_rows();
  }
}

// The title beside the texts, the buttons in a row under them.
void WinPanel::_fill_compact_rows() {
  // Serves both the first fill and the return from the side column, so it also undoes the
  // wrapping, least widths and flags that the column gave the texts.
  _head_row->set_visible(true);
  _button_row->set_visible(true);
  _title_label->reparent(*_head_row);
  // The info column was put in the row first; without this move the title would not stand before
  // it.
  _head_row->move_child(*_title_label, 0);
  for (Label* label : {_summary_label, _details_label}) {
    label->reparent(*_info_column);
    label->set_wrap(false);
    label->set_custom_least_size({});
    label->h_flags = {};
  }
  for (Button* button : _buttons()) {
    button->reparent(*_button_row);
    button->set_custom_least_size({COMPACT_BUTTON_SIZE.x, _compact_button_h});
  }
  shrink_to_least_size();
}

// The two rows are emptied and hidden but not removed, as _fill_compact_rows() uses them again.
void WinPanel::_fill_side_column() {
  _head_row->set_visible(false);
  _button_row->set_visible(false);
  _title_label->reparent(*_box);
  for (Label* label : {_summary_label, _details_label}) {
    label->reparent(*_box);
    label->set_wrap(true);
    // A column 300 wide leaves 272 for the texts, 14 free on each side once they are centred.
    label->set_custom_least_size({_side_width - 2.0f * SIDE_TEXT_INSET, 0.0f});
    label->h_flags.fit = Fit::CENTER;
  }
  for (Button* button : _buttons()) {
    button->reparent(*_box);
    button->set_custom_least_size({_side_width, _compact_button_h});
  }
  shrink_to_least_size();
}

void WinPanel::set_spacing(int pixels) {
  _box->set_spacing(static_cast<float>(pixels));
  shrink_to_least_size();
}

int WinPanel::spacing() const { return static_cast<int>(_box->spacing()); }

}  // namespace gf
