#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid.h"
#include "core/hack_map.h"

namespace gf {

// Reads and checks puzzle files: a JSON object with "name", "lives", "rows",
// "picture" and optionally "hacked". A file is accepted only when deduction
// alone solves it, both with every clue visible and with its hacked clues
// hidden. Checks run in a fixed order and the first failure gives the
// message; nothing is logged and nothing throws.
class PuzzleLoader {
 public:
  struct Result {
    bool ok = false;
    std::string error;  // the message when not ok
    std::string name;
    int lives = 0;                     // whole lives beyond int saturate
    std::optional<Grid> grid;          // present exactly when ok
    std::vector<std::string> picture;  // one text per row, unchanged
    HackMap hacks;                     // empty when the file hacks nothing
  };

  // A path in the resource tree or the file system.
  static Result load_file(const std::string& path);
  static Result parse(std::string_view text);
};

}  // namespace gf
