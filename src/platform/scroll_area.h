#pragma once

#include <string>

#include "platform/element.h"

namespace gf {

// Shows a vertical window onto its content (its first visible child),
// which takes the area's width and at least its height. The content is
// clipped to the area; a thin bar on the right shows where the window is.
class ScrollArea : public Element {
 public:
  explicit ScrollArea(std::string name = {});

  // Whole pixels from the top of the content to the top of the window.
  int scroll_offset() const { return _offset; }
  // Clamped to [0, max_scroll_offset()].
  void set_scroll_offset(int offset);
  // The content's height.
  float scroll_range() const;
  float visible_height() const { return size().y; }
  int max_scroll_offset() const;
  // Scrolls the least distance that brings the element, a descendant,
  // fully into view.
  void scroll_into_view(const Element& element);

  void draw_over(Canvas& canvas) override;
  void on_descendant_focused(Element& focused) override;

 protected:
  Vec2 compute_least_size() const override;
  void layout_children() override;

 private:
  Element* _content() const;
  int _offset = 0;
};

}  // namespace gf
