/*
 * Shows the how-to one card at a time: a heading, a still board with its picture, a few lines of
 * text and a row of buttons. The constructor builds the views once for the orientation it finds,
 * and each move to another card goes through show_card, which refills those same views. on_entered
 * does the work that needs a running App, such as touch sizes and focus. The screen is left
 * through finish, which records the how-to as seen, or replaced after a turn of the device by a
 * new one at the same card; _leaving lets only one of the two happen.
 */
#include "ui/how_to_screen.h"

#include <algorithm>
#include <utility>

#include "audio/audio_manager.h"
#include "core/game_args.h"
#include "core/how_to_record.h"
#include "core/io.h"
#include "core/stats.h"
#include "core/text_rules.h"
#include "look/palette.h"
#include "platform/app.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/input.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "ui/background.h"
#include "ui/grid_view.h"
#include "ui/how_to_cards.h"
#include "ui/menu_view.h"
#include "ui/mobile_layout.h"
#include "ui/picture_view.h"

namespace gf {

namespace {

// Seeds the glyphs of the glitched clues.
constexpr const char* BOARD_ID = "how-to";

// A button of the how-to: Left and Right turn the cards whichever of them
// has the focus, so the arrows never wander off to another button.
class CardButton : public Button {
 public:
  CardButton(std::string name, std::string text, std::function<void(int)> turn)
      : Button(std::move(name), std::move(text)), _turn(std::move(turn)) {}

  // Only the key press of an arrow is taken, marked consumed before the card turns. Everything
  // else, an arrow's release included, goes on to Button.
  void on_key(InputEvent& event) override {
    if (event.type == InputType::KEY_DOWN && (event.key == Key::LEFT || event.key == Key::RIGHT)) {
      event.consumed = true;
      _turn(event.key == Key::LEFT ? -1 : 1);
      return;
    }
    Button::on_key(event);
  }

