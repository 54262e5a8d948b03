#include "core/stats.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/json_text.h"
#include "core/store_file.h"
#include "core/text_rules.h"

namespace gf {

namespace {

std::map<std::string, int> read_best_fails(const StoreJson& root) {
  std::map<std::string, int> best;
  const auto levels = root.find("levels");
  if (levels == root.end() || !levels->is_object()) return best;
  for (const auto& [level_file, value] : levels->items()) {
    const auto fails = stored_count(value, Stats::MAX_FAILS);
    if (!level_file.empty() && fails) best[level_file] = static_cast<int>(*fails);
  }
  return best;
}

}  // namespace

std::string Stats::default_path() { return StoreFile::default_path(FILE_NAME); }

std::string Stats::level_file_of(const std::string& puzzle_path) {
  return std::filesystem::path(puzzle_path).filename().string();
}

std::string Stats::path_from_args(const std::vector<std::string>& args) {
  return StoreFile::path_from_args(args, PATH_ARG_PREFIX, FILE_NAME);
}

Stats Stats::_from_root(const StoreJson& root) {
  Stats stats;
  if (!root.is_object()) return stats;
  stats._stored_cleared = stored_count(root, "lifetime_cleared", MAX_LIFETIME_CLEARED).value_or(0);
  stats._best_fails = read_best_fails(root);
  return stats;
}

Stats Stats::parse(std::string_view text) { return _from_root(parse_store_json_text(text).value); }

StoreJson Stats::_root() const { return {{"levels", _best_fails}, {"lifetime_cleared", lifetime_cleared()}}; }

std::string Stats::serialize() const { return StoreFile::text_of(_root()); }

bool Stats::load_from(const std::string& path) {
  const std::optional<StoreJson> stored = StoreFile(path).load();
  Stats loaded = stored ? _from_root(*stored) : Stats{};
  _stored_cleared = loaded._stored_cleared;
  _unsaved_cleared = 0;
  _best_fails = std::move(loaded._best_fails);
  return stored.has_value();
}

bool Stats::save_to(const std::string& path) {
  Stats merged;
  const auto saved = StoreFile(path).save([this, &merged](const StoreJson& stored) {
    merged = _from_root(stored);
    merged._unsaved_cleared = _unsaved_cleared;
    for (const auto& [level_file, fails] : _best_fails) merged.record_win(level_file, fails);
    return merged._root();
  });
  if (saved != StoreFile::Saved::SAVED) return false;
  _stored_cleared = merged.lifetime_cleared();
  _best_fails = std::move(merged._best_fails);
  _unsaved_cleared = 0;
  return true;
}

int Stats::best_fails(const std::string& level_file) const {
  const auto found = _best_fails.find(valid_utf8(level_file));
  return found == _best_fails.end() ? NOT_PASSED : found->second;
}

void Stats::record_win(const std::string& level_file, int fails) {
  if (level_file.empty() || fails < 0 || fails > MAX_FAILS) return;
  const auto [entry, inserted] = _best_fails.try_emplace(valid_utf8(level_file), fails);
  if (!inserted && fails < entry->second) entry->second = fails;
}

void Stats::begin_run() { _run_cleared = 0; }

void Stats::register_clear() {
  if (_run_cleared < MAX_LIFETIME_CLEARED) ++_run_cleared;
}

void Stats::end_run() {
  _unsaved_cleared = std::min(_unsaved_cleared + _run_cleared, MAX_LIFETIME_CLEARED);
  _run_cleared = 0;
}

}  // namespace gf
