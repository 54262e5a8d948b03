#include "board_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/font.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/theme.h"

namespace gf {

std::string GridViewProbe::damage_pattern(GridView& view, CellCoord cell) {
  static constexpr char LETTERS[] = {'.', 'H', 'S', 'D'};
  const GridView::DamageMask& mask = view._damage_mask(cell);
  std::string pattern;
  for (int j = 0; j < GridView::DAMAGE_PIXELS; ++j) {
    if (j > 0) pattern += ", ";
    for (int i = 0; i < GridView::DAMAGE_PIXELS; ++i)
      pattern += LETTERS[mask[j * GridView::DAMAGE_PIXELS + i]];
  }
  return pattern;
}

std::string GridViewProbe::broken_pattern(CellCoord cell) {
  std::string pattern;
  for (int j = 0; j < GridView::DAMAGE_PIXELS; ++j) {
    if (j > 0) pattern += ", ";
    for (int i = 0; i < GridView::DAMAGE_PIXELS; ++i) {
      switch (GridView::_broken_pixel(cell, i, j)) {
        case GridView::BrokenPixel::MISSING: pattern += '.'; break;
        case GridView::BrokenPixel::KEPT: pattern += 'K'; break;
        case GridView::BrokenPixel::SCORCHED: pattern += 'S'; break;
        case GridView::BrokenPixel::FRAGMENT: pattern += 'D'; break;
      }
    }
  }
  return pattern;
}

namespace testing {

Grid grid_of(const std::vector<std::string>& rows) { return Grid::from_rows(rows).value(); }

std::vector<RecordingCanvas::Call> RecordingCanvas::of_kind(Kind kind) const {
  std::vector<Call> found;
  for (const Call& call : calls) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

std::vector<std::string> RecordingCanvas::texts() const {
  std::vector<std::string> found;
  for (const Call& call : of_kind(Kind::TEXT)) found.push_back(call.text);
  return found;
}

std::vector<RecordingCanvas::Call> RecordingCanvas::fills_at(const Rect& rect) const {
  std::vector<Call> found;
  for (const Call& call : of_kind(Kind::FILL)) {
    if (call.rect == rect) found.push_back(call);
  }
  return found;
}

void RecordingCanvas::fill_rect(const Rect& rect, const Color& color) {
  calls.push_back({Kind::FILL, rect, color, 0, {}, {}, {}, 0});
}

void RecordingCanvas::stroke_rect(const Rect& rect, const Color& color, float width) {
  calls.push_back({Kind::STROKE, rect, color, width, {}, {}, {}, 0});
}

void RecordingCanvas::line(Vec2 from, Vec2 to, const Color& color, float width, bool) {
  calls.push_back({Kind::LINE, {}, color, width, from, to, {}, 0});
}

void RecordingCanvas::text(const Font&, int pixel_size, Vec2 baseline_start, std::string_view utf8,
                           const Color& color, TextAlign, float width) {
  calls.push_back({Kind::TEXT,
                   {baseline_start.x, baseline_start.y, width, 0},
                   color,
                   width,
                   baseline_start,
                   {},
                   std::string(utf8),
                   pixel_size});
}

void ensure_theme_font() {
  if (theme().font) return;
  // The build copies the game's fonts beside its programs.
  std::ifstream file(std::string(GF_BIN_DIR) + "/" + Theme::DEFAULT_FONT_PATH, std::ios::binary);
  theme().font = Font::from_bytes({std::istreambuf_iterator<char>(file), {}});
}

HeadlessBoard::HeadlessBoard(IntSize size) {
  App::StartResult started = App::start(headless_options(size, size));
  if (!started.ok()) {
    ADD_FAILURE() << "no headless app: " << started.message;
    return;
  }
  app = std::move(started.app);
  ensure_theme_font();
  Screen& screen = app->add_screen(std::make_unique<Screen>("BoardScreen"));
  view = &screen.add<GridView>();
  view->set_rect({0, 0, static_cast<float>(size.w), static_cast<float>(size.h)});
}

HeadlessBoard::~HeadlessBoard() = default;

void HeadlessBoard::run_for(double seconds) {
  constexpr double FRAME = 1.0 / 60.0;
  for (double passed = 0; passed < seconds - 1e-9; passed += FRAME) step(FRAME);
}

}  // namespace testing
}  // namespace gf
