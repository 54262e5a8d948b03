// Renders the platform layer's drawing, text and widgets headless into PNG
// files, for looking at: platform_gallery [-- --out=FOLDER]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "core/game_args.h"
#include "core/io.h"
#include "core/png_image.h"
#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/headless.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/overlay.h"
#include "platform/panel.h"
#include "platform/particles.h"
#include "platform/screen.h"
#include "platform/scroll_area.h"
#include "platform/slider.h"
#include "platform/style.h"
#include "platform/text_field.h"
#include "platform/theme.h"

namespace gf {
namespace {

const Color INK = Color::from_hex(0xF2E9FF);
const Color MAGENTA = Color::from_hex(0xFF2BD6);
const Color CYAN = Color::from_hex(0x2BF3FF);
const Color ORANGE = Color::from_hex(0xFF8A2B);
const Color NIGHT = Color::from_hex(0x140A26);

// Characters outside ASCII, mixed into the text page's lines and the widgets title so that the
// pictures show more than the basic letters.
constexpr const char* LATIN1_SAMPLE = "¿¡×÷¶ÿ";

// A screen that paints a night background and then whatever the page draws.
class PageScreen : public Screen {
 public:
  // The sketch is optional: pages made of widgets pass none, and draw then paints just the
  // background.
  explicit PageScreen(std::function<void(Canvas&)> sketch = {}) : Screen("Gallery"), _sketch(std::move(sketch)) {}
  void draw(Canvas& canvas) override {
    canvas.fill_rect(local_rect(), NIGHT);
    if (_sketch) _sketch(canvas);
  }

