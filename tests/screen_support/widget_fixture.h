#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/element.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/theme.h"

namespace gf {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << " " << r.w << "x" << r.h << ")";
}
}  // namespace gf

namespace gf::testing {

// The theme's text measured with the game's face, read from the copy the
// build puts beside its programs so that no resource tree is needed.
inline void use_play_font() {
  if (theme().font) return;
  std::ifstream file(std::string(GF_BIN_DIR) + "/" + Theme::DEFAULT_FONT_PATH, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  theme().font = Font::from_bytes(std::move(bytes)).font;
}

// An element of a fixed least size that takes pointer events and counts them.
class Probe : public Element {
 public:
  explicit Probe(std::string name, Vec2 least = {10, 10}, PointerFilter filter = PointerFilter::STOP)
      : Element(std::move(name)) {
    pointer_filter = filter;
    set_custom_least_size(least);
  }
  void on_pointer(InputEvent& event) override {
    ++pointer_events;
    last_local = to_local(event.position);
  }
  int pointer_events = 0;
  Vec2 last_local;
};

// An element that fills its rectangle with one colour.
class Swatch : public Element {
 public:
  using Element::Element;
  void draw(Canvas& canvas) override { canvas.fill_rect(local_rect(), Color::rgba(1, 0, 0)); }
};

inline InputEvent pointer(InputType type, Vec2 at, Vec2 relative = {}) {
  InputEvent e;
  e.type = type;
  e.position = at;
  e.relative = relative;
  return e;
}

// An event that carries only its type, such as CANCEL.
inline InputEvent action(InputType type) {
  InputEvent e;
  e.type = type;
  return e;
}

// Typed or pasted text: TEXT_INPUT or PASTE.
inline InputEvent typed(InputType type, std::string text) {
  InputEvent e;
  e.type = type;
  e.text = std::move(text);
  return e;
}

inline InputEvent key(Key k, bool shift = false) {
  InputEvent e;
  e.type = InputType::KEY_DOWN;
  e.key = k;
  e.shift = shift;
  return e;
}

inline bool send(Screen& screen, InputEvent event) {
  screen.dispatch_input(event);
  return event.consumed;
}

inline void click(Screen& screen, Vec2 at) {
  send(screen, pointer(InputType::POINTER_MOTION, at));
  send(screen, pointer(InputType::POINTER_DOWN, at));
  send(screen, pointer(InputType::POINTER_UP, at));
}

// A screen of a given size, laid out.
inline std::unique_ptr<Screen> make_screen(Vec2 size = {400, 300}) {
  auto screen = std::make_unique<Screen>("Root");
  screen->set_size(size);
  return screen;
}

}  // namespace gf::testing
