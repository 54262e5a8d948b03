// The board's repaint during play and the dissolve: background, clue
// margins, cells with their neon glow, numbers, glyphs and flags, each mark
// in the ink (and on the plate) CellInk gives it for its cell's fill.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "core/finished_clues.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"
#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/theme.h"
#include "ui/cell_ink.h"
#include "ui/grid_view.h"

namespace gf {

namespace {

constexpr float NUMBER_FONT_SCALE = 0.5f;
constexpr int MIN_FONT_SIZE = 8;
constexpr float CLUE_GAP_SCALE = 0.6f;  // gap between row-clue numbers, per font pixel
constexpr float CLUE_BOX_GAP = 0.1f;    // cells between the clue boxes and the cells
constexpr float GLOW_TEXT_ALPHA = 0.2f;
constexpr float CROSS_INSET = 0.25f;  // of the cell, from each corner
// The pennant, in cells from the square's corner: a pole on a foot, a
// triangle flying right from its top.
constexpr float POLE_X = 0.36f;
constexpr float POLE_TOP = 0.2f;
constexpr float POLE_BOTTOM = 0.78f;
constexpr float FOOT_HALF = 0.16f;
constexpr float PENNANT_TIP_X = 0.76f;
constexpr float PENNANT_TIP_Y = 0.36f;
constexpr float PENNANT_FOOT_Y = 0.52f;
constexpr float STROKE_SCALE = 0.08f;  // the pole's and the cross's width, of the cell
constexpr float MIN_STROKE = 2.0f;
// A plate around a text: as tall as this much of the font size (a glyph
// reaches higher and lower than a digit), the text's width plus PLATE_PAD
// of it, and never closer than PLATE_MARGIN to the edge.
constexpr float COUNT_PLATE_HEIGHT = 0.95f;
constexpr float GLYPH_PLATE_HEIGHT = 1.15f;
constexpr float PLATE_PAD = 0.35f;
constexpr float PLATE_MARGIN = 3.0f;
constexpr float PLATE_STEP_SCALE = 0.12f;   // the corners' step, of the plate's shorter side
constexpr float SHAPE_PLATE_INSET = 0.12f;  // a drawn mark's plate, of the cell
constexpr float CLEARED_INNER_INSET = 2.0f;
constexpr float CLEARED_INNER_LIGHTEN = 0.45f;
constexpr float CLEARED_BORDER_DARKEN = 0.5f;
constexpr float CURSOR_WIDTH = 2.0f;
constexpr float CURSOR_EDGE_WIDTH = 1.0f;  // the dark line round the cursor's yellow

Rect shrunk(const Rect& rect, float by) { return rect.grown(-by); }

// A plate of `size`, centred in the square and kept inside it.
Rect centred_plate(const Rect& square, Vec2 size) {
  const float w = std::min(size.x, square.w - 2.0f * PLATE_MARGIN);
  const float h = std::min(size.y, square.h - 2.0f * PLATE_MARGIN);
  const Vec2 centre = square.center();
  return {centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
}

// Where a text centred in the square gets its plate, should it need one.
Rect text_plate(const Font& font, int size, const Rect& square, std::string_view text, float height_scale) {
  const auto s = static_cast<float>(size);
  const float h = s * height_scale;
  return centred_plate(square, {std::max(font.advance(text, size) + s * PLATE_PAD, h), h});
}

// Corners cut in a step, three squares side by side that never overlap:
// a translucent plate stays even, and squares are what the renderers draw fastest.
void draw_plate(Canvas& canvas, const Rect& plate, const CellInk& ink) {
  if (!ink.has_plate()) return;
  const float step = std::floor(std::min(plate.w, plate.h) * PLATE_STEP_SCALE);
  canvas.fill_rect({plate.x, plate.y + step, step, plate.h - 2.0f * step}, ink.plate);
  canvas.fill_rect({plate.x + step, plate.y, plate.w - 2.0f * step, plate.h}, ink.plate);
  canvas.fill_rect({plate.right() - step, plate.y + step, step, plate.h - 2.0f * step}, ink.plate);
}

// Where text of one font and size centred in a box starts on its baseline;
// the font is measured once for every box asked about.
struct CentredBaseline {
  float ascent;
  float text_height;

  CentredBaseline(const Font& font, int size) : ascent(font.ascent(size)), text_height(ascent + font.descent(size)) {}
  Vec2 in(const Rect& box) const { return {box.x, box.y + (box.h - text_height) / 2.0f + ascent}; }
};

}  // namespace

void GridView::draw(Canvas& canvas) {
  canvas.fill_rect(local_rect(), _reveal_phase == RevealPhase::NONE ? COLOR_BG : COLOR_BG_SOLID);
  if (!_grid()) return;
  if (_reveal_phase == RevealPhase::FINAL) {
    if (_final_board_shown) {
      _draw_final_board(canvas);
    } else {
      _draw_final_picture(canvas);
    }
    return;
  }
  _draw_play(canvas);
  if (_reveal_phase == RevealPhase::DISSOLVE) {
    _draw_dissolve(canvas);
  } else {
    _draw_shown_hint(canvas);
    _push_zoom_clip(canvas, _view);
    _draw_cursor(canvas);
    _pop_zoom_clip(canvas);
    _draw_press_ring(canvas);
  }
}

void GridView::_draw_play(Canvas& canvas) {
  const Font* font = _font();
  if (font) {
    _push_zoom_clip(canvas, {0.0f, _view.y, _view.x, _view.h});
    _draw_row_clues(canvas, *font);
    _pop_zoom_clip(canvas);
    _push_zoom_clip(canvas, {_view.x, 0.0f, _view.w, _view.y});
    _draw_column_clues(canvas, *font);
    _pop_zoom_clip(canvas);
  }
  _push_zoom_clip(canvas, _view);
  const std::vector<Color> fills = _draw_cell_fills(canvas);
  _draw_cell_decorations(canvas, font, fills);
  const BoardViewport::CellSpan shown = _viewport.visible();
  for (const CellCoord& cell : _model->damage().damaged_cells()) {
    if (_is_on_board(cell) && cell.x >= shown.first.x && cell.x <= shown.last.x && cell.y >= shown.first.y &&
        cell.y <= shown.last.y) {
      _draw_damage(canvas, cell, fills[_index(cell)]);
    }
  }
  _pop_zoom_clip(canvas);
}

// Fitted, nothing is clipped: the glows reach past the cells' edges as they always have.
void GridView::_push_zoom_clip(Canvas& canvas, const Rect& clip) const {
  if (_viewport.is_zoomed()) canvas.push_clip(clip);
}

void GridView::_pop_zoom_clip(Canvas& canvas) const {
  if (_viewport.is_zoomed()) canvas.pop();
}

const Font* GridView::_font() const { return theme().font.get(); }

int GridView::_clue_font_size() const {
  return std::max(static_cast<int>(std::floor(_cell_size * CLUE_FONT_SCALE * _text_scale)), MIN_FONT_SIZE);
}

int GridView::_number_font_size() const {
  return std::max(static_cast<int>(std::floor(_cell_size * NUMBER_FONT_SCALE * _text_scale)), MIN_FONT_SIZE);
}

Rect GridView::_cell_square(CellCoord cell) const {
  return {_origin.x + static_cast<float>(cell.x) * _cell_size, _origin.y + static_cast<float>(cell.y) * _cell_size,
          _cell_size, _cell_size};
}

Color GridView::_cell_fill(CellCoord cell) const {
  if (get_cell_state(cell) != CellState::CLEARED) return COLOR_HIDDEN;
  if (_grid()->is_mine(cell.x, cell.y)) return COLOR_MINE;
  return cleared_color_provider ? cleared_color_provider(cell) : COLOR_CLEARED;
}

// --- Clues -------------------------------------------------------------------------

const HackMap& GridView::_shown_hacks() const {
  static const HackMap NONE;
  return _hacks ? *_hacks : NONE;
}

void GridView::_draw_row_clues(Canvas& canvas, const Font& font) {
  const Grid& grid = *_grid();
  const float c = _cell_size;
  const auto left_units = static_cast<float>(_clue_left_units);
  const BoardViewport::CellSpan shown = _viewport.visible();
  for (int y = shown.first.y; y <= shown.last.y; ++y) {
    if (_model->damage().is_row_clue_lost(y)) continue;
    // Beside the window, where the cells scroll under it.
    const Rect box{_view.x - left_units * c, _origin.y + static_cast<float>(y) * c, (left_units - CLUE_BOX_GAP) * c, c};
    const bool finished = _mark_finished && FinishedClues::row(grid, _shown_hacks(), *_model, y);
    _draw_row_clue(canvas, font, box, _row_clue_entries[y],
                   _row_hacked[y] ? COLOR_HACKED : (finished ? COLOR_CLUE_FINISHED : COLOR_CLUE));
  }
}

void GridView::_draw_row_clue(Canvas& canvas, const Font& font, const Rect& box,
                              const std::vector<std::string>& entries, const Color& color) {
  const int size = _clue_font_size();
  const float gap = CLUE_GAP_SCALE * static_cast<float>(size);
  float x = box.right();
  for (auto piece = entries.rbegin(); piece != entries.rend(); ++piece) {
    const float w = font.advance(*piece, size);
    x -= w;
    _draw_glow_text(canvas, font, size, {x, box.y, w, box.h}, *piece, color);
    x -= gap;
  }
}

void GridView::_draw_column_clues(Canvas& canvas, const Font& font) {
  const Grid& grid = *_grid();
  const float c = _cell_size;
  const auto unit_h = static_cast<float>(CLUE_UNIT_H) * _text_scale;
  const int size = _clue_font_size();
  const BoardViewport::CellSpan shown = _viewport.visible();
  for (int x = shown.first.x; x <= shown.last.x; ++x) {
    if (_model->damage().is_column_clue_lost(x)) continue;
    const auto& entries = _column_clue_entries[x];
    const int n = static_cast<int>(entries.size());
    const bool finished = _mark_finished && FinishedClues::column(grid, _shown_hacks(), *_model, x);
    const Color& color = _col_hacked[x] ? COLOR_HACKED : (finished ? COLOR_CLUE_FINISHED : COLOR_CLUE);
    for (int i = 0; i < n; ++i) {
      const int k = n - 1 - i;
      const Rect box{_origin.x + static_cast<float>(x) * c,
                     _view.y - (CLUE_BOX_GAP + static_cast<float>(k + 1) * unit_h) * c, c, unit_h * c};
      _draw_glow_text(canvas, font, size, box, entries[i], color);
    }
  }
}

// --- Cells -------------------------------------------------------------------------

// A shown hint's premise cells are washed in their fill, under their marks,
// so that the marks' inks are chosen for the washed fill.
std::vector<Color> GridView::_draw_cell_fills(Canvas& canvas) {
  const Grid& grid = *_grid();
  std::vector<Color> fills(static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height()));
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) fills[_index({x, y})] = _cell_fill({x, y});
  }
  if (_shown_hint && _reveal_phase == RevealPhase::NONE) {
    for (const CellCoord& cell : _shown_hint->premise_cells) {
      if (_is_on_board(cell))
        fills[_index(cell)] = fills[_index(cell)].lerp(COLOR_HINT_PREMISE, HINT_PREMISE_WASH_ALPHA);
    }
  }
  const BoardViewport::CellSpan shown = _viewport.visible();
  for (int y = shown.first.y; y <= shown.last.y; ++y) {
    for (int x = shown.first.x; x <= shown.last.x; ++x) canvas.fill_rect(_cell_square({x, y}), fills[_index({x, y})]);
  }
  return fills;
}

