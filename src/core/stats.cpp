/*
 * Keeps the player's progress in memory and exchanges it with a JSON file that other copies of the
 * game may also write. Cleared cells pass through three counters: the current run's, those of
 * ended runs not yet saved, and the total known to be in the file. A run's cells reach a save only
 * after end_run moves them on. Loading replaces the records, while saving merges them into
 * whatever the file holds at that moment and then adopts the result.
 */
#include "core/stats.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/json_text.h"
#include "core/store_file.h"
#include "core/text_rules.h"

namespace gf {

namespace {

// These keys are the file's format: renaming one leaves the records stored under the old name
// unread.
constexpr const char* LEVELS_KEY = "levels";
constexpr const char* SECONDS_KEY = "best_seconds";
constexpr const char* WITHOUT_HINTS_KEY = "won_without_hints";

// A key's object of counts per level file, each within 0..max.
std::map<std::string, std::int64_t> read_level_counts(const StoreJson& root, const char* key, std::int64_t max) {
  std::map<std::string, std::int64_t> counts;
  const auto levels = root.find(key);
  if (levels == root.end() || !levels->is_object()) return counts;
  for (const auto& [level_file, value] : levels->items()) {
    const auto count = stored_count(value, max);
    // A bad entry is dropped alone: with a max of 2, a count of 3 is skipped and its neighbours
    // stay.
    if (!level_file.empty() && count) counts[level_file] = *count;
  }
  return counts;
}

std::map<std::string, int> read_best_fails(const StoreJson& root) {
  std::map<std::string, int> best;
  for (const auto& [level_file, fails] : read_level_counts(root, LEVELS_KEY, Stats::MAX_FAILS)) {
    // The cast cannot lose anything, since the counts read are within 0..MAX_FAILS.
    best[level_file] = static_cast<int>(fails);
  }
  return best;
}

std::set<std::string> read_level_names(const StoreJson& root, const char* key) {
  std::set<std::string> names;
  const auto listed = root.find(key);
  if (listed == root.end() || !listed->is_array()) return names;
  for (const auto& name : *listed) {
    if (name.is_string() && !name.get_ref<const std::string&>().empty()) names.insert(name.get<std::string>());
  }
  return names;
}

}  // namespace

std::string Stats::default_path() { return StoreFile::default_path(FILE_NAME); }

std::string Stats::level_file_of(const std::string& puzzle_path) {
  // Folders are dropped, so "a/01.json" and "b/01.json" share one record.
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
  stats._best_seconds = read_level_counts(root, SECONDS_KEY, MAX_SECONDS);
  stats._without_hints = read_level_names(root, WITHOUT_HINTS_KEY);
  return stats;
}

Stats Stats::parse(std::string_view text) { return _from_root(parse_store_json_text(text).value); }

// The newer keys are written once they hold something, so a file without them keeps its bytes.
StoreJson Stats::_root() const {
  StoreJson root = {{LEVELS_KEY, _best_fails}, {"lifetime_cleared", lifetime_cleared()}};
  if (!_best_seconds.empty()) root[SECONDS_KEY] = _best_seconds;
  if (!_without_hints.empty()) root[WITHOUT_HINTS_KEY] = _without_hints;
  return root;
}

std::string Stats::serialize() const { return StoreFile::text_of(_root()); }

bool Stats::load_from(const std::string& path) {
  const std::optional<StoreJson> stored = StoreFile(path).load();
  // Replaces rather than merges: ended runs' unsaved cells go too, and only the current run's
  // count survives.
  _take_records(stored ? _from_root(*stored) : Stats{});
  return stored.has_value();
}

bool Stats::save_to(const std::string& path) {
  Stats merged;
  const auto saved = StoreFile(path).save([this, &merged](const StoreJson& stored) {
    // Built from the contents read under the folder's lock, so another copy's save since our load
    // is kept.
    merged = _merged_into(_from_root(stored));
    return merged._root();
  });
  if (saved != StoreFile::Saved::SAVED) return false;
  _take_records(std::move(merged));
  return true;
}

Stats Stats::_merged_into(Stats file) const {
  // The file's own total stays in _stored_cleared, so with 500 stored and 20 unsaved here the
  // merged total is 520.
  file._unsaved_cleared = _unsaved_cleared;
  for (const auto& [level_file, fails] : _best_fails) file.record_win(level_file, fails);
  for (const auto& [level_file, seconds] : _best_seconds) file.record_seconds(level_file, seconds);
  file._without_hints.insert(_without_hints.begin(), _without_hints.end());
  return file;
}

StoreJson Stats::merged_copies(const StoreJson& base, const StoreJson& mine, const StoreJson& theirs) {
  const std::int64_t base_cleared = _from_root(base)._stored_cleared;
  Stats copy = _from_root(mine);
  // With base 100, mine 130 and theirs 150, mine added 30 and the result is 180. A total of mine
  // below base adds nothing.
  copy._unsaved_cleared = std::max<std::int64_t>(copy._stored_cleared - base_cleared, 0);
  Stats file = _from_root(theirs);
  // If theirs fell to 40, it is raised to base's 100, giving 130 in that example.
  file._stored_cleared = std::max(file._stored_cleared, base_cleared);
  return copy._merged_into(std::move(file))._root();
}

void Stats::_take_records(Stats&& file) {
  // Held aside because the assignment below overwrites every field, including the run's count.
  const std::int64_t run_cleared = _run_cleared;
  *this = std::move(file);
  // Must come before the unsaved cells are zeroed, as the sum includes them; otherwise the next
  // save would start from too low a total.
  _stored_cleared = lifetime_cleared();
  _unsaved_cleared = 0;
  _run_cleared = run_cleared;
}

int Stats::best_fails(const std::string& level_file) const {
  const auto found = _best_fails.find(valid_utf8(level_file));
  return found == _best_fails.end() ? NOT_PASSED : found->second;
}

void Stats::record_win(const std::string& level_file, int fails) {
  if (level_file.empty() || !counts_for_progress(fails)) return;
  // The fewest fails win: after a stored 2, a win with 1 leaves 1, and a later 2 changes nothing.
  const auto [entry, inserted] = _best_fails.try_emplace(valid_utf8(level_file), fails);
  if (!inserted && fails < entry->second) entry->second = fails;
}

std::optional<std::int64_t> Stats::best_seconds(const std::string& level_file) const {
  const auto found = _best_seconds.find(valid_utf8(level_file));
  if (found == _best_seconds.end()) return std::nullopt;
  return found->second;
}

// Lives lost are not seen here, so the caller must pass only times of wins that count.
void Stats::record_seconds(const std::string& level_file, std::int64_t seconds) {
  if (level_file.empty() || seconds < 0) return;
  const std::int64_t kept = std::min(seconds, MAX_SECONDS);
  const auto [entry, inserted] = _best_seconds.try_emplace(valid_utf8(level_file), kept);
  if (!inserted) entry->second = std::min(entry->second, kept);
}

bool Stats::is_won_without_hints(const std::string& level_file) const {
  return _without_hints.contains(valid_utf8(level_file));
}

void Stats::record_won_without_hints(const std::string& level_file) {
  if (!level_file.empty()) _without_hints.insert(valid_utf8(level_file));
}

void Stats::begin_run() { _run_cleared = 0; }

void Stats::register_clear() {
  if (_run_cleared < MAX_LIFETIME_CLEARED) ++_run_cleared;
}

void Stats::end_run() {
  // Both terms are at most MAX_LIFETIME_CLEARED, so the sum fits 64 bits before it is capped.
  _unsaved_cleared = std::min(_unsaved_cleared + _run_cleared, MAX_LIFETIME_CLEARED);
  // Zeroed so that a second end_run adds nothing.
  _run_cleared = 0;
}

}  // namespace gf
