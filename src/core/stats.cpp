#include "core/stats.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/game_args.h"
#include "core/io.h"

namespace gf {

using nlohmann::json;

namespace {

// A JSON number that is whole and within 0..max, written with or without a
// fraction (12.0 counts as 12). Numbers beyond 64 bits arrive as floats and
// fail the range check instead of wrapping.
std::optional<std::int64_t> whole_number_up_to(const json& value, std::int64_t max) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(max)) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < 0 || number > max) return std::nullopt;
    return number;
  }
  if (value.is_number_float()) {
    const auto number = value.get<double>();
    if (!std::isfinite(number) || number < 0 || number > static_cast<double>(max) ||
        number != std::floor(number)) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

std::int64_t read_lifetime_cleared(const json& root) {
  const auto found = root.find("lifetime_cleared");
  if (found == root.end()) return 0;
  return whole_number_up_to(*found, Stats::MAX_LIFETIME_CLEARED).value_or(0);
}

std::map<std::string, int> read_best_fails(const json& root) {
  std::map<std::string, int> best;
  const auto levels = root.find("levels");
  if (levels == root.end() || !levels->is_object()) return best;
  for (const auto& [level_file, value] : levels->items()) {
    const auto fails = whole_number_up_to(value, Stats::MAX_FAILS);
    if (!level_file.empty() && fails) best[level_file] = static_cast<int>(*fails);
  }
  return best;
}

}  // namespace

std::string Stats::default_path() { return io().user_data_dir() + "/" + std::string(FILE_NAME); }

std::string Stats::level_file_of(const std::string& puzzle_path) {
  return std::filesystem::path(puzzle_path).filename().string();
}

std::string Stats::path_from_args(const std::vector<std::string>& args) {
  return GameArgs::from_list(args).last_filled_value(PATH_ARG_PREFIX).value_or(default_path());
}

Stats Stats::parse(std::string_view text) {
  Stats stats;
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) return stats;
  stats._lifetime_cleared = read_lifetime_cleared(root);
  stats._best_fails = read_best_fails(root);
  return stats;
}

std::string Stats::serialize() const {
  json levels = json::object();
  for (const auto& [level_file, fails] : _best_fails) levels[level_file] = fails;
  const json root = {{"lifetime_cleared", _lifetime_cleared}, {"levels", std::move(levels)}};
  // Names that are not valid UTF-8 are written with replacement characters
  // rather than failing the whole save.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Stats::load_from(const std::string& path) {
  _lifetime_cleared = 0;
  _best_fails.clear();
  if (!io().exists(path)) return false;
  const auto text = io().read_text(path);
  if (!text) return false;
  Stats stored = parse(*text);
  _lifetime_cleared = stored._lifetime_cleared;
  _best_fails = std::move(stored._best_fails);
  return true;
}

bool Stats::save_to(const std::string& path) const { return io().replace_file(path, serialize(), Io::MissingFolders::CREATE); }

int Stats::best_fails(const std::string& level_file) const {
  const auto found = _best_fails.find(level_file);
  return found == _best_fails.end() ? NOT_PASSED : found->second;
}

void Stats::record_win(const std::string& level_file, int fails) {
  if (level_file.empty() || fails < 0 || fails > MAX_FAILS) return;
  const auto [entry, inserted] = _best_fails.try_emplace(level_file, fails);
  if (!inserted && fails < entry->second) entry->second = fails;
}

void Stats::begin_run() { _run_cleared = 0; }

void Stats::register_clear() {
  if (_run_cleared < MAX_LIFETIME_CLEARED) ++_run_cleared;
}

void Stats::end_run() {
  // Saturates, so the total always stays one the file accepts again.
  _lifetime_cleared = std::min(_lifetime_cleared + _run_cleared, MAX_LIFETIME_CLEARED);
  _run_cleared = 0;
}

}  // namespace gf
