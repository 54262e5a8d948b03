#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/clue_solver.h"
#include "core/game_args.h"
#include "core/grid.h"
#include "core/hack_map.h"

namespace gf {

// The authors' command-line tool for puzzle files: check reports whether
// files load and can be finished without guessing, build writes a puzzle
// file from a text layout, hack picks a solvable set of hidden clues.
class PuzzleTool {
 public:
  static constexpr int DIFFICULTY_CELL_WEIGHT = 1;
  static constexpr int DIFFICULTY_MINE_WEIGHT = 4;
  static constexpr std::string_view LAYOUT_ARG_PREFIX = "--layout=";
  static constexpr std::string_view EMPTY_PIXEL = ".";
  static constexpr std::string_view UNSOLVABLE_ERROR_MARK = "not solvable";
  static constexpr std::size_t BUILD_ARG_COUNT = 5;
  // The standard library's EXIT_FAILURE is a macro, hence the longer name.
  static constexpr int EXIT_CODE_FAILURE = 1;

  static constexpr int RAMP_FREE_LEVELS = 3;
  static constexpr int RAMP_LAST_LEVEL = 20;
  static constexpr int RAMP_MAX_MARGIN_PERCENT = 40;
  static constexpr int RAMP_MAX_CELL_PERCENT = 25;
  // Percentages, given or from the ramp, are of the whole at most.
  static constexpr std::int64_t MAX_PERCENT = 100;
  static constexpr double STRIDE_RATIO = 0.618;
  static constexpr std::string_view FIELD_HACKED = "hacked";

  static constexpr std::string_view USAGE =
      "Usage: -- check <puzzle.json> [...]  |  -- build <out.json> <name> <lives> "
      "--layout=<path>  |  -- hack <puzzle.json> [--margin=N] [--cells=N] [--write]";

  // Reports go to `out`, usage and argument errors to `err`.
  PuzzleTool(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}

  struct HackOptions {
    std::optional<std::int64_t> margin_percent;
    std::optional<std::int64_t> cell_percent;
    bool write = false;
  };
  // What hack makes of a file's text, with its report on the tool's streams.
  struct HackResult {
    // The chosen clues leave the puzzle solvable and, when writing, the
    // text can be rewritten safely.
    bool ok = false;
    // With --write and ok: the file text with the chosen hacked member.
    std::optional<std::string> new_text;
  };

  // Runs one command and gives the process's exit code.
  int run(const GameArgs& args);

  // The options after "hack <path>" in `args`; nothing, with the reason on
  // the error stream, for an argument that is no option.
  std::optional<HackOptions> read_hack_options(const std::vector<std::string>& args);
  // Hack on a file's text as if read from `path` (whose name gives the level
  // number); reads and writes no file.
  HackResult hack_text(const std::string& path, const std::string& text, const HackOptions& options);

  static std::int64_t difficulty(const Grid& grid);

 private:
  struct HackTargets {
    std::int64_t margin_percent = 0;
    std::int64_t cell_percent = 0;
    std::int64_t margin_lines = 0;
    std::int64_t cells = 0;
  };

  bool _check_file(const std::string& path);
  bool _report(const std::string& label, const Grid& grid, const std::vector<std::string>& picture,
               const HackMap* hacks);
  void _report_layout_of(const std::string& path);
  bool _build(const std::string& out_path, const std::string& puzzle_name, const std::string& lives_text,
              const std::string& layout_path);

  bool _hack(const std::vector<std::string>& args);
  static HackTargets _targets_for(const std::string& path, const Grid& grid, const HackOptions& options);
  HackMap _choose_hacks(const Grid& grid, const HackTargets& targets);
  void _print_hack_report(const std::string& path, const Grid& grid, const HackTargets& targets, const HackMap& hacks,
                          bool solvable);
  std::optional<std::string> _base_text(const std::string& path, const std::string& text);
  // The base text with `hacks` spliced in, or nothing (with the reason on
  // standard error) when the result would not be that object exactly.
  std::optional<std::string> _spliced_text(const std::string& path, const std::string& base_text, const HackMap& hacks);

  static std::int64_t _level_number(const std::string& path);
  static int _stride(int count);
  static int _gcd(int a, int b);
  static std::string _without_hacked(const std::string& text);
  // The file text with `hacks` as its last member, or nothing when the
  // text offers no line break before its closing brace.
  static std::optional<std::string> _with_hacked(const std::string& base_text, const HackMap& hacks);

  std::ostream& _out;
  std::ostream& _err;
  ClueSolver _solver;
};

}  // namespace gf
