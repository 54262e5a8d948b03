/*
 * Turns the JSON text of a puzzle into a playable result, or into the message of the first thing
 * wrong with it. load_file reads the text and hands it to parse, which checks the members and
 * their shape, builds the grid, solves it with all clues shown, then checks the hidden clues and
 * solves again if there are some. The check functions run from general to specific, and later ones
 * rely on what earlier ones established, so their order matters. Each returns an empty optional to
 * let parsing go on.
 */
#include "core/puzzle_loader.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <set>

#include "core/clue_solver.h"
#include "core/hack_map_json.h"
#include "core/io.h"
#include "core/json_text.h"
#include "core/text_rules.h"

namespace gf {

namespace {

using Result = PuzzleLoader::Result;
// The message of the first failed check, or nothing when the check passes.
using Failure = std::optional<std::string>;

// Sets the message only; the other members keep their defaults.
Result failure(std::string message) {
  Result result;
  result.error = std::move(message);
  return result;
}

Failure check_lives(const JsonValue& lives) {
  if (!lives.is_number()) return "Field \"lives\" must be a number";
  // Beyond 64 bits a number cannot be told apart from its neighbours: not whole.
  const auto value = whole_number(lives);
  if (!value) return "Field \"lives\" must be a whole number";
  if (*value < 1) return "Field \"lives\" must be at least 1";
  return std::nullopt;
}

// Passing guarantees at least one entry and strings throughout, which strings_of and the calls of
// rows.front() depend on.
Failure check_string_array(const JsonValue& value, const char* key) {
  if (!value.is_array()) return format_text("Field \"%s\" must be an array of strings", key);
  if (value.empty()) return format_text("Field \"%s\" must not be empty", key);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) return format_text("Field \"%s\" entry %zu must be a string", key, i);
  }
  return std::nullopt;
}

// Call only after check_string_array has passed: get<std::string> throws on an entry of another
// type.
std::vector<std::string> strings_of(const JsonValue& array) {
  std::vector<std::string> strings;
  for (const auto& entry : array) strings.push_back(entry.get<std::string>());
  return strings;
}

// Row by row: first the length, then the characters.
Failure check_layout(const std::vector<std::string>& rows) {
  // Row 0 sets the width for the rest: with "##." and then "#.", row 1 is reported as length 2,
  // expected 3. The list must not be empty.
  const std::size_t width = character_count(rows.front());
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const auto characters = split_characters(rows[y]);
    if (characters.size() != width) {
      return format_text("rows is not a rectangle: row %zu has length %zu, expected %zu", y, characters.size(), width);
    }
    for (std::size_t x = 0; x < characters.size(); ++x) {
      if (characters[x] == "#" || characters[x] == ".") continue;
      const std::string character(characters[x]);
      return format_text("rows: invalid character '%s' at row %zu, column %zu (use '#' or '.')", character.c_str(), y,
                         x);
    }
  }
  return std::nullopt;
}

// Also catches rows that are all empty strings: they agree in length, so check_layout accepts them
// as a rectangle of width 0.
Failure check_size(std::size_t width, std::size_t height) {
  const auto in_range = [](std::size_t side) {
    return side >= static_cast<std::size_t>(Grid::MIN_SIZE) && side <= static_cast<std::size_t>(Grid::MAX_SIZE);
  };
  if (in_range(width) && in_range(height)) return std::nullopt;
  return format_text("Unsupported size %zux%zu (each side must be %d..%d)", width, height, Grid::MIN_SIZE,
                     Grid::MAX_SIZE);
}

// Lengths are counted in characters, as the layout's width is, so a character of several bytes
// still takes one column.
Failure check_picture(const std::vector<std::string>& picture, std::size_t width, std::size_t height) {
  if (picture.size() != height) {
    return format_text("picture has %zu rows, expected %zu", picture.size(), height);
  }
  for (std::size_t y = 0; y < picture.size(); ++y) {
    const std::size_t length = character_count(picture[y]);
    if (length != width) {
      return format_text("picture row %zu has length %zu, expected %zu", y, length, width);
    }
  }
  return std::nullopt;
}

// hacked.rows or hacked.cols: whole indices below the limit, none twice.
Failure check_hacked_indices(const JsonValue& value, const char* key, int limit) {
  if (!value.is_array()) return format_text("hacked.%s must be an array of whole numbers", key);
  std::set<std::int64_t> seen;
  for (const auto& entry : value) {
    const auto index = whole_number(entry);
    if (!index) return format_text("hacked.%s entries must be whole numbers", key);
    // Compared in 64 bits, before any narrowing, so a huge index cannot wrap into range. With a
    // limit of 5, index 4 passes and 5 is refused.
    if (*index < 0 || *index >= limit) {
      return format_text("hacked.%s index %" PRId64 " is out of range 0..%d", key, *index, limit - 1);
    }
    // insert reports false in its second member when the index was already there.
    if (!seen.insert(*index).second) {
      return format_text("hacked.%s lists index %" PRId64 " twice", key, *index);
    }
  }
  return std::nullopt;
}