void GridView::_draw_cell_decorations(Canvas& canvas, const Font* font, const std::vector<Color>& fills) {
  const Grid& grid = *_grid();
  const BoardViewport::CellSpan shown = _viewport.visible();
  for (int y = shown.first.y; y <= shown.last.y; ++y) {
    for (int x = shown.first.x; x <= shown.last.x; ++x) {
      const CellCoord cell{x, y};
      const Rect square = _cell_square(cell);
      const CellState state = get_cell_state(cell);
      if (state != CellState::CLEARED) {
        _draw_covered(canvas, state == CellState::FLAGGED, square, fills[_index(cell)]);
      } else if (grid.is_mine(x, y)) {
        _draw_cleared_mine(canvas, square, fills[_index(cell)]);
      } else {
        _draw_cleared_safe(canvas, font, cell, square, fills[_index(cell)]);
      }
    }
  }
}

float GridView::_stroke_width() const { return std::max(_cell_size * STROKE_SCALE, MIN_STROKE); }

void GridView::_draw_cleared_mine(Canvas& canvas, const Rect& square, const Color& fill) {
  _draw_glow(canvas, square, COLOR_MINE_SYMBOL);
  canvas.stroke_rect(square, COLOR_MINE_SYMBOL, 1.0f);
  const CellInk ink = CellInk::of(CellInk::Mark::MINE_CROSS, fill);
  draw_plate(canvas, shrunk(square, _cell_size * SHAPE_PLATE_INSET), ink);
  _draw_cross(canvas, square, _cell_size * CROSS_INSET, ink.ink, _stroke_width());
}

