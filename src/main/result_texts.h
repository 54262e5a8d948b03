#pragma once

#include <cstdint>
#include <string>

#include "core/puzzle_source.h"

namespace gf {

// The words a generated board is shown and shared by.
struct ResultTexts {
  // Over the board: "Code LDL2B-SXP4D", after "Daily 2027-01-04" for a day's board.
  static std::string board_label(const PuzzleSource& source);
  // A play's length: "3:25", from an hour on "1:02:03".
  static std::string duration(std::int64_t seconds);
  // Added to the result panel's summary: "Time 3:25".
  static std::string time_note(std::int64_t seconds);
  // What "Copy result" puts on the clipboard, in ASCII:
  // "Glitchfield daily 2027-01-04 - 10x10 Hard - 0 lives lost - 3:25", or
  // the board's code in place of the day.
  static std::string share(const PuzzleSource& source, int lives_lost, std::int64_t seconds);
};

}  // namespace gf