 private:
  std::function<void(Canvas&)> _sketch;
};

// Without the theme's regular font the page stays an empty night background; without the bold one
// just the second sample on each line is left out.
void draw_text_page(Canvas& canvas) {
  const std::shared_ptr<Font> regular = theme().font;
  const std::shared_ptr<Font> bold = Font::load("fonts/Play-Bold.ttf").font;
  if (!regular) return;
  // Tracks the baseline from line to line. Each size adds its ascent and a gap of 4 before drawing
  // and its descent afterwards, so the first line's top is at 16 + 4 = 20 and lines of different
  // sizes stack without touching.
  float baseline = 16.0f;
  for (const int size : {8, 10, 12, 16, 24, 32, 48}) {
    baseline += regular->ascent(size) + 4.0f;
    // The closing letters are pairs that a kerned font draws closer together, which makes uneven
    // spacing easy to see at each size.
    const std::string line = std::to_string(size) + " px  Cleared: 12 / 40  " + LATIN1_SAMPLE + "  AVAWAY";
    canvas.text(*regular, size, {16, baseline}, line, INK);
    // The bold sample starts 32 after the measured end of the regular line, so its x differs from
    // size to size.
    const float after_line = 16.0f + regular->advance(line, size) + 32.0f;
    if (bold) canvas.text(*bold, size, {after_line, baseline}, std::string("Bold ") + LATIN1_SAMPLE, MAGENTA);
    baseline += regular->descent(size);
  }
  canvas.stroke_rect({16, 600, 400, 40}, CYAN, 1);
  // Inset from the frame, so that left and right text stay off its lines.
  canvas.text(*regular, 16, {28, 626}, "left", INK);
  // The width of 376 is the box that centring and right alignment work in: 28 + 376 = 404, which
  // is 12 short of the frame's right edge at 16 + 400 = 416 and so mirrors the 12 on the left.
  canvas.text(*regular, 16, {28, 626}, "centre", INK, TextAlign::CENTER, 376);
  canvas.text(*regular, 16, {28, 626}, "right", INK, TextAlign::RIGHT, 376);
}

void draw_shapes_page(Canvas& canvas) {
  auto flat = FlatStyle::make(Color::from_hex(0x2A1250));
  flat->corner_radii = CornerRadii::all(14);
  flat->set_border(2, MAGENTA);
  flat->shadow_color = MAGENTA.with_alpha(0.5f);
  flat->shadow_size = 18;
  flat->draw(canvas, {60, 60, 300, 180});
  // The shadow goes down before the shape on the same rectangle, so that the shape covers its
  // middle and only the soft rim stays visible.
  canvas.soft_shadow({440, 80, 260, 140}, CornerRadii::all(6), Color::rgba(0, 0, 0, 0.8f), 24);
  canvas.fill_rounded_rect({440, 80, 260, 140}, CornerRadii{24, 0, 24, 0}, Color::from_hex(0x3B1C6E));
  canvas.stroke_rect({780, 80, 200, 140}, CYAN, 3);
  canvas.stroke_rect({1000, 80, 200, 140}, ORANGE, 1);
  canvas.stroke_rounded_rect({780, 240, 200, 40}, CornerRadii::all(10), CYAN, 2);
  canvas.stroke_rounded_rect({1000, 240, 200, 40}, CornerRadii{18, 4, 18, 4}, ORANGE, 3);
  // Eight lines of growing width, from 1.0 for the first to 1 + 7 * 0.5 = 4.5 for the last. Even
  // ones are antialiased and odd ones are not, so neighbours can be compared.
  for (int i = 0; i < 8; ++i) {
    const float x = 60.0f + static_cast<float>(i) * 40.0f;
    canvas.line({x, 300}, {x + 120, 460}, CYAN, 1.0f + static_cast<float>(i) * 0.5f, i % 2 == 0);
  }
  // The same shallow slope twice, without and with antialiasing, as steps show most clearly on a
  // nearly level line.
  canvas.line({500, 300}, {900, 320}, MAGENTA, 2, false);
  canvas.line({500, 330}, {900, 350}, MAGENTA, 2, true);
  // The corners follow the outline in order; listing them crosswise would not describe a convex
  // shape.
  const Vec2 band[] = {{980, 300}, {1200, 300}, {1160, 380}, {1020, 380}};
  canvas.fill_convex(band, 4, ORANGE);
  // The blend mode holds until the matching pop. The two rectangles overlap from x 600 to 700 and
  // y 520 to 600, and there their colours add up.
  canvas.push_blend(BlendMode::ADDITIVE);
  canvas.fill_rounded_rect({500, 480, 200, 120}, CornerRadii::all(20), MAGENTA.with_alpha(0.7f));
  canvas.fill_rounded_rect({600, 520, 200, 120}, CornerRadii::all(20), CYAN.with_alpha(0.7f));
  canvas.pop();
  // Opacity lies on the same stack as the blend mode, so the additive mode has to be popped first
  // or this rectangle would be drawn with it too.
  canvas.push_opacity(0.4f);
  canvas.fill_rect({860, 480, 200, 120}, INK);
  canvas.pop();
}

// Each look of a button through the real widget: the look's theme style set as its normal style.
void add_button_looks(Element& row) {
  // The captions follow the order of ButtonLook, because one index picks the caption, the enum
  // value and the theme's style and text colour. A new look needs its caption at the same
  // position.
  const char* names[] = {"Normal", "Hover", "Pressed", "Hover pressed", "Disabled", "Focus"};
  for (std::size_t look = 0; look < BUTTON_LOOK_COUNT; ++look) {
    auto& button = row.add<Button>(names[look], names[look]);
    button.set_custom_least_size({170, 56});
    const auto shown = static_cast<ButtonLook>(look);
    // Disabled and focus are states the button can simply be put into. The remaining looks borrow
    // the normal slot, so they show without a pointer over them.
    if (shown == ButtonLook::DISABLED) {
      button.set_disabled(true);
    } else if (shown == ButtonLook::FOCUS) {
      button.focus_mode = FocusMode::ALL;
      // Focus is taken while the page is being built, since this page has no poses to take it
      // later.
      button.grab_focus();
    } else {
      button.set_style(ButtonLook::NORMAL, theme().button_styles[look]);
      button.set_font_color(ButtonLook::NORMAL, theme().button_text_colors[look]);
    }
  }
}

// A plain shadow colour, then glows of growing outline sizes.
void add_label_shadows(VBox& column) {
  column.set_spacing(20);
  struct Shadowed {
    const char* text;
    Color color;
    float outline_size;
  };
  const Shadowed shadows[] = {{"Shadow colour, no outline", MAGENTA, 0},
                              {"Outline 4", CYAN.with_alpha(0.7f), 4},
                              {"Outline 10", MAGENTA.with_alpha(0.7f), 10}};
  for (const Shadowed& shadow : shadows) {
    auto& label = column.add<Label>(shadow.text, shadow.text);
    label.set_font_size(28);
    label.set_color(INK);
    label.set_shadow(shadow.color, shadow.outline_size);
  }
}

// Returns a bare screen rather than a Page, because its looks are all set while building. The
// overlay page builds on the same screen.
std::unique_ptr<Screen> widgets_page() {
  auto screen = std::make_unique<PageScreen>();
  auto& column = screen->add<VBox>("Column");
  // Leaves a margin of 40 all round in the 1280 by 720 frame: 40 + 1200 = 1240 and 40 + 640 = 680.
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
  wrapped.set_custom_least_size({260, 0});
  // Keeps the button from being stretched over the column's 1200, where the caption would fit on
  // one line and show no wrapping.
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
  // One group for both buttons, which ties the two toggles together as a single choice.
  auto group = std::make_shared<ButtonGroup>();
  for (const char* caption : {"Clear", "Flag"}) {
    auto& mode = modes.add<Button>(caption, caption);
    mode.set_toggle_mode(true);
    mode.set_group(group);
    mode.set_custom_least_size({140, 56});
  }
  // The cast holds because the loop above gives this row nothing but buttons, "Clear" first. It is
  // pressed after both have joined the group.
  static_cast<Button&>(*modes.child(0)).set_pressed(true);
  auto& lower = column.add<HBox>("Lower");
  lower.set_spacing(48);
  auto& panel = lower.add<Panel>("Panel");
  panel.v_flags.fit = Fit::BEGIN;
  auto& panel_box = panel.add<VBox>("PanelBox");
  panel_box.add<Label>("PanelTitle", "You win");
  panel_box.add<Label>("PanelLine", "Cleared 40 of 40 cells with 2 lives left");
  add_label_shadows(lower.add<VBox>("Shadows"));
  return screen;
}

std::unique_ptr<Screen> particles_page() {
  auto screen = std::make_unique<PageScreen>([](Canvas& canvas) {
    // The font is looked up at each draw and may be null, in which case the page shows its bursts
    // without a caption.
    if (theme().font) canvas.text(*theme().font, 24, {40, 60}, "Particle bursts, additive, mid-life", INK);
  });
  auto& layer = screen->add<OverlayLayer>("Layer");
  const Color colors[] = {MAGENTA, CYAN, ORANGE, Color::from_hex(0xFFE14D)};
  for (int i = 0; i < 4; ++i) {
    BurstSettings settings;
    // Bursts of 8, 16, 24 and 32 particles, left to right, with all other settings but the colour
    // alike.
    settings.amount = 8 + i * 8;
    settings.lifetime_s = 0.9f;
    settings.speed_min = 60.0f;
    settings.speed_max = 210.0f;
    settings.size_min = 4.0f;
    settings.size_max = 10.0f;
    settings.color = colors[i];
    auto& burst = layer.content().add<ParticleBurst>(settings);
    // Centres at x 220, 500, 780 and 1060, which lie evenly about the frame's middle: (220 + 1060)
    // / 2 = 640.
    burst.set_position({220.0f + static_cast<float>(i) * 280.0f, 380.0f});
    // The burst is already running when the page is handed over. The 20 frames that main asks for
    // then carry the particles outward before the capture.
    burst.start();
  }
  return screen;
}

// A page: its screen and the looks that need a laid-out page or a pointer.
struct Page {
  explicit Page(std::unique_ptr<Screen> page_screen) : screen(std::move(page_screen)) {}
  std::unique_ptr<Screen> screen;
  // State set once the page is laid out (a scroll offset).
  std::function<void()> settle;
  // Hover, a held press, a drag and the visible focus belong to one element
  // at a time, so each such look is posed in a frame of its own and the
  // element's area copied from that frame into the page.
  struct Pose {
    // Not owned: it points into the page's own screen. Moving the Page or giving its screen to the
    // App moves just the owning pointer, so the target stays valid for as long as the screen
    // lives.
    Element* target;
    // Gets the App so that a pose can inject input and, as a drag does, run frames of its own.
    std::function<void(App&)> apply;
  };
  std::vector<Pose> poses;
};

// Far from every element: where the pointer goes between poses.
constexpr Vec2 POINTER_AWAY{-100, -100};
// Beyond the posed element's rectangle: its glow.
constexpr float POSE_MARGIN = 10.0f;

void inject_pointer(App& app, InputType type, Vec2 at) {
  InputEvent event;
  event.type = type;
  event.position = at;
  app.inject(event);
}

// The target's rectangle is read when the pose is applied, not here, because the page has no
// layout yet while its poses are being collected.
Page::Pose hover_pose(Element& target) {
  return {&target,
          [&target](App& app) { inject_pointer(app, InputType::POINTER_MOTION, target.global_rect().center()); }};
}

// Moves onto the element before pressing, as a real pointer would. No release is sent here;
// end_pose does that after the picture is taken.
Page::Pose hold_pose(Element& target) {
  return {&target, [&target](App& app) {
            inject_pointer(app, InputType::POINTER_MOTION, target.global_rect().center());
            inject_pointer(app, InputType::POINTER_DOWN, target.global_rect().center());
          }};
}

Page::Pose focus_pose(Element& target) {
  return {&target, [&target](App&) { target.grab_focus(); }};
}

// Takes the grabber and drags it to `to` of the track, still held.
Page::Pose drag_pose(Slider& slider, double to) {
  // `to` is a fraction of the track from 0 to 1, not a slider value. The starting point is worked
  // out from the slider's current value, so the press lands on the grabber wherever it is.
  return {&slider, [&slider, to](App& app) {
            const Rect r = slider.global_rect();
            const float g = theme().slider_grabber_size;
            // The grabber's centre travels from half a grabber inside the left edge to half a
            // grabber inside the right one. For a width of 320 and a grabber of 20, say, fraction
            // 0.4 gives 10 + 0.4 * 300 = 130 and 0.8 gives 250 from the left edge.
            const auto track_x = [&](double fraction) {
              return r.x + g / 2 + static_cast<float>(fraction) * (r.w - g);
            };
            const double span = slider.max_value() - slider.min_value();
            // A slider whose least and greatest values are equal has no span to divide by, so its
            // grabber is taken to be at the start.
            const double from = span > 0 ? (slider.value() - slider.min_value()) / span : 0.0;
            inject_pointer(app, InputType::POINTER_MOTION, {track_x(from), r.center().y});
            inject_pointer(app, InputType::POINTER_DOWN, {track_x(from), r.center().y});
            // A frame passes with the pointer down before it moves, so that the slider has taken
            // the press by the time the drag arrives.
            run_frames(app, 1);
            inject_pointer(app, InputType::POINTER_MOTION, {track_x(to), r.center().y});
          }};
}

// Lets go away from every element, so that a held press completes nothing.
void end_pose(App& app, Screen& screen) {
  // Sent after each pose, including those that pressed nothing, so callers need not know which
  // kind they applied.
  inject_pointer(app, InputType::POINTER_UP, POINTER_AWAY);
  run_frames(app, 1);
  // Once the release has had its own frame, the pointer and the focus are cleared together. The
  // next pose then starts from a page without hover, press or focus.
  inject_pointer(app, InputType::POINTER_MOTION, POINTER_AWAY);
  screen.set_focus(nullptr);
  run_frames(app, 1);
}

// Copies between equal positions, so `from` must be at least as large as `into`. Low edges round
// down and high edges up to include partly covered pixels: an area from 29.5 to 309.7 copies
// columns 29 to 309. The limits are clamped to `into`, and an area wholly outside it copies
// nothing.
void copy_area(PngImage& into, const PngImage& from, const Rect& area) {
  const int left = std::max(0, static_cast<int>(std::floor(area.x)));
  const int top = std::max(0, static_cast<int>(std::floor(area.y)));
  const int right = std::min(into.width(), static_cast<int>(std::ceil(area.right())));
  const int bottom = std::min(into.height(), static_cast<int>(std::ceil(area.bottom())));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) into.set_pixel(x, y, from.pixel(x, y));
  }
}

