#pragma once

#include <string>
#include <utility>

#include "core/calendar_date.h"
#include "core/daily_puzzle.h"
#include "core/puzzle_recipe.h"

namespace gf {

// What a play is of: a puzzle file, or a generated board, either an endless
// one from its recipe or the board of a calendar day.
struct PuzzleSource {
  enum class Kind { FILE, ENDLESS, DAILY };

  Kind kind = Kind::FILE;
  std::string path;     // a file's path
  PuzzleRecipe recipe;  // a generated board's recipe
  CalendarDate date;    // a daily's day

  static PuzzleSource file(std::string path) {
    PuzzleSource source;
    source.path = std::move(path);
    return source;
  }
  static PuzzleSource endless(const PuzzleRecipe& recipe) {
    PuzzleSource source;
    source.kind = Kind::ENDLESS;
    source.recipe = recipe;
    return source;
  }
  static PuzzleSource daily(const CalendarDate& date) {
    PuzzleSource source;
    source.kind = Kind::DAILY;
    source.recipe = DailyPuzzle::recipe_for(date);
    source.date = date;
    return source;
  }

  bool is_generated() const { return kind != Kind::FILE; }
};

}  // namespace gf
