/*
 * Tells from the statistics folder whether the game has been used before, and keeps a "seen" flag
 * in a JSON file there. Saving and merging set the flag through one helper, which keeps the other
 * members.
 */
#include "core/how_to_record.h"

#include <filesystem>
#include <system_error>

#include "core/file_writer.h"
#include "core/store_file.h"

namespace gf {

namespace fs = std::filesystem;

namespace {

// The stored object, whatever else it holds, marked as seen.
StoreJson seen_in(const StoreJson& stored) {
  StoreJson root = stored.is_object() ? stored : StoreJson::object();
  root["seen"] = true;
  return root;
}

}  // namespace

std::string HowToRecord::path_beside(const std::string& stats_path) {
  return StoreFile::path_beside(stats_path, FILE_NAME);
}

bool HowToRecord::is_first_start(const std::string& stats_path) {
  if (stats_path.empty()) return false;
  const std::string folder = folder_of(stats_path);
  std::error_code error;
  // A missing folder leaves error clear and counts as a first start; a failed lookup sets it and
  // does not.
  if (!fs::exists(folder, error)) return !error;
  const fs::directory_iterator entries(folder, error);
  // A default-built iterator is the end, so equality means no entries.
  return !error && entries == fs::directory_iterator();
}

bool HowToRecord::save_seen(const std::string& path) {
  const StoreFile::Saved saved = StoreFile(path).save([](const StoreJson& stored) { return seen_in(stored); });
  return saved == StoreFile::Saved::SAVED;
}

StoreJson HowToRecord::merged_copies(const StoreJson& mine, const StoreJson& theirs) {
  const auto seen = mine.find("seen");
  // Only a JSON true counts; 1 or "true" does not.
  if (mine.is_object() && seen != mine.end() && *seen == true) return seen_in(theirs);
  return theirs.is_object() ? theirs : StoreJson::object();
}

}  // namespace gf
