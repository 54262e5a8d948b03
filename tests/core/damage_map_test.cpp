/*
 * Feeds blast centres to a DamageMap and compares the damaged cells, the lost row and column clues
 * and a snapshot round trip with expected values. A blast covers the three by three cells around
 * its centre, cut to the board size passed with the call. Two helpers turn the per-line queries
 * into sets that the case table can hold. A second test checks that a cleared map records damage
 * afresh.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "core/damage_map.h"

namespace gf {
namespace {

struct Board {
  int width = 5;
  int height = 5;
};

std::set<int> lost_rows(const DamageMap& map, Board board) {
  std::set<int> lost;
  // The scan goes one step past both ends, so a row off the board that is reported lost lands in
  // the set and fails the comparison.
  for (int row = -1; row <= board.height; ++row) {
    if (map.is_row_clue_lost(row)) lost.insert(row);
  }
  return lost;
}

std::set<int> lost_columns(const DamageMap& map, Board board) {
  std::set<int> lost;
  for (int col = -1; col <= board.width; ++col) {
    if (map.is_column_clue_lost(col)) lost.insert(col);
  }
  return lost;
}

std::vector<CellCoord> square(int x0, int y0, int x1, int y1) {
  std::vector<CellCoord> cells;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) cells.push_back({x, y});
  }
  return cells;
}

TEST(DamageMap, RecordsBlastsClippedToTheBoard) {
  struct Case {
    const char* name;
    std::vector<CellCoord> blasts;
    Board board;
    std::vector<CellCoord> damaged;
    std::set<int> rows;
    std::set<int> columns;
  };
  std::vector<CellCoord> overlapping = square(0, 0, 2, 2);
  // The second blast, around (2, 1), adds only column 3. Its cells come last because the lists are
  // compared in the order the damage was recorded.
  for (int y = 0; y <= 2; ++y) overlapping.push_back({3, y});
  // Damage in column 0 loses that row's clue and damage in row 0 loses that column's. The blast at
  // (11, 0) covers columns 10 and 11 of rows 0 and 1, so it costs two column clues and no row
  // clue.
  const Case cases[] = {
      {"top-left corner", {{0, 0}}, {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 1}, {0, 1}},
      {"touching both edges", {{1, 1}}, {}, square(0, 0, 2, 2), {0, 1, 2}, {0, 1, 2}},
      {"inside", {{2, 2}}, {}, square(1, 1, 3, 3), {}, {}},
      {"bottom-right corner", {{4, 4}}, {}, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, {}, {}},
      {"overlap adds only new cells", {{1, 1}, {2, 1}}, {}, overlapping, {0, 1, 2}, {0, 1, 2, 3}},
      {"same centre twice", {{2, 2}, {2, 2}}, {}, square(1, 1, 3, 3), {}, {}},
      {"wide board", {{11, 0}}, {12, 6}, {{10, 0}, {11, 0}, {10, 1}, {11, 1}}, {}, {10, 11}},
      {"centre just left of the board", {{-1, 2}}, {}, {{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}, {}},
      {"centre far outside", {{7, 2}, {2, -3}}, {}, {}, {}, {}},
      {"centres at the int limits", {{INT_MAX, INT_MAX}, {INT_MIN, 0}}, {}, {}, {}, {}},
      {"empty board", {{0, 0}}, {0, 0}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    DamageMap map;
    for (const auto& center : c.blasts) map.add_blast(center, c.board.width, c.board.height);
    EXPECT_EQ(map.damaged_cells(), c.damaged) << c.name;
    EXPECT_EQ(lost_rows(map, c.board), c.rows) << c.name;
    EXPECT_EQ(lost_columns(map, c.board), c.columns) << c.name;
    for (const auto& cell : c.damaged) EXPECT_TRUE(map.is_cell_damaged(cell)) << c.name;
    // A blast at (0, 0) reaches this cell before clipping.
    EXPECT_FALSE(map.is_cell_damaged({-1, -1})) << c.name;
    const Checked<DamageMap> restored = DamageMap::restore(map.snapshot(), c.board.width, c.board.height);
    EXPECT_TRUE(restored.ok()) << c.name << ": " << restored.error;
    EXPECT_TRUE(restored.value == map) << c.name;
  }
}

TEST(DamageMap, ClearForgetsEverything) {
  DamageMap map;
  map.add_blast({0, 0}, 5, 5);
  map.clear();
  EXPECT_TRUE(map.damaged_cells().empty());
  EXPECT_FALSE(map.is_cell_damaged({0, 0}));
  EXPECT_FALSE(map.is_row_clue_lost(0));
  EXPECT_FALSE(map.is_column_clue_lost(0));
  // This blast covers (0, 0) again, which has to count as new damage after the clear.
  map.add_blast({1, 0}, 5, 5);
  EXPECT_EQ(map.damaged_cells(), square(0, 0, 2, 1));
}

}  // namespace
}  // namespace gf
