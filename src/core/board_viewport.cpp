#include "core/board_viewport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gf {

namespace {

float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// One axis's scroll, kept on the board (`length` of cells behind `window`)
// and on whole pixels, so the cells' edges stay on pixels as the window's do.
float clamped_scroll(float scroll, float length, float window) {
  return std::clamp(std::round(finite_or(scroll, 0.0f)), 0.0f, std::floor(std::max(length - window, 0.0f)));
}

// The least scroll on one axis that shows [start, end), or its start where it is longer than the window.
float scroll_showing(float scroll, float start, float end, float window) {
  if (end - start > window || start < scroll) return start;
  return end > scroll + window ? end - window : scroll;
}

// The cell index a board position falls in, or none off the board (and for NaN).
std::optional<int> index_at(float position, float cell, int count) {
  const float index = std::floor(position / cell);
  if (!(index >= 0.0f && index < static_cast<float>(count))) return std::nullopt;
  return static_cast<int>(index);
}

// The first and last index that a window from `scroll` shows of `count` cells.
std::pair<int, int> shown_indices(float scroll, float window, float cell, int count) {
  if (!(cell > 0.0f) || count <= 0) return {0, std::max(count - 1, 0)};
  const float first = std::floor(scroll / cell);
  const float last = std::ceil((scroll + window) / cell) - 1.0f;
  const float top = static_cast<float>(count - 1);
  return {static_cast<int>(std::clamp(first, 0.0f, top)), static_cast<int>(std::clamp(last, 0.0f, top))};
}

}  // namespace

BoardViewport BoardViewport::fitted(int columns, int rows, float fit_cell, float zoomed_cell) {
  BoardViewport viewport;
  viewport._columns = std::max(columns, 0);
  viewport._rows = std::max(rows, 0);
  viewport.refit(fit_cell, zoomed_cell);
  return viewport;
}

float BoardViewport::clamped(float cell) const {
  return std::clamp(finite_or(cell, _fit_cell), _fit_cell, std::max(_fit_cell, _zoomed_cell));
}

void BoardViewport::refit(float fit_cell, float zoomed_cell) {
  const bool was_zoomed = is_zoomed();
  const bool was_full = _cell >= _zoomed_cell;
  _fit_cell = std::max(finite_or(fit_cell, 0.0f), 0.0f);
  _zoomed_cell = finite_or(zoomed_cell, 0.0f);
  if (!was_zoomed || !can_zoom()) {
    _cell = _fit_cell;
  } else {
    _cell = clamped(was_full ? _zoomed_cell : _cell);
  }
  _clamp_scroll();
}

void BoardViewport::set_cell(float cell, Point window) {
  _cell = clamped(cell);
  _window = {std::max(finite_or(window.x, 0.0f), 0.0f), std::max(finite_or(window.y, 0.0f), 0.0f)};
  _clamp_scroll();
}

void BoardViewport::hold(Point board, Point at) {
  _scroll = {board.x * _cell - at.x, board.y * _cell - at.y};
  _clamp_scroll();
}

BoardViewport::Point BoardViewport::board_point(Point at) const {
  if (!(_cell > 0.0f)) return {};
  return {(_scroll.x + at.x) / _cell, (_scroll.y + at.y) / _cell};
}

void BoardViewport::keep_in_view(CellSpan span) {
  const auto edge = [this](int index) { return static_cast<float>(index) * _cell; };
  _scroll = {scroll_showing(_scroll.x, edge(span.first.x), edge(span.last.x + 1), _window.x),
             scroll_showing(_scroll.y, edge(span.first.y), edge(span.last.y + 1), _window.y)};
  _clamp_scroll();
}

std::optional<CellCoord> BoardViewport::cell_at(Point at) const {
  if (!(_cell > 0.0f) || !(at.x >= 0.0f && at.y >= 0.0f && at.x < _window.x && at.y < _window.y)) return std::nullopt;
  const std::optional<int> column = index_at(_scroll.x + at.x, _cell, _columns);
  const std::optional<int> row = index_at(_scroll.y + at.y, _cell, _rows);
  if (!column || !row) return std::nullopt;
  return CellCoord{*column, *row};
}

BoardViewport::CellSpan BoardViewport::visible() const {
  const auto [left, right] = shown_indices(_scroll.x, _window.x, _cell, _columns);
  const auto [top, bottom] = shown_indices(_scroll.y, _window.y, _cell, _rows);
  return {{left, top}, {right, bottom}};
}

void BoardViewport::_clamp_scroll() {
  _scroll = {clamped_scroll(_scroll.x, static_cast<float>(_columns) * _cell, _window.x),
             clamped_scroll(_scroll.y, static_cast<float>(_rows) * _cell, _window.y)};
}

}  // namespace gf
