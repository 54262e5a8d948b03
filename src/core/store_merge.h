#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// Copies of the game that share one storage while each keeps the per-user
// folder in memory (browser tabs) meet there when one writes. For a file of
// the folder, by its path inside it ("stats.json", "plays/..."): `base` is
// what the storage held when this copy last read or wrote it, `mine` the
// copy's file now and `theirs` the storage's now; nothing for no file.
struct StoredVersions {
  std::optional<std::string> base;
  std::optional<std::string> mine;
  std::optional<std::string> theirs;
};

// What the storage and the copy both hold afterwards, nothing for no file.
// A side that did not change the file takes the other's, byte for byte; a
// file both changed is merged by its store's rule (the statistics, the daily
// record, the endless results, the how-to's record), and of any other file
// (the settings, a saved play) the copy writing now has the last word. A
// file removed on one side and changed on the other stays, and a record
// lost from the storage is written again. Any bytes give a result: a
// damaged file merges what can be read of it.
std::optional<std::string> merge_stored_file(std::string_view name, const StoredVersions& versions);

}  // namespace gf
