#pragma once

#include "platform/canvas.h"

namespace gf {

// Takes every drawing call and draws nothing, counting them: the cost of
// building a frame apart from rasterising it.
class NullCanvas : public Canvas {
 public:
  void fill_rect(const Rect&, const Color&) override { ++calls; }
  void stroke_rect(const Rect&, const Color&, float) override { ++calls; }
  void line(Vec2, Vec2, const Color&, float, bool) override { ++calls; }
  void fill_rounded_rect(const Rect&, const CornerRadii&, const Color&) override { ++calls; }
  void stroke_rounded_rect(const Rect&, const CornerRadii&, const Color&, float) override { ++calls; }
  void soft_shadow(const Rect&, const CornerRadii&, const Color&, float) override { ++calls; }
  void fill_convex(const Vec2*, int, const Color&) override { ++calls; }
  void text(const Font&, int, Vec2, std::string_view, const Color&, TextAlign, float) override { ++calls; }
  void push_offset(Vec2) override {}
  void push_opacity(float) override {}
  void push_clip(const Rect&) override {}
  void push_blend(BlendMode) override {}
  void pop() override {}
  Vec2 offset() const override { return {}; }

  long calls = 0;
};

}  // namespace gf
