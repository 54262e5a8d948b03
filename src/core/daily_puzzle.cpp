#include "core/daily_puzzle.h"

#include <array>

#include "core/integer_mix.h"

namespace gf {

namespace {

struct DayShape {
  int side;
  Difficulty difficulty;
};

// Monday to Sunday: a gentle start, the hardest board on the weekend.
constexpr std::array<DayShape, 7> WEEK = {{
    {7, Difficulty::EASY},
    {8, Difficulty::EASY},
    {8, Difficulty::NORMAL},
    {10, Difficulty::NORMAL},
    {10, Difficulty::HARD},
    {12, Difficulty::HARD},
    {12, Difficulty::EXPERT},
}};

// Keeps neighbouring days' seeds far apart, so their boards share nothing.
constexpr std::uint32_t DAILY_SALT = 0x6c1f3a5bu;

}  // namespace

PuzzleRecipe DailyPuzzle::recipe_for(const CalendarDate& date) {
  const DayShape& shape = WEEK[static_cast<std::size_t>(date.weekday())];
  const auto day = static_cast<std::uint32_t>(date.days_since_epoch());
  return {.seed = mix32(day ^ DAILY_SALT), .width = shape.side, .height = shape.side, .difficulty = shape.difficulty};
}

}  // namespace gf
