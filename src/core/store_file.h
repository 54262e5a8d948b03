#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_value.h"

namespace gf {

// A player's saved file (the statistics, the settings). Saving is a
// read-merge-write under the lock of the file's folder, so copies of the game
// that save at once merge their progress instead of erasing each other's. A
// file that exists but cannot be read is never overwritten; one that cannot
// be parsed is copied aside before it is replaced, and what it still holds
// is kept.
class StoreFile {
 public:
  static constexpr const char* DAMAGED_SUFFIX = ".corrupt-";
  static constexpr int MAX_DAMAGED_COPIES = 3;
  // Temporary files older than this were left by a copy that died mid-save.
  static constexpr int STALE_TEMPORARY_SECONDS = 60;

  enum class Read { MISSING, READ, DAMAGED, UNREADABLE };
  struct Contents {
    Read read = Read::MISSING;
    // The stored object; of a damaged file, what could be salvaged.
    StoreJson root = StoreJson::object();
    // The bytes of a damaged file, to keep aside.
    std::string damaged_text;
  };
  enum class Saved { SAVED, LEFT_UNREADABLE, FAILED };
  // Given what the file holds now, the object to store.
  using Merge = std::function<StoreJson(const StoreJson& stored)>;

  explicit StoreFile(std::string path) : _path(std::move(path)) {}

  // A store's file name in the per-user data folder of the current Io.
  static std::string default_path(std::string_view file_name);
  // The last switch of the store's prefix with a path, else default_path().
  static std::string path_from_args(const std::vector<std::string>& args, std::string_view prefix,
                                    std::string_view file_name);

  // The file as it is now, without the lock.
  Contents read() const;
  // What a stored text holds: READ or DAMAGED.
  static Contents judge(const std::string& text);
  // Removes the temporary files that copies which died mid-save left behind.
  void remove_stale_temporaries() const;
  // What a store loads, after removing stale temporaries: the stored
  // object, or nothing when the file is missing or unreadable.
  std::optional<StoreJson> load() const;
  Saved save(const Merge& merge) const;

  // A store's load_from: `value` becomes what `from_root` reads of load(), or
  // a default value when the file is missing or unreadable (then false).
  template <typename T, typename FromRoot>
  bool load_into(T& value, FromRoot from_root) const {
    const std::optional<StoreJson> stored = load();
    value = stored ? from_root(*stored) : T{};
    return stored.has_value();
  }
  // A store's merging save_to: what `from_root` reads of the file now, with
  // `value`'s `merge_into` adding this copy's values, is stored as `root_of`
  // writes it, and on success becomes `value`.
  template <typename T, typename FromRoot>
  bool save_merged(T& value, FromRoot from_root, StoreJson (T::*root_of)() const,
                   void (T::*merge_into)(T& file) const) const {
    T merged;
    const Saved saved = save([&](const StoreJson& stored) {
      merged = from_root(stored);
      (value.*merge_into)(merged);
      return (merged.*root_of)();
    });
    if (saved != Saved::SAVED) return false;
    value = std::move(merged);
    return true;
  }

  // Another store's file in the folder of `path` (empty for an empty path),
  // so a store follows the statistics file wherever a switch puts it.
  static std::string path_beside(const std::string& path, std::string_view file_name);

  // The stored text of an object, as both stores write it.
  static std::string text_of(const StoreJson& root);

 private:
  // False when the copy could not be written: then the file stays.
  bool _keep_damaged_copy(const std::string& text) const;
  void _notice_unreadable() const;

  std::string _path;
};

// A stored count: a whole JSON number within 0..max, written with or without
// a fraction (12.0 counts as 12); nothing otherwise.
std::optional<std::int64_t> stored_count(const StoreJson& value, std::int64_t max);
// The member `key` of an object as stored_count reads it; nothing when missing.
std::optional<std::int64_t> stored_count(const StoreJson& object, const char* key, std::int64_t max);

}  // namespace gf
