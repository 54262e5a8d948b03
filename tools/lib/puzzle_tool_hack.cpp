// The hack command: a solvable set of hidden clues, spliced into the file.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/clue_hiding.h"
#include "core/file_writer.h"
#include "core/hack_map_json.h"
#include "core/io.h"
#include "core/json_text.h"
#include "core/puzzle_loader.h"
#include "core/text_rules.h"
#include "lib/puzzle_tool.h"

namespace gf {

namespace {

constexpr std::string_view WRITE_OPTION = "--write";
constexpr std::string_view MARGIN_OPTION = "--margin=";
constexpr std::string_view CELLS_OPTION = "--cells=";
constexpr std::string_view HACKED_MEMBER_START = ",\n\t\"hacked\"";
constexpr std::string_view CLOSING_BRACE_LINE = "\n}";

// None up to the free levels, then growing with the level until the whole.
// The level is raised to the free levels before anything is subtracted, so
// no level number overflows.
std::int64_t ramp_percent(std::int64_t level, int max_percent) {
  const std::int64_t ramp_levels =
      std::max<std::int64_t>(level, PuzzleTool::RAMP_FREE_LEVELS) - PuzzleTool::RAMP_FREE_LEVELS;
  const double step = static_cast<double>(ramp_levels) / (PuzzleTool::RAMP_LAST_LEVEL - PuzzleTool::RAMP_FREE_LEVELS);
  constexpr auto WHOLE = static_cast<double>(PuzzleTool::MAX_PERCENT);
  return round_half_away(std::min(max_percent * step, WHOLE));
}

// total x percent / 100 to the nearest whole number; exact for halves since
// the division of a whole number by 100 is correctly rounded.
std::int64_t target_of(int total, std::int64_t percent) {
  return round_half_away(static_cast<double>(total) * static_cast<double>(percent) / 100.0);
}

// Equality as JsonValue's operator== judges it (object members in order),
// walked with a stack of its own: the loader takes members nested far deeper
// than the call stack would hold.
bool same_json(const JsonValue& left, const JsonValue& right) {
  std::vector<std::pair<const JsonValue*, const JsonValue*>> pending = {{&left, &right}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    if (!a->is_structured() && !b->is_structured()) {
      if (*a != *b) return false;
      continue;
    }
    if (a->type() != b->type() || a->size() != b->size()) return false;
    for (auto in_a = a->begin(), in_b = b->begin(); in_a != a->end(); ++in_a, ++in_b) {
      if (a->is_object() && in_a.key() != in_b.key()) return false;
      pending.emplace_back(&*in_a, &*in_b);
    }
  }
  return true;
}

// Why a file cannot be rewritten safely, or empty when it can: the stripped
// text must be the same object less its hacked member.
std::string unsafe_strip_reason(const JsonValue& original, const std::string& base_text) {
  const JsonTextResult base = parse_json_text(base_text);
  if (!base.ok || !base.value.is_object()) {
    return "removing its \"hacked\" member leaves text that is not valid JSON";
  }
  if (base.value.contains(PuzzleTool::FIELD_HACKED)) {
    return "its \"hacked\" member is not laid out as build writes it, so it cannot be replaced";
  }
  for (const auto& [key, value] : original.items()) {
    if (key == PuzzleTool::FIELD_HACKED) continue;
    const auto kept = base.value.find(key);
    if (kept == base.value.end() || !same_json(*kept, value)) {
      return format_text("the member \"%s\" after \"hacked\" would be lost", key.c_str());
    }
  }
  return {};
}

// Why the spliced text must not be written, or empty when it is the base
// object plus exactly the chosen hacked member.
std::string splice_problem(const std::string& base_text, const std::string& new_text, const HackMap& hacks) {
  const PuzzleLoader::Result reloaded = PuzzleLoader::parse(new_text);
  if (!reloaded.ok) return "the new text would not load: " + reloaded.error;
  JsonValue spliced = parse_json_text(new_text).value;
  const JsonValue base = parse_json_text(base_text).value;
  const bool hacked_as_chosen = hacks.is_empty()
                                    ? !spliced.contains(PuzzleTool::FIELD_HACKED)
                                    : same_json(spliced[PuzzleTool::FIELD_HACKED], hack_map_to_dict(hacks));
  spliced.erase(PuzzleTool::FIELD_HACKED);
  if (!hacked_as_chosen || !same_json(spliced, base)) {
    return "the new text would change its other members";
  }
  return {};
}

}  // namespace

bool PuzzleTool::_hack(const std::vector<std::string>& args) {
  const std::string& path = args[1];
  const std::optional<HackOptions> options = read_hack_options(args);
  if (!options) return false;
  if (!io().exists(path)) {
    _err << format_text("hack: file not found: %s", path.c_str()) << '\n';
    return false;
  }
  const std::optional<std::string> text = io().read_text(path);
  if (!text) {
    _err << format_text("hack: cannot read %s", path.c_str()) << '\n';
    return false;
  }
  const HackResult result = hack_text(path, *text, *options);
  if (!result.new_text) return result.ok;
  if (!io().replace_file(path, *result.new_text, Io::MissingFolders::FAIL)) {
    _err << format_text("hack: cannot write %s (error %d)", path.c_str(), FILE_CANT_WRITE) << '\n';
    return false;
  }
  _out << "  wrote " << path << '\n';
  return true;
}

PuzzleTool::HackResult PuzzleTool::hack_text(const std::string& path, const std::string& text,
                                             const HackOptions& options) {
  const std::optional<std::string> base_text = _base_text(path, text);
  if (!base_text) return {};
  const PuzzleLoader::Result base = PuzzleLoader::parse(*base_text);
  if (!base.ok || !base.grid) {
    _out << format_text("%s: INVALID - %s", path.c_str(), base.error.c_str()) << '\n';
    return {};
  }
  const Grid& grid = *base.grid;
  const HackTargets targets = _targets_for(path, grid, options);
  const HackMap hacks = hack_map_from_dict(hack_map_to_dict(_choose_hacks(grid, targets)));
  const bool solvable = _solver.is_solvable(grid, {}, &hacks);
  _print_hack_report(path, grid, targets, hacks, solvable);
  if (!options.write || !solvable) return {.ok = solvable, .new_text = std::nullopt};
  std::optional<std::string> new_text = _spliced_text(path, *base_text, hacks);
  return {.ok = new_text.has_value(), .new_text = std::move(new_text)};
}

PuzzleTool::HackTargets PuzzleTool::_targets_for(const std::string& path, const Grid& grid,
                                                 const HackOptions& options) {
  // The ramp only for a percentage not given.
  const auto given_or_ramp = [&path](std::optional<std::int64_t> given, int max_percent) {
    return given ? *given : ramp_percent(_level_number(path), max_percent);
  };
  HackTargets targets;
  targets.margin_percent = given_or_ramp(options.margin_percent, RAMP_MAX_MARGIN_PERCENT);
  targets.cell_percent = given_or_ramp(options.cell_percent, RAMP_MAX_CELL_PERCENT);
  targets.margin_lines = target_of(grid.width() + grid.height(), targets.margin_percent);
  targets.cells = target_of(static_cast<int>(grid.safe_cells().size()), targets.cell_percent);
  return targets;
}

// Margin lines and safe cells tried in stride order.
HackMap PuzzleTool::_choose_hacks(const Grid& grid, const HackTargets& targets) {
  ClueHiding::Order order;
  const int margin_total = grid.width() + grid.height();
  const int margin_stride = _stride(margin_total);
  for (int k = 0; k < margin_total; ++k) {
    order.lines.push_back(static_cast<int>(std::int64_t{k} * margin_stride % margin_total));
  }
  order.line_target = static_cast<int>(targets.margin_lines);
  const std::vector<CellCoord> safe_cells = grid.safe_cells();
  const int safe_total = static_cast<int>(safe_cells.size());
  const int cell_stride = _stride(safe_total);
  for (int k = 0; k < safe_total; ++k) order.cells.push_back(safe_cells[std::int64_t{k} * cell_stride % safe_total]);
  order.cell_target = static_cast<int>(targets.cells);
  return ClueHiding::while_solvable(grid, _solver, order);
}

void PuzzleTool::_print_hack_report(const std::string& path, const Grid& grid, const HackTargets& targets,
                                    const HackMap& hacks, bool solvable) {
  const int hacked_margin = hacks.hacked_row_count() + hacks.hacked_col_count();
  const int safe_total = static_cast<int>(grid.safe_cells().size());
  _out << format_text(
              "%s: margin %d/%d (target %lld%% = %lld), cells %d/%d (target %lld%% = %lld), "
              "solvable: %s, difficulty %lld",
              path.c_str(), hacked_margin, grid.width() + grid.height(), static_cast<long long>(targets.margin_percent),
              static_cast<long long>(targets.margin_lines), hacks.hacked_cell_count(), safe_total,
              static_cast<long long>(targets.cell_percent), static_cast<long long>(targets.cells),
              solvable ? "yes" : "NO", static_cast<long long>(difficulty(grid)))
       << '\n';
  if (hacked_margin < targets.margin_lines || hacks.hacked_cell_count() < targets.cells) {
    _out << "  target not fully reachable: kept the largest solvable set found\n";
  }
}

std::optional<PuzzleTool::HackOptions> PuzzleTool::read_hack_options(const std::vector<std::string>& args) {
  HackOptions options;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::int64_t> percent;
    if (arg == WRITE_OPTION) {
      options.write = true;
      continue;
    }
    if (arg.starts_with(MARGIN_OPTION)) {
      percent = parse_integer_text(arg.substr(MARGIN_OPTION.size()));
      if (percent) options.margin_percent = std::clamp<std::int64_t>(*percent, 0, MAX_PERCENT);
    } else if (arg.starts_with(CELLS_OPTION)) {
      percent = parse_integer_text(arg.substr(CELLS_OPTION.size()));
      if (percent) options.cell_percent = std::clamp<std::int64_t>(*percent, 0, MAX_PERCENT);
    }
    if (!percent) {
      _err << format_text("hack: unknown argument %s", args[i].c_str()) << '\n';
      return std::nullopt;
    }
  }
  return options;
}

