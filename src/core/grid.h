#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cell_coord.h"

namespace gf {

// The mine layout of one puzzle and the clues derived from it: the runs of
// every row and column and the mine count around every cell. Built once per
// puzzle and never changed afterwards.
class Grid {
 public:
  static constexpr int MIN_SIZE = 5;
  static constexpr int MAX_SIZE = 12;
  static constexpr char MINE_CHAR = '#';

  // Run lengths in reading order; a line without mines has the clue {0}.
  using Clue = std::vector<int>;

  // An unsupported size logs an error and gives a 0 x 0 grid.
  explicit Grid(int width = 5, int height = 5);

  static bool is_valid_size(int width, int height);
  // One text per row from the top; a character is a mine exactly when it is
  // MINE_CHAR. Nothing (and an error line) when the rows do not form a
  // supported rectangle. Lengths count UTF-8 characters.
  static std::optional<Grid> from_rows(const std::vector<std::string>& rows);

  // The rows from_rows takes back: MINE_CHAR for a mine, '.' for a safe cell.
  std::vector<std::string> to_rows() const;
  // The cells without a mine, in reading order.
  std::vector<CellCoord> safe_cells() const;

  int width() const { return _width; }
  int height() const { return _height; }

  bool is_in_bounds(int x, int y) const;
  // False for any cell outside the board.
  bool is_mine(int x, int y) const;
  void set_mine(int x, int y, bool mine);

  // The clue {0} for an index outside the board.
  Clue row_clue(int y) const;
  Clue column_clue(int x) const;
  // The clue of a line of `length` cells whose cell i is a mine where
  // is_mine(i) is true. Read in place, so drawing a frame's finished marks
  // builds no copy of each line.
  template <typename IsMine>
  static Clue clue_of(int length, IsMine is_mine) {
    Clue clue;
    int run = 0;
    for (int i = 0; i < length; ++i) {
      if (is_mine(i)) {
        ++run;
      } else if (run > 0) {
        clue.push_back(run);
        run = 0;
      }
    }
    if (run > 0) clue.push_back(run);
    if (clue.empty()) clue.push_back(0);
    return clue;
  }
  // Mines among the up to eight cells around (x, y), the cell itself excluded.
  int neighbor_count(int x, int y) const;

  friend bool operator==(const Grid&, const Grid&) = default;

 private:
  int _index(int x, int y) const { return y * _width + x; }
  // Clue of the line of `length` cells that starts at `first` and advances by `step`.
  Clue _line_clue(int first, int step, int length) const;

  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _mines;  // row by row, 1 for a mine
};

}  // namespace gf
