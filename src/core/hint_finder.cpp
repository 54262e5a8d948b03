#include "core/hint_finder.h"

#include <bit>
#include <optional>
#include <utility>

#include "core/cell_neighbors.h"
#include "core/clue_solver.h"

namespace gf {

namespace {

using State = std::int32_t;
using Cells = std::vector<CellCoord>;
using CellState = PlayModel::CellState;

// What the player's view proves so far: cleared cells safe, exploded cells
// mines, and what the rules concluded from them.
ClueSolver::Deduction known_of(const Grid& grid, const PlayModel& play) {
  ClueSolver::Deduction known(grid.width(), grid.height());
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const CellState shown = play.cell({x, y});
      if (shown == CellState::CLEARED) known.set(x, y, ClueSolver::SAFE);
      if (shown == CellState::EXPLODED) known.set(x, y, ClueSolver::MINE);
    }
  }
  return known;
}

// A row or column clue the player can read, with what the line rule last made
// of its cells, so an unchanged line is not placed again.
struct VisibleLine {
  Hint::Premise premise = Hint::Premise::ROW;
  int index = 0;
  std::vector<int> runs;
  ClueSolver::LineMasks seen{-1};
  ClueSolver::LineMasks settled{-1};

  CellCoord cell(int i) const { return premise == Hint::Premise::ROW ? CellCoord{i, index} : CellCoord{index, i}; }
};

// One application of a rule: its premise, everything it concludes and its words.
struct Step {
  Hint::Premise premise = Hint::Premise::NONE;
  int line = -1;
  CellCoord count_cell{-1, -1};
  Cells premise_cells;
  Cells mines;
  Cells safes;
  // The premise ("This 2 already touches 2 mines", "Row 4" before its runs).
  std::string reason;
  // A line's runs and verb, joined with what they leave ("a run of 3 in these 6 cells leaves").
  std::string line_words;
  // What the premise concludes when it is not a line's runs ("its other neighbours are safe").
  std::string outcome;
};

std::string number_text(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "a run of 3", "runs of 3 and 1", "runs of 2, 1 and 3".
std::string runs_text(const std::vector<int>& runs) {
  if (runs.size() == 1) return "a run of " + std::to_string(runs.front());
  std::string text = "runs of ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += std::to_string(runs[i]);
  }
  return text;
}

std::string conclusion_text(std::size_t mine_count, std::size_t safe_count) {
  const int mines = static_cast<int>(mine_count);
  const int safes = static_cast<int>(safe_count);
  const std::string mine_cells =
      number_text(mines, "cell", "cells") + (mines == 1 ? " only as a mine" : " only as mines");
  if (safes == 0) return mines == 1 ? "this cell only as a mine" : "these " + mine_cells;
  if (mines == 0)
    return safes == 1 ? "this cell only safe" : "these " + number_text(safes, "cell", "cells") + " only safe";
  return mine_cells + " and " + std::to_string(safes) + " only safe";
}

std::string line_name(Hint::Premise premise, int index) {
  return (premise == Hint::Premise::ROW ? "Row " : "Column ") + std::to_string(index + 1);
}

std::string lower_first(std::string text) {
  if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') text.front() = static_cast<char>(text.front() + 32);
  return text;
}

// The words of a line step; before is the line as the rule found it.
void describe_line(Step& step, const VisibleLine& line, const ClueSolver::LineMasks& before) {
  step.reason = line_name(line.premise, line.index);
  if (line.runs.empty()) {
    step.reason += " has no mines";
    step.outcome = "every cell in it is safe";
    return;
  }
  const int open = before.length - std::popcount(before.safes);
  int filled = -1;
  for (int run : line.runs) filled += run + 1;
  const bool plural = line.runs.size() > 1;
  if (before.mines == 0 && before.safes == 0 && filled == before.length) {
    step.line_words = runs_text(line.runs) + (plural ? " fill" : " fills") + " all " + std::to_string(open) +
                      " cells exactly, leaving";
    return;
  }
  step.line_words = runs_text(line.runs) +
                    (open == 1 ? " in this one cell" : " in these " + std::to_string(open) + " cells") +
                    (plural ? " leave" : " leaves");
}

