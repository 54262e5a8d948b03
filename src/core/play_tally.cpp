/*
 * Counts lives and cleared safe cells and derives the result from them on demand, so no stored
 * result can disagree with the counts. start repairs out-of-range numbers, whereas restore refuses
 * them with a reason; both counters stop moving once the result is settled.
 */
#include "core/play_tally.h"

#include <algorithm>

#include "core/text_rules.h"

namespace gf {

PlayTally::PlayTally(int starting_lives, int lives, int cleared, int safe_total)
    : _starting_lives(starting_lives), _lives(lives), _cleared(cleared), _safe_total(safe_total) {}

PlayTally PlayTally::start(int starting_lives, int safe_total) {
  const int lives = std::max(starting_lives, 1);
  return {lives, lives, 0, std::max(safe_total, 0)};
}

Checked<PlayTally> PlayTally::restore(int starting_lives, int lives, int cleared, int safe_total) {
  if (starting_lives < 1) {
    return Checked<PlayTally>::refused(format_text("a play starts with at least one life, not %d", starting_lives));
  }
  // No lives left is accepted, since a failed play is a valid tally.
  if (lives < 0 || lives > starting_lives) {
    return Checked<PlayTally>::refused(format_text("%d lives left of %d", lives, starting_lives));
  }
  if (safe_total < 0 || cleared < 0 || cleared > safe_total) {
    return Checked<PlayTally>::refused(format_text("%d of %d safe cells cleared", cleared, safe_total));
  }
  // The play ends on whichever comes first, so it is never both.
  if (lives == 0 && safe_total > 0 && cleared == safe_total) {
    return Checked<PlayTally>::refused("every safe cell cleared with no life left");
  }
  return Checked<PlayTally>::accepted({starting_lives, lives, cleared, safe_total});
}

void PlayTally::count_clear() {
  if (!is_finished()) ++_cleared;
}

void PlayTally::count_detonation() {
  // The check keeps lives from dropping below 0.
  if (!is_finished()) --_lives;
}

PlayResult PlayTally::result() const {
  if (_lives <= 0) return PlayResult::FAILED;
  // Without the first test, a grid with no safe cells would count as won at once, as 0 >= 0.
  if (_safe_total > 0 && _cleared >= _safe_total) return PlayResult::WON;
  return PlayResult::PLAYING;
}

}  // namespace gf