void GridView::_draw_cleared_safe(Canvas& canvas, const Font* font, CellCoord cell, const Rect& square,
                                  const Color& fill) {
  _draw_glow(canvas, square, fill);
  canvas.stroke_rect(shrunk(square, CLEARED_INNER_INSET), fill.lightened(CLEARED_INNER_LIGHTEN), 1.0f);
  canvas.stroke_rect(square, COLOR_LINE.darkened(CLEARED_BORDER_DARKEN), 1.0f);
  if (!font) return;
  const int size = _number_font_size();
  if (const auto glyph = _cell_glyphs.find(cell); glyph != _cell_glyphs.end()) {
    const CellInk ink = CellInk::of(CellInk::Mark::HACKED_GLYPH, fill);
    draw_plate(canvas, text_plate(*font, size, square, glyph->second, GLYPH_PLATE_HEIGHT), ink);
    _draw_glow_text(canvas, *font, size, square, glyph->second, ink.ink);
  } else {
    const bool finished = _mark_finished && FinishedClues::count(*_grid(), _shown_hacks(), *_model, cell);
    const CellInk ink = CellInk::of(finished ? CellInk::Mark::FINISHED_COUNT : CellInk::Mark::COUNT, fill);
    const std::string count = std::to_string(_grid()->neighbor_count(cell.x, cell.y));
    draw_plate(canvas, text_plate(*font, size, square, count, COUNT_PLATE_HEIGHT), ink);
    _draw_centred_text(canvas, *font, size, square, count, ink.ink);
  }
}

