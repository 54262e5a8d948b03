#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "core/json_value.h"

namespace gf {

// The days whose daily board the player won, and the longest run of them,
// kept in "daily.json" beside the statistics file.
class DailyRecord {
 public:
  static constexpr std::string_view FILE_NAME = "daily.json";
  // The newest days kept; a longer run than they show lives on in the best
  // streak.
  static constexpr std::size_t MAX_DAYS = 4000;

  // FILE_NAME in the folder of the statistics file in use.
  static std::string path_beside(const std::string& stats_path);

  // Each value judged on its own: a day that is not a real date in the
  // calendar's range is dropped, a day listed twice counts once, a best
  // streak that is not a whole number in range gives way to what the days show.
  static DailyRecord parse(std::string_view text);
  std::string serialize() const;

  // Resets, then reads the file; false when it is missing or unreadable.
  bool load_from(const std::string& path);
  // Merges into what the file holds now: every day either holds, the longer
  // best streak. Takes the merged record on success.
  bool save_to(const std::string& path);
  // Two copies' files that both changed: as a save merges them.
  static StoreJson merged_copies(const StoreJson& mine, const StoreJson& theirs);

  bool is_done(const CalendarDate& date) const;
  // Won days in a row ending today, or ending yesterday while today's board
  // is still open.
  int current_streak(const CalendarDate& today) const;
  int best_streak() const { return _best_streak; }
  void record_win(const CalendarDate& date);

 private:
  static DailyRecord _from_root(const StoreJson& root);
  StoreJson _root() const;
  void _merge_into(DailyRecord& file) const;
  // Adds days (any order, repeats allowed), counts their runs into the best
  // streak, then keeps the newest MAX_DAYS.
  void _add_days(std::vector<std::int64_t> days);

  // Days since 1970-01-01, ascending, each once.
  std::vector<std::int64_t> _days;
  int _best_streak = 0;
};

}  // namespace gf
