/*
 * Carries out the moves of one play and turns the play into a snapshot and back. Cell states,
 * tally and damage map change together: a clear marks the cell and then tells the tally, and a
 * detonation also adds a blast. Restoring recounts the cleared and exploded cells and refuses a
 * snapshot whose lives or result disagree with those counts.
 */
#include "core/play_model.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/grid.h"
#include "core/text_rules.h"

namespace gf {

namespace {

using CellState = PlayModel::CellState;

int count_safe_cells(const Grid& grid) {
  int safe = 0;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (!grid.is_mine(x, y)) ++safe;
    }
  }
  return safe;
}

// Both sides are widened before the product, so it is not computed in int.
std::size_t cell_count(const Grid& grid) {
  return static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height());
}

const char* result_name(PlayResult result) {
  switch (result) {
    case PlayResult::PLAYING: return "playing";
    case PlayResult::WON: return "won";
    case PlayResult::FAILED: return "failed";
  }
  return "unknown";
}

// Why a saved state cannot stand on the cell; empty when it can.
std::string cell_problem(CellState state, bool mine, CellCoord cell) {
  switch (state) {
    case CellState::HIDDEN:
    case CellState::FLAGGED: return {};
    case CellState::CLEARED:
      return mine ? format_text("cell %s is a mine but shown cleared", cell.to_text().c_str()) : std::string();
    case CellState::EXPLODED:
      return mine ? std::string() : format_text("cell %s is safe but shown exploded", cell.to_text().c_str());
  }
  // Reached only by a value that matches no enumerator, which a cast from a stored number can
  // produce.
  return format_text("cell %s has no state %d", cell.to_text().c_str(), static_cast<int>(state));
}

}  // namespace

PlayModel::PlayModel(const Grid& grid, std::vector<CellState> cells, PlayTally tally, DamageMap damage)
    : _grid(grid), _cells(std::move(cells)), _tally(tally), _damage(std::move(damage)) {}

PlayModel PlayModel::start(const Grid& grid, int starting_lives) {
  return {grid, std::vector<CellState>(cell_count(grid), CellState::HIDDEN),
          PlayTally::start(starting_lives, count_safe_cells(grid)), DamageMap()};
}

Checked<PlayModel> PlayModel::restore(const Grid& grid, const Snapshot& snapshot) {
  // Checked before the loop, which reads the cells by a running index with no bounds check of its
  // own.
  if (snapshot.cells.size() != cell_count(grid)) {
    return Checked<PlayModel>::refused(
        format_text("%zu cells for a %d x %d board", snapshot.cells.size(), grid.width(), grid.height()));
  }
  int cleared = 0;
  int exploded = 0;
  std::size_t index = 0;
  for (int y = 0; y < grid.height(); ++y) {
    // The index advances with x and is not reset between rows, so it follows the same row-by-row
    // order as _index().
    for (int x = 0; x < grid.width(); ++x, ++index) {
      const CellState state = snapshot.cells[index];
      if (std::string problem = cell_problem(state, grid.is_mine(x, y), {x, y}); !problem.empty()) {
        return Checked<PlayModel>::refused(std::move(problem));
      }
      cleared += state == CellState::CLEARED ? 1 : 0;
      exploded += state == CellState::EXPLODED ? 1 : 0;
    }
  }
  const Checked<PlayTally> tally =
      PlayTally::restore(snapshot.starting_lives, snapshot.lives, cleared, count_safe_cells(grid));
  if (!tally.ok()) return Checked<PlayModel>::refused(tally.error);
  // Every explosion took one life: the play takes no move once the last is gone.
  if (snapshot.lives != snapshot.starting_lives - exploded) {
    return Checked<PlayModel>::refused(
        format_text("%d lives left after %d explosions from %d", snapshot.lives, exploded, snapshot.starting_lives));
  }
  // The result is worked out again from the restored tally; the saved one is only compared with
  // it.
  if (tally.value->result() != snapshot.result) {
    return Checked<PlayModel>::refused(format_text("the result %s does not follow from %d lives and %d of %d cleared",
                                                   result_name(snapshot.result), snapshot.lives, cleared,
                                                   tally.value->safe_total()));
  }
  Checked<DamageMap> damage = DamageMap::restore(snapshot.damage, grid.width(), grid.height());
  if (!damage.ok()) return Checked<PlayModel>::refused(damage.error);
  return Checked<PlayModel>::accepted(PlayModel(grid, snapshot.cells, *tally.value, std::move(*damage.value)));
}

PlayModel::ClearOutcome PlayModel::clear(CellCoord cell) {
  // The board test has to come before _index(), which reads the grid and checks no bounds. A
  // flagged cell is refused here too, so its flag must be taken off first.
  if (is_finished() || !_is_on_board(cell) || _cells[_index(cell)] != CellState::HIDDEN) {
    return ClearOutcome::REFUSED;
  }
  if (!_grid->is_mine(cell.x, cell.y)) {
    _cells[_index(cell)] = CellState::CLEARED;
    _tally.count_clear();
    return ClearOutcome::SAFE;
  }
  _cells[_index(cell)] = CellState::EXPLODED;
  _tally.count_detonation();
  _damage.add_blast(cell, _grid->width(), _grid->height());
  return ClearOutcome::DETONATED;
}

std::optional<bool> PlayModel::toggle_flag(CellCoord cell) {
  if (is_finished() || !_is_on_board(cell)) return std::nullopt;
  // A reference, so the assignments below change the stored cell.
  CellState& state = _cells[_index(cell)];
  switch (state) {
    case CellState::HIDDEN: state = CellState::FLAGGED; return true;
    case CellState::FLAGGED: state = CellState::HIDDEN; return false;
    case CellState::CLEARED:
    case CellState::EXPLODED: break;
  }
  return std::nullopt;
}

void PlayModel::restart() {
  // The grid and the number of cells stay as they are; with no board the list is empty and nothing
  // is filled.
  std::fill(_cells.begin(), _cells.end(), CellState::HIDDEN);
  _tally = _tally.restarted();
  _damage.clear();
}

PlayModel::Snapshot PlayModel::snapshot() const {
  // The values follow the field order of Snapshot; the starting lives and the lives are both int,
  // so swapping them would still compile.
  return {_cells, _tally.starting_lives(), _tally.lives(), _tally.result(), _damage.snapshot()};
}

}  // namespace gf
