/*
 * Runs the puzzle commands by handing each to its own method and turning the outcome into an exit
 * code. Checking loads a file, solves the board and prints what deduction leaves open; building
 * writes a file from a layout and then sends it through the same check. Both therefore end in
 * _report, whose result decides success. The solver is a member shared by the reports, and output
 * is split between the two streams given to the constructor.
 */
#include "lib/puzzle_tool.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/file_writer.h"
#include "core/io.h"
#include "core/json_text.h"
#include "core/puzzle_file_text.h"
#include "core/puzzle_loader.h"
#include "core/text_rules.h"
#include "lib/puzzle_tool_layout.h"

namespace gf {

namespace {

constexpr std::string_view CHECK_COMMAND = "check";
constexpr std::string_view BUILD_COMMAND = "build";
constexpr std::string_view HACK_COMMAND = "hack";

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const auto& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

std::string cell_label(int x, int y) { return format_text("(%d,%d)", x, y); }

// An empty whole gives 0% instead of a division by zero, as on a board without safe cells.
double percent_of(int part, int whole) { return 100.0 * part / std::max(whole, 1); }

// The lives of a build. A text beyond the 64-bit range would saturate into a
// huge count that the loader accepts, so it is refused like any other text
// that gives no whole number.
std::optional<std::int64_t> lives_value(std::string_view text) {
  const std::optional<std::int64_t> value = parse_integer_text(text);
  // Only the two limits are ambiguous, since they may be real input or the result of saturation.
  if (!value || (*value != INT64_MAX && *value != INT64_MIN)) return value;
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  // Drops leading zeros but keeps at least one character, so that padded input still compares
  // equal.
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
  const std::string limit = std::to_string(*value);
  // Compares digits without signs: "+009223372036854775807" matches the limit and is kept, while
  // "9223372036854775808" saturates to the same value but differs and is refused.
  return text == std::string_view(limit).substr(limit.front() == '-' ? 1 : 0) ? value : std::nullopt;
}

// What one solver run leaves on a board, cells written "(col,row)".
struct BoardFindings {
  int mines = 0;
  int open_safe_cells = 0;
  std::vector<std::string> undecided;
  std::vector<std::string> pixels_on_mines;
};

// picture needs an entry for each grid row, as it is indexed by y unchecked. Row widths may
// differ.
BoardFindings findings_of(const Grid& grid, const std::vector<std::string>& picture, const ClueSolver::States& states) {
  const int width = grid.width();
  // A solver that refused the board decided nothing.
  const bool solved = states.size() == static_cast<std::size_t>(width * grid.height());
  BoardFindings found;
  for (int y = 0; y < grid.height(); ++y) {
    // Picture rows count characters, not bytes.
    const std::vector<std::string_view> pixels = split_characters(picture[y]);
    for (int x = 0; x < width; ++x) {
      // States are stored row by row: on a board 10 wide, column 3 of row 2 is at index 23.
      const std::int32_t state = solved ? states[y * width + x] : ClueSolver::UNKNOWN;
      if (state == ClueSolver::UNKNOWN) found.undecided.push_back(cell_label(x, y));
      if (!grid.is_mine(x, y)) {
        // Counts a safe cell that is undecided and also one decided as something other than SAFE.
        found.open_safe_cells += state == ClueSolver::SAFE ? 0 : 1;
        continue;
      }
      ++found.mines;
      // A picture row shorter than the board counts as empty beyond its end.
      if (static_cast<std::size_t>(x) < pixels.size() && pixels[x] != PuzzleTool::EMPTY_PIXEL) {
        found.pixels_on_mines.push_back(cell_label(x, y));
      }
    }
  }
  return found;
}

}  // namespace

int PuzzleTool::run(const GameArgs& game_args) {
  const std::vector<std::string>& args = game_args.list();
  // Stays false when no command matches, so a usage error gives the failure code too.
  bool ok = false;
  if (args.size() >= 2 && args[0] == CHECK_COMMAND) {
    ok = true;
    // Every file is reported, also after a failure.
    for (std::size_t i = 1; i < args.size(); ++i) ok = _check_file(args[i]) && ok;
  } else if (args.size() >= 2 && args[0] == HACK_COMMAND) {
    ok = _hack(args);
  } else if (args.size() == BUILD_ARG_COUNT && args[0] == BUILD_COMMAND && args[4].starts_with(LAYOUT_ARG_PREFIX)) {
    ok = _build(args[1], args[2], args[3], args[4].substr(LAYOUT_ARG_PREFIX.size()));
  } else {
    _err << USAGE << '\n';
  }
  return ok ? 0 : EXIT_CODE_FAILURE;
}

std::int64_t PuzzleTool::difficulty(const Grid& grid) {
  std::int64_t mines = 0;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) mines += grid.is_mine(x, y) ? 1 : 0;
  }
  // Widened to 64 bits before multiplying. A 10x10 board with 15 mines scores 100 × 1 + 15 × 4 =
  // 160.
  return std::int64_t{grid.width()} * grid.height() * DIFFICULTY_CELL_WEIGHT + mines * DIFFICULTY_MINE_WEIGHT;
}