// The file text without its hacked member, or nothing (with the reason on
// standard error) when stripping or a later splice could damage the file.
std::optional<std::string> PuzzleTool::_base_text(const std::string& path, const std::string& text) {
  const JsonTextResult original = parse_json_text(text);
  if (!original.ok || !original.value.is_object()) {
    // Nothing worth keeping can be judged in text that is not a JSON object.
    const PuzzleLoader::Result refused = PuzzleLoader::parse(text);
    _out << format_text("%s: INVALID - %s", path.c_str(), refused.error.c_str()) << '\n';
    return std::nullopt;
  }
  std::string base_text = _without_hacked(text);
  const std::string reason = unsafe_strip_reason(original.value, base_text);
  if (!reason.empty()) {
    _err << format_text("hack: cannot safely rewrite %s: %s", path.c_str(), reason.c_str()) << '\n';
    return std::nullopt;
  }
  return base_text;
}

std::optional<std::string> PuzzleTool::_spliced_text(const std::string& path, const std::string& base_text,
                                                     const HackMap& hacks) {
  std::optional<std::string> new_text = _with_hacked(base_text, hacks);
  if (!new_text) {
    _err << format_text("hack: cannot safely rewrite %s: no line break before its closing brace", path.c_str()) << '\n';
    return std::nullopt;
  }
  const std::string problem = splice_problem(base_text, *new_text, hacks);
  if (!problem.empty()) {
    _err << format_text("hack: cannot safely rewrite %s: %s", path.c_str(), problem.c_str()) << '\n';
    return std::nullopt;
  }
  return new_text;
}

