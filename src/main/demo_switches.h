#pragma once

#include <string_view>
#include <vector>

#include "core/cell_coord.h"
#include "ui/pad_prompt.h"

namespace gf {

class GameArgs;

// The switches that let a play screen play by itself right after start-up,
// and which of the runs they ask for.
struct DemoSwitches {
  static constexpr const char* DEMO_HIT_PREFIX = "--demo-hit=";
  static constexpr const char* CLEARS_ARG = "--demo-clears";
  static constexpr const char* FAIL_ARG = "--demo-fail";
  static constexpr const char* WIN_ARG = "--demo-win";
  static constexpr const char* HALF_ARG = "--demo-half";
  // With a run that loses: the result panel opens on the final board.
  static constexpr const char* SHOW_BOARD_ARG = "--demo-show-board";
  // Plays the board by hints alone, one hint's move a frame, to the end.
  static constexpr const char* HINTS_ARG = "--demo-hints";
  // Shows one hint on the board once the other steps have run.
  static constexpr const char* SHOW_HINT_ARG = "--demo-show-hint";
  // The screen starts as if the player were on a game controller.
  static constexpr const char* PAD_ARG = PadPrompts::DEMO_ARG;

  // One step of a demo, run in the order given by plan().
  enum class Step { HALF, HITS, FAIL, WIN, SAMPLE, HINTS, SHOW_HINT };

  std::vector<CellCoord> hit_cells;
  bool clears = false;
  bool fail = false;
  bool win = false;
  bool half = false;
  bool show_board = false;
  bool hints = false;
  bool show_hint = false;
  bool pad = false;

  static DemoSwitches from_args(const GameArgs& args);
  // The cells of one "--demo-hit=" value: "x,y" parts joined by ";"; parts
  // that are not two integer texts are skipped.
  static std::vector<CellCoord> parse_hit_cells(std::string_view text);

  // Whether any demo is asked for at all.
  bool any() const { return clears || fail || win || half || hints || show_hint || !hit_cells.empty(); }
  // The steps of the one run that applies, then the hint-only play and then
  // the shown hint when asked for; empty without a demo.
  std::vector<Step> plan() const;

 private:
  // The first of the runs that applies.
  std::vector<Step> run_plan() const;
};

}  // namespace gf
