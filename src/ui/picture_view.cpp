/*
 * Paints a grid as a small pixel picture that fills in cell by cell. setup() keeps the grid and
 * the decoded rows and calls reset(), which sizes one flag per cell; the paint methods set flags,
 * and draw() reads them to choose between dark and the picture's colour. The colour queries ignore
 * the flags, so they answer for cells not yet painted as well.
 */
#include "ui/picture_view.h"

#include <algorithm>
#include <cmath>

#include "core/grid.h"
#include "core/play_model.h"
#include "platform/canvas.h"
#include "platform/font.h"

namespace gf {

namespace {
constexpr char32_t NO_COLOUR = U'.';
}

PictureView::PictureView() : Element("PictureView") {
  set_custom_least_size({0.0f, PLAYING_MIN_HEIGHT});
  resized.subscribe([this] { request_repaint(); });
}

// Only the grid's address is kept, so the grid must outlive this view or be replaced by another
// setup(). Rows are decoded to whole characters because a column is looked up by index, and a
// UTF-8 character can take several bytes.
void PictureView::setup(const Grid& grid, std::vector<std::string> picture) {
  _grid = &grid;
  _picture.clear();
  for (const std::string& row : picture) _picture.push_back(Font::decode_utf8(row));
  reset();
}

void PictureView::reset() {
  if (_grid) _painted.assign(static_cast<std::size_t>(_grid->width() * _grid->height()), 0);
  set_custom_least_size({custom_least_size().x, PLAYING_MIN_HEIGHT});
  request_repaint();
}

bool PictureView::_is_safe_cell(CellCoord cell) const {
  return _grid && _grid->is_in_bounds(cell.x, cell.y) && !_grid->is_mine(cell.x, cell.y);
}

void PictureView::paint_cell(CellCoord cell) {
  if (!_is_safe_cell(cell)) return;
  // Flags lie row by row: on a grid 10 wide, cell (3, 2) is entry 23. The check above keeps the
  // index in range.
  _painted[cell.y * _grid->width() + cell.x] = 1;
  request_repaint();
}

void PictureView::paint_cleared(const PlayModel& play) {
  if (!_grid) return;
  for (const CellCoord cell : _grid->safe_cells()) {
    if (play.cell(cell) == PlayModel::CellState::CLEARED) paint_cell(cell);
  }
}

bool PictureView::is_painted(CellCoord cell) const {
  return _grid && _grid->is_in_bounds(cell.x, cell.y) && _painted[cell.y * _grid->width() + cell.x] != 0;
}

// The picture may have fewer or shorter rows than the grid; the cells it does not cover count as
// colourless.
char32_t PictureView::_character(CellCoord cell) const {
  if (cell.y < 0 || cell.y >= static_cast<int>(_picture.size())) return NO_COLOUR;
  const auto& row = _picture[cell.y];
  return cell.x >= 0 && cell.x < static_cast<int>(row.size()) ? row[cell.x] : NO_COLOUR;
}

Color PictureView::color_at(CellCoord cell) const {
  if (!_is_safe_cell(cell)) return COLOR_DARK;
  const char32_t character = _character(cell);
  if (character == NO_COLOUR) return COLOR_NEUTRAL;
  return Palette::picture_color(character).value_or(COLOR_DEFAULT_PIXEL);
}

Color PictureView::final_color_at(CellCoord cell) const {
  if (!_is_safe_cell(cell) || _character(cell) == NO_COLOUR) return COLOR_EMPTY;
  return color_at(cell);
}

void PictureView::draw(Canvas& canvas) {
  canvas.fill_rect(local_rect(), COLOR_FRAME);
  canvas.stroke_rect(local_rect(), Palette::PINK.with_alpha(FRAME_ALPHA), FRAME_WIDTH);
  if (!_grid) return;
  const Rect inner = local_rect().grown(-INNER_MARGIN);
  const float width = static_cast<float>(_grid->width());
  const float height = static_cast<float>(_grid->height());
  // Whole-pixel squares: a 20 by 10 grid in a 215 by 112 view has 203 by 100 inside the margin, so
  // p is 10 and the corner (7, 6). Below one pixel per cell only the frame is drawn.
  const float p = std::floor(std::min(inner.w / width, inner.h / height));
  if (p < 1.0f) return;
  const Vec2 corner{std::floor((size().x - width * p) / 2.0f), std::floor((size().y - height * p) / 2.0f)};
  for (int y = 0; y < _grid->height(); ++y) {
    for (int x = 0; x < _grid->width(); ++x) {
      const CellCoord cell{x, y};
      // A painted cell without a picture colour stays dark here, although color_at() gives it the
      // neutral colour.
      const bool shows_colour = is_painted(cell) && _character(cell) != NO_COLOUR;
      canvas.fill_rect({corner.x + static_cast<float>(x) * p, corner.y + static_cast<float>(y) * p, p, p},
                       shows_colour ? color_at(cell) : COLOR_DARK);
    }
  }
}

}  // namespace gf
