/*
 * A toggling button whose least size and drawing make room for a square box to the left of the
 * label. The box is centred in the content's height, and the text starts check_size plus check_gap
 * further right.
 */
#include "platform/check_box.h"

#include <algorithm>
#include <cmath>

namespace gf {

CheckBox::CheckBox(std::string name, std::string text) : Button(std::move(name), std::move(text)) {
  set_toggle_mode(true);
  set_align(TextAlign::LEFT);
  // Virtual calls made while Button's constructor runs do not reach the overrides here, so the
  // least size is worked out again.
  update_least_size();
}

const PerLook<std::shared_ptr<StyleBox>>& CheckBox::theme_styles() const { return theme().check_box_styles; }

Vec2 CheckBox::compute_least_size() const {
  const Theme& t = theme();
  const Vec2 label = Button::compute_least_size();
  const float box_h = t.check_size + content_margins().vertical();
  return {label.x + t.check_size + (text().empty() ? 0 : t.check_gap), std::max(label.y, box_h)};
}

Rect CheckBox::_box_rect() const {
  const Rect content = content_rect();
  const float s = theme().check_size;
  // With content.y at 0, a height of 31 and a box of 20 give 5.5, which rounds to 6.
  return {content.x, std::round(content.y + (content.h - s) / 2), s, s};
}

void CheckBox::draw(Canvas& canvas) {
  const Theme& t = theme();
  draw_box(canvas);
  const Rect box = _box_rect();
  const float alpha = is_disabled() ? 0.4f : 1.0f;
  auto frame = FlatStyle::make(Color::rgba(0, 0, 0, 0.35f));
  frame->set_border(2, t.check_box_color.with_alpha(alpha));
  frame->corner_radii = CornerRadii::all(4);
  frame->draw(canvas, box);
  if (is_pressed()) {
    const Rect mark = box.grown(-6);
    canvas.fill_rounded_rect(mark, CornerRadii::all(2), t.check_mark_color.with_alpha(alpha));
  }
  const Font* font = t.font.get();
  if (!font || text().empty()) return;
  const Rect content = content_rect();
  const float shift = t.check_size + t.check_gap;
  // Content narrower than the shift would otherwise give a negative width.
  const Rect text_area{content.x + shift, content.y, std::max(0.0f, content.w - shift), content.h};
  draw_text_lines(canvas, *font, font_size(), TextLines::layout(font, font_size(), text(), 0), text_area,
                  TextAlign::LEFT, font_color(current_look()));
}

}  // namespace gf
