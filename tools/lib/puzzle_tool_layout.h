#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The plain text layout an author writes: a "rows:" section with the mine
// rows and a "picture:" section with the picture rows. Sections may be split
// into pieces; each piece appends to its section.
struct PuzzleLayout {
  static constexpr std::string_view SECTION_ROWS = "rows";
  static constexpr std::string_view SECTION_PICTURE = "picture";

  struct Result {
    bool ok = false;
    // The trimmed line that stood before any header, when not ok.
    std::string stray_line;
    std::vector<std::string> rows;
    std::vector<std::string> picture;
  };

  // Lines are trimmed of surrounding whitespace (carriage returns included)
  // and blank lines are skipped; the entries are not looked at.
  static Result parse(std::string_view text);
};

}  // namespace gf
