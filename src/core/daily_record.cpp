/*
 * Keeps won daily boards as sorted day numbers, converts them to and from JSON text, and derives
 * streaks from them. Days read from a file, merged from another record or just won all pass
 * through _add_days, which sorts, removes repeats and updates the best streak. is_done and
 * current_streak search by bisection and so depend on that order. Saving and merged_copies both
 * combine records through _merge_into.
 */
#include "core/daily_record.h"

#include <algorithm>

#include "core/json_text.h"
#include "core/store_file.h"

namespace gf {

namespace {

// No streak is longer than the calendar.
std::int64_t longest_possible_streak() { return CalendarDate{CalendarDate::LAST_YEAR, 12, 31}.days_since_epoch() + 1; }

// The result keeps the file's order and repeats, which _add_days sorts out later. A missing or
// non-array list gives no days.
std::vector<std::int64_t> read_days(const StoreJson& root) {
  std::vector<std::int64_t> days;
  const auto finished = root.find("finished");
  if (finished == root.end() || !finished->is_array()) return days;
  days.reserve(finished->size());
  for (const StoreJson& entry : *finished) {
    if (!entry.is_string()) continue;
    if (const auto date = CalendarDate::parse(entry.get_ref<const std::string&>())) {
      days.push_back(date->days_since_epoch());
    }
  }
  return days;
}

// The longest run of consecutive days in an ascending list without repeats.
int longest_run(const std::vector<std::int64_t>& days) {
  int longest = 0;
  int run = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Days 5, 6, 8 give runs 1, 2, 1, so the longest is 2. A repeated day would restart the run at
    // 1, hence the need for a list without repeats.
    run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace

std::string DailyRecord::path_beside(const std::string& stats_path) {
  return StoreFile::path_beside(stats_path, FILE_NAME);
}

DailyRecord DailyRecord::_from_root(const StoreJson& root) {
  DailyRecord record;
  if (!root.is_object()) return record;
  // Set before the days are added, because _add_days only ever raises it: a stored 3 beside days
  // that show a run of 5 becomes 5.
  record._best_streak = static_cast<int>(stored_count(root, "best_streak", longest_possible_streak()).value_or(0));
  record._add_days(read_days(root));
  return record;
}

DailyRecord DailyRecord::parse(std::string_view text) { return _from_root(parse_store_json_text(text).value); }

StoreJson DailyRecord::_root() const {
  StoreJson finished = StoreJson::array();
  for (const std::int64_t day : _days) finished.push_back(CalendarDate::from_days(day).text());
  return {{"best_streak", _best_streak}, {"finished", std::move(finished)}};
}

std::string DailyRecord::serialize() const { return StoreFile::text_of(_root()); }

bool DailyRecord::load_from(const std::string& path) { return StoreFile(path).load_into(*this, _from_root); }

bool DailyRecord::save_to(const std::string& path) {
  return StoreFile(path).save_merged(*this, _from_root, &DailyRecord::_root, &DailyRecord::_merge_into);
}

void DailyRecord::_merge_into(DailyRecord& file) const {
  file._best_streak = std::max(file._best_streak, _best_streak);
  file._add_days(_days);
}

StoreJson DailyRecord::merged_copies(const StoreJson& mine, const StoreJson& theirs) {
  DailyRecord file = _from_root(theirs);
  _from_root(mine)._merge_into(file);
  return file._root();
}

bool DailyRecord::is_done(const CalendarDate& date) const {
  return std::binary_search(_days.begin(), _days.end(), date.days_since_epoch());
}

int DailyRecord::current_streak(const CalendarDate& today) const {
  std::int64_t day = today.days_since_epoch();
  // Finds the first win after today, so the entry before it is the latest one not in the future.
  // With wins on days 10, 11 and 12, today 13 gives a streak of 3 and today 14 gives 0.
  auto at = std::upper_bound(_days.begin(), _days.end(), day);
  if (at == _days.begin()) return 0;
  --at;
  // Today's board still open leaves yesterday's run standing.
  if (*at != day && *at != day - 1) return 0;
  int streak = 1;
  for (; at != _days.begin() && *(at - 1) == *at - 1; --at) ++streak;
  return streak;
}

void DailyRecord::record_win(const CalendarDate& date) {
  const std::int64_t day = date.days_since_epoch();
  // A date that is not a real day has no place in the file.
  if (CalendarDate::from_days(day) != date) return;
  _add_days({day});
}

void DailyRecord::_add_days(std::vector<std::int64_t> days) {
  days.insert(days.end(), _days.begin(), _days.end());
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  // Runs are counted before the oldest days are cut: 4001 days in a row set the best streak to
  // 4001 though only 4000 days stay.
  _best_streak = std::max(_best_streak, longest_run(days));
  if (days.size() > MAX_DAYS) days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(MAX_DAYS));
  _days = std::move(days);
}

}  // namespace gf