// Which pointer or focus state a shown look is posed in.
enum class Posed { NONE, HOVER, HOLD, DRAG, FOCUS };

// The text doubles as the element's name.
Label& add_heading(Element& parent, const char* text) {
  auto& heading = parent.add<Label>(text, text);
  heading.set_color(CYAN);
  return heading;
}

// Check boxes in every look, two rows of four.
void add_check_box_looks(VBox& column, Page& page) {
  add_heading(column, "Check boxes");
  auto& grid = column.add<VBox>("CheckBoxes");
  grid.set_spacing(16);
  struct Look {
    const char* caption;
    bool checked;
    bool disabled;
    Posed posed;
  };
  const Look looks[] = {{"Unchecked", false, false, Posed::NONE},      {"Checked", true, false, Posed::NONE},
                        {"Hovered", false, false, Posed::HOVER},       {"Hovered checked", true, false, Posed::HOVER},
                        {"Pressed", false, false, Posed::HOLD},        {"Disabled", false, true, Posed::NONE},
                        {"Disabled checked", true, true, Posed::NONE}, {"Focused", false, false, Posed::FOCUS}};
  // Set on the first pass, since 0 % 4 is 0, so it is never null where a box is added. The eight
  // looks start rows at 0 and 4.
  HBox* row = nullptr;
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    if (i % 4 == 0) {
      row = &grid.add<HBox>("CheckRow");
      row->set_spacing(24);
    }
    const Look& look = looks[i];
    auto& box = row->add<CheckBox>(look.caption, look.caption);
    box.set_custom_least_size({260, 0});
    box.set_pressed(look.checked);
    box.set_disabled(look.disabled);
    // Poses are only recorded here; save_page applies them one by one, in this order, once the
    // page has been laid out.
    if (look.posed == Posed::HOVER) page.poses.push_back(hover_pose(box));
    if (look.posed == Posed::HOLD) page.poses.push_back(hold_pose(box));
    if (look.posed == Posed::FOCUS) page.poses.push_back(focus_pose(box));
  }
}

