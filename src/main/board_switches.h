#pragma once

#include <optional>
#include <string>

#include "core/calendar_date.h"
#include "core/puzzle_source.h"

namespace gf {

class GameArgs;

// The switches that start a generated board at once: "--code=CODE", the day
// of "--daily=YYYY-MM-DD", or today's with a bare "--daily". A code goes
// before a day, and either before "--puzzle=".
struct BoardSwitches {
  static constexpr const char* CODE_PREFIX = "--code=";
  static constexpr const char* DAILY_PREFIX = "--daily=";
  static constexpr const char* DAILY_ARG = "--daily";
  static constexpr const char* BAD_DATE_MESSAGE = "Not a day from 1970-01-01 to 9999-12-31 (YYYY-MM-DD)";

  // The board asked for, or the switch as given and why it gives none.
  struct Choice {
    std::optional<PuzzleSource> source;
    std::string switch_text;
    std::string error;
  };

  // Whether any of the switches is given, good or bad.
  static bool any(const GameArgs& args);
  // The choice of the switches given; `today` stands for a bare "--daily".
  // Nothing when none is given.
  static std::optional<Choice> from_args(const GameArgs& args, const CalendarDate& today);
};

}  // namespace gf