Failure check_hacked_cells(const JsonValue& value, const Grid& grid) {
  if (!value.is_array()) return "hacked.cells must be an array of \"x,y\" strings";
  std::set<std::string> seen;
  for (const auto& entry : value) {
    if (!entry.is_string()) return "hacked.cells entries must be \"x,y\" strings";
    const auto& text = entry.get_ref<const std::string&>();
    const auto cell = HackMap::parse_cell_text(text);
    if (!cell) return format_text("hacked.cells entry \"%s\" must look like \"x,y\"", text.c_str());
    if (!grid.is_in_bounds(cell->x, cell->y)) {
      return format_text("hacked.cells entry \"%s\" is outside the grid", text.c_str());
    }
    // Comes after the bounds test, so is_mine is asked only about cells inside the grid.
    if (grid.is_mine(cell->x, cell->y)) {
      return format_text("hacked.cells entry \"%s\" is a mine (only safe cells have numbers)", text.c_str());
    }
    if (!seen.insert(text).second) {
      return format_text("hacked.cells lists \"%s\" twice", text.c_str());
    }
  }
  return std::nullopt;
}

Failure check_hacked(const JsonValue& hacked, const Grid& grid) {
  if (!hacked.is_object()) return "Field \"hacked\" must be an object";
  // Unknown members are refused before the known ones are examined, so a misspelling such as "col"
  // gives an error instead of a clue silently left visible.
  for (const auto& [key, value] : hacked.items()) {
    if (key != "rows" && key != "cols" && key != "cells") {
      return format_text("hacked: unknown field \"%s\"", key.c_str());
    }
  }
  // Holds the first message found; once it is set, the remaining checks are skipped. Each of the
  // three members may be absent, and an empty object passes.
  Failure failed;
  // A row index counts down the grid, so its limit is the height; a column index is limited by the
  // width.
  if (hacked.contains("rows")) failed = check_hacked_indices(hacked["rows"], "rows", grid.height());
  if (!failed && hacked.contains("cols")) {
    failed = check_hacked_indices(hacked["cols"], "cols", grid.width());
  }
  if (!failed && hacked.contains("cells")) failed = check_hacked_cells(hacked["cells"], grid);
  return failed;
}

// The checks after the JSON itself and before the solves: the members and
// the shape of the layout and the picture.
Failure check_members(const JsonValue& root) {
  if (!root.is_object()) return "Puzzle root must be a JSON object";
  // Presence is settled for all four before any is read, because operator[] on a const JSON object
  // must not be given a missing key. The first one missing in this order is the one reported.
  for (const char* key : {"name", "lives", "rows", "picture"}) {
    if (!root.contains(key)) return format_text("Missing field \"%s\"", key);
  }
  if (!root["name"].is_string()) return "Field \"name\" must be a string";
  if (auto failed = check_lives(root["lives"])) return failed;
  if (auto failed = check_string_array(root["rows"], "rows")) return failed;
  if (auto failed = check_string_array(root["picture"], "picture")) return failed;
  const auto rows = strings_of(root["rows"]);
  if (auto failed = check_layout(rows)) return failed;
  // Row 0 can speak for all rows only because check_layout has just found them equally long.
  const std::size_t width = character_count(rows.front());
  if (auto failed = check_size(width, rows.size())) return failed;
  return check_picture(strings_of(root["picture"]), width, rows.size());
}

}  // namespace

Result PuzzleLoader::load_file(const std::string& path) {
  if (!io().exists(path)) return failure(format_text("Puzzle file not found: %s", path.c_str()));
  // Cleared so that a value left by some earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  const auto text = io().read_text(path);
  if (!text) {
    // A failed open leaves its reason in errno; other failures have none.
    const int error = errno != 0 ? errno : EIO;
    return failure(format_text("Cannot open puzzle file %s (error %d)", path.c_str(), error));
  }
  return parse(*text);
}

Result PuzzleLoader::parse(std::string_view text) {
  const JsonTextResult json = parse_json_text(text);
  if (!json.ok) {
    return failure(format_text("Invalid JSON at line %d: %s", json.error_line, json.error_description.c_str()));
  }
  const JsonValue& root = json.value;
  // From here on the required members can be read without further type checks.
  if (auto failed = check_members(root)) return failure(std::move(*failed));

  auto grid = Grid::from_rows(strings_of(root["rows"]));
  if (!grid) return failure("Could not build grid from rows");
  ClueSolver solver;
  // Solved with every clue visible even when the file hides some, so a layout that needs guessing
  // by itself gets its own message, whatever "hacked" holds.
  if (!solver.is_solvable(*grid)) {
    return failure("Puzzle is not solvable by logic alone (would require guessing)");
  }
  HackMap hacks;
  if (root.contains("hacked")) {
    // Needs the built grid for its bounds and mine tests, and must precede hack_map_from_dict,
    // which then receives only checked entries.
    if (auto failed = check_hacked(root["hacked"], *grid)) return failure(std::move(*failed));
    hacks = hack_map_from_dict(root["hacked"]);
  }
  // With nothing hacked the second solve would repeat the first.
  if (!hacks.is_empty() && !solver.is_solvable(*grid, {}, &hacks)) {
    return failure(
        "Puzzle is not solvable by logic alone with its hacked clues unknown (would require "
        "guessing)");
  }

  // Reached only when every check and solve has passed; this is the one place that sets ok.
  Result result;
  result.ok = true;
  result.name = root["name"].get<std::string>();
  // check_lives has already shown that whole_number yields a value of at least 1, so the
  // dereference holds. Larger counts are capped before the cast: with a 32-bit int, 3000000000
  // becomes 2147483647.
  result.lives = static_cast<int>(std::min<std::int64_t>(*whole_number(root["lives"]), INT_MAX));
  // Moved out only now, as the solves and the hidden-clue checks above still read the grid.
  result.grid = std::move(grid);
  result.picture = strings_of(root["picture"]);
  result.hacks = std::move(hacks);
  return result;
}

}  // namespace gf
