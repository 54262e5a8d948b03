#include "ui/hint_line.h"

#include <algorithm>
#include <cmath>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/theme.h"

namespace gf {

namespace {

constexpr float REVEAL_MIN_W = 130.0f;
constexpr float BACKING_PAD = 14.0f;
constexpr float BACKING_PAD_V = 3.0f;
constexpr float BACKING_RADIUS = 8.0f;

}  // namespace

HintLine::HintLine(std::string name) : HBox(std::move(name)) {
  set_alignment(BoxAlign::CENTER);
  // The words keep clear of the backing's rounded ends.
  _pad = &add<MarginBox>("HintPad", Sides{BACKING_PAD, 0.0f, BACKING_PAD, 0.0f});
  _pad->h_flags.fit = Fit::FILL;
  _pad->v_flags.fit = Fit::CENTER;
  _label = &_pad->add<Label>("HintText");
  _label->set_wrap(true);
  _label->set_color(Palette::LILAC);
  _label->set_align(TextAlign::CENTER);
  _label->set_font_size(FONT_SIZE);
  _label->h_flags = {Fit::FILL, true};
  _label->v_flags.fit = Fit::CENTER;
  _reveal_button = &add<Button>("RevealButton", REVEAL_TEXT);
  _reveal_button->set_custom_least_size({REVEAL_MIN_W, 0.0f});
  _reveal_button->v_flags.fit = Fit::CENTER;
  _reveal_button->set_visible(false);
  _reveal_button->pressed.subscribe([this] { reveal_requested.emit(); });
  _keep_lines(1);
  resized.subscribe([this] { _fit_words(); });
}

void HintLine::show(const std::string& text, bool offers_reveal) {
  _label->set_text(text);
  _reveal_button->set_visible(offers_reveal);
  _fit_words();
}

void HintLine::clear() { show({}, false); }

void HintLine::use_portrait_layout(float button_min_h) {
  _label->set_font_size(PORTRAIT_FONT_SIZE);
  _reveal_button->set_font_size(PORTRAIT_FONT_SIZE);
  _reveal_button->set_custom_least_size({REVEAL_MIN_W, button_min_h});
  _keep_lines(2);
}

const std::string& HintLine::text() const { return _label->text(); }

bool HintLine::offers_reveal() const { return _reveal_button->is_visible(); }

void HintLine::draw(Canvas& canvas) {
  if (text().empty()) return;
  const Rect words = _pad->local_rect().translated(_pad->position());
  const Rect backing{words.x, words.y - BACKING_PAD_V, words.w, words.h + 2.0f * BACKING_PAD_V};
  canvas.fill_rounded_rect(backing, CornerRadii::all(BACKING_RADIUS), BACKING_COLOR);
}

// The words take one line's width and stand with the button in the middle;
// once they need more than the room beside the button, they take all of it
// and wrap. Never wider than the room: the line's least width must not grow
// with the width it is given.
void HintLine::_fit_words() {
  const Font* font = theme().font.get();
  const float words = font ? font->advance(text(), _label->font_size()) + 2.0f * BACKING_PAD : 0.0f;
  const float button = _reveal_button->is_visible() ? _reveal_button->least_size().x + spacing() : 0.0f;
  const bool wraps = words > size().x - button;
  _pad->h_flags.expand = wraps;
  _pad->set_custom_least_size({wraps ? 0.0f : words, 0.0f});
}

void HintLine::_keep_lines(int lines) {
  set_custom_least_size({0.0f, std::ceil(static_cast<float>(_label->font_size() * lines) * LINE_HEIGHT_SCALE)});
}

}  // namespace gf
