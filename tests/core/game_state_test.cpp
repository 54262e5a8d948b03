/*
 * Plays short move strings on small boards and compares the events a GameState sends with the
 * expected log. Moves act on the state's PlayModel, and announce() then turns what changed into
 * events, while restart() sends its own. EventLog stores each event together with the result seen
 * at that moment, so a result set too late shows up as a wrong line. Other tests cover the safe
 * cell total, a board that cannot be won, and the silence of setup() and resume().
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/grid.h"

namespace gf {
namespace {

const char* name_of(GameState::Result result) {
  switch (result) {
    case GameState::Result::PLAYING: return "PLAYING";
    case GameState::Result::WON: return "WON";
    case GameState::Result::FAILED: return "FAILED";
  }
  // Reached only by a value outside the three enumerators; the switch has no default.
  return "?";
}

// A 5 x 5 board with two safe cells.
Grid two_safe_cells() { return *Grid::from_rows({"#####", "#####", "##.##", "#####", "####."}); }

Grid only_mines() { return *Grid::from_rows({"#####", "#####", "#####", "#####", "#####"}); }

// Logs every event with the result its listeners see.
struct EventLog {
  // The callbacks capture this, so the log has to stay at the same address for as long as the
  // state can send events.
  explicit EventLog(GameState& state) : _state(state) {
    state.lives_changed.subscribe([this](int lives) { add("lives_changed " + std::to_string(lives)); });
    state.won.subscribe([this] { add("won"); });
    state.failed.subscribe([this] { add("failed"); });
    state.restarted.subscribe([this] { add("restarted"); });
  }
  // The result is read while the event is being delivered, not when the test looks at the log
  // afterwards.
  void add(const std::string& event) { lines.push_back(event + " " + name_of(_state.result())); }

  std::vector<std::string> lines;

 private:
  GameState& _state;
};

// The first hidden mine or safe cell in reading order.
std::optional<CellCoord> first_hidden(const PlayModel& model, bool mine) {
  const Grid& grid = *model.grid();
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      // The grid knows where the mines are and the model knows what the player has uncovered, so
      // both are asked.
      if (grid.is_mine(x, y) == mine && model.cell({x, y}) == PlayModel::CellState::HIDDEN) return CellCoord{x, y};
    }
  }
  return std::nullopt;
}

// 'c' clears a safe cell, 'd' detonates a mine, 'r' restarts; as on the play
// screen, every clear is announced after the move.
void play(GameState& state, const std::string& moves) {
  for (const char move : moves) {
    if (move == 'r') {
      state.restart();
      // No announce() follows a restart: lives_changed and restarted have to come from restart()
      // itself.
      continue;
    }
    // When no cell of the wanted kind is hidden, the move changes nothing, as with the last c of
    // ccdc, but announce() still runs and must stay silent.
    if (const auto cell = first_hidden(state.model(), move == 'd')) state.model().clear(*cell);
    state.announce();
  }
}

TEST(GameState, SendsEventsInOrderWithTheResultAlreadySet) {
  struct Case {
    int starting_lives;
    std::string moves;
    std::vector<std::string> events;
    GameState::Result result;
    int lives;
  };
  using R = GameState::Result;
  // The last life sends lives_changed 0 while the result is still PLAYING, and only then failed.
  // Starting lives of 0 and -4 behave like 1. Moves after the end add no events: in ddcc with 2
  // lives the play fails at the second d, so clearing both safe cells does not win. In crc the
  // restart hides the first cleared cell again, so one more clear is not a win, while crcc is.
  const Case cases[] = {
      {3, "", {}, R::PLAYING, 3},
      {1, "d", {"lives_changed 0 PLAYING", "failed FAILED"}, R::FAILED, 0},
      {0, "d", {"lives_changed 0 PLAYING", "failed FAILED"}, R::FAILED, 0},
      {-4, "d", {"lives_changed 0 PLAYING", "failed FAILED"}, R::FAILED, 0},
      {3, "cc", {"won WON"}, R::WON, 3},
      {3, "ccdc", {"won WON"}, R::WON, 3},
      {3, "dcc", {"lives_changed 2 PLAYING", "won WON"}, R::WON, 2},
      {2, "ddcc", {"lives_changed 1 PLAYING", "lives_changed 0 PLAYING", "failed FAILED"}, R::FAILED, 0},
      {2, "ddd", {"lives_changed 1 PLAYING", "lives_changed 0 PLAYING", "failed FAILED"}, R::FAILED, 0},
      {3, "cr", {"lives_changed 3 PLAYING", "restarted PLAYING"}, R::PLAYING, 3},
      {3, "crc", {"lives_changed 3 PLAYING", "restarted PLAYING"}, R::PLAYING, 3},
      {3, "crcc", {"lives_changed 3 PLAYING", "restarted PLAYING", "won WON"}, R::WON, 3},
      {1,
       "drd",
       {"lives_changed 0 PLAYING", "failed FAILED", "lives_changed 1 PLAYING", "restarted PLAYING",
        "lives_changed 0 PLAYING", "failed FAILED"},
       R::FAILED,
       0},
      {2, "ccr", {"won WON", "lives_changed 2 PLAYING", "restarted PLAYING"}, R::PLAYING, 2},
  };
  for (const auto& c : cases) {
    GameState state;
    // The log subscribes before setup(), so an event sent by setup() would break the case with no
    // moves.
    EventLog log(state);
    state.setup(two_safe_cells(), c.starting_lives);
    play(state, c.moves);
    const std::string label = std::to_string(c.starting_lives) + " lives, moves " + c.moves;
    EXPECT_EQ(log.lines, c.events) << label;
    EXPECT_EQ(state.result(), c.result) << label;
    EXPECT_EQ(state.lives(), c.lives) << label;
    EXPECT_EQ(state.is_finished(), c.result != R::PLAYING) << label;
  }
}

TEST(GameState, CountsSafeCellsOfTheGrid) {
  GameState state;
  state.setup(two_safe_cells(), 3);
  EXPECT_EQ(state.safe_total(), 2);
  state.setup(*Grid::from_rows({".....", ".....", ".....", ".....", "....#"}), 3);
  // The board has 25 cells and one mine. The total comes from the new grid and does not add to the
  // earlier 2.
  EXPECT_EQ(state.safe_total(), 24);
}

TEST(GameState, GridWithoutSafeCellsIsNeverWon) {
  GameState state;
  EventLog log(state);
  // With no safe cells, comparing 0 cleared with 0 in total would look like a win at once.
  state.setup(only_mines(), 3);
  EXPECT_EQ(state.safe_total(), 0);
  play(state, "d");
  EXPECT_EQ(log.lines, std::vector<std::string>{"lives_changed 2 PLAYING"});
  EXPECT_EQ(state.result(), GameState::Result::PLAYING);
}

TEST(GameState, SetupStartsAFreshPlaySilently) {
  GameState state;
  state.setup(two_safe_cells(), 1);
  play(state, "d");
  // Subscribing after the lost play leaves only events from the second setup() to be logged.
  EventLog log(state);
  state.setup(two_safe_cells(), 2);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(state.result(), GameState::Result::PLAYING);
  EXPECT_EQ(state.lives(), 2);
}

// The lives a saved play lost were told in its first session: only the moves
// after it are announced.
TEST(GameState, ResumeTakesUpASavedPlaySilently) {
  PlayModel saved = PlayModel::start(two_safe_cells(), 3);
  // The cell (0, 0) is a mine, so the saved play goes from 3 lives to 2.
  saved.clear({0, 0});
  GameState state;
  state.setup(two_safe_cells(), 3);
  EventLog log(state);
  state.resume(saved);
  // The resumed lives have to count as already announced; comparing them with the 3 from setup()
  // would send lives_changed here.
  state.announce();
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(state.lives(), 2);
  // Both safe cells are still hidden in the saved play, so two clears win it.
  play(state, "cc");
  EXPECT_EQ(log.lines, std::vector<std::string>{"won WON"});
}

}  // namespace
}  // namespace gf
