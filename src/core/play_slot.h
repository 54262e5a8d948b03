#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/checked.h"
#include "core/grid.h"
#include "core/play_model.h"
#include "core/puzzle_source.h"

namespace gf {

// What tells one board from another in a saved play: a content update that
// moved, added or removed a mine makes the play belong to another board.
struct BoardPrint {
  int width = 0;
  int height = 0;
  int mines = 0;
  std::uint32_t layout = 0;  // a mix of the mines' places

  static BoardPrint of(const Grid& grid);
  friend bool operator==(const BoardPrint&, const BoardPrint&) = default;
};

// A play in progress as it is saved between sessions: the model's snapshot,
// the board it belongs to, what the play is of and the screen's own part
// (the clock, the hints taken, the mode).
struct PlaySlot {
  // About 100 hours. A longer play, more hints or a later save are saved as
  // these, so what is saved is always read back; a file holding more was
  // not saved so.
  static constexpr double MAX_SECONDS = 360000.0;
  static constexpr int MAX_HINTS = 999999;
  static constexpr std::int64_t MAX_SEQUENCE = 9000000000000000;

  PuzzleSource source;
  std::string name;  // the puzzle's name as the menu shows it
  BoardPrint board;
  PlayModel::Snapshot play;
  double seconds = 0.0;
  int hints_used = 0;
  bool flag_mode = false;
  // Larger for a later save: the menu continues the newest play.
  std::int64_t sequence = 0;

  // The slot a text holds, or why it holds none; any input gives a result.
  static Checked<PlaySlot> parse(std::string_view text);
  std::string serialize() const;

  // The saved play on the board it was saved for, or why it does not fit
  // the puzzle as it is now: another board, other starting lives, or a
  // play the board's rules cannot reach.
  Checked<PlayModel> play_on(const Grid& grid, int puzzle_lives) const;
};

// The folder of saved plays beside the statistics in use, one file a
// puzzle. Names come from the puzzle's identity through safe_file_name, so
// no saved path or code can lead out of the folder.
class PlaySlots {
 public:
  static constexpr std::string_view FOLDER_NAME = "plays";
  // Abandoned generated boards would otherwise pile up; the oldest go.
  static constexpr std::size_t MAX_SLOTS = 20;
  static constexpr std::size_t MAX_NAME_CHARACTERS = 80;
  static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

  explicit PlaySlots(std::string folder) : _folder(std::move(folder)) {}
  static PlaySlots beside(const std::string& stats_path);

  // Only [A-Za-z0-9._-], never starting with a dot, at most
  // MAX_NAME_CHARACTERS long.
  static std::string safe_file_name(std::string_view text);
  static std::string file_name_of(const PuzzleSource& source);
  std::string path_of(const PuzzleSource& source) const;
  const std::string& folder() const { return _folder; }

  struct Listed {
    std::string path;
    PlaySlot slot;
  };
  // The slots that parse and whose puzzle is still there, newest first.
  std::vector<Listed> list() const;
  std::optional<Listed> newest() const;
  struct Resumed {
    PlaySlot slot;
    PlayModel play;
  };
  // The saved play of a source on its board as it is now. Nothing when there
  // is none; a slot that cannot be read or does not fit is removed, with one
  // log line, and the puzzle starts fresh.
  std::optional<Resumed> resume(const PuzzleSource& source, const Grid& grid, int puzzle_lives) const;

  // Writes the slot through a temporary file and a rename.
  bool write(const PlaySlot& slot) const;
  bool remove(const PuzzleSource& source) const;
  // Removes the slots of puzzle files that are gone, the oldest past
  // MAX_SLOTS and the temporary files of writes that never finished; gives
  // the save order of the newest slot kept (0 for none), which a new save
  // goes past.
  std::int64_t tidy() const;

 private:
  std::vector<std::string> _slot_paths() const;
  // list(), removing along the way the slots whose puzzle file is gone
  // when `remove_gone`; a file that does not parse is left as it is.
  std::vector<Listed> _list(bool remove_gone) const;
  void _remove_stale_temporaries() const;
  std::optional<PlaySlot> _read(const PuzzleSource& source) const;
  void _discard(const PuzzleSource& source, const std::string& why) const;
  std::string _folder;
};

}  // namespace gf
