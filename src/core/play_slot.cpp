/*
 * Turns an unfinished play into JSON text and back, and keeps those texts as files in one folder,
 * under names derived from the puzzle. Saving runs from PlaySlot::serialize into PlaySlots::write.
 * Resuming reads the file, has PlaySlot::parse check its form, compares the source, and only then
 * lets play_on match it with the current grid. A slot that fails on that path is removed, while a
 * listing merely skips one it cannot parse. PlaySlots holds nothing but the folder path, so
 * listings and resumes read the disk afresh, and an empty path means nothing is saved or found.
 */
#include "core/play_slot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/file_writer.h"
#include "core/integer_mix.h"
#include "core/io.h"
#include "core/json_text.h"
#include "core/puzzle_code.h"
#include "core/stats.h"
#include "core/store_file.h"
#include "core/text_rules.h"

namespace gf {

namespace fs = std::filesystem;

namespace {

using CellState = PlayModel::CellState;

// Parsing accepts exactly this number, so raising it makes the slots already on disk unreadable:
// listings skip them and a resume removes them.
constexpr int FORMAT_VERSION = 1;
constexpr const char* SLOT_SUFFIX = ".json";
// A character's position is the numeric value of its CellState, so the two must stay in step: 'F'
// is at index 2, and cell_state('F') casts that 2 back. A new state needs its character at the
// matching place, because cell_character indexes without a check.
constexpr std::string_view CELL_CHARACTERS = ".oFX";  // hidden, cleared, flagged, exploded

char cell_character(CellState state) { return CELL_CHARACTERS[static_cast<std::size_t>(state)]; }

std::optional<CellState> cell_state(char character) {
  const std::size_t found = CELL_CHARACTERS.find(character);
  if (found == std::string_view::npos) return std::nullopt;
  return static_cast<CellState>(found);
}

// The member `key` of an object, or null. Read in place: copying a deeply
// nested value recurses once a level and can run out of stack.
const StoreJson& member(const StoreJson& object, const char* key) {
  // Static, so the reference handed back for a missing member outlives the call.
  static const StoreJson NONE;
  if (!object.is_object()) return NONE;
  const auto found = object.find(key);
  return found == object.end() ? NONE : *found;
}

std::optional<std::string> string_member(const StoreJson& object, const char* key) {
  const StoreJson& found = member(object, key);
  if (!found.is_string()) return std::nullopt;
  return found.get<std::string>();
}

// A path that is not UTF-8 is held as valid_utf8 makes it, as it reads back.
StoreJson source_root(const PuzzleSource& source) {
  switch (source.kind) {
    case PuzzleSource::Kind::FILE: return {{"kind", "file"}, {"path", valid_utf8(source.path)}};
    case PuzzleSource::Kind::ENDLESS: return {{"kind", "endless"}, {"code", PuzzleCode::of(source.recipe)}};
    case PuzzleSource::Kind::DAILY: return {{"kind", "daily"}, {"date", source.date.text()}};
  }
  return {};
}

std::optional<PuzzleSource> read_source(const StoreJson& root) {
  if (!root.is_object()) return std::nullopt;
  const std::string kind = string_member(root, "kind").value_or("");
  if (kind == "file") {
    std::optional<std::string> path = string_member(root, "path");
    if (!path || path->empty()) return std::nullopt;
    return PuzzleSource::file(std::move(*path));
  }
  if (kind == "endless") {
    const PuzzleCodeResult code = PuzzleCode::parse(string_member(root, "code").value_or(""));
    if (!code.ok) return std::nullopt;
    return PuzzleSource::endless(code.recipe);
  }
  if (kind != "daily") return std::nullopt;
  const std::optional<CalendarDate> date = CalendarDate::parse(string_member(root, "date").value_or(""));
  if (!date) return std::nullopt;
  return PuzzleSource::daily(*date);
}

// Compares the JSON forms rather than the fields, because a stored path went through valid_utf8: a
// path with bytes that are not UTF-8 still equals its saved copy.
bool same_source(const PuzzleSource& one, const PuzzleSource& other) { return source_root(one) == source_root(other); }

StoreJson cells_root(const PlaySlot& slot) {
  StoreJson rows = StoreJson::array();
  const auto width = static_cast<std::size_t>(std::max(slot.board.width, 0));
  // Cells are stored row by row, so 12 cells on a board 4 wide give three strings of 4. The width
  // test matters too: with a step of 0 the loop would never end.
  for (std::size_t start = 0; width > 0 && start < slot.play.cells.size(); start += width) {
    std::string row;
    for (std::size_t i = start; i < std::min(start + width, slot.play.cells.size()); ++i) {
      row += cell_character(slot.play.cells[i]);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The rows of the board the slot names, each of its width.
std::optional<std::vector<CellState>> read_cells(const StoreJson& rows, const BoardPrint& board) {
  // The exact row count here and the exact row length below make the result hold width * height
  // cells in row order. The board has passed read_board by now, so both casts are of valid sizes.
  if (!rows.is_array() || rows.size() != static_cast<std::size_t>(board.height)) return std::nullopt;
  std::vector<CellState> cells;
  for (const StoreJson& row : rows) {
    if (!row.is_string() || row.get_ref<const std::string&>().size() != static_cast<std::size_t>(board.width)) {
      return std::nullopt;
    }
    for (const char character : row.get_ref<const std::string&>()) {
      const std::optional<CellState> state = cell_state(character);
      if (!state) return std::nullopt;
      cells.push_back(*state);
    }
  }
  return cells;
}

std::optional<BoardPrint> read_board(const StoreJson& root) {
  if (!root.is_object()) return std::nullopt;
  // These limits are what make the narrowing casts below lossless. The mine count is not weighed
  // against the size here; play_on compares the whole print with the real grid.
  const auto width = stored_count(root, "width", Grid::MAX_SIZE);
  const auto height = stored_count(root, "height", Grid::MAX_SIZE);
  const auto mines = stored_count(root, "mines", Grid::MAX_SIZE * Grid::MAX_SIZE);
  const auto layout = stored_count(root, "layout", UINT32_MAX);
  if (!width || !height || !mines || !layout ||
      !Grid::is_valid_size(static_cast<int>(*width), static_cast<int>(*height)))
    return std::nullopt;
  return BoardPrint{static_cast<int>(*width), static_cast<int>(*height), static_cast<int>(*mines),
                    static_cast<std::uint32_t>(*layout)};
}

std::optional<std::vector<int>> read_lines(const StoreJson& root, const char* key) {
  const auto found = root.find(key);
  // An absent list means no lost lines, while a member of another type refuses the damage as a
  // whole.
  if (found == root.end()) return std::vector<int>{};
  if (!found->is_array()) return std::nullopt;
  std::vector<int> lines;
  for (const StoreJson& line : *found) {
    const std::optional<std::int64_t> index = stored_count(line, Grid::MAX_SIZE);
    if (!index) return std::nullopt;
    lines.push_back(static_cast<int>(*index));
  }
  return lines;
}

// Coordinates are only read here; DamageMap::restore judges them on the board.
std::optional<DamageMap::Snapshot> read_damage(const StoreJson& root) {
  if (!root.is_object()) return std::nullopt;
  DamageMap::Snapshot damage;
  const auto cells = root.find("cells");
  if (cells != root.end()) {
    if (!cells->is_array()) return std::nullopt;
    for (const StoreJson& cell : *cells) {
      // A cell is a pair [x, y], as damage_root writes it. The size is tested first because
      // indexing a const JSON array past its end is undefined.
      if (!cell.is_array() || cell.size() != 2) return std::nullopt;
      const auto x = stored_count(cell[0], Grid::MAX_SIZE);
      const auto y = stored_count(cell[1], Grid::MAX_SIZE);
      if (!x || !y) return std::nullopt;
      damage.damaged_cells.push_back({static_cast<int>(*x), static_cast<int>(*y)});
    }
  }
  std::optional<std::vector<int>> rows = read_lines(root, "rows");
  std::optional<std::vector<int>> columns = read_lines(root, "columns");
  if (!rows || !columns) return std::nullopt;
  damage.lost_rows = std::move(*rows);
  damage.lost_columns = std::move(*columns);
  return damage;
}

StoreJson damage_root(const DamageMap::Snapshot& damage) {
  StoreJson cells = StoreJson::array();
  for (const CellCoord cell : damage.damaged_cells) cells.push_back({cell.x, cell.y});
  return {{"cells", std::move(cells)}, {"columns", damage.lost_columns}, {"rows", damage.lost_rows}};
}

std::optional<double> read_seconds(const StoreJson& root) {
  const auto found = root.find("seconds");
  if (found == root.end() || !found->is_number()) return std::nullopt;
  const double seconds = found->get<double>();
  // The upper limit itself is allowed, so a clock that serialize clamped to MAX_SECONDS still
  // reads back.
  if (!std::isfinite(seconds) || seconds < 0.0 || seconds > PlaySlot::MAX_SECONDS) return std::nullopt;
  return seconds;
}

// A reason is worded to follow a colon in the log line of _discard, as in "set aside: it is too
// long; the puzzle starts fresh".
Checked<PlaySlot> refused(const char* why) { return Checked<PlaySlot>::refused(why); }

// The play's own members; the source and the board are read before.
Checked<PlaySlot> read_play(const StoreJson& root, PlaySlot slot) {
  // Needs slot.board filled in already, since the board sets how many rows and characters are
  // expected.
  std::optional<std::vector<CellState>> cells = read_cells(member(root, "cells"), slot.board);
  if (!cells) return refused("its cells do not fill the board");
  slot.play.cells = std::move(*cells);
  // Only the form is judged here. play_on later compares the starting lives with the puzzle's and
  // hands the snapshot to PlayModel::restore.
  const auto starting = stored_count(root, "starting_lives", INT32_MAX);
  const auto lives = stored_count(root, "lives", INT32_MAX);
  if (!starting || !lives) return refused("its lives are not counts");
  slot.play.starting_lives = static_cast<int>(*starting);
  slot.play.lives = static_cast<int>(*lives);
  const StoreJson none = StoreJson::object();
  // member gives null for a missing key, which read_damage refuses, so a slot without "damage"
  // gets an empty object instead and reads as undamaged.
  std::optional<DamageMap::Snapshot> damage = read_damage(root.contains("damage") ? member(root, "damage") : none);
  if (!damage) return refused("its scars are not cells and lines");
  slot.play.damage = std::move(*damage);
  const std::optional<double> seconds = read_seconds(root);
  if (!seconds) return refused("its clock is not a time a play ran");
  slot.seconds = *seconds;
  const auto hints = stored_count(root, "hints", PlaySlot::MAX_HINTS);
  const auto sequence = stored_count(root, "sequence", PlaySlot::MAX_SEQUENCE);
  const std::string mode = string_member(root, "mode").value_or("");
  if (!hints || !sequence || (mode != "clear" && mode != "flag")) return refused("its hints, order or mode is unknown");
  slot.hints_used = static_cast<int>(*hints);
  slot.sequence = *sequence;
  slot.flag_mode = mode == "flag";
  return Checked<PlaySlot>::accepted(std::move(slot));
}

// A file larger than any slot is refused unread: the menu lists the folder.
Checked<PlaySlot> read_slot_file(const std::string& path) {
  std::error_code error;
  // When the size cannot be had, the read goes ahead; a text that cannot be read becomes an empty
  // one, which parse refuses, so the caller gets a reason rather than an exception from the size
  // query.
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > PlaySlots::MAX_FILE_BYTES) return refused("it is too long");
  return PlaySlot::parse(io().read_text(path).value_or(""));
}

}  // namespace

BoardPrint BoardPrint::of(const Grid& grid) {
  BoardPrint print{grid.width(), grid.height(), 0, 0};
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (!grid.is_mine(x, y)) continue;
      ++print.mines;
      // Each step mixes the previous value with the mine's cell number, so the fixed scan order is
      // part of the print: changing it would make saved plays mismatch their boards. On a grid 5
      // wide, the mine at x 2, y 1 enters as 1 * 5 + 2 + 1 = 8.
      print.layout = mix32(print.layout ^ static_cast<std::uint32_t>(y * grid.width() + x + 1));
    }
  }
  return print;
}

Checked<PlaySlot> PlaySlot::parse(std::string_view text) {
  if (text.size() > PlaySlots::MAX_FILE_BYTES) return refused("it is too long");
  const StoreJsonTextResult parsed = parse_store_json_text(text);
  if (!parsed.ok || !parsed.value.is_object()) return refused("it is not a JSON object");
  const StoreJson& root = parsed.value;
  // The count is optional, so a missing or malformed version compares unequal and is refused just
  // like a different number.
  if (stored_count(root, "version", FORMAT_VERSION) != FORMAT_VERSION) return refused("its version is unknown");
  PlaySlot slot;
  std::optional<PuzzleSource> source = read_source(member(root, "of"));
  std::optional<BoardPrint> board = read_board(member(root, "board"));
  if (!source || !board) return refused("it names no puzzle or board");
  slot.source = std::move(*source);
  slot.board = *board;
  slot.name = valid_utf8(string_member(root, "name").value_or(""));
  return read_play(root, std::move(slot));
}

std::string PlaySlot::serialize() const {
  const StoreJson board_root = {
      {"height", board.height}, {"layout", board.layout}, {"mines", board.mines}, {"width", board.width}};
  // The clamps use the same limits as parsing. The clock is tested for being finite first, because
  // clamping would not turn a NaN into a number; NaN and infinity are both saved as 0.
  const StoreJson root = {{"board", board_root},
                          {"cells", cells_root(*this)},
                          {"damage", damage_root(play.damage)},
                          {"hints", std::clamp(hints_used, 0, MAX_HINTS)},
                          {"lives", play.lives},
                          {"mode", flag_mode ? "flag" : "clear"},
                          {"name", name},
                          {"of", source_root(source)},
                          {"seconds", std::isfinite(seconds) ? std::clamp(seconds, 0.0, MAX_SECONDS) : 0.0},
                          {"sequence", std::clamp<std::int64_t>(sequence, 0, MAX_SEQUENCE)},
                          {"starting_lives", play.starting_lives},
                          {"version", FORMAT_VERSION}};
  return StoreFile::text_of(root);
}

Checked<PlayModel> PlaySlot::play_on(const Grid& grid, int puzzle_lives) const {
  const BoardPrint now = BoardPrint::of(grid);
  // Sizes are compared before the whole print so that the refusal can name both; past this point a
  // difference can only lie in the mines.
  if (board.width != now.width || board.height != now.height) {
    return Checked<PlayModel>::refused(format_text("it is for a %d x %d board, the puzzle is %d x %d", board.width,
                                                   board.height, now.width, now.height));
  }
  if (board != now) return Checked<PlayModel>::refused("its board's mines are not the puzzle's");
  if (play.starting_lives != puzzle_lives) {
    return Checked<PlayModel>::refused(
        format_text("it starts with %d lives, the puzzle has %d", play.starting_lives, puzzle_lives));
  }
  PlayModel::Snapshot saved = play;
  // The result is not part of the saved text, so it is set here on a copy before the model is
  // rebuilt.
  saved.result = PlayResult::PLAYING;
  return PlayModel::restore(grid, saved);
}

// --- The folder -------------------------------------------------------------------------

PlaySlots PlaySlots::beside(const std::string& stats_path) {
  return PlaySlots(StoreFile::path_beside(stats_path, FOLDER_NAME));
}

std::string PlaySlots::safe_file_name(std::string_view text) {
  std::string name;
  for (const char c : text) {
    if (name.size() == MAX_NAME_CHARACTERS) break;
    // A dot is kept only after another character, so "../a b" becomes "_._a_b": the first dot and
    // the slash are replaced, the second dot stays. Replacement goes byte by byte, so a two-byte
    // UTF-8 letter gives two underscores.
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || (c == '.' && !name.empty());
    name += kept ? c : '_';
  }
  return name.empty() ? std::string("_") : name;
}

std::string PlaySlots::file_name_of(const PuzzleSource& source) {
  // The prefix keeps the three kinds apart, and the suffix is added after the name is cut to
  // length, so a long name still ends in .json. Different level paths can share a stem and so a
  // file name, which is why _read compares the stored source as well.
  switch (source.kind) {
    case PuzzleSource::Kind::FILE:
      return "level-" + safe_file_name(fs::path(Stats::level_file_of(source.path)).stem().string()) + SLOT_SUFFIX;
    case PuzzleSource::Kind::ENDLESS: return "endless-" + safe_file_name(PuzzleCode::of(source.recipe)) + SLOT_SUFFIX;
    case PuzzleSource::Kind::DAILY: return "daily-" + safe_file_name(source.date.text()) + SLOT_SUFFIX;
  }
  return "_";
}

std::string PlaySlots::path_of(const PuzzleSource& source) const {
  if (_folder.empty()) return {};
  return (fs::path(_folder) / file_name_of(source)).string();
}

std::vector<std::string> PlaySlots::_slot_paths() const {
  std::vector<std::string> paths;
  std::error_code error;
  if (_folder.empty()) return paths;
  // A folder that does not exist sets the error and gives an empty list. Paths are gathered before
  // the caller removes a file, so no removal happens under a running directory iterator.
  for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.ends_with(SLOT_SUFFIX) && it->is_regular_file(error)) paths.push_back(it->path().string());
  }
  return paths;
}

