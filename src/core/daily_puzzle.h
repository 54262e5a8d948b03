#pragma once

#include "core/calendar_date.h"
#include "core/puzzle_recipe.h"

namespace gf {

// The board of a calendar day, the same for every player that day: the seed
// follows from the date, the size and difficulty rise through the week.
class DailyPuzzle {
 public:
  static PuzzleRecipe recipe_for(const CalendarDate& date);
};

}  // namespace gf
