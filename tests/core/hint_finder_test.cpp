/*
 * Tests HintFinder in two ways: by playing whole boards on its hints alone, and by comparing
 * single hints with tables. The first way covers the shipped puzzles and generated boards, and
 * checks each conclusion against the real mines as it is played. The second sets up a board, makes
 * a few moves, asks for the next hint and compares its kind, premise, cells and text. Between them
 * the tables fix the order of preference: a wrong flag, then a step from a count, then a step from
 * a line, and one safe cell to reveal when nothing follows.
 */
#include "core/hint_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/puzzle_catalog.h"
#include "core/puzzle_generator.h"
#include "core/puzzle_loader.h"
#include "support/test_io.h"

namespace gf {
namespace {

using Kind = Hint::Kind;
using Premise = Hint::Premise;
using Cells = std::vector<CellCoord>;

// Plays the board by hints alone: flags each concluded mine, clears each
// concluded safe cell, checking every one against the mines. Empty when the
// play ends won with no life lost, else what went wrong.
std::string play_by_hints(const Grid& grid, const HackMap& hacks, int lives) {
  PlayModel play = PlayModel::start(grid, lives);
  // Each accepted hint settles at least one cell, so a 5 x 5 board needs at most 25 hints, and the
  // extra pass lets the finder answer NONE. The limit also ends the loop if hints never stop.
  for (int hints = 0; hints <= grid.width() * grid.height(); ++hints) {
    const Hint hint = HintFinder::next(grid, hacks, play);
    if (hint.kind == Kind::NONE) break;
    if (hint.kind != Kind::STEP) return "hint " + std::to_string(hints) + " is not a step: " + hint.text;
    if (hint.mines.empty() && hint.safes.empty()) return "hint " + std::to_string(hints) + " concludes nothing";
    for (const CellCoord& cell : hint.mines) {
      if (!grid.is_mine(cell.x, cell.y)) return "safe cell " + cell.to_text() + " hinted a mine: " + hint.text;
      // A result of true means that a flag was set. Hinting a mine that is already flagged would
      // take the flag off again, so it is reported as an error.
      if (play.toggle_flag(cell) != true) return "mine " + cell.to_text() + " was resolved already: " + hint.text;
    }
    for (const CellCoord& cell : hint.safes) {
      // Anything but SAFE fails the play, be it an explosion or a cell that was no longer hidden.
      if (play.clear(cell) != PlayModel::ClearOutcome::SAFE) return "cell " + cell.to_text() + ": " + hint.text;
    }
  }
  // NONE also ends the loop on an unfinished board, so the win has to be checked separately.
  if (play.result() != PlayResult::WON) return "the play did not end won";
  return play.lives() == lives ? "" : "a life was lost";
}

TEST(HintFinder, PlaysEveryShippedPuzzleToAWin) {
  testing::RecordingIo io(testing::source_dir());
  const std::vector<std::string> paths = PuzzleCatalog::list_paths();
  // With an empty list the loop below would pass without playing a single board.
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    const PuzzleLoader::Result puzzle = PuzzleLoader::load_file(path);
    ASSERT_TRUE(puzzle.ok) << path << ": " << puzzle.error;
    EXPECT_EQ(play_by_hints(*puzzle.grid, puzzle.hacks, puzzle.lives), "") << path;
  }
}

TEST(HintFinder, PlaysGeneratedBoardsOfEveryTierAndSizeToAWin) {
  const std::vector<std::pair<int, int>> sizes = {{5, 5}, {7, 9}, {10, 10}, {12, 12}, {12, 5}};
  int played = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    for (const auto& [width, height] : sizes) {
      for (Difficulty difficulty : ALL_DIFFICULTIES) {
        // The factor spreads the seeds from 104729 to 1047290, which still fits in 32 bits.
        const PuzzleRecipe recipe{seed * 104729u, width, height, difficulty};
        const GeneratedPuzzle puzzle = PuzzleGenerator::generate(recipe);
        ASSERT_TRUE(puzzle.ok) << puzzle.error;
        // The puzzle goes through its file text and the loader, so the hints work on the board,
        // hacks and lives a player would get from the file.
        const PuzzleLoader::Result loaded = PuzzleLoader::parse(puzzle.file_text());
        ASSERT_TRUE(loaded.ok) << loaded.error;
        EXPECT_EQ(play_by_hints(*loaded.grid, loaded.hacks, loaded.lives), "")
            << recipe.seed << " " << width << "x" << height << " " << difficulty_word(difficulty);
        ++played;
      }
    }
  }
  // Ten seeds, five sizes and four difficulties make 200 boards. A shorter list of difficulties
  // would otherwise go unnoticed.
  EXPECT_EQ(played, 200);
}

