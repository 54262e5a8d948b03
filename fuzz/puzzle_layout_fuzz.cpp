// Any bytes read as an author's layout: a refusal names the stray line; the
// entries kept are trimmed lines that are neither blank nor a header, so the
// sections written back read the same; and the file build makes of them is a
// JSON object with those sections.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_text.h"
#include "core/puzzle_file_text.h"
#include "lib/puzzle_tool_layout.h"

namespace {

void append_section(std::string& text, std::string_view header, const std::vector<std::string>& entries) {
  text += std::string(header) + ":\n";
  for (const auto& entry : entries) text += entry + "\n";
}

bool has_entries(const gf::JsonValue& puzzle, std::string_view section, std::size_t count) {
  const auto member = puzzle.find(section);
  return member != puzzle.end() && member->is_array() && member->size() == count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::PuzzleLayout::Result layout = gf::PuzzleLayout::parse(text);
  if (!layout.ok) {
    if (layout.stray_line.empty() || !layout.rows.empty() || !layout.picture.empty()) std::abort();
    return 0;
  }
  if (!layout.stray_line.empty()) std::abort();
  std::string written;
  append_section(written, gf::PuzzleLayout::SECTION_ROWS, layout.rows);
  append_section(written, gf::PuzzleLayout::SECTION_PICTURE, layout.picture);
  const gf::PuzzleLayout::Result reread = gf::PuzzleLayout::parse(written);
  if (!reread.ok || reread.rows != layout.rows || reread.picture != layout.picture) std::abort();
  const gf::JsonTextResult file = gf::parse_json_text(gf::puzzle_file_text("Fuzz", 3, layout.rows, layout.picture));
  if (!file.ok || !has_entries(file.value, gf::PuzzleLayout::SECTION_ROWS, layout.rows.size()) ||
      !has_entries(file.value, gf::PuzzleLayout::SECTION_PICTURE, layout.picture.size())) {
    std::abort();
  }
  return 0;
}
