#include "core/puzzle_generator.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <optional>

#include "core/clue_hiding.h"
#include "core/clue_solver.h"
#include "core/mine_drops.h"
#include "core/picture_motifs.h"
#include "core/pseudo_random.h"
#include "core/puzzle_file_text.h"
#include "core/text_rules.h"

namespace gf {

namespace {

// Mines are placed this much above the tier's share: thinning takes some away.
constexpr int EXTRA_MINE_PERCENT = 4;
// Of the undecided mines of a round, at most one in this many become safe.
constexpr int DROP_SHARE = 4;
// Cells tried per hidden count wanted, bounding the solves.
constexpr int CELL_TRIES_PER_TARGET = 2;
constexpr int CELL_TRIES_EXTRA = 4;
// Clear of the salts of the tiers' boards.
constexpr std::uint64_t PICTURE_SALT = 1000;

struct Board {
  Grid grid;
  HackMap hacks;
  PuzzleWork work;
};

int percent_of(int total, int percent) { return (total * percent + 50) / 100; }

// Where mines may go, in reading order; found once for all boards on the picture.
std::vector<CellCoord> colourless_cells(const std::vector<std::string>& picture) {
  std::vector<CellCoord> cells;
  for (std::size_t y = 0; y < picture.size(); ++y) {
    for (std::size_t x = 0; x < picture[y].size(); ++x) {
      if (picture[y][x] == '.') cells.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
  }
  return cells;
}

// `aim` shifts the share placed by what the earlier boards' thinning missed by.
void place_mines(Grid& grid, std::vector<CellCoord> candidates, const DifficultyTier& tier, int aim,
                 PseudoRandom& random, ClueSolver& solver) {
  random.shuffle(candidates);
  const int share = random.between(tier.min_mine_percent, tier.max_mine_percent) + EXTRA_MINE_PERCENT + aim;
  const auto count = static_cast<std::size_t>(
      std::min(percent_of(grid.width() * grid.height(), share), static_cast<int>(candidates.size())));
  for (std::size_t i = 0; i < count; ++i) grid.set_mine(candidates[i].x, candidates[i].y, true);
  MineDrops::until_solvable(grid, solver, [&random](std::vector<CellCoord>& undecided) {
    random.shuffle(undecided);
    undecided.resize(std::max<std::size_t>(1, undecided.size() / DROP_SHARE));
  });
}

// Hidden in a shuffled order. The work of each solve that keeps a clue
// becomes the board's: the solver's measure does not depend on the order the
// clues are listed in.
void choose_hacks(Board& board, const DifficultyTier& tier, PseudoRandom& random, ClueSolver& solver) {
  const Grid& grid = board.grid;
  ClueHiding::Order order;
  order.lines.resize(static_cast<std::size_t>(grid.width() + grid.height()));
  std::iota(order.lines.begin(), order.lines.end(), 0);
  random.shuffle(order.lines);
  order.line_target = percent_of(static_cast<int>(order.lines.size()), tier.margin_hack_percent);
  order.cells = grid.safe_cells();
  random.shuffle(order.cells);
  order.cell_target = percent_of(static_cast<int>(order.cells.size()), tier.cell_hack_percent);
  order.cells.resize(std::min(order.cells.size(),
                              static_cast<std::size_t>(order.cell_target * CELL_TRIES_PER_TARGET + CELL_TRIES_EXTRA)));
  HackMap& chosen = board.hacks;
  chosen = ClueHiding::while_solvable(grid, solver, order, &board.work);
  // Sorted as a puzzle file gives them back.
  std::sort(chosen.rows.begin(), chosen.rows.end());
  std::sort(chosen.cols.begin(), chosen.cols.end());
  std::sort(chosen.cells.begin(), chosen.cells.end());
}

Board make_board(const PuzzleRecipe& recipe, const std::vector<CellCoord>& colourless, const DifficultyTier& tier,
                 int aim, PseudoRandom& random, ClueSolver& solver) {
  Board board{Grid(recipe.width, recipe.height), {}, {}};
  place_mines(board.grid, colourless, tier, aim, random, solver);
  // The thinning's last solve was of the layout as it stays, nothing hidden.
  board.work = solver.work();
  choose_hacks(board, tier, random, solver);
  return board;
}

// Picture `index` of the seed and size: 0 its own, the others repaints.
MotifPicture paint_picture(std::uint64_t size_seed, const PuzzleRecipe& recipe, int index) {
  PseudoRandom random(index == 0 ? size_seed
                                 : PseudoRandom::sub_seed(size_seed, PICTURE_SALT + static_cast<std::uint64_t>(index)));
  return PictureMotifs::paint(random, recipe.width, recipe.height);
}

// The change of the next board's mine share a board asks for: what its share
// missed the tier's by.
int aim_step(const DifficultyTier& tier, const PuzzleWork& work) {
  const int percent = work.mine_percent();
  return std::clamp(percent, tier.min_mine_percent, tier.max_mine_percent) - percent;
}

struct Search {
  std::optional<Board> best;
  MotifPicture picture;
  int distance = INT_MAX;
  int aim = 0;
};

// Boards on one picture with sub-seeds of their own, until one is in the tier.
// True when one of them became the best.
bool search_picture(const std::vector<CellCoord>& colourless, std::uint64_t salt_base, std::uint64_t size_seed,
                    const PuzzleRecipe& recipe, const DifficultyTier& tier, ClueSolver& solver, Search& search) {
  bool improved = false;
  for (int attempt = 0; attempt < PuzzleGenerator::ATTEMPTS_PER_PICTURE && search.distance > 0; ++attempt) {
    PseudoRandom random(PseudoRandom::sub_seed(size_seed, salt_base + static_cast<std::uint64_t>(attempt) + 1));
    Board board = make_board(recipe, colourless, tier, search.aim, random, solver);
    search.aim += aim_step(tier, board.work);
    const int distance = tier.distance(board.work);
    if (distance < search.distance) {
      search.distance = distance;
      search.best = std::move(board);
      improved = true;
    }
  }
  return improved;
}

}  // namespace

std::string GeneratedPuzzle::file_text() const { return puzzle_file_text(name, lives, rows, picture, hacks); }

GeneratedPuzzle PuzzleGenerator::generate(const PuzzleRecipe& recipe) {
  GeneratedPuzzle puzzle;
  puzzle.recipe = recipe;
  if (!recipe.is_valid()) {
    puzzle.error = format_text("Unsupported size %dx%d (each side must be %d..%d)", recipe.width, recipe.height,
                               Grid::MIN_SIZE, Grid::MAX_SIZE);
    return puzzle;
  }
  // The picture follows from the seed and size: each tier shows it, unless
  // it has fewer colourless cells than the tier's least mine share or no board
  // on it lands in the tier; then the seed's next picture is tried, the last
  // one always.
  const std::uint64_t size_seed = PseudoRandom::sub_seed(
      recipe.seed, static_cast<std::uint64_t>(recipe.width) << 8 | static_cast<std::uint64_t>(recipe.height));
  const DifficultyTier& tier = DifficultyTier::of(recipe.difficulty);
  ClueSolver solver;
  Search search;
  for (int index = 0; index < PuzzleGenerator::PICTURE_TRIES && search.distance > 0; ++index) {
    MotifPicture motif = paint_picture(size_seed, recipe, index);
    const std::vector<CellCoord> colourless = colourless_cells(motif.rows);
    const bool last = index + 1 == PuzzleGenerator::PICTURE_TRIES;
    const int colourless_percent = static_cast<int>(colourless.size()) * 100 / (recipe.width * recipe.height);
    if (!last && colourless_percent < tier.min_mine_percent) continue;
    const auto salt_base = (static_cast<std::uint64_t>(recipe.difficulty) * PuzzleGenerator::PICTURE_TRIES +
                            static_cast<std::uint64_t>(index)) *
                           PuzzleGenerator::ATTEMPTS_PER_PICTURE;
    if (search_picture(colourless, salt_base, size_seed, recipe, tier, solver, search)) {
      search.picture = std::move(motif);
    }
  }
  MotifPicture& motif = search.picture;
  std::optional<Board>& best = search.best;
  puzzle.ok = true;
  puzzle.name = std::move(motif.name);
  puzzle.lives = tier.lives;
  puzzle.rows = best->grid.to_rows();
  puzzle.picture = std::move(motif.rows);
  puzzle.hacks = std::move(best->hacks);
  puzzle.work = best->work;
  return puzzle;
}

}  // namespace gf