std::vector<PlaySlots::Listed> PlaySlots::list() const { return _list(false); }

std::vector<PlaySlots::Listed> PlaySlots::_list(bool remove_gone) const {
  std::vector<Listed> listed;
  std::error_code error;
  for (const std::string& path : _slot_paths()) {
    Checked<PlaySlot> slot = read_slot_file(path);
    if (!slot.ok()) continue;
    // Generated puzzles are rebuilt from their code or date and have no file to look for.
    if (!slot.value->source.is_generated() && !io().exists(slot.value->source.path)) {
      if (remove_gone) fs::remove(path, error);
      continue;
    }
    listed.push_back({path, std::move(*slot.value)});
  }
  // Newest first: newest takes the front and tidy cuts from the back, so both depend on this
  // order.
  std::sort(listed.begin(), listed.end(),
            [](const Listed& one, const Listed& other) { return one.slot.sequence > other.slot.sequence; });
  return listed;
}

std::optional<PlaySlots::Listed> PlaySlots::newest() const {
  std::vector<Listed> listed = list();
  if (listed.empty()) return std::nullopt;
  return std::move(listed.front());
}

std::optional<PlaySlots::Resumed> PlaySlots::resume(const PuzzleSource& source, const Grid& grid,
                                                    int puzzle_lives) const {
  // _read has already logged and removed a slot it refuses, so only a misfit with the grid is
  // discarded below, and a failure is logged once.
  std::optional<PlaySlot> slot = _read(source);
  if (!slot) return std::nullopt;
  Checked<PlayModel> play = slot->play_on(grid, puzzle_lives);
  if (!play.ok()) {
    _discard(source, play.error);
    return std::nullopt;
  }
  return Resumed{std::move(*slot), std::move(*play.value)};
}