class Search {
 public:
  Search(const Grid& grid, const HackMap& hacks, const PlayModel& play)
      : _grid(grid), _play(play), _known(known_of(grid, play)) {
    for (int y = 0; y < grid.height(); ++y) {
      if (!hacks.is_row_hacked(y) && !play.damage().is_row_clue_lost(y)) {
        _lines.push_back({Hint::Premise::ROW, y, ClueSolver::runs_of(grid.row_clue(y))});
      }
    }
    for (int x = 0; x < grid.width(); ++x) {
      if (!hacks.is_col_hacked(x) && !play.damage().is_column_clue_lost(x)) {
        _lines.push_back({Hint::Premise::COLUMN, x, ClueSolver::runs_of(grid.column_clue(x))});
      }
    }
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); ++x) {
        if (play.cell({x, y}) == CellState::CLEARED && !hacks.is_cell_hacked({x, y})) _counts.push_back({x, y});
      }
    }
  }

  // The simplest rule application that concludes a cell not yet known, applied; nothing when none does.
  std::optional<Step> next_step() {
    if (auto step = _count_step()) return _applied(std::move(*step));
    if (auto step = _line_step()) return _applied(std::move(*step));
    return std::nullopt;
  }

  // True when every flag sits on a cell already concluded, so no later step can prove one wrong.
  bool flags_all_known() const {
    for (int y = 0; y < _known.height(); ++y) {
      for (int x = 0; x < _known.width(); ++x) {
        if (_play.cell({x, y}) == CellState::FLAGGED && _known.at(x, y) == ClueSolver::UNKNOWN) return false;
      }
    }
    return true;
  }

 private:
  std::optional<Step> _count_step() const {
    for (const CellCoord& cell : _counts) {
      Step step;
      int known_mines = 0;
      int exploded = 0;
      Cells unknown;
      for (const CellCoord around : CellNeighbors::of(cell, _known.width(), _known.height())) {
        step.premise_cells.push_back(around);
        const State state = _known.at(around.x, around.y);
        known_mines += state == ClueSolver::MINE ? 1 : 0;
        exploded += _play.cell(around) == CellState::EXPLODED ? 1 : 0;
        if (state == ClueSolver::UNKNOWN) unknown.push_back(around);
      }
      if (unknown.empty()) continue;
      const int number = _grid.neighbor_count(cell.x, cell.y);
      const State settled = ClueSolver::settle_count(number, known_mines, static_cast<int>(unknown.size()));
      if (settled == ClueSolver::UNKNOWN) continue;
      step.premise = Hint::Premise::COUNT;
      step.count_cell = cell;
      _describe_count(step, number, exploded, settled);
      (settled == ClueSolver::MINE ? step.mines : step.safes) = std::move(unknown);
      return step;
    }
    return std::nullopt;
  }

  static void _describe_count(Step& step, int number, int exploded, State settled) {
    const std::string name = "This " + std::to_string(number);
    if (settled == ClueSolver::SAFE) {
      step.reason =
          number == 0 ? name + " touches no mine" : name + " already touches " + number_text(number, "mine", "mines");
      step.outcome = number == 0 ? "all its neighbours are safe" : "its other neighbours are safe";
      return;
    }
    const int hidden = number - exploded;
    const std::string touched =
        exploded > 0 ? " touches " + number_text(exploded, "exploded mine", "exploded mines") + " and" : "";
    step.reason = name + touched + " has just " + number_text(hidden, "hidden neighbour", "hidden neighbours");
    step.outcome = hidden == 1 ? "it is a mine" : "they are all mines";
  }

  // Among lines the rule settles more of: fewest undecided cells, rows before columns, then by index.
  std::optional<Step> _line_step() {
    VisibleLine* best = nullptr;
    int best_undecided = 0;
    for (VisibleLine& line : _lines) {
      const ClueSolver::LineMasks masks =
          line.premise == Hint::Premise::ROW ? _known.row(line.index) : _known.column(line.index);
      if (masks != line.seen) {
        line.seen = masks;
        line.settled = masks;
        ClueSolver::settle_line(line.settled, line.runs);
      }
      if (line.settled == masks) continue;
      const int undecided = masks.length - std::popcount(masks.mines | masks.safes);
      if (best == nullptr || undecided < best_undecided) {
        best = &line;
        best_undecided = undecided;
      }
    }
    if (best == nullptr) return std::nullopt;
    Step step;
    step.premise = best->premise;
    step.line = best->index;
    for (int i = 0; i < best->seen.length; ++i) {
      const CellCoord cell = best->cell(i);
      step.premise_cells.push_back(cell);
      const std::uint32_t bit = 1u << i;
      if ((best->settled.mines & ~best->seen.mines & bit) != 0) step.mines.push_back(cell);
      if ((best->settled.safes & ~best->seen.safes & bit) != 0) step.safes.push_back(cell);
    }
    describe_line(step, *best, best->seen);
    return step;
  }

  Step _applied(Step step) {
    for (const CellCoord& cell : step.mines) _known.set(cell.x, cell.y, ClueSolver::MINE);
    for (const CellCoord& cell : step.safes) _known.set(cell.x, cell.y, ClueSolver::SAFE);
    return step;
  }

  const Grid& _grid;
  const PlayModel& _play;
  ClueSolver::Deduction _known;
  std::vector<VisibleLine> _lines;
  std::vector<CellCoord> _counts;
};

