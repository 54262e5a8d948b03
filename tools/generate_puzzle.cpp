// Writes a generated board as a puzzle file that check_puzzle accepts.
//   generate_puzzle OUT.json [--seed=N | --code=CODE | --daily=YYYY-MM-DD] [--size=WxH]
//                   [--difficulty=easy|normal|hard|expert]
// Defaults: seed 1, 10x10, normal. A code and a day's board carry their own
// size and difficulty. Prints the board's code; nothing is written when
// anything is wrong.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar_date.h"
#include "core/daily_puzzle.h"
#include "core/game_args.h"
#include "core/io.h"
#include "core/puzzle_code.h"
#include "core/puzzle_generator.h"
#include "core/text_rules.h"
#include "lib/generator_args.h"

namespace {

using gf::GeneratorArgs;

// Turns the command line into a puzzle recipe, has the board generated from it and saves the
// result. parse_request hands back a Parsed that holds either a complete Request or the text to
// show, so main needs a single test before it goes on. The recipe then passes through the
// generator to the output file. Messages about failures go to standard error with exit code 1,
// which leaves standard output for the board's code alone.
constexpr const char* USAGE =
    "Usage: generate_puzzle OUT.json [--seed=N | --code=CODE | --daily=YYYY-MM-DD] [--size=WxH] "
    "[--difficulty=easy|normal|hard|expert]";

struct Request {
  // Empty also means "no path seen yet": the parser uses it to spot a second path and a missing
  // one.
  std::string out_path;
  gf::PuzzleRecipe recipe;
};

// The request, or the line that says why there is none.
struct Parsed {
  std::optional<Request> request;
  std::string error;
};

Parsed refused(const std::string& error) { return {std::nullopt, "generate_puzzle: " + error}; }
Parsed usage() { return {std::nullopt, USAGE}; }

Parsed parse_request(const std::vector<std::string>& args) {
  Request request;
  // Counts each --seed, --daily and --code, so giving the same switch twice is refused as well.
  int sources = 0;
  // Both flags are judged only after the loop, which makes the order of the switches irrelevant.
  // Without them a --size before --code would be silently overwritten, and one after it would
  // alter the code's board.
  bool whole_recipe = false;
  bool shaped = false;
  for (const std::string& arg : args) {
    if (auto seed = gf::text_after(arg, "--seed=")) {
      const auto value = GeneratorArgs::parse_seed(*seed);
      if (!value) return refused("--seed must be a whole number 0..4294967295, got \"" + std::string(*seed) + "\"");
      // Sets just the seed, so a size or difficulty given earlier stays in the recipe.
      request.recipe.seed = *value;
      ++sources;
    } else if (auto day = gf::text_after(arg, "--daily=")) {
      const auto date = gf::CalendarDate::parse(*day);
      if (!date) return refused("--daily must be a real date YYYY-MM-DD, got \"" + std::string(*day) + "\"");
      request.recipe = gf::DailyPuzzle::recipe_for(*date);
      ++sources;
      whole_recipe = true;
    } else if (auto code = gf::text_after(arg, "--code=")) {
      const gf::PuzzleCodeResult parsed = gf::PuzzleCode::parse(*code);
      if (!parsed.ok) return refused("--code: " + parsed.error);
      request.recipe = parsed.recipe;
      ++sources;
      whole_recipe = true;
    } else if (auto size = gf::text_after(arg, "--size=")) {
      const auto value = GeneratorArgs::parse_size(*size);
      if (!value) return refused("--size must be WxH, got \"" + std::string(*size) + "\"");
      // No range is checked here; the sides go to the generator as parsed.
      request.recipe.width = value->width;
      request.recipe.height = value->height;
      shaped = true;
    } else if (auto word = gf::text_after(arg, "--difficulty=")) {
      const auto difficulty = gf::difficulty_from_word(*word);
      if (!difficulty) return refused("unknown difficulty \"" + std::string(*word) + "\"");
      request.recipe.difficulty = *difficulty;
      shaped = true;
    } else if (arg.starts_with("-") || !request.out_path.empty()) {
      // Reached by an unknown switch or a second path. An output path that begins with "-"
      // therefore cannot be given.
      return usage();
    } else {
      request.out_path = arg;
    }
  }
  if (request.out_path.empty()) return usage();
  if (sources > 1) return refused("give one of --seed, --code and --daily");
  if (whole_recipe && shaped) return refused("a code or a day's board has its own size and difficulty");
  return {request, {}};
}

}  // namespace

int main(int argc, char** argv) {
  const Parsed parsed = parse_request(gf::GameArgs::from_command_line(argc, argv).list());
  if (!parsed.request) {
    std::cerr << parsed.error << '\n';
    return 1;
  }
  const Request& request = *parsed.request;
  const gf::GeneratedPuzzle puzzle = gf::PuzzleGenerator::generate(request.recipe);
  if (!puzzle.ok) {
    std::cerr << "generate_puzzle: " << puzzle.error << '\n';
    return 1;
  }
  // The puzzle is complete before the output is touched, so a failed generation leaves a file
  // already at that path as it was.
  if (!gf::io().replace_file(request.out_path, puzzle.file_text(), gf::Io::MissingFolders::FAIL)) {
    std::cerr << "generate_puzzle: cannot write " << request.out_path << '\n';
    return 1;
  }
  // Comes last, so a code on standard output means that the file was written.
  std::cout << gf::PuzzleCode::of(request.recipe) << '\n';
  return 0;
}
