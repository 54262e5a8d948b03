/*
 * Replays a drawing of marks as real moves on a fresh play, row by row from the top left, checking
 * the outcome of each, so the returned state is one the model reached itself.
 */
#include "play_marks.h"

#include <gtest/gtest.h>

namespace gf::testing {

PlayModel play_of_marks(const Grid& grid, const std::vector<std::string>& marks, int lives) {
  PlayModel play = PlayModel::start(grid, lives);
  for (int y = 0; y < static_cast<int>(marks.size()); ++y) {
    for (int x = 0; x < static_cast<int>(marks[static_cast<std::size_t>(y)].size()); ++x) {
      const char mark = marks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (mark == 'F') {
        // No value counts as refused, just like false.
        EXPECT_TRUE(play.toggle_flag({x, y}).value_or(false)) << x << "," << y;
      } else if (mark == 'o') {
        EXPECT_EQ(play.clear({x, y}), PlayModel::ClearOutcome::SAFE) << x << "," << y;
      } else if (mark == 'X') {
        EXPECT_EQ(play.clear({x, y}), PlayModel::ClearOutcome::DETONATED) << x << "," << y;
      }
    }
  }
  return play;
}

}  // namespace gf::testing
