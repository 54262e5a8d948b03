/*
 * Stores the mines as one flat array, row after row, and computes clues and neighbour counts from
 * it on each call. from_rows() checks the size, builds an empty grid and fills it through
 * set_mine(); to_rows() writes the same form back. Rows and columns share _line_clue(), which
 * differs for them only in start, step and length.
 */
#include "core/grid.h"

#include "core/cell_neighbors.h"
#include "core/io.h"
#include "core/text_rules.h"

namespace gf {

Grid::Grid(int width, int height) {
  if (!is_valid_size(width, height)) {
    io().log_error(
        format_text("Grid: unsupported size %dx%d (allowed %d..%d per side)", width, height, MIN_SIZE, MAX_SIZE));
    // Leaves before any member is set, so both sides stay 0 and every later bounds check fails
    // without touching the empty array.
    return;
  }
  _width = width;
  _height = height;
  _mines.assign(static_cast<std::size_t>(width * height), 0);
}

bool Grid::is_valid_size(int width, int height) {
  return width >= MIN_SIZE && width <= MAX_SIZE && height >= MIN_SIZE && height <= MAX_SIZE;
}

std::optional<Grid> Grid::from_rows(const std::vector<std::string>& rows) {
  if (rows.empty()) {
    io().log_error("Grid.from_rows: no rows");
    return std::nullopt;
  }
  const std::size_t first_length = character_count(rows.front());
  // Compared as unsigned sizes before the casts below, so a huge count cannot be cut down to an
  // int that looks valid.
  const bool fits = first_length <= MAX_SIZE && rows.size() <= MAX_SIZE;
  if (!fits || !is_valid_size(static_cast<int>(first_length), static_cast<int>(rows.size()))) {
    io().log_error(format_text("Grid.from_rows: unsupported size %zux%zu", first_length, rows.size()));
    return std::nullopt;
  }
  const int width = static_cast<int>(first_length);
  const int height = static_cast<int>(rows.size());
  Grid grid(width, height);
  for (int y = 0; y < height; ++y) {
    const auto characters = split_characters(rows[static_cast<std::size_t>(y)]);
    if (characters.size() != first_length) {
      io().log_error(format_text("Grid.from_rows: row %d has length %zu, expected %d", y, characters.size(), width));
      return std::nullopt;
    }
    for (int x = 0; x < width; ++x) {
      const auto character = characters[static_cast<std::size_t>(x)];
      // A character of several bytes is never a mine, whatever its first byte; anything but
      // MINE_CHAR counts as safe.
      grid.set_mine(x, y, character.size() == 1 && character.front() == MINE_CHAR);
    }
  }
  return grid;
}

std::vector<std::string> Grid::to_rows() const {
  std::vector<std::string> rows(static_cast<std::size_t>(_height), std::string(static_cast<std::size_t>(_width), '.'));
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (is_mine(x, y)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = MINE_CHAR;
    }
  }
  return rows;
}

std::vector<CellCoord> Grid::safe_cells() const {
  std::vector<CellCoord> cells;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (!is_mine(x, y)) cells.push_back({x, y});
    }
  }
  return cells;
}

bool Grid::is_in_bounds(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }

bool Grid::is_mine(int x, int y) const {
  // The bounds test must come first: in a grid 5 wide, (5, 0) has index 5, which is the cell (0,
  // 1).
  return is_in_bounds(x, y) && _mines[static_cast<std::size_t>(_index(x, y))] != 0;
}

void Grid::set_mine(int x, int y, bool mine) {
  if (!is_in_bounds(x, y)) {
    io().log_error(format_text("Grid.set_mine: (%d, %d) out of bounds", x, y));
    return;
  }
  _mines[static_cast<std::size_t>(_index(x, y))] = mine ? 1 : 0;
}

Grid::Clue Grid::row_clue(int y) const {
  if (y < 0 || y >= _height) return {0};
  return _line_clue(_index(0, y), 1, _width);
}

Grid::Clue Grid::column_clue(int x) const {
  if (x < 0 || x >= _width) return {0};
  // Stepping by the width goes down one row at a time: column 2 of a 5 x 5 grid reads indexes 2,
  // 7, 12, 17 and 22.
  return _line_clue(_index(x, 0), _width, _height);
}

Grid::Clue Grid::_line_clue(int first, int step, int length) const {
  // Does no bounds check of its own; row_clue() and column_clue() refuse a bad index before they
  // call it.
  return clue_of(length, [&](int i) { return _mines[static_cast<std::size_t>(first + i * step)] != 0; });
}

int Grid::neighbor_count(int x, int y) const {
  int count = 0;
  for (const CellCoord around : CellNeighbors::of({x, y}, _width, _height)) {
    if (is_mine(around.x, around.y)) ++count;
  }
  return count;
}

}  // namespace gf