std::optional<PlaySlot> PlaySlots::_read(const PuzzleSource& source) const {
  const std::string path = path_of(source);
  if (path.empty()) return std::nullopt;
  std::error_code error;
  // No file is the ordinary case of a puzzle without a saved play, so it returns without a log
  // line.
  if (!fs::exists(path, error)) return std::nullopt;
  Checked<PlaySlot> slot = read_slot_file(path);
  if (slot.ok() && !same_source(slot.value->source, source)) slot = refused("it is for another puzzle");
  if (!slot.ok()) {
    _discard(source, slot.error);
    return std::nullopt;
  }
  return std::move(*slot.value);
}

void PlaySlots::_discard(const PuzzleSource& source, const std::string& why) const {
  io().log_error("Saved play " + path_of(source) + " set aside: " + why + "; the puzzle starts fresh");
  remove(source);
}

bool PlaySlots::write(const PlaySlot& slot) const {
  // The path comes from the slot's own source, so a new save of a puzzle replaces its earlier one.
  const std::string path = path_of(slot.source);
  return !path.empty() && io().replace_file(path, slot.serialize(), Io::MissingFolders::CREATE);
}

bool PlaySlots::remove(const PuzzleSource& source) const {
  const std::string path = path_of(source);
  std::error_code error;
  return !path.empty() && fs::remove(path, error);
}

