#include <gtest/gtest.h>

#include <string>

#include "core/cell_neighbors.h"

namespace gf {
namespace {

std::string walked(CellCoord cell, int width, int height) {
  std::string text;
  for (const CellCoord around : CellNeighbors::of(cell, width, height)) text += around.to_text() + " ";
  return text;
}

// Edges and corners clip the block; a cell off the board still has its on-board neighbours, a far one none.
TEST(CellNeighbors, WalksTheOnBoardCellsAroundInReadingOrder) {
  struct Case {
    CellCoord cell;
    const char* cells;
  };
  const Case cases[] = {
      {{2, 2}, "1,1 2,1 3,1 1,2 3,2 1,3 2,3 3,3 "},
      {{0, 0}, "1,0 0,1 1,1 "},
      {{4, 4}, "3,3 4,3 3,4 "},
      {{2, 0}, "1,0 3,0 1,1 2,1 3,1 "},
      {{0, 2}, "0,1 1,1 1,2 0,3 1,3 "},
      {{-1, 0}, "0,0 0,1 "},
      {{5, 5}, "4,4 "},
      {{9, 9}, ""},
      {{-3, 2}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(walked(c.cell, 5, 5), c.cells) << c.cell.to_text();
}

}  // namespace
}  // namespace gf
