/*
 * Turns the board's private state into short strings that tests can compare, and builds the plays
 * and the headless app they run on. The probe reads the view directly, while Recorder hears of
 * changes through the view's signals. A HeadlessBoard owns the app, the app's screen holds the
 * view, and time moves on only as frames are stepped.
 */
#include "board_fixtures.h"

#include <gtest/gtest.h>

#include "core/damage_map.h"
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
    // The mask is row-major and its values index LETTERS, so they must stay within 0 to 3.
    for (int i = 0; i < GridView::DAMAGE_PIXELS; ++i) pattern += LETTERS[mask[j * GridView::DAMAGE_PIXELS + i]];
  }
  return pattern;
}

std::vector<std::string> GridViewProbe::row_texts(const GridView& view) {
  std::vector<std::string> texts;
  for (const auto& entries : view._row_clue_entries) {
    std::string text;
    for (const auto& entry : entries) text += (text.empty() ? "" : " ") + entry;
    texts.push_back(text);
  }
  return texts;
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

// The lambdas keep this Recorder's address, so it must not be copied or moved while the view can
// still emit. Layout changes are only counted and never enter the log.
Recorder::Recorder(GridView& view) {
  view.cell_cleared.subscribe([this](CellCoord c, int n) {
    cleared.emplace_back(c, n);
    log.push_back("cleared " + c.to_text());
  });
  view.mine_detonated.subscribe([this](CellCoord c) {
    detonated.push_back(c);
    log.push_back("mine " + c.to_text());
  });
  view.cell_flag_toggled.subscribe([this](CellCoord c, bool f) {
    flagged.emplace_back(c, f);
    log.push_back((f ? "flag " : "unflag ") + c.to_text());
  });
  view.layout_changed.subscribe([this] { ++layouts; });
}

std::string Recorder::joined_log() const {
  std::string text;
  for (const std::string& entry : log) text += (text.empty() ? "" : ", ") + entry;
  return text;
}

// Blasts go into a copy of the damage, which replaces that part of a snapshot; the rest of the
// play is restored as it was.
void add_scars(PlayModel& play, const std::vector<CellCoord>& centres) {
  DamageMap scars = play.damage();
  for (const CellCoord centre : centres) scars.add_blast(centre, play.grid()->width(), play.grid()->height());
  PlayModel::Snapshot saved = play.snapshot();
  saved.damage = scars.snapshot();
  play = PlayModel::restore(*play.grid(), saved).value.value();
}

HeadlessBoard::HeadlessBoard(IntSize size) {
  App::StartResult started = App::start(headless_options(size, size));
  // After a failed start app and view stay null, so callers must check app before stepping.
  if (!started.ok()) {
    ADD_FAILURE() << "no headless app: " << started.message;
    return;
  }
  app = std::move(started.app);
  use_play_font();
  Screen& screen = app->add_screen(std::make_unique<Screen>("BoardScreen"));
  view = &screen.add<GridView>();
  view->set_rect({0, 0, static_cast<float>(size.w), static_cast<float>(size.h)});
}

HeadlessBoard::~HeadlessBoard() = default;

void HeadlessBoard::run_for(double seconds) {
  constexpr double FRAME = 1.0 / 60.0;
  // The slack keeps rounding in the summed frames from adding one: 0.05 s runs 3 frames, not 4. A
  // part of a frame runs whole, and zero seconds runs none.
  for (double passed = 0; passed < seconds - 1e-9; passed += FRAME) step(FRAME);
}

}  // namespace testing
}  // namespace gf