// A move made before asking: 'c' clears the cell, 'f' flags it.
struct Move {
  char kind;
  CellCoord cell;
};

// What a hint should be on a board after some moves; a field left out takes
// the value of a hint that names no line and no count cell.
struct Case {
  const char* name;
  std::vector<std::string> rows;
  HackMap hacks = {};
  std::vector<Move> moves = {};
  Kind kind = Kind::STEP;
  Premise premise = Premise::NONE;
  int line = -1;
  CellCoord count_cell{-1, -1};
  // Only the number of premise cells is compared. For a line it covers the whole line, so it can
  // be 5 while the text speaks of 4 cells, once one has been cleared.
  std::size_t premise_cells = 0;
  Cells mines = {};
  Cells safes = {};
  std::string text;
};

const std::vector<std::string> EMPTY_BUT_TOP = {".###.", ".....", ".....", ".....", "....."};
const std::vector<std::string> ONE_MINE_MIDDLE = {".....", ".....", "..#..", ".....", "....."};
// With these hacks no row or column clue can be read, so any conclusion has to come from a
// neighbour count.
const HackMap ALL_LINES_HACKED{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {}};
const Cells TOP_ROW = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};

void expect_hint(const Case& c) {
  // The tables run many cases through this function, and the trace adds the case name to each
  // failure.
  SCOPED_TRACE(c.name);
  const Grid grid = *Grid::from_rows(c.rows);
  // Three lives let a case set off a mine and still have a play that goes on.
  PlayModel play = PlayModel::start(grid, 3);
  for (const Move& move : c.moves) {
    if (move.kind == 'c') play.clear(move.cell);
    if (move.kind == 'f') play.toggle_flag(move.cell);
  }
  const Hint hint = HintFinder::next(grid, c.hacks, play);
  EXPECT_EQ(hint.kind, c.kind);
  EXPECT_EQ(hint.premise, c.premise);
  EXPECT_EQ(hint.line, c.line);
  EXPECT_EQ(hint.count_cell, c.count_cell);
  EXPECT_EQ(hint.premise_cells.size(), c.premise_cells);
  EXPECT_EQ(hint.mines, c.mines);
  EXPECT_EQ(hint.safes, c.safes);
  EXPECT_EQ(hint.text, c.text);
}

TEST(HintFinder, LineStepsSayWhatTheRunsLeave) {
  // A cell is concluded when all placements of the runs agree on it. A run of 3 in 5 cells can
  // start at 0, 1 or 2, and only cell 2 is in all three; once cell 0 is cleared it starts at 1 or
  // 2, which share cells 2 and 3. Runs of 2, 1 and 3 with two gaps need 2 + 1 + 3 + 2 = 8 cells,
  // so a line of 8 has one placement. A mine already flagged still belongs to its run but is not
  // listed again.
  const Case cases[] = {
      {.name = "a run overlapping itself",
       .rows = EMPTY_BUT_TOP,
       .premise = Premise::ROW,
       .line = 0,
       .premise_cells = 5,
       .mines = {{2, 0}},
       .text = "Row 1: a run of 3 in these 5 cells leaves this cell only as a mine"},
      {.name = "fewer open cells, more mines",
       .rows = EMPTY_BUT_TOP,
       .moves = {{'c', {0, 0}}},
       .premise = Premise::ROW,
       .line = 0,
       .premise_cells = 5,
       .mines = {{2, 0}, {3, 0}},
       .text = "Row 1: a run of 3 in these 4 cells leaves these 2 cells only as mines"},
      {.name = "two runs",
       .rows = {"##.#.", ".....", ".....", ".....", "....."},
       .premise = Premise::ROW,
       .line = 0,
       .premise_cells = 5,
       .mines = {{1, 0}},
       .text = "Row 1: runs of 2 and 1 in these 5 cells leave this cell only as a mine"},
      {.name = "runs filling their line",
       .rows = {"##.#.###", "........", "........", "........", "........", "........", "........", "........"},
       .premise = Premise::ROW,
       .line = 0,
       .premise_cells = 8,
       .mines = {{0, 0}, {1, 0}, {3, 0}, {5, 0}, {6, 0}, {7, 0}},
       .safes = {{2, 0}, {4, 0}},
       .text = "Row 1: runs of 2, 1 and 3 fill all 8 cells exactly, leaving 6 cells only as mines and 2 only safe"},
      {.name = "an exploded mine settles the rest",
       .rows = ONE_MINE_MIDDLE,
       .moves = {{'c', {2, 2}}},
       .premise = Premise::ROW,
       .line = 2,
       .premise_cells = 5,
       .safes = {{0, 2}, {1, 2}, {3, 2}, {4, 2}},
       .text = "Row 3: a run of 1 in these 5 cells leaves these 4 cells only safe"},
      {.name = "a line without mines",
       .rows = {".....", "#....", "#....", "#....", "#...."},
       .premise = Premise::ROW,
       .line = 0,
       .premise_cells = 5,
       .safes = TOP_ROW,
       .text = "Row 1 has no mines: every cell in it is safe"},
      {.name = "hacked rows are not read",
       .rows = EMPTY_BUT_TOP,
       .hacks = {{0, 1, 2, 3, 4}, {}, {}},
       .premise = Premise::COLUMN,
       .line = 0,
       .premise_cells = 5,
       .safes = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},
       .text = "Column 1 has no mines: every cell in it is safe"},
      {.name = "mines the player flagged are left out",
       .rows = {"###..", ".....", ".....", ".....", "....."},
       .moves = {{'f', {0, 0}}, {'c', {3, 0}}},
       .premise = Premise::ROW,
       .line = 0,
       .premise_cells = 5,
       .mines = {{1, 0}, {2, 0}},
       .safes = {{4, 0}},
       .text = "Row 1: a run of 3 in these 4 cells leaves 2 cells only as mines and 1 only safe"},
  };
  for (const Case& c : cases) expect_hint(c);
}

