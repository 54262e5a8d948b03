/*
 * Sorts the lines of a layout text into the row and picture lists, following whichever header was
 * seen last.
 */
#include "lib/puzzle_tool_layout.h"

#include "core/text_rules.h"

namespace gf {

namespace {

// The length check makes the match exact: "rows:" passes, "rows :" and "rows: 3" do not.
bool is_header(std::string_view line, std::string_view section) {
  return line.size() == section.size() + 1 && line.starts_with(section) && line.back() == ':';
}

}  // namespace

PuzzleLayout::Result PuzzleLayout::parse(std::string_view text) {
  Result result;
  std::vector<std::string>* section = nullptr;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed_text(text.substr(0, end));
    // A last line without a line break empties the view, which ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    if (is_header(line, SECTION_ROWS)) {
      section = &result.rows;
    } else if (is_header(line, SECTION_PICTURE)) {
      section = &result.picture;
    } else if (section == nullptr) {
      result.stray_line = std::string(line);
      return result;
    } else {
      section->emplace_back(line);
    }
  }
  result.ok = true;
  return result;
}

}  // namespace gf
