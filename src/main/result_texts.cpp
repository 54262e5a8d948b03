#include "main/result_texts.h"

#include <algorithm>

#include "core/puzzle_code.h"
#include "core/text_rules.h"

namespace gf {

namespace {

constexpr std::int64_t MINUTE_S = 60;
constexpr std::int64_t HOUR_S = 60 * MINUTE_S;

std::string lives_lost_text(int lives_lost) {
  return format_text("%d %s lost", lives_lost, lives_lost == 1 ? "life" : "lives");
}

}  // namespace

std::string ResultTexts::board_label(const PuzzleSource& source) {
  const std::string code = "Code " + PuzzleCode::of(source.recipe);
  if (source.kind != PuzzleSource::Kind::DAILY) return code;
  return "Daily " + source.date.text() + "   " + code;
}

std::string ResultTexts::duration(std::int64_t seconds) {
  const auto s = static_cast<long long>(std::max<std::int64_t>(seconds, 0));
  if (s < HOUR_S) return format_text("%lld:%02lld", s / MINUTE_S, s % MINUTE_S);
  return format_text("%lld:%02lld:%02lld", s / HOUR_S, s % HOUR_S / MINUTE_S, s % MINUTE_S);
}

std::string ResultTexts::time_note(std::int64_t seconds) { return "Time " + duration(seconds); }

std::string ResultTexts::share(const PuzzleSource& source, int lives_lost, std::int64_t seconds) {
  const std::string board =
      source.kind == PuzzleSource::Kind::DAILY ? "daily " + source.date.text() : PuzzleCode::of(source.recipe);
  const PuzzleRecipe& recipe = source.recipe;
  return format_text("Glitchfield %s - %dx%d %s - %s - %s", board.c_str(), recipe.width, recipe.height,
                     std::string(difficulty_title(recipe.difficulty)).c_str(), lives_lost_text(lives_lost).c_str(),
                     duration(seconds).c_str());
}

}  // namespace gf