TEST(HintFinder, CountStepsComeBeforeLines) {
  // In the first case row 3 could be settled too, since its only mine has exploded, yet the count
  // at (1, 1) is used. The other cases hack all lines, so only counts can help. Exploded mines are
  // taken off the count first: the 2 at (4, 4) touches the explosion at (4, 3), which leaves 1
  // mine for its single hidden neighbour (3, 4).
  const Case cases[] = {
      {.name = "a count touching its mines",
       .rows = ONE_MINE_MIDDLE,
       .moves = {{'c', {2, 2}}, {'c', {1, 1}}},
       .premise = Premise::COUNT,
       .count_cell = {1, 1},
       .premise_cells = 8,
       .safes = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}},
       .text = "This 1 already touches 1 mine: its other neighbours are safe"},
      {.name = "a count of 0",
       .rows = ONE_MINE_MIDDLE,
       .hacks = ALL_LINES_HACKED,
       .moves = {{'c', {0, 0}}},
       .premise = Premise::COUNT,
       .count_cell = {0, 0},
       .premise_cells = 3,
       .safes = {{1, 0}, {0, 1}, {1, 1}},
       .text = "This 0 touches no mine: all its neighbours are safe"},
      {.name = "a count with one hidden neighbour",
       .rows = {".#...", ".....", ".....", ".....", "....."},
       .hacks = ALL_LINES_HACKED,
       .moves = {{'c', {0, 0}}, {'c', {0, 1}}, {'c', {1, 1}}},
       .premise = Premise::COUNT,
       .count_cell = {0, 0},
       .premise_cells = 3,
       .mines = {{1, 0}},
       .text = "This 1 has just 1 hidden neighbour: it is a mine"},
      {.name = "a count with as many hidden neighbours as mines",
       .rows = {".#...", "##...", ".....", ".....", "....."},
       .hacks = ALL_LINES_HACKED,
       .moves = {{'c', {0, 0}}},
       .premise = Premise::COUNT,
       .count_cell = {0, 0},
       .premise_cells = 3,
       .mines = {{1, 0}, {0, 1}, {1, 1}},
       .text = "This 3 has just 3 hidden neighbours: they are all mines"},
      {.name = "a count beside an explosion",
       .rows = {".....", ".....", ".....", "....#", "...#."},
       .hacks = ALL_LINES_HACKED,
       .moves = {{'c', {4, 3}}, {'c', {3, 3}}, {'c', {4, 4}}},
       .premise = Premise::COUNT,
       .count_cell = {4, 4},
       .premise_cells = 3,
       .mines = {{3, 4}},
       .text = "This 2 touches 1 exploded mine and has just 1 hidden neighbour: it is a mine"},
  };
  for (const Case& c : cases) expect_hint(c);
}