// A copy killed while writing a slot leaves its temporary file behind.
void PlaySlots::_remove_stale_temporaries() const {
  const std::string infix = temporary_prefix_of(SLOT_SUFFIX);
  // A set, so several leftovers of one slot lead to a single cleanup.
  std::set<std::string> targets;
  std::error_code error;
  if (_folder.empty()) return;
  for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::size_t found = name.find(infix);
    if (found == std::string::npos) continue;
    // Cuts the name just after the suffix to get the slot the temporary belongs to: with the infix
    // found at 7 in a name starting "daily-x.json", the first 7 + 5 = 12 characters are
    // "daily-x.json". This relies on the infix beginning with the suffix.
    targets.insert((fs::path(_folder) / name.substr(0, found + std::string_view(SLOT_SUFFIX).size())).string());
  }
  for (const std::string& target : targets) StoreFile(target).remove_stale_temporaries();
}

std::int64_t PlaySlots::tidy() const {
  _remove_stale_temporaries();
  const std::vector<Listed> listed = _list(true);
  std::error_code error;
  // With 23 slots listed, indexes 20 to 22 go, the three with the lowest sequence. Files that did
  // not parse are not in the list, so they neither count towards the limit nor get removed here.
  for (std::size_t i = MAX_SLOTS; i < listed.size(); ++i) fs::remove(listed[i].path, error);
  return listed.empty() ? 0 : listed.front().slot.sequence;
}

}  // namespace gf
