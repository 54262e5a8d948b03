/*
 * Plays scripted moves on the board from command-line switches. The switches are read into flags,
 * plan turns the flags into an ordered list of steps, and the play screen runs them one after
 * another from a timer. The steps act through the grid view's own clear and flag calls and take
 * mine positions from the grid, so both must exist by the time the timer fires.
 */
#include "main/demo_switches.h"

#include "core/game_args.h"
#include "core/hack_map.h"
#include "core/text_rules.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "ui/grid_view.h"

namespace gf {

// --- The switches --------------------------------------------------------------------------

std::vector<CellCoord> DemoSwitches::parse_hit_cells(std::string_view text) {
  std::vector<CellCoord> cells;
  for (std::string_view part : split_text(text, ';')) {
    // Pieces that are no cell are skipped, so one typing mistake does not lose the other cells.
    if (auto cell = HackMap::parse_cell_text(part)) cells.push_back(*cell);
  }
  return cells;
}

DemoSwitches DemoSwitches::from_args(const GameArgs& args) {
  DemoSwitches switches;
  // The switch may be repeated; the cells add up in the order given, and duplicates are kept.
  for (const std::string& value : args.all_values(DEMO_HIT_PREFIX)) {
    for (CellCoord cell : parse_hit_cells(value)) switches.hit_cells.push_back(cell);
  }
  switches.clears = args.has(CLEARS_ARG);
  switches.fail = args.has(FAIL_ARG);
  switches.win = args.has(WIN_ARG);
  switches.half = args.has(HALF_ARG);
  switches.show_board = args.has(SHOW_BOARD_ARG);
  switches.hints = args.has(HINTS_ARG);
  switches.show_hint = args.has(SHOW_HINT_ARG);
  switches.pad = args.has(PAD_ARG);
  return switches;
}

// The hint steps come last, so they meet the board as the run left it.
std::vector<DemoSwitches::Step> DemoSwitches::plan() const {
  std::vector<Step> steps = run_plan();
  if (hints) steps.push_back(Step::HINTS);
  if (show_hint) steps.push_back(Step::SHOW_HINT);
  return steps;
}

std::vector<DemoSwitches::Step> DemoSwitches::run_plan() const {
  // Named cells go before the other runs: half may precede them and win may follow, while fail and
  // clears are ignored.
  if (!hit_cells.empty()) {
    std::vector<Step> steps;
    if (half) steps.push_back(Step::HALF);
    steps.push_back(Step::HITS);
    if (win) steps.push_back(Step::WIN);
    return steps;
  }
  // Without named cells half takes precedence over win, so both together play only the half; fail
  // can still follow it.
  if (half) return fail ? std::vector<Step>{Step::HALF, Step::FAIL} : std::vector<Step>{Step::HALF};
  if (fail) return {Step::FAIL};
  if (win) return {Step::WIN};
  if (clears) return {Step::SAMPLE};
  return {};
}

// --- The play screen's runs -------------------------------------------------------------------

namespace {

// Every cell of the board, row by row from the top, each row from the left.
std::vector<CellCoord> cells_in_reading_order(const Grid& grid) {
  std::vector<CellCoord> cells;
  // Turns a running index into a column and a row: on a board 5 wide, index 7 is x 2, y 1.
  for (int i = 0; i < grid.width() * grid.height(); ++i) cells.push_back({i % grid.width(), i / grid.width()});
  return cells;
}

bool is_mine(const Grid& grid, CellCoord cell) { return grid.is_mine(cell.x, cell.y); }

}  // namespace

void Main::_start_demo(const GameArgs& args) {
  _demo = DemoSwitches::from_args(args);
  // Handled before the check for steps, so the pad switch works on its own.
  if (_demo.pad) {
    set_pad_in_use(true);
    _focus_board_for_pad();
  }
  if (!_demo.any()) return;
  // Without a current App nothing is scheduled and no step runs.
  if (App* app = App::current())
    app->scheduler().start_timer(
        0.0, [this] { _run_demo_steps(); }, lifetime());
}

void Main::_run_demo_steps() {
  for (DemoSwitches::Step step : _demo.plan()) {
    switch (step) {
      case DemoSwitches::Step::HALF: _run_demo_half(); break;
      case DemoSwitches::Step::HITS: _run_demo_hits(); break;
      case DemoSwitches::Step::FAIL: _run_demo_fail(); break;
      case DemoSwitches::Step::WIN: _run_demo_win(); break;
      case DemoSwitches::Step::SAMPLE: _run_demo(); break;
      case DemoSwitches::Step::HINTS: _run_demo_hints(); break;
      case DemoSwitches::Step::SHOW_HINT: _on_hint_requested(); break;
    }
  }
}

void Main::_run_demo_hits() {
  for (CellCoord cell : _demo.hit_cells) _grid_view->clear_cell(cell);
}

void Main::_run_demo_fail() {
  // Goes through all the mines and does not stop after the first.
  for (CellCoord cell : cells_in_reading_order(*_grid)) {
    if (is_mine(*_grid, cell)) _grid_view->clear_cell(cell);
  }
}

void Main::_run_demo_win() {
  for (CellCoord cell : cells_in_reading_order(*_grid)) {
    if (!is_mine(*_grid, cell)) _grid_view->clear_cell(cell);
  }
}

void Main::_run_demo_half() {
  // Rounds down: 71 safe cells give 35. With a single safe cell it is 0, and the loop returns
  // before clearing anything.
  int left = _game_state.safe_total() / 2;
  for (CellCoord cell : cells_in_reading_order(*_grid)) {
    if (left == 0) return;
    if (is_mine(*_grid, cell)) continue;
    _grid_view->clear_cell(cell);
    // Counts the cells asked for, whether or not one was already open from an earlier clear.
    --left;
  }
}

// The sample: the first two mines flagged and every safe cell whose x + y is
// a multiple of three cleared, in one scan.
void Main::_run_demo() {
  int flags_left = 2;
  for (CellCoord cell : cells_in_reading_order(*_grid)) {
    // Mines are sorted out first, so one on a matching diagonal is not cleared; mines after the
    // second are left alone.
    if (is_mine(*_grid, cell)) {
      if (flags_left > 0) {
        _grid_view->toggle_flag(cell);
        --flags_left;
      }
    } else if ((cell.x + cell.y) % 3 == 0) {
      _grid_view->clear_cell(cell);
    }
  }
}

}  // namespace gf
