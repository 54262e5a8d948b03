#include "core/puzzle_file_text.h"

#include "core/hack_map_json.h"
#include "core/json_text.h"

namespace gf {

std::string puzzle_file_text(const std::string& name, std::int64_t lives, const std::vector<std::string>& rows,
                             const std::vector<std::string>& picture, const HackMap& hacks) {
  JsonValue puzzle = JsonValue::object();
  puzzle["name"] = name;
  puzzle["lives"] = lives;
  puzzle["rows"] = rows;
  puzzle["picture"] = picture;
  if (!hacks.is_empty()) puzzle["hacked"] = hack_map_to_dict(hacks);
  // Bytes that are not UTF-8 become U+FFFD instead of aborting the dump.
  return puzzle.dump(1, '\t', false, JsonValue::error_handler_t::replace) + "\n";
}

}  // namespace gf
