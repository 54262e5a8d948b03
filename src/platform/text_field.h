#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/event.h"
#include "platform/element.h"

namespace gf {

// A one-line text entry. A press or Tab gives it the focus, and the app runs
// the platform's text input while it has it. Typed and pasted text goes in at
// the caret; Backspace, Delete, Left, Right, Home and End edit and move;
// Ctrl+C copies the whole text. Enter raises `submitted`; Escape, Tab, Up and
// Down are left to the screen. The caret stands between characters (UTF-8).
class TextField : public Element {
 public:
  // What one typed or pasted character becomes in the field: itself, another
  // (an upper-case letter), or nothing to refuse it.
  using Filter = std::function<std::string(std::string_view character)>;
  // Without a maximum of its own a field still takes no more than this.
  static constexpr std::size_t DEFAULT_MAX_LENGTH = 256;

  explicit TextField(std::string name = {}, std::string placeholder = {});

  // Every change the player makes, with the new text; set_text raises none.
  Event<const std::string&> changed;
  // Enter, with the text.
  Event<const std::string&> submitted;

  const std::string& text() const { return _text; }
  // Takes the text as typing would (filter, control characters, the maximum
  // length) and puts the caret at its end.
  void set_text(std::string_view text);
  const std::string& placeholder() const { return _placeholder; }
  void set_placeholder(std::string placeholder);
  // Applies to what comes in from now on; the text already in the field stays.
  void set_filter(Filter filter) { _filter = std::move(filter); }
  // In characters; text beyond it is cut, also in a paste.
  std::size_t max_length() const { return _max_length; }
  void set_max_length(std::size_t characters);
  // The caret's place as a byte offset into text(), always between characters.
  std::size_t caret() const { return _caret; }
  // The theme's size unless one was set.
  int font_size() const;
  void set_font_size(int pixel_size);

  void draw(Canvas& canvas) override;
  void on_pointer(InputEvent& event) override;
  void on_key(InputEvent& event) override;
  void on_focus_changed(bool focused) override;
  bool takes_text_input() const override { return true; }

 protected:
  Vec2 compute_least_size() const override;

 private:
  // Inserts what the filter and the length leave of `typed`; true when it changed.
  bool _insert(std::string_view typed);
  // Handles an editing key; true when the key was one.
  bool _edit_key(Key key);
  void _changed();
  float _caret_x() const;
  std::size_t _caret_at(float local_x) const;

  std::string _text;
  std::string _placeholder;
  Filter _filter;
  std::size_t _max_length = DEFAULT_MAX_LENGTH;
  std::size_t _caret = 0;
  std::optional<int> _font_size;
  float _scroll = 0.0f;  // how far the text is moved left to keep the caret shown
};

}  // namespace gf
