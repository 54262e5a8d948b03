#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/cell_coord.h"
#include "core/checked.h"
#include "core/damage_map.h"
#include "core/grid.h"
#include "core/play_tally.h"

namespace gf {

// The state of one play of one grid: what every cell shows, the lives and
// cleared safe cells with the result they make, and the blast scars. The
// rule of a move: clearing a hidden safe cell counts it, clearing a hidden
// mine explodes it, takes a life and scars the cells around it; a finished
// play takes no more moves.
//
// A plain value with its own copy of the grid: a copy is a separate play (a
// solver may try moves on one) and nothing listens to it. Whoever owns the
// screen's play announces the moves' consequences (see GameState).
class PlayModel {
 public:
  enum class CellState : std::uint8_t { HIDDEN, CLEARED, FLAGGED, EXPLODED };
  enum class ClearOutcome { REFUSED, SAFE, DETONATED };

  // What a saved play holds, as plain data.
  struct Snapshot {
    std::vector<CellState> cells;  // row by row from the top, each row from the left
    int starting_lives = 1;
    int lives = 1;
    PlayResult result = PlayResult::PLAYING;
    DamageMap::Snapshot damage;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // A play of no board: every cell hidden, every move refused.
  PlayModel() = default;
  // A fresh play of the grid with every cell hidden and at least one life.
  static PlayModel start(const Grid& grid, int starting_lives);
  // The saved play on the grid, or why the snapshot cannot be one of its
  // plays: a cell count that is not the board's, a mine shown cleared or a
  // safe cell exploded, lives that do not follow from the start and the
  // explosions, a result that does not follow from the cells, or scars off
  // the board.
  static Checked<PlayModel> restore(const Grid& grid, const Snapshot& snapshot);

  // REFUSED off the board, on a cell that is not hidden (a flag guards its
  // cell) and once the play is finished.
  ClearOutcome clear(CellCoord cell);
  // The cell's new flag, or nothing when it cannot carry one (off the
  // board, cleared, or the play finished).
  std::optional<bool> toggle_flag(CellCoord cell);
  // Every cell hidden, the lives refilled and the scars gone.
  void restart();

  // Nullptr for a play of no board.
  const Grid* grid() const { return _grid ? &*_grid : nullptr; }
  // HIDDEN off the board.
  CellState cell(CellCoord cell) const { return _is_on_board(cell) ? _cells[_index(cell)] : CellState::HIDDEN; }
  int starting_lives() const { return _tally.starting_lives(); }
  int lives() const { return _tally.lives(); }
  int cleared() const { return _tally.cleared(); }
  int safe_total() const { return _tally.safe_total(); }
  PlayResult result() const { return _tally.result(); }
  bool is_finished() const { return _tally.is_finished(); }
  const DamageMap& damage() const { return _damage; }

  Snapshot snapshot() const;

 private:
  PlayModel(const Grid& grid, std::vector<CellState> cells, PlayTally tally, DamageMap damage);

  // Inline: the board asks for every cell several times per frame.
  bool _is_on_board(CellCoord cell) const { return _grid && _grid->is_in_bounds(cell.x, cell.y); }
  std::size_t _index(CellCoord cell) const {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(_grid->width()) +
           static_cast<std::size_t>(cell.x);
  }

  std::optional<Grid> _grid;
  std::vector<CellState> _cells;
  PlayTally _tally = PlayTally::start(1, 0);
  DamageMap _damage;
};

}  // namespace gf
