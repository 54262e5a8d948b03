/*
 * Decides which of three layout shapes the game uses and converts between window pixels, CSS
 * pixels and base units. The functions ending in _for work only from what they are given, while
 * their namesakes gather the window, platform and command line values and pass them on. shape() is
 * worked out afresh at each call, so on_turn() can notice a turn by comparing it with the shape it
 * started from.
 */
#include "ui/mobile_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/platform_info.h"
#include "platform/screen.h"

namespace gf {

namespace {

// A plain decimal number ("40", "-3", "47.5"), or 0 when the text is not one.
float decimal_or_zero(const std::string& text) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  // Checked by hand because strtod alone would also accept forms such as "1e5", "0x10" or "inf".
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return 0.0f;
    }
  }
  // Catches an empty text, a lone sign and a lone point.
  if (digits == 0) return 0.0f;
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

}  // namespace

bool MobileLayout::is_phone() {
  return PlatformInfo::is_phone() || PlatformInfo::is_web_android() || PlatformInfo::is_ios();
}

MobileLayout::Shape MobileLayout::shape_for(bool phone, bool forced, IntSize window_px) {
  // The forced shape is tested first, so it gives the upright layout on a desktop too.
  if (forced) return Shape::PORTRAIT;
  if (!phone) return Shape::DESKTOP;
  // A square or unknown window is taken as upright, the way phones start.
  return window_px.w > window_px.h ? Shape::PHONE_LANDSCAPE : Shape::PORTRAIT;
}

MobileLayout::Shape MobileLayout::shape() {
  const App* app = App::current();
  // Without an app the size is 0 by 0, which a phone takes as upright.
  return shape_for(is_phone(), GameArgs::process().has(FORCE_ARG), app != nullptr ? app->window_size_px() : IntSize{});
}

bool MobileLayout::is_portrait() { return shape() == Shape::PORTRAIT; }

void MobileLayout::apply(App& window) {
  const Shape now = shape();
  if (now == Shape::DESKTOP) return;
  const IntSize base = now == Shape::PORTRAIT ? BASE_SIZE : LANDSCAPE_BASE_SIZE;
  if (window.content_scale_size() != base) window.set_content_scale_size(base);
}

void MobileLayout::on_turn(Screen& screen, std::function<bool()> turned) {
  // Shared by the handler and its deferred task. It is set before the task is queued, so a burst
  // of resizes queues only one. Afterwards it holds what turned() returned: true keeps further
  // turns ignored, false lets the next resize try again.
  auto waiting = std::make_shared<bool>(false);
  screen.resized.subscribe([&screen, built = shape(), turned = std::move(turned), waiting] {
    App* app = App::current();
    // Turning back to the shape the screen was built for needs nothing.
    if (app == nullptr || *waiting || shape() == built) return;
    // A phone's keyboard takes its height from the page while the player
    // types: that is no turn, and a new screen would drop the typing.
    const Element* focused = screen.focused();
    if (focused != nullptr && focused->takes_text_input()) return;
    *waiting = true;
    app->scheduler().defer([turned, waiting] { *waiting = turned(); }, screen.lifetime());
  });
}

float MobileLayout::base_scale(IntSize window_px) {
  const float by_width = static_cast<float>(window_px.w) / BASE_SIZE.w;
  const float by_height = static_cast<float>(window_px.h) / BASE_SIZE.h;
  // The tighter direction decides. The floor keeps top_inset_for from dividing by zero when the
  // window size is unknown.
  return std::max(std::min(by_width, by_height), 0.01f);
}

float MobileLayout::touch_min_h_for(float css_pixel_ratio, float content_scale) {
  // With a pixel ratio of 3 and a content scale of 1.5, one CSS pixel is 2 base units, so the CSS
  // minimum is doubled before the larger of the two minimums is taken.
  return std::max(MIN_TOUCH_H, MIN_TOUCH_CSS_PX * css_pixel_ratio / std::max(content_scale, 0.01f));
}

float MobileLayout::css_pixel_ratio() {
  if (const auto given = GameArgs::process().first_value(PIXEL_RATIO_ARG_PREFIX)) {
    // Text that is not a number reads as 0 and so ends up as a ratio of 1.
    return std::clamp(decimal_or_zero(*given), 1.0f, MAX_PIXEL_RATIO);
  }
  return PlatformInfo::css_pixel_ratio();
}

float MobileLayout::touch_min_h() {
  App* app = App::current();
  return app != nullptr ? touch_min_h_for(css_pixel_ratio(), app->content_scale()) : MIN_TOUCH_H;
}

float MobileLayout::touch_h(float usual) { return shape() == Shape::DESKTOP ? usual : std::max(usual, touch_min_h()); }

float MobileLayout::css_to_base(float css_px) {
  App* app = App::current();
  return app != nullptr ? css_px * css_pixel_ratio() / app->content_scale() : css_px;
}

float MobileLayout::top_inset_for(const InsetInputs& in) {
  if (!in.portrait) return 0.0f;
  // args must be set whenever portrait is true. A given value is taken as base units already, so
  // it is clamped but not scaled.
  if (const auto given = in.args->first_value(SAFE_TOP_ARG_PREFIX)) {
    return std::clamp(decimal_or_zero(*given), MIN_TOP_INSET, MAX_TOP_INSET);
  }
  if (in.safe_area.w <= 0 || in.safe_area.h <= 0) {
    return in.phone ? FALLBACK_TOP_INSET : MIN_TOP_INSET;
  }
  // A safe area starting 90 pixels below the display's top, at a base scale of 1.5, gives 60 base
  // units before clamping.
  const float inset_px = in.safe_area.y - in.display_position.y;
  return std::clamp(inset_px / base_scale(in.window_px), MIN_TOP_INSET, MAX_TOP_INSET);
}

float MobileLayout::top_inset() {
  InsetInputs inputs;
  inputs.args = &GameArgs::process();
  inputs.portrait = is_portrait();
  inputs.phone = is_phone();
  // The platform is asked only when top_inset_for will read the answer, so not when sideways or
  // when the argument gives the inset.
  if (inputs.portrait && !inputs.args->first_value(SAFE_TOP_ARG_PREFIX)) {
    inputs.safe_area = PlatformInfo::safe_area();
    inputs.display_position = PlatformInfo::display_position();
    if (App* app = App::current()) inputs.window_px = app->window_size_px();
  }
  return top_inset_for(inputs);
}

}  // namespace gf
