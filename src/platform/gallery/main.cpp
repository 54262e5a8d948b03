// Renders the platform layer's drawing, text and widgets headless into PNG
// files, for looking at: platform_gallery [-- --out=FOLDER]
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/game_args.h"
#include "core/io.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/headless.h"
#include "platform/label.h"
#include "platform/overlay.h"
#include "platform/panel.h"
#include "platform/particles.h"
#include "platform/screen.h"
#include "platform/slider.h"
#include "platform/style.h"
#include "platform/theme.h"

namespace gf {
namespace {

const Color INK = Color::from_hex(0xF2E9FF);
const Color MAGENTA = Color::from_hex(0xFF2BD6);
const Color CYAN = Color::from_hex(0x2BF3FF);
const Color ORANGE = Color::from_hex(0xFF8A2B);
const Color NIGHT = Color::from_hex(0x140A26);

// Each of these characters takes two bytes in UTF-8, so the pages also show that text is decoded
// rather than drawn byte by byte.
constexpr const char* LATIN1_SAMPLE = "¿¡×÷¶ÿ";

// A screen that paints a night background and then whatever the page draws.
class PageScreen : public Screen {
 public:
  explicit PageScreen(std::function<void(Canvas&)> sketch = {}) : Screen("Gallery"), _sketch(std::move(sketch)) {}
  void draw(Canvas& canvas) override {
    canvas.fill_rect(local_rect(), NIGHT);
    if (_sketch) _sketch(canvas);
  }

