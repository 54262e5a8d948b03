/*
 * Turns the command line's board switches into a puzzle source, or into an error that quotes the
 * switch as given. The first switch present decides.
 */
#include "main/board_switches.h"

#include "core/game_args.h"
#include "core/puzzle_code.h"

namespace gf {

namespace {

BoardSwitches::Choice from_code(const std::string& text) {
  const PuzzleCodeResult parsed = PuzzleCode::parse(text);
  // The prefix is put back so that the message can show the whole switch.
  if (!parsed.ok) return {std::nullopt, BoardSwitches::CODE_PREFIX + text, parsed.error};
  return {PuzzleSource::endless(parsed.recipe), {}, {}};
}

BoardSwitches::Choice from_date(const std::string& text) {
  const std::optional<CalendarDate> date = CalendarDate::parse(text);
  if (!date) return {std::nullopt, BoardSwitches::DAILY_PREFIX + text, BoardSwitches::BAD_DATE_MESSAGE};
  return {PuzzleSource::daily(*date), {}, {}};
}

}  // namespace

bool BoardSwitches::any(const GameArgs& args) {
  // Has to test the same switches as from_args, or the two would disagree on whether a board was
  // asked for.
  return args.last_value(CODE_PREFIX) || args.last_value(DAILY_PREFIX) || args.has(DAILY_ARG);
}

std::optional<BoardSwitches::Choice> BoardSwitches::from_args(const GameArgs& args, const CalendarDate& today) {
  // A bad code returns its error here and does not fall through to the day.
  if (auto code = args.last_value(CODE_PREFIX)) return from_code(*code);
  if (auto day = args.last_value(DAILY_PREFIX)) return from_date(*day);
  if (args.has(DAILY_ARG)) return Choice{PuzzleSource::daily(today), {}, {}};
  return std::nullopt;
}

}  // namespace gf
