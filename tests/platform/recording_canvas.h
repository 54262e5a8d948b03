/*
 * Stands in for a real canvas so that tests can look at drawing calls instead of pixels. Each push
 * method copies the top state, changes one part and stacks the copy, so pop restores all of it at
 * once. The drawing methods pass through _log, which applies the state on top of the stack and
 * appends a Call, and tests then read calls directly or through of_kind and texts.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace gf::testing {

// A canvas that logs what is drawn, in screen coordinates, with the opacity
// and clip in force at the time.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { FILL, STROKE, LINE, ROUNDED, ROUNDED_STROKE, SHADOW, CONVEX, TEXT };
  struct Call {
    Kind kind;
    Rect rect;  // the text's baseline start and width for TEXT
    Color color;
    float opacity;
    Rect clip;
    std::string text;
    // Set for ROUNDED, ROUNDED_STROKE and SHADOW; the other kinds leave it at its default.
    CornerRadii radii;
  };

  std::vector<Call> calls;

  void fill_rect(const Rect& rect, const Color& color) override { _log(Kind::FILL, rect, color); }
  void stroke_rect(const Rect& rect, const Color& color, float) override { _log(Kind::STROKE, rect, color); }
  void line(Vec2 from, Vec2 to, const Color& color, float, bool) override {
    // The rect holds the start and the step to the end, so its size can be negative: a line from x
    // = 10 to x = 4 has width -6. The line's width and antialiasing are not logged.
    _log(Kind::LINE, {from.x, from.y, to.x - from.x, to.y - from.y}, color);
  }
  void fill_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color) override {
    _log(Kind::ROUNDED, rect, color).radii = radii;
  }
  void stroke_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color, float) override {
    _log(Kind::ROUNDED_STROKE, rect, color).radii = radii;
  }
  void soft_shadow(const Rect& rect, const CornerRadii& radii, const Color& color, float) override {
    _log(Kind::SHADOW, rect, color).radii = radii;
  }
  void fill_convex(const Vec2* points, int count, const Color& color) override {
    // Just the first point is kept, as an empty rect, and points is not read when count is 0.
    _log(Kind::CONVEX, count > 0 ? Rect{points[0].x, points[0].y, 0, 0} : Rect{}, color);
  }
  void text(const Font&, int, Vec2 baseline_start, std::string_view utf8, const Color& color, TextAlign,
            float width) override {
    _log(Kind::TEXT, {baseline_start.x, baseline_start.y, width, 0}, color).text = std::string(utf8);
  }

  void push_offset(Vec2 offset) override {
    State s = _top();
    s.offset = s.offset + offset;
    _stack.push_back(s);
  }
  void push_opacity(float opacity) override {
    State s = _top();
    // Nested opacities multiply: 0.5 within 0.5 logs 0.25.
    s.opacity *= opacity;
    _stack.push_back(s);
  }
  void push_clip(const Rect& rect) override {
    State s = _top();
    // The clip is fixed in screen coordinates by the offset in force now, so a later push_offset
    // does not move it, and nesting can narrow it but not widen it.
    s.clip = s.clip.intersection(rect.translated(s.offset));
    _stack.push_back(s);
  }
  // The mode is not logged, but an entry is still stacked so that the matching pop does not remove
  // another push's state.
  void push_blend(BlendMode) override { _stack.push_back(_top()); }
  void pop() override {
    // A pop with nothing pushed is ignored, and balanced() stays true after it.
    if (!_stack.empty()) _stack.pop_back();
  }
  Vec2 offset() const override { return _top().offset; }

  bool balanced() const { return _stack.empty(); }
  std::vector<Call> of_kind(Kind kind) const {
    std::vector<Call> found;
    for (const auto& c : calls) {
      if (c.kind == kind) found.push_back(c);
    }
    return found;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const auto& c : calls) {
      if (c.kind == Kind::TEXT) found.push_back(c.text);
    }
    return found;
  }

 private:
  struct State {
    Vec2 offset;
    float opacity = 1.0f;
    // Reaches from -1e6 to 1e6 both ways, which amounts to no clip until one is pushed.
    Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};
  };
  State _top() const { return _stack.empty() ? State{} : _stack.back(); }
  Call& _log(Kind kind, const Rect& rect, const Color& color) {
    const State s = _top();
    calls.push_back({kind, rect.translated(s.offset), color, s.opacity, s.clip, {}, {}});
    // The reference lasts until the next call is logged, as growing the vector may move its
    // elements; callers use it at once to fill in radii or text.
    return calls.back();
  }
  std::vector<State> _stack;
};

}  // namespace gf::testing
