#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"

namespace gf {

// The player's lasting record in "stats.json": safe cells cleared over all
// runs, and per puzzle file the fewest lives lost in a won play, the fastest
// of those wins and whether one was won without a hint. A win with more
// than MAX_FAILS lives lost does not count for any of them.
class Stats {
 public:
  static constexpr std::string_view FILE_NAME = "stats.json";
  static constexpr std::string_view PATH_ARG_PREFIX = "--stats-file=";
  static constexpr int MAX_FAILS = 2;
  static constexpr int NOT_PASSED = -1;
  // The largest lifetime total the file accepts; the counter stops there.
  static constexpr std::int64_t MAX_LIFETIME_CLEARED = 9000000000000000;
  // About 31 years; a longer play counts as this long.
  static constexpr std::int64_t MAX_SECONDS = 999999999;

  // FILE_NAME in the per-user data folder of the current Io.
  static std::string default_path();
  // The last "--stats-file=" switch with a path, else default_path().
  static std::string path_from_args(const std::vector<std::string>& args);

  // Reads the stored values from a file's text, each key judged on its own;
  // anything malformed gives that key's default.
  static Stats parse(std::string_view text);
  std::string serialize() const;

  // Resets the stored values, then reads them; false when the file is
  // missing or unreadable. Clears away temporary files of dead saves.
  bool load_from(const std::string& path);
  // Merges into what the file holds now: its total plus the cells cleared
  // here since the last save, and the better result of each level. Takes
  // the merged values on success; on failure the unsaved cells wait for the
  // next save.
  bool save_to(const std::string& path);
  // Two copies' files that both changed since `base`, what both last saw
  // stored: the better result of each level, and the higher of the two
  // stored totals (theirs, or base's when theirs lost cells) plus the cells
  // `mine` added to base.
  static StoreJson merged_copies(const StoreJson& base, const StoreJson& mine, const StoreJson& theirs);

  // The stored total and this copy's unsaved cells; saturates, so the total
  // always stays one the file accepts again.
  std::int64_t lifetime_cleared() const { return std::min(_stored_cleared + _unsaved_cleared, MAX_LIFETIME_CLEARED); }
  std::int64_t run_cleared() const { return _run_cleared; }

  // The name a puzzle's record goes by: the last part of its path.
  static std::string level_file_of(const std::string& puzzle_path);

  // Records go by valid_utf8 of the name, the form the file can hold, so a
  // name that is not UTF-8 finds its stored record again.
  int best_fails(const std::string& level_file) const;
  void record_win(const std::string& level_file, int fails);
  // Whether a win with this many lives lost passes its level.
  static bool counts_for_progress(int fails) { return fails >= 0 && fails <= MAX_FAILS; }
  // The fastest counted win, in whole seconds; nothing before one.
  std::optional<std::int64_t> best_seconds(const std::string& level_file) const;
  void record_seconds(const std::string& level_file, std::int64_t seconds);
  bool is_won_without_hints(const std::string& level_file) const;
  void record_won_without_hints(const std::string& level_file);

  void begin_run();
  void register_clear();
  void end_run();

 private:
  static Stats _from_root(const StoreJson& root);
  StoreJson _root() const;
  // `file` with this copy's unsaved cells and better results added.
  Stats _merged_into(Stats file) const;
  // The records of the file as a load or save leaves it become this copy's,
  // its cells all stored; a run in progress goes on counting.
  void _take_records(Stats&& file);

  // The total in the file as of the last load or save.
  std::int64_t _stored_cleared = 0;
  std::int64_t _run_cleared = 0;
  // Ended runs' cells that no save has added to the file yet.
  std::int64_t _unsaved_cleared = 0;
  std::map<std::string, int> _best_fails;
  std::map<std::string, std::int64_t> _best_seconds;
  std::set<std::string> _without_hints;
};

}  // namespace gf
