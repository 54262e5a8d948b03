/*
 * Takes the order of play from file names alone. list_paths builds the sorted list of full paths,
 * and the other three methods look up a position, a successor or a first match in a fresh copy of
 * it.
 */
#include "core/puzzle_catalog.h"

#include <algorithm>
#include <string_view>

#include "core/io.h"
#include "core/stats.h"

namespace gf {

// Numbers in names compare digit by digit, so "10.json" comes before "2.json".
std::vector<std::string> PuzzleCatalog::list_paths() {
  std::vector<std::string> names = io().list_resource_folder(PUZZLE_DIR);
  std::erase_if(names, [](const std::string& name) { return !name.ends_with(".json"); });
  // Byte order, so upper case sorts before lower case and digits before both.
  std::sort(names.begin(), names.end());
  for (auto& name : names) name = PUZZLE_DIR + name;
  return names;
}

std::string PuzzleCatalog::next_after(const std::string& path) {
  const auto paths = list_paths();
  const auto found = std::find(paths.begin(), paths.end(), path);
  // The end test must come first, since std::next may not step past end().
  if (found == paths.end() || std::next(found) == paths.end()) return "";
  return *std::next(found);
}

int PuzzleCatalog::number_of(const std::string& path) {
  const auto paths = list_paths();
  const auto found = std::find(paths.begin(), paths.end(), path);
  return found == paths.end() ? 0 : static_cast<int>(found - paths.begin()) + 1;
}

std::string PuzzleCatalog::first_unwon(const Stats& stats) {
  for (const std::string& path : list_paths()) {
    if (stats.best_fails(Stats::level_file_of(path)) == Stats::NOT_PASSED) return path;
  }
  return "";
}

}  // namespace gf
