/*
 * Copies argv into a list of strings once and answers each question by scanning that list. The
 * value lookups build on all_values(), which strips the prefix, and then pick from its result. One
 * process-wide instance is filled through set_process() and read through process().
 */
#include "core/game_args.h"

#include <algorithm>

namespace gf {

GameArgs GameArgs::from_command_line(int argc, const char* const* argv) {
  std::vector<std::string> all;
  for (int i = 1; i < argc; ++i) all.emplace_back(argv[i]);
  const auto separator = std::find(all.begin(), all.end(), "--");
  if (separator == all.end()) return GameArgs(std::move(all));
  // Only the first "--" separates; a later one stays in the list as an argument.
  return GameArgs(std::vector<std::string>(separator + 1, all.end()));
}

GameArgs GameArgs::from_list(std::vector<std::string> args) { return GameArgs(std::move(args)); }

namespace {
GameArgs& process_args() {
  static GameArgs args;
  return args;
}
}  // namespace

const GameArgs& GameArgs::process() { return process_args(); }
// Overwrites the one instance in place, so a reference obtained from process() earlier shows the
// new arguments.
void GameArgs::set_process(GameArgs args) { process_args() = std::move(args); }

bool GameArgs::has(std::string_view exact) const { return std::find(_args.begin(), _args.end(), exact) != _args.end(); }

std::vector<std::string> GameArgs::all_values(std::string_view prefix) const {
  std::vector<std::string> values;
  for (const auto& arg : _args) {
    if (std::string_view(arg).starts_with(prefix)) values.push_back(arg.substr(prefix.size()));
  }
  return values;
}

std::optional<std::string> GameArgs::last_value(std::string_view prefix) const {
  auto values = all_values(prefix);
  if (values.empty()) return std::nullopt;
  return values.back();
}

std::optional<std::string> GameArgs::last_filled_value(std::string_view prefix) const {
  auto values = all_values(prefix);
  // Searches from the back: "--puzzle=7 --puzzle=" gives "7" here, where last_value() gives an
  // empty string.
  const auto filled =
      std::find_if(values.rbegin(), values.rend(), [](const std::string& value) { return !value.empty(); });
  if (filled == values.rend()) return std::nullopt;
  return std::move(*filled);
}

std::optional<std::string> GameArgs::first_value(std::string_view prefix) const {
  auto values = all_values(prefix);
  if (values.empty()) return std::nullopt;
  return values.front();
}

}  // namespace gf
