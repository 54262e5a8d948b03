#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/puzzle_source.h"

namespace gf {

// What the result panel tells of an ended play beyond its cells.
struct PlayOutcome {
  bool won = false;
  bool generated = false;
  int lives_lost = 0;
  int hints_used = 0;
  std::int64_t seconds = 0;
  // The puzzle's fastest recorded win, this play's included.
  std::optional<std::int64_t> best_seconds;
};

// The words of an ended play, and those a generated board is shown and
// shared by.
struct ResultTexts {
  static constexpr const char* COUNTED_NOTE = "Counts for the level's progress";
  static constexpr const char* NOT_COUNTED_NOTE = "Does not count: 3 or more lives lost";
  // The next button after the last level while an earlier one is not won.
  static constexpr const char* NEXT_UNWON_TEXT = "Next unwon puzzle";

  // Over the board for a shipped level: "Level 7 · Cocktail", or the name
  // alone outside the catalogue (number 0).
  static std::string level_label(int number, const std::string& name);
  // Over the board: "Code LDL2B-SXP4D", after "Daily 2027-01-04" for a day's board.
  static std::string board_label(const PuzzleSource& source);
  // A play's length: "3:25", from an hour on "1:02:03".
  static std::string duration(std::int64_t seconds);
  // Added to the result panel's summary: "Time 3:25".
  static std::string time_note(std::int64_t seconds);
  // The panel's line below the summary: lives, hints, the time and the best
  // time ("2 lives lost   0 hints used   Time 1:05   Best 0:48"; only the best
  // for a generated board, whose summary has the time), then for a shipped
  // level's win whether it counts. A narrow panel has the times and the
  // note on lines of their own.
  static std::string details(const PlayOutcome& outcome, bool narrow = false);
  // What "Copy result" puts on the clipboard, in ASCII:
  // "Glitchfield daily 2027-01-04 - 10x10 Hard - 0 lives lost - 3:25", or
  // the board's code in place of the day.
  static std::string share(const PuzzleSource& source, int lives_lost, std::int64_t seconds);
};

}  // namespace gf