TEST(HintFinder, AWrongFlagComesFirst) {
  // The wrongly flagged cell is returned in safes, with the clue that proves it safe. In the last
  // case row 2 is just as empty as row 5 and comes earlier, but the flag at (4, 4) makes row 5 the
  // one to name.
  const Case cases[] = {
      {.name = "proved by a count",
       .rows = ONE_MINE_MIDDLE,
       .moves = {{'c', {2, 2}}, {'c', {1, 1}}, {'f', {0, 1}}},
       .kind = Kind::WRONG_FLAG,
       .premise = Premise::COUNT,
       .count_cell = {1, 1},
       .premise_cells = 8,
       .safes = {{0, 1}},
       .text = "This flag is wrong: this 1 already touches 1 mine"},
      {.name = "proved by runs",
       .rows = ONE_MINE_MIDDLE,
       .moves = {{'c', {2, 2}}, {'f', {4, 2}}},
       .kind = Kind::WRONG_FLAG,
       .premise = Premise::ROW,
       .line = 2,
       .premise_cells = 5,
       .safes = {{4, 2}},
       .text = "This flag is wrong: in row 3, a run of 1 in these 5 cells leaves this cell only safe"},
      {.name = "proved after simpler steps",
       .rows = EMPTY_BUT_TOP,
       .moves = {{'f', {4, 4}}},
       .kind = Kind::WRONG_FLAG,
       .premise = Premise::ROW,
       .line = 4,
       .premise_cells = 5,
       .safes = {{4, 4}},
       .text = "This flag is wrong: row 5 has no mines"},
  };
  for (const Case& c : cases) expect_hint(c);
}

TEST(HintFinder, StuckOffersOneSafeCellBesideTheClearedOnes) {
  const std::string text = "No cell can be deduced from the clues left: reveal one safe cell?";
  // In the first case the explosion at (0, 1) takes the clues of rows 0 to 2 and columns 0 and 1,
  // and the hacks cover the other lines. What is left is the 1 at (4, 4) with three hidden
  // neighbours, which proves nothing. The first neighbour, (3, 3), is a mine, so (4, 3) is
  // offered. In the second case, trusting the flag at (2, 2) would settle the 1 at (1, 1), but a
  // flag is only the player's guess.
  const Case cases[] = {
      {.name = "a blast took the clues needed",
       .rows = {".....", "#....", ".....", "...#.", "....."},
       .hacks = {{3, 4}, {2, 3, 4}, {}},
       .moves = {{'c', {4, 4}}, {'c', {0, 1}}},
       .kind = Kind::STUCK,
       .safes = {{4, 3}},
       .text = text},
      {.name = "a flag is not read as a mine",
       .rows = ONE_MINE_MIDDLE,
       .hacks = ALL_LINES_HACKED,
       .moves = {{'f', {2, 2}}, {'c', {1, 1}}},
       .kind = Kind::STUCK,
       .safes = {{0, 0}},
       .text = text},
      {.name = "a hacked count is not read",
       .rows = ONE_MINE_MIDDLE,
       .hacks = {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {{1, 1}}},
       .moves = {{'c', {2, 2}}, {'c', {1, 1}}},
       .kind = Kind::STUCK,
       .safes = {{0, 0}},
       .text = text},
  };
  for (const Case& c : cases) expect_hint(c);
}

TEST(HintFinder, NothingToHintWithoutTheBoardOrOnceFinished) {
  const Grid grid = *Grid::from_rows(ONE_MINE_MIDDLE);
  // A default PlayModel has no board started, so there is nothing to reason about.
  EXPECT_EQ(HintFinder::next(grid, {}, PlayModel()).kind, Kind::NONE);
  // The play was started on a 5 x 5 board, so it does not match this 6 x 5 grid.
  EXPECT_EQ(HintFinder::next(Grid(6, 5), {}, PlayModel::start(grid, 1)).kind, Kind::NONE);
  PlayModel lost = PlayModel::start(grid, 1);
  // With a single life, the mine in the middle ends the play at once.
  lost.clear({2, 2});
  EXPECT_EQ(HintFinder::next(grid, {}, lost).kind, Kind::NONE);
  PlayModel won = PlayModel::start(grid, 1);
  // The mine stays hidden and unflagged: clearing the safe cells is enough to win.
  for (const CellCoord& cell : grid.safe_cells()) won.clear(cell);
  EXPECT_EQ(HintFinder::next(grid, {}, won).kind, Kind::NONE);
}

}  // namespace
}  // namespace gf