void add_slider_looks(VBox& column, Page& page) {
  add_heading(column, "Sliders");
  struct Look {
    const char* caption;
    double value;
    bool disabled;
    Posed posed;
  };
  const Look looks[] = {{"Normal", 30, false, Posed::NONE},
                        {"Hovered", 45, false, Posed::HOVER},
                        {"Dragged", 40, false, Posed::DRAG},
                        {"Disabled", 60, true, Posed::NONE},
                        {"Focused", 50, false, Posed::FOCUS}};
  for (const Look& look : looks) {
    auto& row = column.add<HBox>(look.caption);
    row.set_spacing(24);
    auto& caption = row.add<Label>("Caption", look.caption);
    // A common least width for the captions makes the sliders start at the same x.
    caption.set_custom_least_size({130, 0});
    auto& slider = row.add<Slider>("Slider");
    slider.set_range(0, 100);
    slider.set_value(look.value);
    slider.set_custom_least_size({320, 40});
    slider.set_disabled(look.disabled);
    if (look.posed == Posed::HOVER) page.poses.push_back(hover_pose(slider));
    // Goes from value 40, fraction 0.4 of the range 0 to 100, to 0.8 of the track, and is pictured
    // while still held.
    if (look.posed == Posed::DRAG) page.poses.push_back(drag_pose(slider, 0.8));
    if (look.posed == Posed::FOCUS) page.poses.push_back(focus_pose(slider));
  }
}

