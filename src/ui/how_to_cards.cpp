/*
 * Holds the how-to's fixed content: one small board written as text rows, the picture that goes on
 * it, and the cards' words and moves. A card stores no board of its own; play_of starts a fresh
 * play on the shared grid, makes the card's clears and then its flags. The cards, the grid and the
 * hidden clues are each built on first use and kept until the program ends.
 */
#include "ui/how_to_cards.h"

namespace gf {

namespace {

// The mines stand on the heart's blank cells, as the generator places them.
const std::vector<std::string> MINE_ROWS = {"#.#.#", ".....", ".....", "#...#", "##.##"};
// Letters stand on the '.' cells of MINE_ROWS and dots on its '#' cells, so a change to one table
// needs the matching change in the other.
const std::vector<std::string> PICTURE_ROWS = {".r.r.", "rwrrr", "rrrrr", ".rrr.", "..r.."};

// Pairs are {column, row}. Rows 1 and 2 of MINE_ROWS hold no mine, so none of these ten clears
// detonates. {1, 1} touches the mines at {0, 0} and {2, 0}, which makes it one of the 2s the third
// card speaks of.
const std::vector<CellCoord> MIDDLE_ROWS = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                                            {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};

// The extra cells go last, so the mine at {0, 3} blows up after the ten safe clears.
std::vector<CellCoord> middle_rows_and(std::vector<CellCoord> more) {
  std::vector<CellCoord> cells = MIDDLE_ROWS;
  cells.insert(cells.end(), more.begin(), more.end());
  return cells;
}

std::vector<HowToCard> make_cards() {
  return {
      {"Clear every safe cell",
       {"Each cell is safe or hides a mine.", "Every safe cell you clear paints a pixel of the picture.",
        "Clear them all to win."},
       middle_rows_and({{1, 0}, {3, 0}, {1, 3}, {2, 3}}),
       {}},
      {"Line clues",
       {"The numbers by a row or column are its runs of mines, in order.",
        "The bottom row's 2 2: two mines side by side, a gap, two more.", "A 0 means the line has no mine."},
       {},
       {}},
      {"Cell counts",
       {"A cleared cell shows how many of its eight neighbours are mines.",
        "Each 2 here touches two mines of the top row."},
       MIDDLE_ROWS,
       {}},
      {"Clear and Flag",
       {"Clear opens a cell. Flag marks a cell you know is a mine; no slip can clear it.",
        "Choose the mode with its button, then press cells.",
        "To flag in either mode, right-click a cell or hold a finger on it."},
       MIDDLE_ROWS,
       {{0, 0}, {2, 0}, {4, 0}}},
      {"Lives and blasts",
       {"Clearing a mine costs a life and scars the board.", "A blast at the edge destroys the clues beside it.",
        "With no life left, the play is lost."},
       middle_rows_and({{0, 3}}),
       {}},
      {"Glitch glyphs",
       {"Glitch glyphs hide a clue or a cell's count.", "The other clues still settle every cell: no guessing needed."},
       MIDDLE_ROWS,
       {},
       true},
  };
}

}  // namespace

const std::vector<HowToCard>& HowToCards::all() {
  static const std::vector<HowToCard> cards = make_cards();
  return cards;
}

const Grid& HowToCards::grid() {
  static const Grid heart = Grid::from_rows(MINE_ROWS).value_or(Grid());
  return heart;
}

const std::vector<std::string>& HowToCards::picture() { return PICTURE_ROWS; }

// Static because show_card hands the board view this map's address, not a copy.
const HackMap& HowToCards::hacks() {
  static const HackMap hidden{{4}, {}, {{1, 1}}};
  return hidden;
}

PlayModel HowToCards::play_of(const HowToCard& card) {
  PlayModel play = PlayModel::start(grid(), LIVES);
  for (const CellCoord cell : card.clears) play.clear(cell);
  for (const CellCoord cell : card.flags) play.toggle_flag(cell);
  return play;
}

}  // namespace gf
