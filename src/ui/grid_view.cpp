#include "ui/grid_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/grid.h"
#include "core/hack_map.h"
#include "core/text_rules.h"
#include "look/glitch_text.h"

namespace gf {

namespace {

std::vector<std::string> decimal_entries(const Grid::Clue& clue) {
  std::vector<std::string> entries;
  for (int run : clue) entries.push_back(std::to_string(run));
  return entries;
}

}  // namespace

GridView::GridView() : Element("GridView") {
  pointer_filter = PointerFilter::PASS;
  focus_mode = FocusMode::ALL;
  // Only a new size needs a new layout; the tree's per-frame layout pass
  // must not raise layout_changed again and again.
  resized.subscribe([this] { _layout(); });
}

GridView::~GridView() = default;

void GridView::set_hacks(const HackMap* hacks) {
  _hacks = hacks;
  if (!_grid()) return;
  _rebuild_clues();
  _layout();
  request_repaint();
}

void GridView::set_fit_padding(float padding) {
  _fit_padding = padding;
  _layout();
  request_repaint();
}

void GridView::set_mirror_clue_margin(bool mirror) {
  _mirror_clue_margin = mirror;
  _layout();
  request_repaint();
}

void GridView::set_side_room(float width) {
  const float kept = std::max(width, 0.0f);
  if (kept == _side_room) return;
  _side_room = kept;
  _layout();
  request_repaint();
}

void GridView::setup(PlayModel& model) {
  // A finger held on the last play's cell must not act on this one.
  _end_press();
  _model = &model;
  _cursor = {};
  _rebuild_clues();
  _layout();
  request_repaint();
}

bool GridView::_is_on_board(CellCoord cell) const { return _grid() && _grid()->is_in_bounds(cell.x, cell.y); }

int GridView::_index(CellCoord cell) const { return cell.y * _grid()->width() + cell.x; }

void GridView::apply_mode_to_cell(CellCoord cell) {
  if (_mode == Mode::CLEAR) {
    clear_cell(cell);
  } else {
    toggle_flag(cell);
  }
}

void GridView::clear_cell(CellCoord cell) {
  if (!_input_enabled || !_model) return;
  const PlayModel::ClearOutcome outcome = _model->clear(cell);
  if (outcome == PlayModel::ClearOutcome::REFUSED) return;
  request_repaint();
  if (outcome == PlayModel::ClearOutcome::DETONATED) {
    mine_detonated.emit(cell);
  } else {
    cell_cleared.emit(cell, _grid()->neighbor_count(cell.x, cell.y));
  }
}

void GridView::toggle_flag(CellCoord cell) {
  if (!_input_enabled || !_model) return;
  const std::optional<bool> flagged = _model->toggle_flag(cell);
  if (!flagged) return;
  request_repaint();
  cell_flag_toggled.emit(cell, *flagged);
}

void GridView::reset() {
  _stop_reveal();
  _shown_hint.reset();
  _end_press();
  if (_model) _model->restart();
  _input_enabled = true;
  request_repaint();
  layout_changed.emit();
}

void GridView::show_hint(const Hint& hint) {
  _shown_hint = hint;
  request_repaint();
}

void GridView::clear_hint() {
  if (!_shown_hint) return;
  _shown_hint.reset();
  request_repaint();
}

// --- Clue texts -----------------------------------------------------------------

std::vector<std::string> GridView::_glyph_list(const char* axis, int index, int count) const {
  std::vector<std::string> glyphs;
  for (int slot = 0; slot < std::max(count, 1); ++slot) {
    const std::string key = format_text("%s|%s|%d|%d", level_id.c_str(), axis, index, slot);
    glyphs.push_back(GlitchText::glyph(GlitchText::hash_key(key)));
  }
  return glyphs;
}

std::string GridView::_cell_glyph_key(CellCoord cell) const {
  return format_text("%s|cell|%d,%d", level_id.c_str(), cell.x, cell.y);
}

GridView::ClueLines GridView::_clue_lines(const char* axis, int count, LineClue clue_of, LineHacked is_hacked,
                                          const HackMap* hacking) const {
  ClueLines lines;
  for (int index = 0; index < count; ++index) {
    const Grid::Clue clue = (_grid()->*clue_of)(index);
    const bool hacked = hacking && (hacking->*is_hacked)(index);
    lines.longest = std::max(lines.longest, clue.size());
    lines.hacked.push_back(hacked);
    lines.entries.push_back(hacked ? _glyph_list(axis, index, static_cast<int>(clue.size())) : decimal_entries(clue));
  }
  return lines;
}

void GridView::_rebuild_clues() {
  const HackMap* hacking = _hacks && !_hacks->is_empty() ? _hacks : nullptr;
  ClueLines rows = _clue_lines("row", _grid()->height(), &Grid::row_clue, &HackMap::is_row_hacked, hacking);
  ClueLines columns = _clue_lines("col", _grid()->width(), &Grid::column_clue, &HackMap::is_col_hacked, hacking);

  _row_clue_entries = std::move(rows.entries);
  _row_hacked = std::move(rows.hacked);
  _column_clue_entries = std::move(columns.entries);
  _col_hacked = std::move(columns.hacked);

  _cell_glyphs.clear();
  if (hacking) {
    for (const CellCoord& cell : hacking->cells) {
      _cell_glyphs[cell] = GlitchText::glyph(GlitchText::hash_key(_cell_glyph_key(cell)));
    }
  }

  _longest_row_clue = rows.longest;
  _longest_column_clue = columns.longest;
}

void GridView::set_text_scale(float scale) {
  const float kept = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f;
  if (kept == _text_scale) return;
  _text_scale = kept;
  _layout();
  request_repaint();
}

// --- Layout ------------------------------------------------------------------------

void GridView::_layout() {
  if (!_grid()) return;
  const double scale = _text_scale;
  _clue_left_units = static_cast<double>(_longest_row_clue) * CLUE_UNIT_W * scale + CLUE_PAD;
  _clue_top_units = static_cast<double>(_longest_column_clue) * CLUE_UNIT_H * scale + CLUE_PAD;
  const double cell = fitted_cell_size(size(), _side_room, _fit_padding);
  const double corner_x = std::floor((size().x - _side_room - _fit_columns() * cell) / 2.0);
  const double corner_y = std::floor((size().y - _fit_rows() * cell) / 2.0);
  _cell_size = static_cast<float>(cell);
  _origin = {static_cast<float>(corner_x + _clue_left_units * cell),
             static_cast<float>(corner_y + _clue_top_units * cell)};
  layout_changed.emit();
}

double GridView::_fit_columns() const {
  const double side = _mirror_clue_margin ? 2.0 * _clue_left_units : _clue_left_units;
  return _grid()->width() + side;
}

double GridView::_fit_rows() const { return _grid()->height() + _clue_top_units; }

float GridView::fitted_cell_size(Vec2 area, float side_room, float padding) const {
  if (!_grid()) return _cell_size;
  const double fit_w = std::max(area.x - side_room - 2.0 * padding, 1.0) / _fit_columns();
  const double fit_h = std::max(area.y - 2.0 * padding, 1.0) / _fit_rows();
  return static_cast<float>(std::max(std::floor(std::min(fit_w, fit_h)), double{MIN_CELL_SIZE}));
}

Vec2 GridView::picture_origin() const {
  if (!_grid()) return {};
  return {std::floor((size().x - _side_room - static_cast<float>(_grid()->width()) * _cell_size) / 2.0f), _origin.y};
}

Rect GridView::get_cell_rect_global() const {
  const Rect own = global_rect();
  if (!_grid()) return own;
  return {own.x + _origin.x, own.y + _origin.y, static_cast<float>(_grid()->width()) * _cell_size,
          static_cast<float>(_grid()->height()) * _cell_size};
}

Rect GridView::get_picture_rect_global() const {
  const Rect own = global_rect();
  if (!_grid()) return own;
  const Vec2 corner = picture_origin();
  return {own.x + corner.x, own.y + corner.y, static_cast<float>(_grid()->width()) * _cell_size,
          static_cast<float>(_grid()->height()) * _cell_size};
}

// --- Reveal --------------------------------------------------------------------------

void GridView::play_win_reveal(bool reduce_motion, bool only_cleared) {
  if (!_grid()) return;
  _stop_reveal();
  _reveal_only_cleared = only_cleared;
  _reveal_reduce_motion = reduce_motion;
  set_input_enabled(false);
  _reveal_phase = RevealPhase::DISSOLVE;
  _reveal_progress = 0.0f;
  request_repaint();
  const double seconds = reduce_motion ? REVEAL_FADE_SECONDS : REVEAL_DISSOLVE_SECONDS;
  const auto set_progress = [this](float value) {
    _reveal_progress = value;
    request_repaint();
  };
  _reveal_animation.start({PropertyTrack::of(set_progress, 0.0f, 1.0f, seconds)}, [this] { _finish_reveal(); });
}

void GridView::show_final_board(bool shown) {
  _final_board_shown = shown && _reveal_phase == RevealPhase::FINAL;
  request_repaint();
}

void GridView::_stop_reveal() {
  _reveal_animation.stop();
  _final_board_shown = false;
  _reveal_phase = RevealPhase::NONE;
  _reveal_progress = 0.0f;
  _reveal_only_cleared = false;
}

void GridView::_finish_reveal() {
  _reveal_phase = RevealPhase::FINAL;
  request_repaint();
  win_reveal_finished.emit();
}

}  // namespace gf