// A list taller than its window, scrolled to whole rows so the bar sits mid-way.
void add_scroll_area(Element& parent, Page& page) {
  // The window is 6 * 36 = 216 high and the list 14 * 36 = 504, so the offset can reach 504 - 216
  // = 288. Scrolling four rows gives 144, exactly half of that. Changing the row count or these
  // constants moves the bar off the middle.
  constexpr float ROW_HEIGHT = 36;
  constexpr int ROWS_SHOWN = 6;
  constexpr int ROWS_SCROLLED = 4;
  auto& panel = parent.add<Panel>("ScrollPanel");
  panel.v_flags.fit = Fit::BEGIN;
  auto& box = panel.add<VBox>("ScrollBox");
  add_heading(box, "Scroll area");
  auto& scroll = box.add<ScrollArea>("Scroll");
  scroll.set_custom_least_size({380, ROW_HEIGHT * ROWS_SHOWN});
  // Keeps the right-aligned column clear of the bar.
  auto& list = scroll.add<MarginBox>("Margin", Sides{0, 0, 12, 0}).add<VBox>("List");
  // Any spacing would make a row's pitch larger than ROW_HEIGHT, and the scroll offset would then
  // cut through a row.
  list.set_spacing(0);
  for (int i = 1; i <= 14; ++i) {
    auto& row = list.add<HBox>("Row");
    row.set_custom_least_size({0, ROW_HEIGHT});
    char name[16];
    std::snprintf(name, sizeof name, "Sector %02d", i);
    // The name takes the spare width, which pushes the second label to the right edge.
    row.add<Label>("Name", name).h_flags.expand = true;
    // Every third sector has no time. The others get made-up ones, such as 40 + 7 = 47 s for the
    // first.
    row.add<Label>("Best", i % 3 == 0 ? "not cleared" : std::to_string(40 + i * 7) + " s");
  }
  // Deferred because an offset has no range to move in until layout has given the window and the
  // list their heights.
  page.settle = [&scroll] { scroll.set_scroll_offset(static_cast<int>(ROW_HEIGHT) * ROWS_SCROLLED); };
}

