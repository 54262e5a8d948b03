#pragma once

#include <string>
#include <vector>

namespace gf {

class Stats;

// The puzzles the game ships, in the order of play: the ".json" files of one
// resource folder sorted by file name. Keeps nothing; every call looks at the
// folder afresh.
class PuzzleCatalog {
 public:
  static constexpr const char* PUZZLE_DIR = "assets/data/puzzles/";

  // PUZZLE_DIR + name for every plain file directly in the folder whose name
  // ends in ".json" (lower case), sorted by character code.
  static std::vector<std::string> list_paths();
  // The path after `path` in list_paths(); empty when `path` is not listed
  // in exactly that text, or is the last one.
  static std::string next_after(const std::string& path);
  // The number of `path` in the order of play, from 1; 0 when not listed.
  static int number_of(const std::string& path);
  // The first listed path whose level the statistics do not count as won;
  // empty when every level is.
  static std::string first_unwon(const Stats& stats);
};

}  // namespace gf