 private:
  std::function<void(Canvas&)> _sketch;
};

// Without the theme's font the page stays at its background; without the bold face only the bold
// samples are left out. The baseline moves down by each size's ascent plus 4, then by its descent,
// so lines of different sizes do not overlap.
void draw_text_page(Canvas& canvas) {
  const std::shared_ptr<Font> regular = theme().font;
  const std::shared_ptr<Font> bold = Font::load("fonts/Play-Bold.ttf");
  if (!regular) return;
  float baseline = 16.0f;
  for (const int size : {8, 10, 12, 16, 24, 32, 48}) {
    baseline += regular->ascent(size) + 4.0f;
    const std::string line = std::to_string(size) + " px  Cleared: 12 / 40  " + LATIN1_SAMPLE + "  AVAWAY";
    canvas.text(*regular, size, {16, baseline}, line, INK);
    // The bold sample starts 32 pixels after the measured end of the line. If advance and the
    // canvas disagreed, on the kerned pairs of AVAWAY for instance, the gap would look wrong.
    const float after_line = 16.0f + regular->advance(line, size) + 32.0f;
    if (bold) canvas.text(*bold, size, {after_line, baseline}, std::string("Bold ") + LATIN1_SAMPLE, MAGENTA);
    baseline += regular->descent(size);
  }
  // The frame spans 16 to 416, the same start and width of 400 that the aligned texts below are
  // given, so their alignment can be read against its edges.
  canvas.stroke_rect({16, 600, 400, 40}, CYAN, 1);
  canvas.text(*regular, 16, {16, 626}, "left", INK);
  canvas.text(*regular, 16, {16, 626}, "centre", INK, TextAlign::CENTER, 400);
  canvas.text(*regular, 16, {16, 626}, "right", INK, TextAlign::RIGHT, 400);
}

void draw_shapes_page(Canvas& canvas) {
  auto flat = FlatStyle::make(Color::from_hex(0x2A1250));
  flat->corner_radii = CornerRadii::all(14);
  flat->set_border(2, MAGENTA);
  flat->shadow_color = MAGENTA.with_alpha(0.5f);
  flat->shadow_size = 18;
  flat->draw(canvas, {60, 60, 300, 180});
  canvas.soft_shadow({440, 80, 260, 140}, CornerRadii::all(6), Color::rgba(0, 0, 0, 0.8f), 24);
  canvas.fill_rounded_rect({440, 80, 260, 140}, CornerRadii{24, 0, 24, 0}, Color::from_hex(0x3B1C6E));
  canvas.stroke_rect({780, 80, 200, 140}, CYAN, 3);
  canvas.stroke_rect({1000, 80, 200, 140}, ORANGE, 1);
  canvas.stroke_rounded_rect({780, 240, 200, 40}, CornerRadii::all(10), CYAN, 2);
  canvas.stroke_rounded_rect({1000, 240, 200, 40}, CornerRadii{18, 4, 18, 4}, ORANGE, 3);
  // Eight parallel lines from x = 60 to 340, growing from 1 to 4.5 pixels wide, with the last
  // argument alternating so that neighbours can be compared.
  for (int i = 0; i < 8; ++i) {
    const float x = 60.0f + static_cast<float>(i) * 40.0f;
    canvas.line({x, 300}, {x + 120, 460}, CYAN, 1.0f + static_cast<float>(i) * 0.5f, i % 2 == 0);
  }
  // This line and the next have the same slope, colour and width and differ only in the last
  // argument.
  canvas.line({500, 300}, {900, 320}, MAGENTA, 2, false);
  canvas.line({500, 330}, {900, 350}, MAGENTA, 2, true);
  const Vec2 band[] = {{980, 300}, {1200, 300}, {1160, 380}, {1020, 380}};
  canvas.fill_convex(band, 4, ORANGE);
  // The two shapes overlap from 600 to 700 across and 520 to 600 down, where their colours add up.
  // The pop ends the blend mode before the opacity sample.
  canvas.push_blend(BlendMode::ADDITIVE);
  canvas.fill_rounded_rect({500, 480, 200, 120}, CornerRadii::all(20), MAGENTA.with_alpha(0.7f));
  canvas.fill_rounded_rect({600, 520, 200, 120}, CornerRadii::all(20), CYAN.with_alpha(0.7f));
  canvas.pop();
  canvas.push_opacity(0.4f);
  canvas.fill_rect({860, 480, 200, 120}, INK);
  canvas.pop();
}

// Each look of a button through the real widget: the look's theme style set as its normal style.
void add_button_looks(Element& row) {
  // Indexed by the same number as ButtonLook and the theme's arrays, so the captions must keep the
  // enum's order and there must be one for each look.
  const char* names[] = {"Normal", "Hover", "Pressed", "Hover pressed", "Disabled", "Focus"};
  for (std::size_t look = 0; look < BUTTON_LOOK_COUNT; ++look) {
    auto& button = row.add<Button>(names[look], names[look]);
    button.set_custom_least_size({170, 56});
    const auto shown = static_cast<ButtonLook>(look);
    if (shown == ButtonLook::DISABLED) {
      button.set_disabled(true);
    } else if (shown == ButtonLook::FOCUS) {
      button.focus_mode = FocusMode::ALL;
      // Works only because the row already stands in a screen: grab_focus finds the screen through
      // the parents and does nothing without one. The focus mode is set first, as can_take_focus
      // refuses NONE.
      button.grab_focus();
    } else {
      button.set_style(ButtonLook::NORMAL, theme().button_styles[look]);
      button.set_font_color(ButtonLook::NORMAL, theme().button_text_colors[look]);
    }
  }
}

std::unique_ptr<Screen> widgets_page() {
  auto screen = std::make_unique<PageScreen>();
  auto& column = screen->add<VBox>("Column");
  // Leaves a margin of 40 on each side of the 1280 by 720 window that main opens.
  column.set_rect({40, 40, 1200, 640});
  column.set_spacing(24);
  auto& title = column.add<Label>("Title", std::string("Widgets ") + LATIN1_SAMPLE);
  title.set_font_size(32);
  title.set_color(MAGENTA);
  auto& looks = column.add<HBox>("Looks");
  looks.set_spacing(16);
  add_button_looks(looks);
  auto& wrapped = column.add<Button>("Wrapped", "A long caption that wraps onto a second line");
  wrapped.set_wrap(true);
  // Only the width is asked for; the height of 0 leaves that to the caption. Fit::BEGIN keeps the
  // button from being stretched across the column, which would give the caption room for one line.
  wrapped.set_custom_least_size({260, 0});
  wrapped.h_flags.fit = Fit::BEGIN;
  auto& controls = column.add<HBox>("Controls");
  controls.set_spacing(32);
  auto& on = controls.add<CheckBox>("MusicMute", "Mute music");
  on.set_pressed(true);
  controls.add<CheckBox>("ReduceMotion", "Reduce motion");
  auto& slider = controls.add<Slider>("Volume");
  slider.set_range(0, 100);
  slider.set_value(65);
  slider.set_custom_least_size({300, 40});
  auto& modes = column.add<HBox>("Modes");
  auto group = std::make_shared<ButtonGroup>();
  for (const char* caption : {"Clear", "Flag"}) {
    auto& mode = modes.add<Button>(caption, caption);
    mode.set_toggle_mode(true);
    mode.set_group(group);
    mode.set_custom_least_size({140, 56});
  }
  // The cast holds because the loop above adds nothing but Buttons to this row, and child(0) is
  // not null because it adds two.
  static_cast<Button&>(*modes.child(0)).set_pressed(true);
  auto& panel = column.add<Panel>("Panel");
  panel.h_flags.fit = Fit::BEGIN;
  auto& panel_box = panel.add<VBox>("PanelBox");
  panel_box.add<Label>("PanelTitle", "You win");
  panel_box.add<Label>("PanelLine", "Cleared 40 of 40 cells with 2 lives left");
  return screen;
}

std::unique_ptr<Screen> particles_page() {
  auto screen = std::make_unique<PageScreen>([](Canvas& canvas) {
    if (theme().font) canvas.text(*theme().font, 24, {40, 60}, "Particle bursts, additive, mid-life", INK);
  });
  auto& layer = screen->add<OverlayLayer>("Layer");
  const Color colors[] = {MAGENTA, CYAN, ORANGE, Color::from_hex(0xFFE14D)};
  // The bursts have 8, 16, 24 and 32 particles and stand at x = 220, 500, 780 and 1060. Apart from
  // colour they share their settings, so the pictures differ by amount.
  for (int i = 0; i < 4; ++i) {
    BurstSettings settings;
    settings.amount = 8 + i * 8;
    settings.lifetime_s = 0.9f;
    settings.speed_min = 60.0f;
    settings.speed_max = 210.0f;
    settings.size_min = 4.0f;
    settings.size_max = 10.0f;
    settings.color = colors[i];
    auto& burst = static_cast<ParticleBurst&>(layer.content().add_child(std::make_unique<ParticleBurst>(settings)));
    burst.set_position({220.0f + static_cast<float>(i) * 280.0f, 380.0f});
    burst.start();
  }
  return screen;
}

// Hands the page to the app, runs the given frames so that layout and animation can advance, then
// saves what is shown. A failed save is printed and returned, not thrown, so the caller can go on
// with the next page.
int save_page(App& app, std::unique_ptr<Screen> page, const std::string& path, int frames) {
  app.add_screen(std::move(page));
  run_frames(app, frames);
  const int code = app.save_frame_png(path);
  io().print_line(path + ": " + (code == 0 ? std::string("saved") : "error " + std::to_string(code)));
  return code;
}

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
  using namespace gf;
  // Taken before the arguments are read and the app starts, so the printed figure covers start-up
  // as well as the first frame.
  const auto process_start = std::chrono::steady_clock::now();
  const GameArgs args = GameArgs::from_command_line(argc, argv);
  const std::string out = args.last_value("--out=").value_or("gallery");
  App::StartResult started = App::start(headless_options({1280, 720}));
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.message.c_str());
    return 1;
  }
  App& app = *started.app;
  app.add_screen(std::make_unique<PageScreen>(draw_text_page));
  app.step(1.0 / 60.0);
  const double first_frame_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - process_start).count();
  char figure[96];
  std::snprintf(figure, sizeof figure, "first frame after %.1f ms", first_frame_ms);
  io().print_line(figure);

  // Each comparison adds 0 or 1, so this counts failed pages and error codes of opposite sign
  // cannot cancel out. The remaining pages are still tried after a failure, and one failure is
  // enough for exit code 1.
  int failures = 0;
  failures += save_page(app, std::make_unique<PageScreen>(draw_text_page), out + "/text.png", 1) != 0;
  failures += save_page(app, std::make_unique<PageScreen>(draw_shapes_page), out + "/shapes.png", 1) != 0;
  failures += save_page(app, widgets_page(), out + "/widgets.png", 2) != 0;
  // The bursts need time to spread before the picture. At the 1/60 s step used for the first
  // frame, 20 frames would be about 0.33 s of their 0.9 s lifetime.
  failures += save_page(app, particles_page(), out + "/particles.png", 20) != 0;
  return failures == 0 ? 0 : 1;
}
