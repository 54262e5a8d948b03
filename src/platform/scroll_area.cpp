/*
 * Scrolls the first visible child by giving it a negative y position inside a clipping parent, and
 * draws a bar in proportion. Layout and set_scroll_offset both clamp the offset and write it to
 * the content, so the two must keep the same placement rule.
 */
#include "platform/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "platform/theme.h"

namespace gf {
namespace {
// Space between the scroll bar and the content and the area's edge.
constexpr float BAR_GAP = 3.0f;
}  // namespace

ScrollArea::ScrollArea(std::string name) : Element(std::move(name)) { clips_children = true; }

Element* ScrollArea::_content() const {
  for (const auto& c : children()) {
    if (c->is_visible()) return c.get();
  }
  return nullptr;
}

float ScrollArea::scroll_range() const {
  const Element* content = _content();
  return content ? content->size().y : 0.0f;
}

int ScrollArea::max_scroll_offset() const {
  // Rounded up so the last part of a pixel can be reached: content 300.4 high in a 200 high area
  // gives 101. Shorter content gives 0.
  return std::max(0, static_cast<int>(std::ceil(scroll_range() - visible_height())));
}

void ScrollArea::set_scroll_offset(int offset) {
  offset = std::clamp(offset, 0, max_scroll_offset());
  if (offset == _offset) return;
  _offset = offset;
  if (Element* content = _content()) content->set_position({0, static_cast<float>(-_offset)});
  request_repaint();
}

void ScrollArea::scroll_into_view(const Element& element) {
  const Rect target = element.global_rect();
  const Rect view = global_rect();
  if (target.y < view.y) {
    set_scroll_offset(_offset - static_cast<int>(std::ceil(view.y - target.y)));
  } else if (target.bottom() > view.bottom()) {
    // With the view ending at 300 and the element at 340, the offset grows by 40. An element that
    // already starts above the view is aligned by its top instead.
    set_scroll_offset(_offset + static_cast<int>(std::ceil(target.bottom() - view.bottom())));
  }
}

void ScrollArea::on_descendant_focused(Element& focused) { scroll_into_view(focused); }

// Only the content's width counts (and the bar's): its height is what scrolls.
Vec2 ScrollArea::compute_least_size() const {
  const Element* content = _content();
  return {content ? content->least_size().x + theme().scroll_bar_width + 2 * BAR_GAP : 0.0f, 0.0f};
}

void ScrollArea::layout_children() {
  Element* content = _content();
  if (!content) return;
  // Uses the least size, since the content has not been given its new height yet.
  const float height = std::max(size().y, content->least_size().y);
  const int max_offset = std::max(0, static_cast<int>(std::ceil(height - size().y)));
  _offset = std::clamp(_offset, 0, max_offset);
  // Content that scrolls leaves room for the bar beside it.
  const float bar_room = max_offset > 0 ? theme().scroll_bar_width + 2 * BAR_GAP : 0.0f;
  content->set_rect({0, static_cast<float>(-_offset), std::max(0.0f, size().x - bar_room), height});
}

void ScrollArea::draw_over(Canvas& canvas) {
  const float range = scroll_range(), page = visible_height();
  if (range <= page || page <= 0) return;
  const Theme& t = theme();
  const float bar_h = std::max(24.0f, page * page / range);
  // A page of 200 over a range of 800 gives a bar 50 high; at offset 300 of 600 it sits at 75. The
  // early return keeps the divisor at 1 or more.
  const float bar_y = (page - bar_h) * static_cast<float>(_offset) / static_cast<float>(max_scroll_offset());
  const float w = t.scroll_bar_width;
  canvas.fill_rounded_rect({size().x - w - BAR_GAP, bar_y, w, bar_h}, CornerRadii::all(w / 2), t.scroll_bar_color);
}

}  // namespace gf
