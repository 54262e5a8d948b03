// Any bytes as a hack run without files: the first line is the puzzle file's
// name (the level number comes from it), the second the options separated by
// spaces, the rest the file's text. A refusal always says why; a text to
// write loads, and hacking it again succeeds, with the same bytes once the
// text ends as build writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/puzzle_loader.h"
#include "core/text_rules.h"
#include "lib/puzzle_tool.h"

namespace {

constexpr int DEEP_MEMBER_DEPTH = 200000;

std::string_view next_line(std::string_view& input) {
  const auto end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return line;
}

// Runs hack on `text`: a success is reported, a refusal says why.
gf::PuzzleTool::HackResult hacked(const std::string& path, const std::string& text,
                                  const gf::PuzzleTool::HackOptions& options) {
  std::ostringstream out;
  std::ostringstream err;
  gf::PuzzleTool tool(out, err);
  gf::PuzzleTool::HackResult result = tool.hack_text(path, text, options);
  if (result.new_text.has_value() != (result.ok && options.write)) std::abort();
  const bool said_why = !err.str().empty() || out.str().find("INVALID") != std::string::npos ||
                        out.str().find("solvable: NO") != std::string::npos;
  if (result.ok ? out.str().find("solvable: yes") == std::string::npos : !said_why) std::abort();
  return result;
}

// Checks one input; whether hack succeeded on it.
bool check_hack_run(std::string_view input) {
  const std::string path(next_line(input));
  std::vector<std::string> args = {"hack", path};
  for (const std::string_view option : gf::split_text(next_line(input), ' ')) {
    if (!option.empty()) args.emplace_back(option);
  }
  std::ostringstream ignored;
  std::ostringstream option_errors;
  const std::optional<gf::PuzzleTool::HackOptions> options =
      gf::PuzzleTool(ignored, option_errors).read_hack_options(args);
  if (!options) {
    if (option_errors.str().empty()) std::abort();
    return false;
  }
  const gf::PuzzleTool::HackResult first = hacked(path, std::string(input), *options);
  if (!first.new_text) return first.ok;
  if (!gf::PuzzleLoader::parse(*first.new_text).ok) std::abort();
  // A rewrite ends its text as build does, with a line feed after the
  // closing brace; only a text that did not yet can change again.
  const gf::PuzzleTool::HackResult second = hacked(path, *first.new_text, *options);
  if (!second.new_text) std::abort();
  if (first.new_text->ends_with("\n}\n") && second.new_text != first.new_text) std::abort();
  return true;
}

}  // namespace

// A member nested 200,000 deep, which the loader takes, must be compared
// without recursion. Runs once at start rather than as a seed: mutating an
// input that large would slow every run down to a few a second.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string deep_member =
      std::string(DEEP_MEMBER_DEPTH, '[') + "\"keep\"" + std::string(DEEP_MEMBER_DEPTH, ']');
  const std::string input =
      "level_05_deep.json\n--margin=25 --cells=10\n"
      "{\n\t\"name\": \"Deep\",\n\t\"lives\": 3,\n"
      "\t\"rows\": [\"#...#\", \".....\", \".....\", \"#####\", \".....\"],\n"
      "\t\"picture\": [\".yyy.\", \"yyyyy\", \"ooooo\", \".....\", \"ppppp\"],\n"
      "\t\"notes\": " +
      deep_member + "\n}\n";
  if (!check_hack_run(input)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_hack_run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