// A number beyond the 64-bit range saturates: the ramp is flat below the free
// levels and at the whole long before the range ends, so such a level means
// what any level that far out means.
std::int64_t PuzzleTool::_level_number(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const auto first = name.find('_');
  if (first == std::string::npos || name.substr(0, first) != "level") return 0;
  const std::string_view rest = std::string_view(name).substr(first + 1);
  return parse_integer_text(rest.substr(0, rest.find('_'))).value_or(0);
}

int PuzzleTool::_stride(int count) {
  if (count <= 2) return 1;
  int stride = std::max<int>(1, static_cast<int>(round_half_away(count * STRIDE_RATIO)));
  while (_gcd(stride, count) != 1) ++stride;
  return stride;
}

int PuzzleTool::_gcd(int a, int b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

std::string PuzzleTool::_without_hacked(const std::string& text) {
  const auto start = text.find(HACKED_MEMBER_START);
  if (start == std::string::npos) return text;
  return text.substr(0, start) + "\n}\n";
}

std::optional<std::string> PuzzleTool::_with_hacked(const std::string& base_text, const HackMap& hacks) {
  if (hacks.is_empty()) return base_text;
  const auto closing = base_text.rfind(CLOSING_BRACE_LINE);
  if (closing == std::string::npos) return std::nullopt;
  JsonValue wrapper = JsonValue::object();
  wrapper[FIELD_HACKED] = hack_map_to_dict(hacks);
  const std::string laid_out = wrapper.dump(1, '\t');
  // Without the wrapper's own opening and closing brace lines.
  const std::string member = laid_out.substr(2, laid_out.size() - 4);
  return base_text.substr(0, closing) + ",\n" + member + base_text.substr(closing);
}

}  // namespace gf
