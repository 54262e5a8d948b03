/*
 * Turns a picture into a mine layout in four steps: split the rows into characters, check the
 * shapes, put a mine on every permitted cell, then let MineDrops thin the mines out with a solver.
 * The shape check has to come first, since the later steps index both grids without checking
 * bounds.
 */
#include "lib/puzzle_tool_proposer.h"

#include <cstddef>
#include <string_view>

#include "core/clue_solver.h"
#include "core/grid.h"
#include "core/mine_drops.h"
#include "core/text_rules.h"
#include "lib/puzzle_tool.h"

namespace gf {

namespace {

// The characters of every row of a text grid.
using Pixels = std::vector<std::vector<std::string_view>>;

// The pixels are views, so the strings in `rows` must outlive the result; looping by reference
// avoids views into a temporary copy.
Pixels pixels_of(const std::vector<std::string>& rows) {
  Pixels pixels;
  for (const auto& row : rows) pixels.push_back(split_characters(row));
  return pixels;
}

// Returns the first mismatch found, or an empty string when the shapes fit. Empty candidates pass,
// because they mean that no cell is ruled out.
std::string shape_error(const Pixels& picture, const Pixels& candidates) {
  if (picture.empty()) return "the layout has no picture rows";
  const int width = static_cast<int>(picture.front().size());
  const int height = static_cast<int>(picture.size());
  if (!Grid::is_valid_size(width, height)) {
    return format_text("unsupported picture size %dx%d (each side must be %d..%d)", width, height, Grid::MIN_SIZE,
                       Grid::MAX_SIZE);
  }
  for (std::size_t y = 0; y < picture.size(); ++y) {
    if (picture[y].size() != picture.front().size()) {
      return format_text("picture row %zu has length %zu, expected %d", y, picture[y].size(), width);
    }
  }
  if (!candidates.empty() && candidates.size() != picture.size()) {
    return format_text("rows has %zu rows, the picture %d", candidates.size(), height);
  }
  for (std::size_t y = 0; y < candidates.size(); ++y) {
    if (candidates[y].size() != picture[y].size()) {
      return format_text("row %zu has length %zu, expected %d", y, candidates[y].size(), width);
    }
  }
  return {};
}

// Picture colour wins over a mark: a coloured cell stays safe even where the candidate rows hold a
// mine.
bool is_candidate(const Pixels& picture, const Pixels& candidates, int x, int y) {
  if (picture[y][x] != PuzzleTool::EMPTY_PIXEL) return false;
  return candidates.empty() || candidates[y][x] == std::string_view(&Grid::MINE_CHAR, 1);
}

}  // namespace

MineProposal MineProposal::for_picture(const std::vector<std::string>& picture_rows,
                                       const std::vector<std::string>& candidate_rows) {
  const Pixels picture = pixels_of(picture_rows);
  const Pixels candidates = pixels_of(candidate_rows);
  MineProposal proposal;
  proposal.error = shape_error(picture, candidates);
  if (!proposal.error.empty()) return proposal;
  Grid grid(static_cast<int>(picture.front().size()), static_cast<int>(picture.size()));
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const bool mine = is_candidate(picture, candidates, x, y);
      grid.set_mine(x, y, mine);
      proposal.candidate_count += mine ? 1 : 0;
    }
  }
  // One at a time, the first undecided mine in reading order.
  ClueSolver solver;
  // Cutting the list to its first entry gives up one mine per round instead of all the undecided
  // ones.
  proposal.dropped_count =
      MineDrops::until_solvable(grid, solver, [](std::vector<CellCoord>& undecided) { undecided.resize(1); });
  // Read only now, because the drops change the grid in place.
  proposal.rows = grid.to_rows();
  proposal.ok = true;
  return proposal;
}

}  // namespace gf
