/*
 * Plays short scripted games on a small board and compares the whole state afterwards, then checks
 * that snapshots of a play restore it or are refused. A script is split into moves, each move
 * gives one letter for its outcome, and the board is printed as rows of characters to set beside
 * the expected ones. The same table of games serves two tests: one looks at the end of each game,
 * the other saves and restores after every move. The refusal test starts from one valid snapshot
 * and spoils it in a different way for each case.
 */
#include "core/play_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/grid.h"

namespace gf {
namespace {

using State = PlayModel::CellState;
using R = PlayResult;

// A 5 x 5 board of mines with two safe cells, (2, 2) and (4, 4): a blast
// can be set off anywhere and two clears win.
const Grid& two_safe_cells() {
  static const Grid grid = *Grid::from_rows({"#####", "#####", "##.##", "#####", "####."});
  return grid;
}

// One move of a script: "c2,2" clears, "f2,2" toggles a flag, "r" restarts.
// Gives what it did: s a safe clear, d a detonation, F a flag set, u a flag
// taken off, - a refused move, r a restart.
char play_move(PlayModel& model, const std::string& move) {
  CellCoord cell;
  // Handled before the coordinates are read, because a restart has none.
  if (move == "r") {
    model.restart();
    return 'r';
  }
  // Skips the letter and needs both numbers; a mistyped move gives '?', which matches no expected
  // outcome. Negative numbers are read too, so scripts can aim off the board.
  if (std::sscanf(move.c_str() + 1, "%d,%d", &cell.x, &cell.y) != 2) return '?';
  if (move[0] == 'f') {
    const std::optional<bool> flagged = model.toggle_flag(cell);
    // toggle_flag gives nothing for a refusal, otherwise whether the cell now carries a flag,
    // hence three letters.
    return flagged ? (*flagged ? 'F' : 'u') : '-';
  }
  switch (model.clear(cell)) {
    case PlayModel::ClearOutcome::SAFE: return 's';
    case PlayModel::ClearOutcome::DETONATED: return 'd';
    case PlayModel::ClearOutcome::REFUSED: return '-';
  }
  return '?';
}

std::vector<std::string> moves_of(const std::string& script) {
  std::vector<std::string> moves;
  std::istringstream stream(script);
  // Reading with >> skips runs of spaces and yields no empty word, which play_move relies on when
  // it looks at the first letter.
  for (std::string move; stream >> move;) moves.push_back(move);
  return moves;
}

// The outcomes of the moves from `first` on.
std::string play_moves(PlayModel& model, const std::vector<std::string>& moves, std::size_t first = 0) {
  std::string outcomes;
  for (std::size_t k = first; k < moves.size(); ++k) outcomes += play_move(model, moves[k]);
  return outcomes;
}

// The board row by row: . hidden, o cleared, F flagged, X exploded.
std::vector<std::string> board_of(const PlayModel& model) {
  std::vector<std::string> rows;
  for (int y = 0; y < model.grid()->height(); ++y) {
    std::string row;
    // The state's number picks the letter, so this string must follow the order of the CellState
    // values; reordering them would mislabel every board. The model needs a board here, as grid()
    // is null without one.
    for (int x = 0; x < model.grid()->width(); ++x) row += ".oFX"[static_cast<int>(model.cell({x, y}))];
    rows.push_back(row);
  }
  return rows;
}

std::set<int> lost_lines(const PlayModel& model, bool rows) {
  std::set<int> lost;
  // Goes one line past both ends of the 5-line board: were -1 or 5 reported as lost, it would land
  // in the set and fail the comparison.
  for (int line = -1; line <= 5; ++line) {
    if (rows ? model.damage().is_row_clue_lost(line) : model.damage().is_column_clue_lost(line)) lost.insert(line);
  }
  return lost;
}

struct GameCase {
  const char* name;
  // Zero is raised to one life, so such a play still starts and ends at its first blast.
  int starting_lives;
  const char* script;
  // One letter for each move of the script, refused ones included: "f2,2 c2,2 f2,2 c2,2 f2,2"
  // gives "F-us-", as the flag blocks the first clear and the cleared cell refuses the last flag.
  const char* outcomes;
  std::vector<std::string> board;
  int lives;
  R result;
  // Distinct cells scarred by the blasts. A blast covers the 3 x 3 cells around its centre, cut at
  // the edges: 4 at a corner, 6 at an edge, 9 inside. Overlaps count once, so blasts at (1, 3) and
  // (2, 3) cover columns 0 to 3 of rows 2 to 4, which is 12 and not 18.
  std::size_t damaged;
  // Rows lose their clue when a blast reaches column 0, columns when it reaches row 0. A blast at
  // (3, 1) covers x 2 to 4 and y 0 to 2, so it takes the clues of columns 2, 3 and 4 and of no
  // row.
  std::set<int> lost_rows;
  std::set<int> lost_columns;
};

// Also the board expected after a restart, where flags and explosions are gone.
const std::vector<std::string> ALL_HIDDEN = {".....", ".....", ".....", ".....", "....."};

// One case a line reads as a table.
// clang-format off
const GameCase GAMES[] = {
    // Results.
    {"win", 3, "c2,2 c4,4", "ss", {".....", ".....", "..o..", ".....", "....o"}, 3, R::WON, 0, {}, {}},
    {"win after a life lost", 2, "c4,3 c2,2 c4,4", "dss", {".....", ".....", "..o..", "....X", "....o"}, 1, R::WON,
     6, {}, {}},
    {"loss on the last life", 2, "c3,3 c3,4", "dd", {".....", ".....", ".....", "...X.", "...X."}, 0, R::FAILED, 9,
     {}, {}},
    {"no starting life still gives one", 0, "c3,3", "d", {".....", ".....", ".....", "...X.", "....."}, 0,
     R::FAILED, 9, {}, {}},
    {"nothing counts after a win", 3, "c2,2 c4,4 c0,0 f1,1", "ss--", {".....", ".....", "..o..", ".....", "....o"},
     3, R::WON, 0, {}, {}},
    {"nothing counts after a loss", 1, "c3,3 c2,2 f1,1 c4,4", "d---", {".....", ".....", ".....", "...X.", "....."},
     0, R::FAILED, 9, {}, {}},
    // Restarts.
    {"restart after a loss", 1, "f0,0 c3,3 r", "Fdr", ALL_HIDDEN, 1, R::PLAYING, 0, {}, {}},
    {"restart after a win, then a fresh play", 2, "c2,2 c4,4 r c0,0 c2,2", "ssrds",
     {"X....", ".....", "..o..", ".....", "....."}, 1, R::PLAYING, 4, {0, 1}, {0, 1}},
    // Blasts and the clues they take.
    {"top-left corner: rows and columns 0 and 1", 3, "c0,0", "d", {"X....", ".....", ".....", ".....", "....."}, 2,
     R::PLAYING, 4, {0, 1}, {0, 1}},
    {"left edge: the three rows it reaches", 3, "c0,2", "d", {".....", ".....", "X....", ".....", "....."}, 2,
     R::PLAYING, 6, {1, 2, 3}, {}},
    {"top edge: the three columns it reaches", 3, "c2,0", "d", {"..X..", ".....", ".....", ".....", "....."}, 2,
     R::PLAYING, 6, {}, {1, 2, 3}},
    {"one row in from the top still reaches it", 3, "c3,1", "d", {".....", "...X.", ".....", ".....", "....."}, 2,
     R::PLAYING, 9, {}, {2, 3, 4}},
    {"inside and at the right and bottom edges: no clue lost", 4, "c3,3 c3,4 c4,2", "ddd",
     {".....", ".....", "....X", "...X.", "...X."}, 1, R::PLAYING, 11, {}, {}},
    {"overlapping blasts scar a cell once", 3, "c1,3 c2,3", "dd", {".....", ".....", ".....", ".XX..", "....."}, 1,
     R::PLAYING, 12, {2, 3, 4}, {}},
    // Flags and refused moves.
    {"flags toggle both ways and guard the cell", 3, "f2,2 c2,2 f2,2 c2,2 f2,2", "F-us-",
     {".....", ".....", "..o..", ".....", "....."}, 3, R::PLAYING, 0, {}, {}},
    {"a flag stays through a neighbour's blast", 3, "f1,1 c0,0", "Fd", {"X....", ".F...", ".....", ".....", "....."},
     2, R::PLAYING, 4, {0, 1}, {0, 1}},
    {"off the board and twice over", 3, "c5,0 c0,-1 f-1,0 f0,5 c2,2 c2,2 c0,0 c0,0", "----s-d-",
     {"X....", ".....", "..o..", ".....", "....."}, 2, R::PLAYING, 4, {0, 1}, {0, 1}},
};
// clang-format on

TEST(PlayModel, PlaysWholeGames) {
  for (const GameCase& c : GAMES) {
    SCOPED_TRACE(c.name);
    PlayModel model = PlayModel::start(two_safe_cells(), c.starting_lives);
    // The moves have to be played before the lines below, which read the state they leave behind.
    EXPECT_EQ(play_moves(model, moves_of(c.script)), c.outcomes);
    EXPECT_EQ(board_of(model), c.board);
    EXPECT_EQ(model.lives(), c.lives);
    EXPECT_EQ(model.result(), c.result);
    EXPECT_EQ(model.is_finished(), c.result != R::PLAYING);
    // The number of safe cells belongs to the board, so it stays 2 however the game went.
    EXPECT_EQ(model.safe_total(), 2);
    EXPECT_EQ(model.damage().damaged_cells().size(), c.damaged);
    EXPECT_EQ(lost_lines(model, true), c.lost_rows);
    EXPECT_EQ(lost_lines(model, false), c.lost_columns);
  }
}

// Every state a game passes through survives a snapshot, and the restored
// play goes on exactly as the original; a copy plays apart from it.
TEST(PlayModel, SnapshotsRestoreEveryStateOfEveryGame) {
  for (const GameCase& c : GAMES) {
    const std::vector<std::string> moves = moves_of(c.script);
    PlayModel played = PlayModel::start(two_safe_cells(), c.starting_lives);
    // Runs to moves.size() inclusive, so the untouched start and the finished game are saved and
    // restored as well.
    for (std::size_t done = 0; done <= moves.size(); ++done) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(done) + " moves");
      const PlayModel::Snapshot saved = played.snapshot();
      const Checked<PlayModel> restored = PlayModel::restore(two_safe_cells(), saved);
      // Stops the test here on failure, since the lines below dereference the restored value.
      ASSERT_TRUE(restored.ok()) << restored.error;
      EXPECT_EQ(restored.value->snapshot(), saved);

      PlayModel resumed = *restored.value;
      PlayModel copy = played;
      PlayModel finished = played;
      // The rest of the script on a plain copy sets the standard for the restored play and for a
      // second copy. All three are separate objects, so `played` must still equal its snapshot
      // afterwards.
      const std::string rest = play_moves(finished, moves, done);
      EXPECT_EQ(play_moves(resumed, moves, done), rest);
      EXPECT_EQ(play_moves(copy, moves, done), rest);
      EXPECT_EQ(resumed.snapshot(), finished.snapshot());
      EXPECT_EQ(played.snapshot(), saved) << "playing on a copy changed the original";

      // Moves on by one only after the checks; the last round has no move left to play.
      if (done < moves.size()) play_move(played, moves[done]);
    }
  }
}

