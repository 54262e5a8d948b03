#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace gf::testing {

// A canvas that logs what is drawn, in screen coordinates, with the opacity
// and clip in force at the time. The one recorder for every test program:
// two classes of this name in one binary would break each other's calls.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { FILL, STROKE, LINE, ROUNDED, ROUNDED_STROKE, SHADOW, CONVEX, TEXT };
  struct Call {
    Kind kind = Kind::FILL;
    Rect rect;  // a line's start and extent; the text's baseline start and width for TEXT
    Color color;
    float opacity = 1.0f;
    Rect clip;
    std::string text;
    CornerRadii radii;
    float width = 0;     // strokes and lines; a shadow's size; a text's box width
    Vec2 from, to;       // a line's ends; a text's baseline start in `from`
    int pixel_size = 0;  // text
  };

  std::vector<Call> calls;

  void fill_rect(const Rect& rect, const Color& color) override { _log(Kind::FILL, rect, color); }
  void stroke_rect(const Rect& rect, const Color& color, float width) override {
    _log(Kind::STROKE, rect, color).width = width;
  }
  void line(Vec2 from, Vec2 to, const Color& color, float width, bool) override {
    Call& call = _log(Kind::LINE, {from.x, from.y, to.x - from.x, to.y - from.y}, color);
    call.width = width;
    call.from = from + _top().offset;
    call.to = to + _top().offset;
  }
  void fill_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color) override {
    _log(Kind::ROUNDED, rect, color).radii = radii;
  }
  void stroke_rounded_rect(const Rect& rect, const CornerRadii& radii, const Color& color, float width) override {
    Call& call = _log(Kind::ROUNDED_STROKE, rect, color);
    call.radii = radii;
    call.width = width;
  }
  void soft_shadow(const Rect& rect, const CornerRadii& radii, const Color& color, float size) override {
    Call& call = _log(Kind::SHADOW, rect, color);
    call.radii = radii;
    call.width = size;
  }
  void fill_convex(const Vec2* points, int count, const Color& color) override {
    _log(Kind::CONVEX, count > 0 ? Rect{points[0].x, points[0].y, 0, 0} : Rect{}, color);
  }
  void text(const Font&, int pixel_size, Vec2 baseline_start, std::string_view utf8, const Color& color, TextAlign,
            float width) override {
    Call& call = _log(Kind::TEXT, {baseline_start.x, baseline_start.y, width, 0}, color);
    call.text = std::string(utf8);
    call.width = width;
    call.from = baseline_start + _top().offset;
    call.pixel_size = pixel_size;
  }

  void push_offset(Vec2 offset) override {
    State s = _top();
    s.offset = s.offset + offset;
    _stack.push_back(s);
  }
  void push_opacity(float opacity) override {
    State s = _top();
    s.opacity *= opacity;
    _stack.push_back(s);
  }
  void push_clip(const Rect& rect) override {
    State s = _top();
    s.clip = s.clip.intersection(rect.translated(s.offset));
    _stack.push_back(s);
  }
  void push_blend(BlendMode) override { _stack.push_back(_top()); }
  void pop() override {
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
  // Square fills whose rectangle equals `rect`.
  std::vector<Call> fills_at(const Rect& rect) const {
    std::vector<Call> found;
    for (const auto& c : calls) {
      if (c.kind == Kind::FILL && c.rect == rect) found.push_back(c);
    }
    return found;
  }

 private:
  struct State {
    Vec2 offset;
    float opacity = 1.0f;
    Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};
  };
  State _top() const { return _stack.empty() ? State{} : _stack.back(); }
  Call& _log(Kind kind, const Rect& rect, const Color& color) {
    const State s = _top();
    Call& call = calls.emplace_back();
    call.kind = kind;
    call.rect = rect.translated(s.offset);
    call.color = color;
    call.opacity = s.opacity;
    call.clip = s.clip;
    return call;
  }
  std::vector<State> _stack;
};

}  // namespace gf::testing