// Text fields: empty with its placeholder, with a code, and focused with the caret.
void add_text_fields(VBox& column, Page& page) {
  add_heading(column, "Text fields");
  auto& row = column.add<HBox>("TextFields");
  row.set_spacing(40);
  row.add<TextField>("Empty", "Enter code");
  row.add<TextField>("Filled", "Enter code").set_text("K7Q2M-9XDA3");
  auto& focused = row.add<TextField>("Focused", "Enter code");
  focused.set_text("K7Q2M-9X");
  page.poses.push_back(focus_pose(focused));
}

// The helpers fill in the page while they add to its tree: eight poses in all, four from the check
// boxes, three from the sliders and one from the text fields, and the scroll area's settle step.
Page controls_page() {
  Page page(std::make_unique<PageScreen>());
  auto& column = page.screen->add<VBox>("Column");
  column.set_rect({40, 40, 1200, 640});
  column.set_spacing(16);
  auto& title = column.add<Label>("Title", "Controls");
  title.set_font_size(32);
  title.set_color(MAGENTA);
  add_check_box_looks(column, page);
  auto& lower = column.add<HBox>("Lower");
  lower.set_spacing(80);
  auto& sliders = lower.add<VBox>("Sliders");
  // More than POSE_MARGIN's 10, so the area copied around one posed slider stops short of the rows
  // above and below.
  sliders.set_spacing(14);
  sliders.v_flags.fit = Fit::BEGIN;
  add_slider_looks(sliders, page);
  add_scroll_area(lower, page);
  add_text_fields(column, page);
  return page;
}

// The widgets under a dimming rectangle, as a pause or a fade shows them.
Page overlay_page() {
  Page page(widgets_page());
  // Added after the widgets' column, so that it lies over them.
  auto& layer = page.screen->add<OverlayLayer>("Layer");
  auto& dim = layer.content().add<OverlayRect>("Dim", Color::rgba(0, 0, 0));
  dim.set_opacity(0.6f);
  auto& caption = layer.content().add<Label>("Caption", "Overlay rect at opacity 0.6");
  caption.set_font_size(40);
  caption.set_color(INK);
  caption.set_shadow(MAGENTA.with_alpha(0.7f), 10);
  // The overlay's content is placed by hand, in the page's free lower band:
  // no layout pass reaches it.
  const Vec2 size = caption.least_size();
  // The size was measured after the font size was set, since the text's width depends on it. The x
  // is rounded to a whole number to keep the glyphs on pixel positions: a width of 501 gives
  // 389.5, rounded to 390.
  caption.set_rect({std::round((1280 - size.x) / 2), 620, size.x, size.y});
  return page;
}