Hint hint_of(const Step& step, Hint::Kind kind) {
  Hint hint;
  hint.kind = kind;
  hint.premise = step.premise;
  hint.line = step.line;
  hint.count_cell = step.count_cell;
  hint.premise_cells = step.premise_cells;
  return hint;
}

// The step as the player should play it: the mines they have flagged already left out.
Hint step_hint(const Step& step, const PlayModel& play) {
  Hint hint = hint_of(step, Hint::Kind::STEP);
  for (const CellCoord& cell : step.mines) {
    if (play.cell(cell) != CellState::FLAGGED) hint.mines.push_back(cell);
  }
  hint.safes = step.safes;
  const std::string outcome = step.line_words.empty()
                                  ? step.outcome
                                  : step.line_words + " " + conclusion_text(hint.mines.size(), hint.safes.size());
  hint.text = step.reason + ": " + outcome;
  return hint;
}

Hint wrong_flag_hint(const Step& step, CellCoord flag) {
  Hint hint = hint_of(step, Hint::Kind::WRONG_FLAG);
  hint.safes = {flag};
  const std::string reason = lower_first(step.reason);
  hint.text = "This flag is wrong: " +
              (step.line_words.empty() ? reason : "in " + reason + ", " + step.line_words + " this cell only safe");
  return hint;
}

std::optional<CellCoord> first_flag(const Cells& cells, const PlayModel& play) {
  for (const CellCoord& cell : cells) {
    if (play.cell(cell) == CellState::FLAGGED) return cell;
  }
  return std::nullopt;
}

bool is_next_to_cleared(CellCoord cell, const Grid& grid, const PlayModel& play) {
  for (const CellCoord around : CellNeighbors::of(cell, grid.width(), grid.height())) {
    if (play.cell(around) == CellState::CLEARED) return true;
  }
  return false;
}

// A safe cell to offer: hidden rather than flagged, next to a cleared cell, with a number the player can read;
// the first in reading order among the best.
Hint stuck_hint(const Grid& grid, const HackMap& hacks, const PlayModel& play) {
  Hint hint;
  int best_score = -1;
  for (const CellCoord& cell : grid.safe_cells()) {
    const CellState shown = play.cell(cell);
    if (shown == CellState::CLEARED) continue;
    const int score = (shown == CellState::HIDDEN ? 4 : 0) + (is_next_to_cleared(cell, grid, play) ? 2 : 0) +
                      (hacks.is_cell_hacked(cell) ? 0 : 1);
    if (score <= best_score) continue;
    best_score = score;
    hint.safes = {cell};
  }
  if (hint.safes.empty()) return {};
  hint.kind = Hint::Kind::STUCK;
  hint.text = "No cell can be deduced from the clues left: reveal one safe cell?";
  return hint;
}

}  // namespace

Hint HintFinder::next(const Grid& grid, const HackMap& hacks, const PlayModel& play) {
  const Grid* shown = play.grid();
  if (shown == nullptr || play.is_finished() || grid.width() == 0 || shown->width() != grid.width() ||
      shown->height() != grid.height()) {
    return {};
  }
  Search search(grid, hacks, play);
  std::optional<Hint> first;
  // Past the first step worth showing, only a flag the deduction has not reached yet can still be proved wrong.
  while (!(first && search.flags_all_known())) {
    const std::optional<Step> step = search.next_step();
    if (!step) break;
    if (const auto flag = first_flag(step->safes, play)) return wrong_flag_hint(*step, *flag);
    if (first) continue;
    Hint hint = step_hint(*step, play);
    if (!hint.mines.empty() || !hint.safes.empty()) first = std::move(hint);
  }
  return first ? *first : stuck_hint(grid, hacks, play);
}

}  // namespace gf