 private:
  std::function<void(int)> _turn;
};

}  // namespace

// The argument counts cards from 1, the result from 0: with six cards, "3" gives 2, while "0",
// "7", a missing value or one that is no integer gives nullopt. The range is checked before the
// cast, so a huge number cannot shrink into a valid index.
std::optional<int> HowToScreen::demo_card(const GameArgs& args) {
  const auto value = args.last_value(DEMO_CARD_PREFIX);
  const auto number = value ? parse_integer_text(*value) : std::nullopt;
  if (!number || *number < 1 || *number > HowToCards::count()) return std::nullopt;
  return static_cast<int>(*number - 1);
}

// _build must come before show_card, which writes to the views it makes. first_card needs no
// check, as show_card clamps it. A cancel request leaves from any card; a back request steps back
// one card and leaves only from the first.
HowToScreen::HowToScreen(NextScreenFactory make_next, int first_card)
    : Screen("HowToScreen"), _make_next(std::move(make_next)), _portrait(MobileLayout::is_portrait()) {
  _build();
  show_card(first_card);
  cancel_requested.subscribe([this] { finish(); });
  back_requested.subscribe([this] {
    if (_card == 0) {
      finish();
    } else {
      previous();
    }
  });
}

// The board refers to the play this screen holds: free the views first.
HowToScreen::~HowToScreen() {
  while (child_count() > 0) remove_child(*child(0));
}

void HowToScreen::_build() {
  add<Background>().fills_parent = true;
  _center = &add<MarginBox>("Center", Sides::all(CENTER_MARGIN));
  _center->fills_parent = true;
  _card_view = &_center->add<MenuView>("HowToCard");
  if (_portrait) {
    _add_heading(*_card_view);
    _add_board(*_card_view);
    _add_lines(*_card_view);
  } else {
    auto& body = _card_view->add<HBox>("Body");
    body.set_spacing(MenuView::SPACING * 2.0f);
    _add_board(body);
    auto& side = body.add<VBox>("Side");
    side.set_spacing(MenuView::SPACING);
    side.v_flags.fit = Fit::CENTER;
    _add_heading(side);
    _add_lines(side);
  }
  _add_buttons(*_card_view);
  // Comes after both layouts have made the heading and the lines, since measuring fills in their
  // labels.
  _reserve_line_room();
}

void HowToScreen::_add_heading(Element& parent) {
  const Sizes& sizes = _sizes();
  auto& heading = parent.add<VBox>("Heading");
  heading.set_spacing(MenuView::SPACING / 4.0f);
  _step = &heading.add<Label>("StepLabel");
  _step->set_font_size(sizes.step_font);
  _step->set_color(Palette::LILAC);
  _step->set_align(_portrait ? TextAlign::CENTER : TextAlign::LEFT);
  _title = &heading.add<Label>("TitleLabel");
  style_heading(*_title);
  _title->set_font_size(sizes.title_font);
  if (!_portrait) _title->set_align(TextAlign::LEFT);
}

// The board and the picture preview, as the play screen shows them, but
// still: the board takes no presses, keys or focus.
void HowToScreen::_add_board(Element& parent) {
  const Sizes& sizes = _sizes();
  auto& column = parent.add<VBox>("BoardColumn");
  column.set_spacing(MenuView::SPACING);
  _board = &column.add<GridView>();
  _board->set_custom_least_size(sizes.board);
  _board->level_id = BOARD_ID;
  _board->set_input_enabled(false);
  _board->set_text_scale(Audio().text_scale());
  _board->pointer_filter = PointerFilter::IGNORE;
  _board->focus_mode = FocusMode::NONE;
  _picture = &column.add<PictureView>();
  _picture->set_custom_least_size(sizes.picture);
  _picture->h_flags.fit = Fit::CENTER;
  _picture->setup(HowToCards::grid(), HowToCards::picture());
  // Cleared cells take their colour from the preview, looked up at each call. Both views use the
  // same grid, so a cell means the same place in each.
  _board->cleared_color_provider = [this](CellCoord cell) { return _picture->color_at(cell); };
}

void HowToScreen::_add_lines(Element& parent) {
  const Sizes& sizes = _sizes();
  auto& box = parent.add<VBox>("Lines");
  box.set_spacing(MenuView::SPACING / 2.0f);
  _line_box = &box;
  // The labels are made once, as many as a card may have lines; _show_texts blanks those a card
  // does not use.
  for (int i = 0; i < HowToCards::MAX_LINES; ++i) {
    auto& line = box.add<Label>(format_text("Line%d", i + 1));
    line.set_font_size(sizes.text_font);
    line.set_wrap(true);
    line.set_align(_portrait ? TextAlign::CENTER : TextAlign::LEFT);
    // The text width is fixed here because _reserve_line_room measures the wrapped lines in the
    // constructor, before on_entered calls layout().
    line.set_custom_least_size({sizes.text_width, 0.0f});
    _lines.push_back(&line);
  }
}

void HowToScreen::_add_buttons(Element& parent) {
  const Sizes& sizes = _sizes();
  auto& row = parent.add<HBox>("ButtonRow");
  row.set_spacing(BUTTON_SPACING);
  row.h_flags.fit = Fit::CENTER;
  // The arrows stop at either end: only Done or Skip leaves.
  const auto turn = [this](int step) { show_card(_card + step); };
  _back = &row.add<CardButton>("BackButton", "Back", turn);
  _skip = &row.add<CardButton>("SkipButton", "Skip", turn);
  _next = &row.add<CardButton>("NextButton", NEXT_TEXT, turn);
  // These sizes hold until on_entered sets the touch height.
  for (Button* button : {_back, _skip, _next}) {
    button->set_font_size(sizes.button_font);
    button->set_custom_least_size(sizes.button);
  }
  _back->pressed.subscribe([this] { previous(); });
  _skip->pressed.subscribe([this] { finish(); });
  _next->pressed.subscribe([this] { next(); });
}

// Tries every card's texts in turn and keeps the greatest height as the box's least, so the views
// around it stay put when the cards turn. It leaves the last card's words in the labels, so a
// show_card has to follow, as it does in the constructor.
void HowToScreen::_reserve_line_room() {
  float tallest = 0.0f;
  for (int i = 0; i < HowToCards::count(); ++i) {
    _show_texts(i);
    tallest = std::max(tallest, _line_box->least_size().y);
  }
  _line_box->set_custom_least_size({0.0f, tallest});
}

// The index must be in range; show_card clamps it first. Labels past the card's last line are
// emptied, or the previous card's words would stay: "Cell counts" has two lines, so its third
// label is blanked.
void HowToScreen::_show_texts(int index) {
  const HowToCard& card = HowToCards::all()[static_cast<std::size_t>(index)];
  _step->set_text(format_text(STEP_FORMAT, index + 1, HowToCards::count()));
  _title->set_text(card.title);
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    _lines[i]->set_text(i < card.lines.size() ? card.lines[i] : "");
  }
}