bool PuzzleTool::_check_file(const std::string& path) {
  const PuzzleLoader::Result loaded = PuzzleLoader::load_file(path);
  if (loaded.ok && loaded.grid) return _report(path, *loaded.grid, loaded.picture, &loaded.hacks);
  _out << format_text("%s: INVALID - %s", path.c_str(), loaded.error.c_str()) << '\n';
  // Recognised by the wording of the loader's message, so the mark and that message must change
  // together. The file stays invalid whatever the layout report finds.
  if (loaded.error.find(UNSOLVABLE_ERROR_MARK) != std::string::npos) _report_layout_of(path);
  return false;
}

// Shows where deduction stops on the file's mine layout, hacked clues aside.
void PuzzleTool::_report_layout_of(const std::string& path) {
  // Reads the file again and parses just the two members it needs. The INVALID line is already
  // printed, so every obstacle from here on simply ends the extra report.
  const std::optional<std::string> text = io().read_text(path);
  if (!text) return;
  const JsonTextResult json = parse_json_text(*text);
  if (!json.ok || !json.value.is_object()) return;
  std::vector<std::string> rows;
  std::vector<std::string> picture;
  // Pairs each key with its destination so that one loop applies the same checks to both members.
  for (const auto& [key, target] : {std::pair{"rows", &rows}, std::pair{"picture", &picture}}) {
    const auto member = json.value.find(key);
    if (member == json.value.end() || !member->is_array()) return;
    for (const auto& entry : *member) {
      if (!entry.is_string()) return;
      target->push_back(entry.get<std::string>());
    }
  }
  const std::optional<Grid> grid = Grid::from_rows(rows);
  // The equal row counts protect the picture lookup in findings_of. The null map means that no
  // clue is hidden and the hacked line is left out.
  if (grid && picture.size() == rows.size()) _report(path, *grid, picture, nullptr);
}

bool PuzzleTool::_report(const std::string& label, const Grid& grid, const std::vector<std::string>& picture,
                         const HackMap* hacks) {
  const BoardFindings found = findings_of(grid, picture, _solver.solve(grid, {}, hacks));
  const int width = grid.width();
  const int height = grid.height();
  // The cast matches %lld on platforms where the 64-bit type is not long long.
  _out << format_text("%s: %dx%d, mines %d, difficulty %lld, solvable without guessing: %s", label.c_str(), width,
                      height, found.mines, static_cast<long long>(difficulty(grid)),
                      found.undecided.empty() ? "yes" : "NO")
       << '\n';
  if (!found.undecided.empty()) {
    _out << "  cells that force a guess (col,row): " << joined(found.undecided, ", ") << '\n';
  }
  if (hacks != nullptr) {
    const int safe_cells = width * height - found.mines;
    // Hidden row and column clues are counted together against width + height: 3 rows and 2
    // columns on a 10x10 board give 5/20 (25.0%).
    const int margin = hacks->hacked_row_count() + hacks->hacked_col_count();
    const int cells = hacks->hacked_cell_count();
    _out << format_text(
                "  hacked: rows %d/%d, cols %d/%d, cells %d/%d; margin %d/%d (%.1f%%), "
                "safe cells %d/%d (%.1f%%)",
                hacks->hacked_row_count(), height, hacks->hacked_col_count(), width, cells, safe_cells, margin,
                width + height, percent_of(margin, width + height), cells, safe_cells, percent_of(cells, safe_cells))
         << '\n';
  }
  _out << "  safe cells not reached by deduction: " << found.open_safe_cells << '\n';
  if (!found.pixels_on_mines.empty()) {
    _out << "  picture pixels on mine cells: " << joined(found.pixels_on_mines, ", ") << '\n';
  }
  // The open safe cells are tested separately because a cell with a wrong decision is not listed
  // as undecided.
  return found.undecided.empty() && found.open_safe_cells == 0 && found.pixels_on_mines.empty();
}

bool PuzzleTool::_build(const std::string& out_path, const std::string& puzzle_name, const std::string& lives_text,
                        const std::string& layout_path) {
  // All input is checked before the output is replaced, so a refused build leaves an existing file
  // untouched.
  const std::optional<std::int64_t> lives = lives_value(lives_text);
  if (!lives) {
    _err << format_text("build: lives must be a whole number, got \"%s\"", lives_text.c_str()) << '\n';
    return false;
  }
  // Tested apart from reading so that a missing file and an unreadable one get different messages.
  if (!io().exists(layout_path)) {
    _err << format_text("build: layout file not found: %s", layout_path.c_str()) << '\n';
    return false;
  }
  const std::optional<std::string> layout_text = io().read_text(layout_path);
  if (!layout_text) {
    _err << format_text("build: cannot read layout file %s", layout_path.c_str()) << '\n';
    return false;
  }
  const PuzzleLayout::Result layout = PuzzleLayout::parse(*layout_text);
  if (!layout.ok) {
    _err << format_text("build: layout line before any \"rows:\" or \"picture:\" header: %s", layout.stray_line.c_str())
         << '\n';
    return false;
  }
  const std::string text = puzzle_file_text(puzzle_name, *lives, layout.rows, layout.picture);
  if (!io().replace_file(out_path, text, Io::MissingFolders::FAIL)) {
    _err << format_text("build: cannot write %s (error %d)", out_path.c_str(), FILE_CANT_WRITE) << '\n';
    return false;
  }
  _out << "wrote " << out_path << '\n';
  // Checks the file as written to disk. A board that fails stays there for inspection, but the
  // command reports failure.
  return _check_file(out_path);
}

}  // namespace gf
