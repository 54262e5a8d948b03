/*
 * Pins down how a Grid is built, read and changed. A grid comes from a size or from text rows, and
 * a refused size leaves an empty grid or no value, with an error logged. Row and column clues,
 * neighbour counts and mine queries are then read from small boards whose answers can be worked
 * out by hand. RecordingIo catches the logged errors, so the tests can tell silent refusals from
 * reported ones.
 */
#include "core/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_io.h"

namespace gf {
namespace {

using testing::RecordingIo;

TEST(GridSize, AcceptsFiveToTwelvePerSide) {
  struct Case {
    int width;
    int height;
    bool valid;
  };
  const Case cases[] = {{5, 5, true}, {12, 12, true}, {4, 5, false}, {5, 13, false}, {13, 12, false}, {-1, 5, false}};
  for (const auto& c : cases) {
    // A fresh recorder for each case keeps the errors of one size from being counted for the next.
    RecordingIo recording;
    EXPECT_EQ(Grid::is_valid_size(c.width, c.height), c.valid);

    const Grid constructed(c.width, c.height);
    EXPECT_EQ(constructed.width(), c.valid ? c.width : 0);
    EXPECT_EQ(constructed.height(), c.valid ? c.height : 0);
    // Only refused sizes are tested by this: their grid has no cells, so even (0, 0) lies outside.
    EXPECT_FALSE(constructed.is_in_bounds(0, 0) && !c.valid);

    // Negative sides are raised to 0 first, because -1 cast to size_t would ask for an enormous
    // string.
    const std::vector<std::string> rows(static_cast<std::size_t>(std::max(c.height, 0)),
                                        std::string(static_cast<std::size_t>(std::max(c.width, 0)), '.'));
    EXPECT_EQ(Grid::from_rows(rows).has_value(), c.valid);

    if (c.valid) {
      EXPECT_TRUE(recording.errors.empty());
    } else {
      // One error comes from the constructor and one from from_rows(), which means is_valid_size()
      // must log nothing. The constructor ran first, so its message is at index 0.
      ASSERT_EQ(recording.errors.size(), 2u);
      EXPECT_EQ(recording.errors[0], "Grid: unsupported size " + std::to_string(c.width) + "x" +
                                         std::to_string(c.height) + " (allowed 5..12 per side)");
    }
  }
}

TEST(GridFromRows, ReportsEachFailure) {
  struct Case {
    std::vector<std::string> rows;
    std::string error;
  };
  // The first row sets the expected length, and the message names the first row that differs,
  // counted from 0: a short third row is row 2.
  const Case cases[] = {
      {{}, "Grid.from_rows: no rows"},
      {{"....", "....", "....", "....", "...."}, "Grid.from_rows: unsupported size 4x5"},
      {std::vector<std::string>(13, "....."), "Grid.from_rows: unsupported size 5x13"},
      {{".....", ".....", "....", ".....", "....."}, "Grid.from_rows: row 2 has length 4, expected 5"},
      {{".....", ".....", ".....", ".....", "......"}, "Grid.from_rows: row 4 has length 6, expected 5"},
  };
  for (const auto& c : cases) {
    RecordingIo recording;
    EXPECT_FALSE(Grid::from_rows(c.rows).has_value()) << c.error;
    EXPECT_EQ(recording.errors, std::vector<std::string>{c.error});
  }
}

TEST(GridFromRows, OnlyTheMineCharacterMakesAMine) {
  // The third row starts with a character that takes two bytes in UTF-8. It has 6 bytes but still
  // fits a width of 5, so lengths are counted in characters.
  const auto grid = Grid::from_rows({"#.a x", "....#", "\u00bf....", ".....", "....."});
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->width(), 5);
  EXPECT_EQ(grid->height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool expected = (x == 0 && y == 0) || (x == 4 && y == 1);
      EXPECT_EQ(grid->is_mine(x, y), expected) << x << "," << y;
    }
  }
}