// Takes the page over, shows it and runs `frames` frames so that layout is done before anything
// reads a rectangle. Then it settles the page, captures it and patches each pose into that one
// image. Returns save_png's code, 0 for success.
int save_page(App& app, Page page, const std::string& path, int frames) {
  // From here on the app owns the screen and page.screen is null; the poses and the settle step
  // still refer to its elements.
  Screen& screen = app.add_screen(std::move(page.screen));
  run_frames(app, frames);
  if (page.settle) {
    page.settle();
    // One more frame, so that the settled state is in the capture.
    run_frames(app, 1);
  }
  // The base image is taken before any pose, so it shows the elements at rest.
  PngImage image = app.capture_frame();
  // Rectangles are in layout units and captures in pixels. At a scale of 1.5, an x of 40 becomes
  // pixel 60.
  const float scale = app.content_scale();
  for (const Page::Pose& pose : page.poses) {
    pose.apply(app);
    run_frames(app, 1);
    const Rect area = pose.target->global_rect().grown(POSE_MARGIN);
    // Only the target's surroundings are taken from the posed frame, so several hovered or focused
    // elements can appear in one picture.
    copy_area(image, app.capture_frame(), {area.x * scale, area.y * scale, area.w * scale, area.h * scale});
    end_pose(app, screen);
  }
  const int code = image.save_png(path);
  io().print_line(path + ": " + (code == 0 ? std::string("saved") : "error " + std::to_string(code)));
  return code;
}

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
  using namespace gf;
  // Read before anything else, so that the figure covers argument parsing and the app's start as
  // well as the first frame.
  const auto process_start = std::chrono::steady_clock::now();
  const GameArgs args = GameArgs::from_command_line(argc, argv);
  const std::string out = args.last_value("--out=").value_or("gallery");
  // The pages' fixed positions assume this size; another one would leave them off centre or cut
  // off.
  App::StartResult started = App::start(headless_options({1280, 720}));
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.message.c_str());
    return 1;
  }
  App& app = *started.app;
  app.add_screen(std::make_unique<PageScreen>(draw_text_page));
  // Draws the text page once just for the timing; it is added again below to be saved.
  app.step(1.0 / 60.0);
  const double first_frame_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - process_start).count();
  char figure[96];
  std::snprintf(figure, sizeof figure, "first frame after %.1f ms", first_frame_ms);
  io().print_line(figure);

  // The folder has to exist before the first page is saved, and a failure here ends the run
  // without trying any page.
  const int made = create_directories(out);
  if (made != FILE_OK) {
    std::fprintf(stderr, "cannot create %s: error %d\n", out.c_str(), made);
    return 1;
  }
  int failures = 0;
  // Comparing with 0 counts each failed page as one, whatever its error code, so that codes cannot
  // cancel out. A failure does not stop the pages after it.
  failures += save_page(app, Page(std::make_unique<PageScreen>(draw_text_page)), out + "/text.png", 1) != 0;
  failures += save_page(app, Page(std::make_unique<PageScreen>(draw_shapes_page)), out + "/shapes.png", 1) != 0;
  failures += save_page(app, Page(widgets_page()), out + "/widgets.png", 2) != 0;
  failures += save_page(app, controls_page(), out + "/controls.png", 2) != 0;
  failures += save_page(app, overlay_page(), out + "/overlay.png", 2) != 0;
  failures += save_page(app, Page(particles_page()), out + "/particles.png", 20) != 0;
  // The exit code tells a calling script whether all six pictures were written.
  return failures == 0 ? 0 : 1;
}
