#pragma once

#include <string>
#include <string_view>

#include "core/json_value.h"

namespace gf {

// Whether the game meets a new player: the how-to opens by itself only on a
// first start, and finishing or skipping it leaves "how_to.json" beside the
// statistics, so the folder is never empty again.
class HowToRecord {
 public:
  static constexpr std::string_view FILE_NAME = "how_to.json";

  // FILE_NAME in the folder of the statistics file in use.
  static std::string path_beside(const std::string& stats_path);
  // Nothing is saved yet: the statistics' folder is missing or holds no
  // entry at all (no statistics, settings, records, nor this file). A
  // folder that cannot be listed is no first start: what it holds is unknown.
  static bool is_first_start(const std::string& stats_path);
  // Records that the how-to was finished or skipped; false when the file
  // could not be written (a damaged one is kept aside and replaced).
  static bool save_seen(const std::string& path);
  // Two copies' files that both changed: theirs, seen when either was.
  static StoreJson merged_copies(const StoreJson& mine, const StoreJson& theirs);
};

}  // namespace gf