TEST(GridClues, CountRunsInReadingOrder) {
  struct Case {
    std::string row;
    Grid::Clue clue;
  };
  const Case cases[] = {
      {"##.#..##", {2, 1, 2}}, {"############", {12}}, {"#.#.#", {1, 1, 1}},
      {".....", {0}},          {"....#", {1}},         {"#....", {1}},
  };
  for (const auto& c : cases) {
    // The board is made square from the length of the row, so the same code serves rows of 5, 8
    // and 12 cells.
    std::vector<std::string> rows(c.row.size(), std::string(c.row.size(), '.'));
    rows[1] = c.row;
    const auto grid = Grid::from_rows(rows);
    ASSERT_TRUE(grid.has_value()) << c.row;
    EXPECT_EQ(grid->row_clue(1), c.clue) << c.row;
    // A line without mines reads as a single 0, not as an empty clue.
    EXPECT_EQ(grid->row_clue(0), Grid::Clue{0});
  }
}

TEST(GridClues, ColumnsReadTopToBottomAndOutsideIsZero) {
  const auto grid = Grid::from_rows({"#....", "#....", ".....", "#....", "....."});
  ASSERT_TRUE(grid.has_value());
  // Column 0 has mines in rows 0, 1 and 3, which gives a run of 2 and a run of 1.
  EXPECT_EQ(grid->column_clue(0), (Grid::Clue{2, 1}));
  EXPECT_EQ(grid->column_clue(1), Grid::Clue{0});
  EXPECT_EQ(grid->column_clue(-1), Grid::Clue{0});
  EXPECT_EQ(grid->column_clue(5), Grid::Clue{0});
  EXPECT_EQ(grid->row_clue(5), Grid::Clue{0});
}

TEST(GridNeighbors, CountsTheEightSurroundingCells) {
  const auto grid = Grid::from_rows({".#...", "##...", ".....", "..###", "..#.#"});
  ASSERT_TRUE(grid.has_value());
  // The three neighbours inside the board, (1, 0), (0, 1) and (1, 1), are all mines.
  EXPECT_EQ(grid->neighbor_count(0, 0), 3);
  EXPECT_EQ(grid->neighbor_count(3, 4), 5);  // all five cells of an edge cell

  const auto block = Grid::from_rows({".....", ".###.", ".###.", ".###.", "....."});
  auto hollow = *block;
  hollow.set_mine(2, 2, false);
  EXPECT_EQ(block->neighbor_count(2, 2), 8);
  // Taking the mine out of the centre leaves its count at 8, so a cell does not count itself.
  EXPECT_EQ(hollow.neighbor_count(2, 2), 8);
  EXPECT_EQ(block->neighbor_count(0, 0), 1);
}

TEST(GridBounds, OutsideCellsAreSafeAndCannotBeSet) {
  RecordingIo recording;
  // Unequal sides expose swapped axes: (6, 5) is the last cell here, but would be outside if x
  // were checked against the height.
  Grid grid(7, 6);
  EXPECT_FALSE(grid.is_mine(-1, 0));
  EXPECT_FALSE(grid.is_mine(7, 0));
  EXPECT_FALSE(grid.is_mine(0, 6));
  // Reading outside the board is silent, while set_mine() below logs an error and changes nothing.
  EXPECT_TRUE(recording.errors.empty());

  const Grid before = grid;
  grid.set_mine(-1, 0, true);
  grid.set_mine(7, 5, true);
  EXPECT_EQ(grid, before);
  EXPECT_EQ(recording.errors,
            (std::vector<std::string>{"Grid.set_mine: (-1, 0) out of bounds", "Grid.set_mine: (7, 5) out of bounds"}));

  grid.set_mine(6, 5, true);
  EXPECT_TRUE(grid.is_mine(6, 5));
  grid.set_mine(6, 5, false);
  EXPECT_FALSE(grid.is_mine(6, 5));
}

}  // namespace
}  // namespace gf
