/*
 * Checks that a date alone determines the daily puzzle's recipe. Fixed dates, including both ends
 * of the calendar, are tied to exact recipes. A walk over consecutive days then checks that the
 * boards grow harder through the week and that no seed comes twice.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/daily_puzzle.h"

namespace gf {
namespace {

// Pinned: every player and every build must meet the same board on these days.
TEST(DailyPuzzle, FixedDatesGiveTheirRecipes) {
  struct Case {
    CalendarDate date;
    PuzzleRecipe recipe;
  };
  // Size and difficulty follow the weekday: 2027-01-08 and 9999-12-31 are both Fridays and share
  // them, while their seeds differ.
  const Case cases[] = {
      {{2027, 1, 4}, {.seed = 3232235166u, .width = 7, .height = 7, .difficulty = Difficulty::EASY}},
      {{2027, 1, 8}, {.seed = 4230885654u, .width = 10, .height = 10, .difficulty = Difficulty::HARD}},
      {{2027, 1, 10}, {.seed = 578498699u, .width = 12, .height = 12, .difficulty = Difficulty::EXPERT}},
      {{1970, 1, 1}, {.seed = 391805818u, .width = 10, .height = 10, .difficulty = Difficulty::NORMAL}},
      {{9999, 12, 31}, {.seed = 103174821u, .width = 10, .height = 10, .difficulty = Difficulty::HARD}},
  };
  for (const auto& c : cases) {
    const PuzzleRecipe recipe = DailyPuzzle::recipe_for(c.date);
    EXPECT_EQ(recipe, c.recipe) << c.date.text() << " seed " << recipe.seed;
  }
}

TEST(DailyPuzzle, DifficultyRisesThroughTheWeekAndSeedsDiffer) {
  std::set<std::uint32_t> seeds;
  // The walk has to begin on a Monday. Sunday, at i = 6, is not compared with the next day,
  // because there the difficulty falls back to the start of the week.
  CalendarDate day{2027, 1, 4};
  for (int i = 0; i < 7; ++i, day = day.next_day()) {
    const PuzzleRecipe today = DailyPuzzle::recipe_for(day);
    const PuzzleRecipe tomorrow = DailyPuzzle::recipe_for(day.next_day());
    EXPECT_TRUE(today.is_valid());
    if (i < 6) {
      EXPECT_LE(today.difficulty, tomorrow.difficulty) << day.text();
      EXPECT_LE(today.width * today.height, tomorrow.width * tomorrow.height) << day.text();
    }
    seeds.insert(today.seed);
  }
  // Goes on from the day after the first week, so no date is visited twice. A repeated seed would
  // leave the set smaller than 372.
  for (int i = 0; i < 365; ++i, day = day.next_day()) seeds.insert(DailyPuzzle::recipe_for(day).seed);
  EXPECT_EQ(seeds.size(), 7u + 365u);
}

}  // namespace
}  // namespace gf
