/*
 * Edits one line of UTF-8 text and draws it with a caret and a horizontal scroll. The caret is a
 * byte offset kept on a character boundary, while the length limit counts characters. Typed,
 * pasted and set text all pass through _insert; edits made by keys or pasting then call _changed,
 * whereas set_text and set_max_length only repaint. Drawing updates the scroll, which _caret_at
 * reads to map a press back to the text.
 */
#include "platform/text_field.h"

#include <algorithm>
#include <cmath>

#include "core/text_rules.h"
#include "platform/clipboard.h"
#include "platform/theme.h"

namespace gf {
namespace {

constexpr float CARET_WIDTH = 2.0f;

// Tabs, line breaks and the like have no place in one line.
bool is_control(std::string_view character) {
  // The character must not be empty. Only single bytes can match, so multi-byte characters pass.
  const auto first = static_cast<unsigned char>(character.front());
  return character.size() == 1 && (first < 0x20 || first == 0x7F);
}

// Steps over whole characters: in "aéb" the é takes bytes 1 and 2, so going back from 3 lands on
// 1. next_boundary goes from 1 to 3 in the same way.
std::size_t previous_boundary(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  do {
    --at;
  } while (at > 0 && is_continuation_byte(text[at]));
  return at;
}

std::size_t next_boundary(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  do {
    ++at;
  } while (at < text.size() && is_continuation_byte(text[at]));
  return at;
}

// The unfocused style's margins serve both states, so the text does not shift when the focus style
// is drawn.
Sides field_margins() {
  const auto& box = theme().text_field_style;
  return box ? box->content_margins : Sides{};
}

}  // namespace

TextField::TextField(std::string name, std::string placeholder)
    : Element(std::move(name)), _placeholder(std::move(placeholder)) {
  pointer_filter = PointerFilter::STOP;
  focus_mode = FocusMode::ALL;
  update_least_size();
}

void TextField::set_text(std::string_view text) {
  _text.clear();
  _caret = 0;
  // Applies the filter and length limit as for typing, and leaves the caret after the inserted
  // text.
  _insert(text);
  request_repaint();
}

void TextField::set_placeholder(std::string placeholder) {
  _placeholder = std::move(placeholder);
  update_least_size();
  request_repaint();
}

void TextField::set_max_length(std::size_t characters) {
  _max_length = characters;
  if (character_count(_text) <= characters) return;
  const std::vector<std::string_view> kept = split_characters(_text);
  std::size_t bytes = 0;
  // Sums whole characters so the cut never splits one: two characters of "aéb" are 3 bytes. The
  // views in `kept` point into _text, so they are read before the resize.
  for (std::size_t i = 0; i < characters; ++i) bytes += kept[i].size();
  _text.resize(bytes);
  _caret = std::min(_caret, bytes);
  request_repaint();
}

int TextField::font_size() const { return _font_size.value_or(theme().font_size); }

void TextField::set_font_size(int pixel_size) {
  _font_size = pixel_size;
  update_least_size();
  request_repaint();
}

bool TextField::_insert(std::string_view typed) {
  // The inner min keeps this unsigned subtraction from wrapping round if the text is already
  // longer than the limit.
  std::size_t room = _max_length - std::min(_max_length, character_count(_text));
  // Kept in a local because the characters below are views into it.
  const std::string valid = valid_utf8(typed);
  std::string added;
  for (std::string_view character : split_characters(valid)) {
    if (room == 0) break;
    if (is_control(character)) continue;
    const std::string taken = _filter ? _filter(character) : std::string(character);
    const std::size_t count = character_count(taken);
    // The filter may drop a character or return several. A result too long for the room is skipped
    // whole, and the loop goes on, as a later one may still fit.
    if (count == 0 || count > room) continue;
    added += taken;
    room -= count;
  }
  if (added.empty()) return false;
  _text.insert(_caret, added);
  _caret += added.size();
  return true;
}

// Returns whether the key belongs to editing, not whether anything changed: Backspace at the start
// still returns true, so on_key consumes it.
bool TextField::_edit_key(Key key) {
  switch (key) {
    case Key::LEFT: _caret = previous_boundary(_text, _caret); return true;
    case Key::RIGHT: _caret = next_boundary(_text, _caret); return true;
    case Key::HOME: _caret = 0; return true;
    case Key::END: _caret = _text.size(); return true;
    case Key::BACKSPACE:
    case Key::DELETE: {
      const std::size_t from = key == Key::BACKSPACE ? previous_boundary(_text, _caret) : _caret;
      const std::size_t to = key == Key::BACKSPACE ? _caret : next_boundary(_text, _caret);
      if (from == to) return true;
      _text.erase(from, to - from);
      // After Backspace the caret moves back to the start of the gap; after Delete `from` is where
      // it already was.
      _caret = from;
      _changed();
      return true;
    }
    default: return false;
  }
}

void TextField::_changed() {
  request_repaint();
  changed.emit(_text);
}

void TextField::on_key(InputEvent& event) {
  switch (event.type) {
    case InputType::TEXT_INPUT:
    case InputType::PASTE:
      // Consumed even when the filter or the limit rejects all of the text.
      event.consumed = true;
      if (_insert(event.text)) _changed();
      return;
    case InputType::COPY:
      event.consumed = true;
      // Copies the whole text; an empty field leaves the clipboard as it was.
      if (!_text.empty()) set_clipboard_text(_text);
      return;
    case InputType::KEY_DOWN: break;
    default: return;
  }
  if (_edit_key(event.key)) {
    event.consumed = true;
    request_repaint();
  } else if (event.key == Key::ENTER) {
    event.consumed = true;
    // Holding Enter submits once, as repeats are consumed without a signal.
    if (!event.repeat) submitted.emit(_text);
  } else if (event.key == Key::SPACE) {
    // The space itself arrives as typed text; it must not press anything.
    event.consumed = true;
  }
}

void TextField::on_pointer(InputEvent& event) {
  if (event.type != InputType::POINTER_DOWN && event.type != InputType::POINTER_UP) return;
  event.consumed = true;
  if (event.type == InputType::POINTER_DOWN) {
    _caret = _caret_at(to_local(event.position).x);
    request_repaint();
  }
}

void TextField::on_focus_changed(bool) { request_repaint(); }

Vec2 TextField::compute_least_size() const {
  const Font* font = theme().font.get();
  const float line = font ? font->line_height(font_size()) : 0.0f;
  const float placeholder = font ? font->advance(_placeholder, font_size()) : 0.0f;
  // Only the placeholder is measured, not the text, so typing does not resize the field.
  return Vec2{std::max(theme().text_field_width, placeholder + CARET_WIDTH), line} + field_margins().total();
}

float TextField::_caret_x() const {
  const Font* font = theme().font.get();
  return font ? font->advance(std::string_view(_text).substr(0, _caret), font_size()) : 0.0f;
}

std::size_t TextField::_caret_at(float local_x) const {
  const Font* font = theme().font.get();
  if (!font) return _text.size();
  // Undoes the offset used by draw, giving a distance from the start of the text.
  const float x = local_x - field_margins().left + _scroll;
  std::size_t best = 0;
  float best_distance = std::fabs(x);
  for (std::size_t at = 0; at < _text.size();) {
    at = next_boundary(_text, at);
    const float distance = std::fabs(x - font->advance(std::string_view(_text).substr(0, at), font_size()));
    // Picks the nearest boundary: with characters 10 wide, x = 26 is 6 from the second and 4 from
    // the third, so the caret goes to 3. A tie keeps the earlier one.
    if (distance < best_distance) {
      best_distance = distance;
      best = at;
    }
  }
  return best;
}

void TextField::draw(Canvas& canvas) {
  const Theme& look = theme();
  const bool focused = has_focus();
  if (const auto& box = focused ? look.text_field_focus_style : look.text_field_style) box->draw(canvas, local_rect());
  const Font* font = look.font.get();
  if (!font) return;
  const Rect area = field_margins().inset(local_rect());
  const float text_width = font->advance(_text, font_size());
  const float caret_x = _caret_x();
  // The caret stays in view: the text moves left under a narrow box.
  _scroll = std::clamp(_scroll, std::min(std::max(0.0f, caret_x + CARET_WIDTH - area.w), caret_x), caret_x);
  // Pulls the text back after deletions so no needless blank remains at the right: text 150 wide
  // in an area of 100 scrolls by at most 52, and text of 90 not at all. The clamp before it caps
  // its lower bound at caret_x, because std::clamp needs ordered bounds even in a box narrower
  // than the caret.
  _scroll = std::min(_scroll, std::max(0.0f, text_width + CARET_WIDTH - area.w));
  const float line = font->line_height(font_size());
  const float top = area.y + std::round((area.h - line) / 2);
  const Vec2 baseline{area.x - _scroll, std::round(top + font->ascent(font_size()))};
  // Clips the sides to the text area but leaves the box's full height. The early return for a
  // missing font comes before this, so each push meets its pop.
  canvas.push_clip(Rect{area.x, local_rect().y, area.w, local_rect().h});
  if (_text.empty()) {
    canvas.text(*font, font_size(), {area.x, baseline.y}, _placeholder, look.text_field_placeholder_color);
  } else {
    canvas.text(*font, font_size(), baseline, _text, look.text_color);
  }
  if (focused) {
    canvas.fill_rect({std::round(area.x + caret_x - _scroll), top, CARET_WIDTH, line}, look.text_field_caret_color);
  }
  canvas.pop();
}

}  // namespace gf