void GridView::_draw_covered(Canvas& canvas, bool flagged, const Rect& square, const Color& fill) {
  _draw_glow(canvas, square, COLOR_LINE);
  canvas.stroke_rect(square, COLOR_LINE, 1.0f);
  if (flagged) _draw_flag(canvas, square, fill);
}

// A pennant on a pole, so a flag differs from a hidden cell by its shape too.
void GridView::_draw_flag(Canvas& canvas, const Rect& square, const Color& fill) {
  const CellInk ink = CellInk::of(CellInk::Mark::FLAG, fill);
  draw_plate(canvas, shrunk(square, _cell_size * SHAPE_PLATE_INSET), ink);
  const float c = _cell_size;
  const float width = _stroke_width();
  const auto at = [&](float fx, float fy) { return Vec2{square.x + fx * c, square.y + fy * c}; };
  const Vec2 top = at(POLE_X, POLE_TOP);
  const Vec2 foot = at(POLE_X, POLE_BOTTOM);
  canvas.fill_rect({top.x - width / 2.0f, top.y, width, foot.y - top.y}, ink.ink);
  canvas.fill_rect({foot.x - FOOT_HALF * c, foot.y - width / 2.0f, 2.0f * FOOT_HALF * c, width}, ink.ink);
  const std::array<Vec2, 3> pennant = {top, at(PENNANT_TIP_X, PENNANT_TIP_Y), at(POLE_X, PENNANT_FOOT_Y)};
  canvas.fill_convex(pennant.data(), static_cast<int>(pennant.size()), ink.ink);
}

void GridView::_draw_cursor(Canvas& canvas) {
  // Shown once keys are used, or as soon as the keyboard brings the focus.
  if (!(_cursor_shown || shows_focus()) || !has_focus() || !_is_on_board(_cursor)) return;
  const Rect square = _cell_square(_cursor);
  const Rect ring = square.grown(CURSOR_WIDTH);
  // Yellow between two dark bands: on a yellow fill the ring still shows as two lines.
  _draw_glow(canvas, ring.grown(CURSOR_EDGE_WIDTH), COLOR_CURSOR);
  canvas.stroke_rect(ring.grown(CURSOR_EDGE_WIDTH), COLOR_RING_DARK, CURSOR_EDGE_WIDTH);
  canvas.stroke_rect(ring, COLOR_CURSOR, CURSOR_WIDTH);
  canvas.stroke_rect(square, COLOR_RING_DARK, CURSOR_WIDTH);
}

// --- Primitives ----------------------------------------------------------------------

void GridView::_draw_cross(Canvas& canvas, const Rect& square, float m, const Color& color, float width) {
  canvas.line({square.x + m, square.y + m}, {square.right() - m, square.bottom() - m}, color, width, true);
  canvas.line({square.right() - m, square.y + m}, {square.x + m, square.bottom() - m}, color, width, true);
}

void GridView::_draw_glow(Canvas& canvas, const Rect& rect, const Color& color) {
  for (std::size_t ring = 0; ring < GLOW_ALPHAS.size(); ++ring) {
    canvas.stroke_rect(rect.grown(static_cast<float>(ring + 1)), color.with_alpha(GLOW_ALPHAS[ring]), 1.0f);
  }
}

void GridView::_draw_centred_text(Canvas& canvas, const Font& font, int size, const Rect& box, std::string_view text,
                                  const Color& color) {
  canvas.text(font, size, CentredBaseline(font, size).in(box), text, color, TextAlign::CENTER, box.w);
}

void GridView::_draw_glow_text(Canvas& canvas, const Font& font, int size, const Rect& box, std::string_view text,
                               const Color& color) {
  static constexpr Vec2 HALO_OFFSETS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // The halo copies, then the text: the canvas may keep what they come to.
  std::array<TextLayer, std::size(HALO_OFFSETS) + 1> layers;
  const CentredBaseline baseline(font, size);
  for (std::size_t i = 0; i < std::size(HALO_OFFSETS); ++i) {
    layers[i] = {baseline.in(box.translated(HALO_OFFSETS[i])), color.with_alpha(GLOW_TEXT_ALPHA)};
  }
  layers.back() = {baseline.in(box), color};
  canvas.layered_text(font, size, layers, text, TextAlign::CENTER, box.w);
}

}  // namespace gf
