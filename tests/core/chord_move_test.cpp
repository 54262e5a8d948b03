/*
 * Checks which hidden cells a chord on a shown number would clear. Drawn marks are turned into a
 * play state, and the returned cells are compared, order included, with a fixed list. An empty
 * list stands for a chord that does nothing. The cases read one shared board, built once and never
 * changed.
 */
#include "core/chord_move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid.h"
#include "core/hack_map.h"
#include "support/play_marks.h"

namespace gf {
namespace {

// (1, 0) counts 2: the mines (0, 0) and (2, 0). (0, 3) counts 0.
const Grid& board() {
  static const Grid grid = *Grid::from_rows({"#.#..", ".....", "..##.", ".....", "....#"});
  return grid;
}

TEST(ChordMove, ClearsTheHiddenNeighboursOnlyWhenTheMarksMatchTheShownCount) {
  struct Case {
    const char* name;
    std::vector<std::string> marks;  // . hidden, o cleared, F flagged, X exploded
    CellCoord cell;
    HackMap hacks;
    std::vector<CellCoord> cleared;
  };
  const std::vector<CellCoord> below = {{0, 1}, {1, 1}, {2, 1}};
  // The number of marks around the cell decides, not their places: flags on (0, 0) and (0, 1) make
  // 2, so the hidden mine (2, 0) is cleared with the rest. Three marks against a count of 2 give
  // nothing, just as one does.
  const Case cases[] = {
      {"both mines flagged", {"FoF"}, {1, 0}, {}, below},
      {"an exploded mine counts as marked", {"XoF"}, {1, 0}, {}, below},
      {"a wrong flag clears a mine", {"Fo.", "F"}, {1, 0}, {}, {{2, 0}, {1, 1}, {2, 1}}},
      {"too few marks", {"Fo."}, {1, 0}, {}, {}},
      {"too many marks", {"FoF", "F"}, {1, 0}, {}, {}},
      {"a hacked count", {"FoF"}, {1, 0}, {{}, {}, {{1, 0}}}, {}},
      {"a hacked row or column does not hide the count", {"FoF"}, {1, 0}, {{0}, {1}, {}}, below},
      {"nothing left hidden", {"FoF", "ooo"}, {1, 0}, {}, {}},
      {"a zero at the edge, in reading order", {"", "", "", "o"}, {0, 3}, {}, {{0, 2}, {1, 2}, {1, 3}, {0, 4}, {1, 4}}},
      {"a hidden cell", {"F.F"}, {1, 0}, {}, {}},
      {"a flagged cell", {"FFF"}, {1, 0}, {}, {}},
      {"an exploded mine", {"X"}, {0, 0}, {}, {}},
      {"off the board", {"FoF"}, {-1, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    const PlayModel play = testing::play_of_marks(board(), c.marks);
    EXPECT_EQ(ChordMove::cells_to_clear(board(), c.hacks, play, c.cell), c.cleared) << c.name;
  }
}

}  // namespace
}  // namespace gf
