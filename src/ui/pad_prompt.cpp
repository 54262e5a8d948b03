/*
 * Turns stored prompts into controller badges and paints them. Nothing about a badge's place is
 * kept: draw() calls badges(), which reads the screen and the controls as they are at that moment,
 * drops the prompts that do not apply, and passes the rest to _place() with their number in line.
 * The rectangles travel in screen coordinates until draw() shifts them into the element's own.
 */
#include "ui/pad_prompt.h"

#include <algorithm>
#include <map>
#include <utility>

#include "look/palette.h"
#include "platform/button.h"
#include "platform/screen.h"
#include "platform/theme.h"

namespace gf {

namespace {

// A badge's height as a share of its control's, within these bounds.
constexpr float HEIGHT_SHARE = 0.6f;
// A control 50 tall gets a badge of 30; one 20 tall would get 12 and is raised to 18, and one 100
// tall would get 60 and is cut to 40.
constexpr float MIN_HEIGHT = 18.0f;
constexpr float MAX_HEIGHT = 40.0f;
// Between badges, and from a control's edge, as shares of the badge's height.
constexpr float GAP_SHARE = 0.2f;
constexpr float INSET_SHARE = 0.35f;
constexpr float START_WIDTH_SHARE = 2.2f;
constexpr float RING_SHARE = 0.09f;
constexpr float LETTER_SHARE = 0.7f;
constexpr float START_LETTER_SHARE = 0.56f;
// Capitals stand this share of their size above the baseline.
constexpr float CAP_SHARE = 0.36f;

const char* label_of(PadButton button) {
  switch (button) {
    case PadButton::A: return "A";
    case PadButton::B: return "B";
    case PadButton::X: return "X";
    case PadButton::Y: return "Y";
    case PadButton::START: return "Start";
  }
  return "";
}

// The null test comes first because the later ones dereference the control. _place() dereferences
// it too without a test of its own, so a prompt must pass here before it gets there.
bool is_shown(const PadPrompts::Prompt& prompt) {
  const BaseButton* control = prompt.control;
  return control != nullptr && control->is_visible_in_tree() && !control->is_disabled() &&
         (!prompt.only_when_pressed || control->is_pressed());
}

}  // namespace

Color pad_button_color(PadButton button) {
  switch (button) {
    case PadButton::A: return Color::from_hex(0x39ff88);
    case PadButton::B: return Color::from_hex(0xff3b5c);
    case PadButton::X: return Color::from_hex(0x3aa0ff);
    case PadButton::Y: return Palette::SUN_YELLOW;
    case PadButton::START: return Palette::LILAC;
  }
  return Palette::LILAC;
}

float pad_badge_width(PadButton button, float height) {
  return button == PadButton::START ? height * START_WIDTH_SHARE : height;
}

void draw_pad_badge(Canvas& canvas, PadButton button, const Rect& rect) {
  const Color color = pad_button_color(button);
  const CornerRadii round = CornerRadii::all(rect.h * 0.5f);
  canvas.soft_shadow(rect, round, color.with_alpha(0.35f), rect.h * 0.2f);
  canvas.fill_rounded_rect(rect, round, Palette::NAVY_DEEP);
  canvas.stroke_rounded_rect(rect, round, color, std::max(1.5f, rect.h * RING_SHARE));
  const Font* font = theme().font.get();
  if (font == nullptr) return;
  const float share = button == PadButton::START ? START_LETTER_SHARE : LETTER_SHARE;
  const int size = std::max(8, static_cast<int>(rect.h * share));
  const float baseline = rect.y + rect.h * 0.5f + static_cast<float>(size) * CAP_SHARE;
  canvas.text(*font, size, {rect.x, baseline}, label_of(button), color, TextAlign::CENTER, rect.w);
}

PadPrompts::PadPrompts(std::string name) : Element(std::move(name)) {
  fills_parent = true;
  pointer_filter = PointerFilter::IGNORE;
}

// The copy keeps a bare pointer to the control, and no prompt is ever taken out again, so the
// control must live as long as badges are asked for.
void PadPrompts::add_prompt(const Prompt& prompt) {
  _prompts.push_back(prompt);
  request_repaint();
}

std::vector<PadPrompts::Badge> PadPrompts::badges() const {
  std::vector<Badge> badges;
  const Screen* root = screen();
  if (root == nullptr || !root->pad_in_use() || !is_visible_in_tree()) return badges;
  // How many badges each control has so far at each place.
  std::map<std::pair<const BaseButton*, Place>, int> counts;
  for (const Prompt& prompt : _prompts) {
    if (!is_shown(prompt)) continue;
    // A new key starts at 0, so the first shown prompt gets index 0 and the next one 1. Skipped
    // prompts are not counted and leave no gap in the line.
    const int index = counts[{prompt.control, prompt.place}]++;
    badges.push_back({prompt.control, prompt.button, _place(prompt, index, root->size().x)});
  }
  return badges;
}

Rect PadPrompts::_place(const Prompt& prompt, int index, float screen_w) {
  const Rect control = prompt.control->global_rect();
  const float height = std::clamp(control.h * HEIGHT_SHARE, MIN_HEIGHT, MAX_HEIGHT);
  const float gap = height * GAP_SHARE;
  const float width = pad_badge_width(prompt.button, height);
  const float y = control.y + (control.h - height) * 0.5f;
  const float inset = height * INSET_SHARE + static_cast<float>(index) * (width + gap);
  if (prompt.place == Place::INSIDE_START) return {control.x + inset, y, width, height};
  if (prompt.place == Place::INSIDE_END) return {control.right() - inset - width, y, width, height};
  const float x = control.right() + gap + static_cast<float>(index) * (width + gap);
  // On a screen 720 wide, a control from 500 to 700 with a badge 40 tall would put a letter at 708
  // to 748, so it goes under the control at x 580, centred on 600. The inner max keeps the clamp's
  // upper bound from falling below its lower one when the badge is wider than the screen.
  if (x + width <= screen_w) return {x, y, width, height};
  // A control at the screen's edge has its badge under it instead.
  const float under_x = std::clamp(control.center().x - width * 0.5f, 0.0f, std::max(screen_w - width, 0.0f));
  return {under_x + static_cast<float>(index) * (width + gap), control.bottom() + gap, width, height};
}

void PadPrompts::draw(Canvas& canvas) {
  const Vec2 origin = global_rect().position();
  for (const Badge& badge : badges()) draw_pad_badge(canvas, badge.button, badge.rect.translated(origin * -1.0f));
}

}  // namespace gf
