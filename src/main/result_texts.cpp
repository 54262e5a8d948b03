/*
 * Puts together the strings for an ended play and for a board's label from the arguments alone.
 * Small helpers each phrase one part, singular or plural included, and details() and share() join
 * these parts, so lives and durations read the same in both. A part with nothing to say is an
 * empty string, which the joining code tests before it adds a separator.
 */
#include "main/result_texts.h"

#include "core/play_clock.h"
#include "core/puzzle_code.h"
#include "core/stats.h"
#include "core/text_rules.h"

namespace gf {

namespace {

// The 3 in NOT_COUNTED_NOTE is MAX_FAILS + 1, so a changed limit stops the build here until the
// text follows.
static_assert(Stats::MAX_FAILS == 2, "the note that a win does not count names the limit");

std::string lives_lost_text(int lives_lost) {
  return format_text("%d %s lost", lives_lost, lives_lost == 1 ? "life" : "lives");
}

// "2 lives lost   1 hint used"
std::string lives_and_hints(int lives_lost, int hints_used) {
  return format_text("%s   %d %s used", lives_lost_text(lives_lost).c_str(), hints_used,
                     hints_used == 1 ? "hint" : "hints");
}

std::string times_line(const PlayOutcome& outcome) {
  std::string line = outcome.generated ? "" : ResultTexts::time_note(outcome.seconds);
  if (!outcome.best_seconds) return line;
  // Still empty for a generated board, whose best time then stands without a leading gap.
  if (!line.empty()) line += "   ";
  return line + "Best " + ResultTexts::duration(*outcome.best_seconds);
}

}  // namespace

std::string ResultTexts::level_label(int number, const std::string& name) {
  // Cut before the number is looked at, so the name has the same limit with and without it.
  const std::string shown = cut_for_display(name, DISPLAY_NAME_CHARACTERS);
  if (number <= 0) return shown;
  return format_text("Level %d \u00B7 %s", number, shown.c_str());
}

std::string ResultTexts::details(const PlayOutcome& outcome, bool narrow) {
  std::string text = lives_and_hints(outcome.lives_lost, outcome.hints_used);
  const std::string times = times_line(outcome);
  // A wide panel keeps to one line: a second would push it over the picture.
  const char* separator = narrow ? "\n" : "   ";
  // A generated board without a best time has no times, and so adds no stray separator.
  if (!times.empty()) text += separator + times;
  if (outcome.won && !outcome.generated) {
    text += separator;
    text += Stats::counts_for_progress(outcome.lives_lost) ? COUNTED_NOTE : NOT_COUNTED_NOTE;
  }
  return text;
}

std::string ResultTexts::board_label(const PuzzleSource& source) {
  const std::string code = "Code " + PuzzleCode::of(source.recipe);
  if (source.kind != PuzzleSource::Kind::DAILY) return code;
  return "Daily " + source.date.text() + "   " + code;
}

std::string ResultTexts::duration(std::int64_t seconds) { return PlayClock::text(seconds, 1); }

std::string ResultTexts::time_note(std::int64_t seconds) { return "Time " + duration(seconds); }

std::string ResultTexts::share(const PuzzleSource& source, int lives_lost, std::int64_t seconds) {
  // A day's board goes by its date alone, without the code that board_label() adds.
  const std::string board =
      source.kind == PuzzleSource::Kind::DAILY ? "daily " + source.date.text() : PuzzleCode::of(source.recipe);
  const PuzzleRecipe& recipe = source.recipe;
  return format_text("Glitchfield %s - %dx%d %s - %s - %s", board.c_str(), recipe.width, recipe.height,
                     std::string(difficulty_title(recipe.difficulty)).c_str(), lives_lost_text(lives_lost).c_str(),
                     duration(seconds).c_str());
}

}  // namespace gf
