#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/cell_coord.h"
#include "core/grid.h"
#include "core/hack_map.h"
#include "core/puzzle_difficulty.h"

namespace gf {

// Decides how far pure deduction reaches on a puzzle: a player who sees every
// clue that is not hacked, clears cells known to be safe and then reads their
// neighbour counts. Two rules run until neither finds anything new: the line
// rule (what a row or column clue allows) and the count rule (what a cleared
// cell's number allows). Keeps no deduction from one call to the next.
class ClueSolver {
 public:
  static constexpr std::int32_t UNKNOWN = 0;
  static constexpr std::int32_t MINE = 1;
  static constexpr std::int32_t SAFE = 2;

  // One state per cell, row by row.
  using States = std::vector<std::int32_t>;

  // The states after deduction; empty for a grid without cells, or (with an
  // error line) when a start cell is outside the grid or a mine. No hacks
  // means every clue is visible.
  States solve(const Grid& grid, const std::vector<CellCoord>& start_revealed = {}, const HackMap* hacks = nullptr);
  // True when solve settles every cell, mines included.
  bool is_solvable(const Grid& grid, const std::vector<CellCoord>& start_revealed = {}, const HackMap* hacks = nullptr);

  // Known cells of one line as bit masks, bit i for cell i.
  struct LineMasks {
    int length = 0;
    std::uint32_t mines = 0;
    std::uint32_t safes = 0;
    bool operator==(const LineMasks&) const = default;
  };

  // The runs a line clue asks for: the clue {0} asks for none.
  static std::vector<int> runs_of(Grid::Clue clue);
  // The line rule: the unknown cells of a line of at most 32 cells that
  // every placement of the runs agrees on join the masks; true when a cell
  // changed. With no placement (or more than 16 runs) the masks stay as they
  // were. The placements counted are added to *placements when given.
  static bool settle_line(LineMasks& line, const std::vector<int>& runs, std::int64_t* placements = nullptr);
  // The count rule: the state every unknown neighbour of a safe cell takes
  // when its count, less the known mines around it, leaves no choice; UNKNOWN otherwise.
  static std::int32_t settle_count(int mines_around, int known_mines, int unknown_neighbours);

  // The state array with the known cells of every row and column also held as
  // masks, kept in step, so the line rule reads a line without copying it.
  class Deduction {
   public:
    Deduction(int width, int height)
        : _width(width),
          _states(static_cast<std::size_t>(width * height), UNKNOWN),
          _rows(static_cast<std::size_t>(height), LineMasks{width}),
          _cols(static_cast<std::size_t>(width), LineMasks{height}) {}

    int width() const { return _width; }
    int height() const { return static_cast<int>(_rows.size()); }
    std::int32_t at(int x, int y) const { return _states[static_cast<std::size_t>(y * _width + x)]; }
    LineMasks& row(int y) { return _rows[static_cast<std::size_t>(y)]; }
    LineMasks& column(int x) { return _cols[static_cast<std::size_t>(x)]; }

    void set(int x, int y, std::int32_t state) {
      _states[static_cast<std::size_t>(y * _width + x)] = state;
      LineMasks& row_masks = row(y);
      LineMasks& column_masks = column(x);
      (state == MINE ? row_masks.mines : row_masks.safes) |= 1u << x;
      (state == MINE ? column_masks.mines : column_masks.safes) |= 1u << y;
    }

    States take_states() { return std::move(_states); }

   private:
    int _width;
    States _states;
    std::vector<LineMasks> _rows;
    std::vector<LineMasks> _cols;
  };

  // Placements the line rule counted during the last solve, for benchmarks.
  std::int64_t placements_visited() const { return _placements_visited; }
  // What the last solve did to get where it got.
  const PuzzleWork& work() const { return _work; }

 private:
  friend struct ClueSolverProbe;

  // What the placements seen so far allow for each cell.
  struct Marks {
    std::uint32_t can_mine = 0;
    std::uint32_t can_safe = 0;
    std::int64_t placements = 0;
  };
  // The clue being placed: its runs and the room each run's followers need.
  struct Runs;
  // Settles the unknown cells of the line that every placement of the clue
  // agrees on; true when a cell changed. A clue without placement changes nothing.
  bool _solve_line(std::vector<std::int32_t>& line, const std::vector<int>& clue);
  // Visits every placement of the runs from index run on, from the free
  // position, run_cells holding the cells of the runs placed before; false
  // when no placement fits from there.
  static bool _enumerate(const LineMasks& line, Runs& runs, std::size_t run, int position, std::uint32_t run_cells,
                         Marks& marks);

  struct Line;
  // Applies the line rule to one row or column, unless the line is as the
  // rule last left it.
  bool _run_line(Deduction& deduction, Line& line);
  enum class CountOutcome { NOTHING_UNKNOWN, SETTLED, UNDECIDED };
  // Settles the unknown neighbours of the safe cell (x, y), which has
  // mines_around mines next to it, when that count leaves no choice.
  static CountOutcome _apply_count(Deduction& deduction, int x, int y, int mines_around);

  std::int64_t _placements_visited = 0;
  PuzzleWork _work;
};

}  // namespace gf
