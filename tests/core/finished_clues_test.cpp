/*
 * Judges whether a row, column or neighbour count is finished, by laying marks over one fixed
 * board and asking FinishedClues. A line is finished when its flagged and exploded cells form the
 * runs of its clue and no cell is left hidden. A count is finished when its marked neighbours
 * match its number and the other neighbours are cleared. Hacked clues, and line clues lost to a
 * blast, are not finished whatever the marks say.
 */
#include "core/finished_clues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid.h"
#include "core/hack_map.h"
#include "core/play_model.h"
#include "support/play_marks.h"

namespace gf {
namespace {

// Row clues {1 1}, {0}, {2}, {0}, {1}; column 4 reads {1}.
const Grid& board() {
  // Built once on first use; the reference handed out stays valid for the whole run.
  static const Grid grid = *Grid::from_rows({"#.#..", ".....", "..##.", ".....", "....#"});
  return grid;
}

// Marks as play_of_marks reads them: . hidden, o cleared, F flagged, X exploded.
PlayModel play_of(const std::vector<std::string>& marks) { return testing::play_of_marks(board(), marks); }

TEST(FinishedClues, JudgesLinesByTheirRunsOfMarkedCells) {
  struct Case {
    const char* name;
    std::vector<std::string> marks;
    bool row;  // else a column
    int line;
    HackMap hacks;
    bool finished;
  };
  // A stray flag counts like a mine in the runs: oFFFo reads as a run of 3 against the clue 2, and
  // FFFoo as 3 against 1 1. In XoFoo the runs do match 1 1, but the explosion at (0, 0) damages
  // column 0 and takes the row's clue. The explosion in ooXFo reaches only columns 1 to 3, so that
  // clue survives.
  const Case cases[] = {
      {"every mine flagged, every safe cell cleared", {"", "", "ooFFo"}, true, 2, {}, true},
      {"an exploded mine counts as marked", {"", "", "ooXFo"}, true, 2, {}, true},
      {"a hidden cell left", {"", "", "ooFF."}, true, 2, {}, false},
      {"a stray flag splits the run", {"", "", "oFFFo"}, true, 2, {}, false},
      {"two runs of one", {"FoFoo"}, true, 0, {}, true},
      {"a stray flag joins the runs", {"FFFoo"}, true, 0, {}, false},
      {"a line without mines, all cleared", {"", "ooooo"}, true, 1, {}, true},
      {"a line without mines, one flagged", {"", "ooFoo"}, true, 1, {}, false},
      {"a hacked row is never marked", {"", "", "ooFFo"}, true, 2, {{2}, {}, {}}, false},
      {"a clue lost to a blast", {"XoFoo"}, true, 0, {}, false},
      {"a column", {"....o", "....o", "....o", "....o", "....F"}, false, 4, {}, true},
      {"a column with a hidden cell", {"....o", "....o", "....o", ".....", "....F"}, false, 4, {}, false},
      {"a hacked column", {"....o", "....o", "....o", "....o", "....F"}, false, 4, {{}, {4}, {}}, false},
      {"a column off the board", {}, false, 5, {}, false},
  };
  for (const Case& c : cases) {
    const PlayModel play = play_of(c.marks);
    const bool finished = c.row ? FinishedClues::row(board(), c.hacks, play, c.line)
                                : FinishedClues::column(board(), c.hacks, play, c.line);
    EXPECT_EQ(finished, c.finished) << c.name;
  }
}

TEST(FinishedClues, JudgesCountsByTheirResolvedNeighbours) {
  // The count of (1, 0) is 2: the mines (0, 0) and (2, 0).
  struct Case {
    const char* name;
    std::vector<std::string> marks;
    HackMap hacks;
    bool finished;
  };
  // The explosion at (0, 0) does not take the count of (1, 0) away, unlike the clue of its row.
  // With oFo below, three neighbours are marked against a count of 2. In F.F the cell (1, 0) is
  // itself hidden, so there is no number to finish.
  const Case cases[] = {
      {"both mines flagged, the rest cleared", {"FoF", "ooo"}, {}, true},
      {"an exploded mine counts", {"XoF", "ooo"}, {}, true},
      {"a neighbour still hidden", {"FoF", "oo."}, {}, false},
      {"a mine neither flagged nor exploded", {"Fo.", "ooo"}, {}, false},
      {"one flag too many", {"FoF", "oFo"}, {}, false},
      {"a hacked count is never marked", {"FoF", "ooo"}, {{}, {}, {{1, 0}}}, false},
      {"a cell that shows no count", {"F.F", "ooo"}, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinishedClues::count(board(), c.hacks, play_of(c.marks), {1, 0}), c.finished) << c.name;
  }
  // A zero is finished once every neighbour is cleared, at the board's edge too.
  EXPECT_TRUE(FinishedClues::count(board(), {}, play_of({"", "", "", "ooo", "oo"}), {0, 4}));
  // Only (1, 3), the diagonal neighbour, is still hidden here, and that is enough to keep the zero
  // open.
  EXPECT_FALSE(FinishedClues::count(board(), {}, play_of({"", "", "", "o.o", "oo"}), {0, 4}));
}

}  // namespace
}  // namespace gf