TEST(PlayModel, RefusesSnapshotsThatDoNotFitTheGrid) {
  // Two lives of three left: (2, 2) cleared and (0, 0) exploded.
  PlayModel played = PlayModel::start(two_safe_cells(), 3);
  // One safe cell of two is cleared and one blast takes a life: the snapshot holds 2 lives of 3,
  // scars on the four cells of the top-left corner, and lost rows and columns 0 and 1.
  play_moves(played, moves_of("c2,2 c0,0"));
  const PlayModel::Snapshot valid = played.snapshot();
  // Were the unchanged snapshot refused, the cases below would pass without proving anything.
  ASSERT_TRUE(PlayModel::restore(two_safe_cells(), valid).ok());

  struct Case {
    const char* name;
    std::function<void(PlayModel::Snapshot&)> change;
    const char* error;
  };
  // Cells are stored row by row, so index y * 5 + x: 24 is (4, 4), a safe cell, and 3 is (3, 0).
  const Case cases[] = {
      {"a cell short", [](auto& s) { s.cells.pop_back(); }, "24 cells for a 5 x 5 board"},
      {"a mine shown cleared", [](auto& s) { s.cells[1] = State::CLEARED; }, "cell 1,0 is a mine but shown cleared"},
      {"a safe cell exploded", [](auto& s) { s.cells[24] = State::EXPLODED; }, "cell 4,4 is safe but shown exploded"},
      {"a state that does not exist", [](auto& s) { s.cells[3] = static_cast<State>(7); }, "cell 3,0 has no state 7"},
      {"no life at the start", [](auto& s) { s.starting_lives = 0; }, "at least one life, not 0"},
      {"more lives than at the start", [](auto& s) { s.lives = 4; }, "4 lives left of 3"},
      {"negative lives", [](auto& s) { s.lives = -1; }, "-1 lives left of 3"},
      {"a life the explosion did not take", [](auto& s) { s.lives = 3; }, "3 lives left after 1 explosions from 3"},
      {"a result the cells do not give", [](auto& s) { s.result = R::WON; },
       "the result won does not follow from 2 lives and 1 of 2 cleared"},
      {"still playing without a life",
       [](auto& s) {
         // One life at the start less one explosion gives 0, so the counts agree and only the
         // result "playing" is left to object to.
         s.starting_lives = 1;
         s.lives = 0;
       },
       "the result playing does not follow from 0 lives"},
      {"won and lost at once",
       [](auto& s) {
         // Clearing (4, 4) completes the safe cells while the single life is spent, so the play
         // would be won and lost together.
         s.cells[24] = State::CLEARED;
         s.starting_lives = 1;
         s.lives = 0;
       },
       "every safe cell cleared with no life left"},
      {"a scar off the board",
       [](auto& s) {
         s.damage.damaged_cells.push_back({5, 0});
       },
       "damaged cell 5,0 is off the 5 x 5 board"},
      {"a scar listed twice",
       [](auto& s) {
         // (1, 1) was already scarred by the blast at (0, 0).
         s.damage.damaged_cells.push_back({1, 1});
       },
       "damaged cell 1,1 is listed twice"},
      {"a lost row off the board", [](auto& s) { s.damage.lost_rows.push_back(5); },
       "lost row 5 is off a board of 5 rows"},
      {"a lost column before the board",
       [](auto& s) {
         s.damage.lost_columns = {-1, 0};
       },
       "lost column -1 is off a board of 5 columns"},
      {"lost columns out of order",
       [](auto& s) {
         // The right two columns in the wrong order, so a check of the range alone would not catch
         // them.
         s.damage.lost_columns = {1, 0};
       },
       "lost columns are not in ascending order"},
      {"a lost row twice",
       [](auto& s) {
         // Ascending means strictly so, which is how a repeated row is caught.
         s.damage.lost_rows = {0, 0, 1};
       },
       "lost rows are not in ascending order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils a fresh copy, so changes do not add up from one to the next.
    PlayModel::Snapshot changed = valid;
    c.change(changed);
    const Checked<PlayModel> restored = PlayModel::restore(two_safe_cells(), changed);
    EXPECT_FALSE(restored.ok());
    // Looks for the phrase inside the message, which may say more around it.
    EXPECT_NE(restored.error.find(c.error), std::string::npos) << restored.error;
  }

  const Grid larger = *Grid::from_rows(std::vector<std::string>(12, std::string(12, '.')));
  // The count is held against the grid passed in: 12 x 12 needs 144 cells and the snapshot brings
  // 25.
  EXPECT_EQ(PlayModel::restore(larger, valid).error, "25 cells for a 12 x 12 board");
}

TEST(PlayModel, APlayOfNoBoardRefusesEveryMove) {
  // A default-made play has no grid, so moves are refused and cells read as hidden, yet it reports
  // one life and a game still going.
  PlayModel none;
  EXPECT_EQ(none.grid(), nullptr);
  EXPECT_EQ(none.clear({0, 0}), PlayModel::ClearOutcome::REFUSED);
  EXPECT_EQ(none.toggle_flag({0, 0}), std::nullopt);
  EXPECT_EQ(none.cell({0, 0}), State::HIDDEN);
  EXPECT_EQ(none.lives(), 1);
  EXPECT_EQ(none.result(), R::PLAYING);
}

}  // namespace
}  // namespace gf