void HowToScreen::on_entered() {
  // Only the first entry does the work below; a second would add the top inset to the margins
  // again.
  if (_started) return;
  _started = true;
  App* app = App::current();
  if (app == nullptr) return;
  MobileLayout::apply(*app);
  Audio().watch_screen(*this);
  // Only now is the scale known that a fingertip's size is reckoned at.
  const Vec2 button_size{_sizes().button.x, MobileLayout::touch_h(_sizes().button.y)};
  for (Button* button : {_back, _skip, _next}) button->set_custom_least_size(button_size);
  // The layout is chosen in the constructor, so a turn of the device needs a new screen rather
  // than a new layout() of this one. _make_next is copied, not moved, and _card keeps the reader's
  // place.
  MobileLayout::on_turn(*this, [this] {
    App* now = App::current();
    if (_leaving || now == nullptr) return true;
    _leaving = true;
    now->add_screen(std::make_unique<HowToScreen>(_make_next, _card));
    return true;
  });
  if (_portrait) {
    Sides margins = _center->margins();
    margins.top += MobileLayout::top_inset();
    _center->set_margins(margins);
  }
  // Placed after the button sizes and margins are final, so that they count in this layout.
  layout();
  set_focus(_next);
}

void HowToScreen::show_card(int index) {
  // Clamping is what stops the arrows at the ends: on the last of six cards, index 5, Right asks
  // for 6 and gets 5 again.
  _card = std::clamp(index, 0, HowToCards::count() - 1);
  const HowToCard& card = HowToCards::all()[static_cast<std::size_t>(_card)];
  _show_texts(_card);
  // The play is replaced in the member the board refers to, then setup is run on it again. A local
  // play would be gone when this method returns.
  _play = HowToCards::play_of(card);
  // A null pointer takes away the glyphs when the reader steps back from the glitched card.
  _board->set_hacks(card.glitched ? &HowToCards::hacks() : nullptr);
  _board->setup(_play);
  // Reset first: the new card may have fewer cleared cells than the one before, and painting only
  // adds the cleared ones.
  _picture->reset();
  _picture->paint_cleared(_play);
  const bool last = _card == HowToCards::count() - 1;
  _next->set_text(last ? DONE_TEXT : NEXT_TEXT);
  // Disabled, Back lets go of the focus: Next takes it.
  const bool back_focused = _back->has_focus();
  _back->set_disabled(_card == 0);
  if (back_focused && _card == 0) set_focus(_next);
  request_repaint();
}

void HowToScreen::previous() { show_card(_card - 1); }

// Unlike the Right arrow, the button leaves from the last card, where it reads DONE_TEXT.
void HowToScreen::next() {
  if (_card == HowToCards::count() - 1) {
    finish();
    return;
  }
  show_card(_card + 1);
}

// Skip, Done, cancel and back on the first card all end here. _leaving is set before anything else
// is done, so a second request cannot add the next screen twice.
void HowToScreen::finish() {
  App* app = App::current();
  if (_leaving || app == nullptr) return;
  _leaving = true;
  const std::string path = HowToRecord::path_beside(Stats::path_from_args(GameArgs::process().list()));
  // A failed save is only logged and does not keep the player here.
  if (!HowToRecord::save_seen(path)) {
    io().log_error(format_text("%s could not be written; the how-to may show again", path.c_str()));
  }
  // The factory may be empty; then the how-to is still recorded, but no screen is added.
  if (_make_next) app->add_screen(_make_next());
}

}  // namespace gf
