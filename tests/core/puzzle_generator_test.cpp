/*
 * Checks the chain that turns a recipe into a playable board: the seeded random numbers, the
 * painted motifs, the generator, and the tiers that rate the result. Generated boards are written
 * out as file text, read back by PuzzleLoader and solved again by ClueSolver, so the generator's
 * own record of its work is compared with a second count. Pinned hashes hold the exact bytes for
 * chosen recipes and days. The tier tests work on samples of seeds, comparing medians or counting
 * boards inside their tier, because single boards may stray. All seeds are fixed, so a failure can
 * be repeated.
 */
#include "core/puzzle_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_date.h"
#include "core/clue_solver.h"
#include "core/daily_puzzle.h"
#include "core/picture_motifs.h"
#include "core/pseudo_random.h"
#include "core/puzzle_loader.h"

namespace gf {
namespace {

// The characters a picture row may hold; '.' is a cell without colour, the only kind that may hide
// a mine.
constexpr std::string_view PICTURE_LETTERS = "roygcbpw.";

struct Size {
  int width;
  int height;
};
// Square, wide, tall and the extremes.
const std::vector<Size> SIZES = {{5, 5},  {7, 9},  {9, 7},  {10, 10}, {12, 12},
                                 {12, 6}, {6, 12}, {5, 12}, {12, 5},  {8, 11}};

// 64-bit FNV-1a: xor the byte in, then multiply, with overflow wrapping as the hash expects. The
// cast to an unsigned byte keeps bytes above 127 from being sign-extended where char is signed,
// which would change the hash between platforms.
std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Takes a copy, so the caller's order survives the sort. The list must not be empty. An odd count
// has a true middle, such as index 15 of 31; an even count gives the upper of the two middle
// values.
int median(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST(PseudoRandom, IsSplitMix64) {
  // The first outputs of SplitMix64 from the seed 0, as its reference gives them.
  PseudoRandom random(0);
  EXPECT_EQ(random.next(), 0xe220a8397b1dcdafull);
  EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ull);
  EXPECT_EQ(random.next(), 0x06c45d188009454full);
}

TEST(PseudoRandom, BelowStaysInRangeAndReachesEveryValue) {
  PseudoRandom random(42);
  for (std::uint32_t bound : {1u, 2u, 3u, 7u, 100u, 0x80000001u}) {
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const std::uint32_t value = random.below(bound);
      ASSERT_LT(value, bound);
      seen.insert(value);
    }
    // Full coverage is asked only of small bounds, since 2000 draws cannot reach all values below
    // 0x80000001. For 100 they are ample: a given value is missed with a chance of about 0.99 to
    // the power 2000.
    if (bound <= 100) {
      EXPECT_EQ(seen.size(), bound);
    }
  }
  // Degenerate ranges have defined answers: a bound of 0 gives 0, and an upper end below the lower
  // one gives the lower.
  EXPECT_EQ(random.below(0), 0u);
  EXPECT_EQ(random.between(5, 5), 5);
  EXPECT_EQ(random.between(5, 2), 5);
}

// Equal seeds must give equal orders. The shuffled list must differ from the input, which rules
// out a shuffle that does nothing, and sorting it must restore the input, which shows that no item
// was lost or doubled.
TEST(PseudoRandom, ShuffleIsAPermutationFixedBySeed) {
  std::vector<int> items(50);
  for (int i = 0; i < 50; ++i) items[static_cast<std::size_t>(i)] = i;
  std::vector<int> first = items;
  std::vector<int> second = items;
  PseudoRandom a(9);
  PseudoRandom b(9);
  a.shuffle(first);
  b.shuffle(second);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, items);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, items);
}

TEST(PictureMotifs, EveryMotifFitsEverySizeAndLeavesRoomForMines) {
  for (int motif = 0; motif < PictureMotifs::COUNT; ++motif) {
    for (int width = Grid::MIN_SIZE; width <= Grid::MAX_SIZE; ++width) {
      for (int height = Grid::MIN_SIZE; height <= Grid::MAX_SIZE; ++height) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
          PseudoRandom random(seed);
          const MotifPicture picture = PictureMotifs::paint_motif(motif, random, width, height);
          SCOPED_TRACE(std::string(PictureMotifs::title(motif)) + " " + std::to_string(width) + "x" +
                       std::to_string(height) + " seed " + std::to_string(seed));
          ASSERT_EQ(picture.rows.size(), static_cast<std::size_t>(height));
          int colourless = 0;
          for (const std::string& row : picture.rows) {
            ASSERT_EQ(row.size(), static_cast<std::size_t>(width));
            for (char letter : row) {
              ASSERT_NE(PICTURE_LETTERS.find(letter), std::string_view::npos) << letter;
              colourless += letter == '.' ? 1 : 0;
            }
          }
          const int cells = width * height;
          // Multiplying by 100 instead of dividing avoids rounding. On a 5 x 5 board the limits of
          // 25 and 90 percent allow 7 to 22 colourless cells: 6 gives 600 against 625, and 23
          // gives 2300 against 2250.
          EXPECT_GE(colourless * 100, cells * 25);
          EXPECT_LE(colourless * 100, cells * 90);
          EXPECT_FALSE(picture.name.empty());
        }
      }
    }
  }
}

// Covers both sides out of range, one side alone, zero and a negative width. A refused recipe must
// also leave the rows empty, not half filled.
TEST(PuzzleGenerator, InvalidSizesAreRefused) {
  for (const Size size : std::vector<Size>{{0, 0}, {4, 4}, {13, 13}, {5, 13}, {4, 10}, {-5, 5}}) {
    const GeneratedPuzzle puzzle = PuzzleGenerator::generate({1, size.width, size.height, Difficulty::NORMAL});
    EXPECT_FALSE(puzzle.ok);
    EXPECT_NE(puzzle.error.find("Unsupported size"), std::string::npos) << puzzle.error;
    EXPECT_TRUE(puzzle.rows.empty());
  }
}

// Over a thousand boards of every tier and many sizes: each loads, both
// solves included, as it was generated, with its mines on colourless cells.
TEST(PuzzleGenerator, EveryBoardLoadsAndKeepsMinesOffThePicture) {
  int boards = 0;
  for (std::uint32_t seed = 1; seed <= 26; ++seed) {
    for (const Size size : SIZES) {
      for (Difficulty difficulty : ALL_DIFFICULTIES) {
        // The factor spaces the seeds out, from 7919 up to 205894, instead of using neighbours.
        const PuzzleRecipe recipe{seed * 7919u, size.width, size.height, difficulty};
        const GeneratedPuzzle puzzle = PuzzleGenerator::generate(recipe);
        SCOPED_TRACE(std::to_string(recipe.seed) + " " + std::to_string(size.width) + "x" +
                     std::to_string(size.height) + " " + std::string(difficulty_word(difficulty)));
        ASSERT_TRUE(puzzle.ok) << puzzle.error;
        // Going through the file text tests the writer and the loader together; the comparisons
        // below would show a field lost by either. Loading has to succeed before the grid is
        // dereferenced.
        const PuzzleLoader::Result loaded = PuzzleLoader::parse(puzzle.file_text());
        ASSERT_TRUE(loaded.ok) << loaded.error;
        EXPECT_EQ(loaded.name, puzzle.name);
        EXPECT_EQ(loaded.lives, DifficultyTier::of(difficulty).lives);
        EXPECT_EQ(loaded.grid->to_rows(), puzzle.rows);
        EXPECT_EQ(loaded.picture, puzzle.picture);
        EXPECT_EQ(loaded.hacks, puzzle.hacks);
        EXPECT_GT(puzzle.work.mines, 0);
        for (int y = 0; y < size.height; ++y) {
          for (int x = 0; x < size.width; ++x) {
            // Rows are indexed by y first and x second, for the board and its picture alike.
            const auto at = [&](const std::vector<std::string>& rows) {
              return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            };
            if (at(puzzle.rows) == '#') {
              ASSERT_EQ(at(puzzle.picture), '.') << x << "," << y;
            }
          }
        }
        // A fresh solver on the loaded grid, given the loaded hacks, must count the same work as
        // the generator recorded. The tiers are judged by that record, so a difference would put
        // boards in the wrong tier.
        ClueSolver solver;
        solver.solve(*loaded.grid, {}, &loaded.hacks);
        EXPECT_EQ(solver.work(), puzzle.work);
        ++boards;
      }
    }
  }
  // 26 seeds, 10 sizes and 4 tiers make 1040 boards. The floor fails the test if someone shortens
  // those lists too far.
  EXPECT_GE(boards, 1000);
}

TEST(PuzzleGenerator, SameRecipeSameBytesPinnedPerTier) {
  // FNV-1a 64 of the file text of seed 2027 on 10 x 10; a change here changes
  // every player's boards and codes.
  const std::vector<std::uint64_t> pinned = {0x189883614bff5b6cull, 0x7b56392839d7622aull, 0x828f26349ffdc20bull,
                                             0x3f0f0102a9d2ed99ull};
  for (Difficulty difficulty : ALL_DIFFICULTIES) {
    const PuzzleRecipe recipe{2027, 10, 10, difficulty};
    const std::string text = PuzzleGenerator::generate(recipe).file_text();
    // A second run in the same process must give the same text, which would fail if the generator
    // carried state from one call to the next.
    EXPECT_EQ(PuzzleGenerator::generate(recipe).file_text(), text);
    // The difficulty's number is the index into the pinned list, so the hashes have to stay in
    // enum order. On failure the new hash is printed in hex.
    EXPECT_EQ(fnv1a(text), pinned[static_cast<std::size_t>(difficulty)])
        << difficulty_word(difficulty) << " 0x" << std::hex << fnv1a(text);
  }
}

// Every player meets these boards on these days, on every platform.
TEST(PuzzleGenerator, FixedDaysGiveTheirPinnedBoards) {
  struct Case {
    const char* day;
    std::uint64_t hash;
    const char* name;
  };
  const Case cases[] = {
      {"2027-01-04", 0x5eac9f3923f2635aull, "Cyan Peaks"},
      {"2027-01-10", 0x429af6dd291998beull, "Violet Gem"},
      {"2028-02-29", 0x8f7edfbe3b19f35full, "Green Planet"},
  };
  for (const auto& c : cases) {
    // The day gives the recipe and the recipe gives the board, so a change in either step breaks
    // the hash. The parsed date is dereferenced unchecked; the days listed must be real ones, and
    // 29 February 2028 is, as 2028 is a leap year.
    const GeneratedPuzzle puzzle = PuzzleGenerator::generate(DailyPuzzle::recipe_for(*CalendarDate::parse(c.day)));
    EXPECT_EQ(fnv1a(puzzle.file_text()), c.hash) << c.day << " 0x" << std::hex << fnv1a(puzzle.file_text());
    EXPECT_EQ(puzzle.name, c.name) << c.day;
  }
}

TEST(PuzzleGenerator, SeedsSizesAndTiersGiveDifferentBoards) {
  std::set<std::string> texts;
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    for (Difficulty difficulty : ALL_DIFFICULTIES) {
      texts.insert(PuzzleGenerator::generate({seed, 9, 8, difficulty}).file_text());
      texts.insert(PuzzleGenerator::generate({seed, 8, 9, difficulty}).file_text());
    }
  }
  // 5 seeds, 4 tiers and 2 sizes make 40 texts. The set drops duplicates, so two equal boards
  // would lower the count. 9 x 8 and 8 x 9 have the same number of cells, which catches a
  // generator that mixes up width and height.
  EXPECT_EQ(texts.size(), 40u);
  // A seed shows its own picture in every tier whose boards it can carry.
  EXPECT_EQ(PuzzleGenerator::generate({3, 9, 8, Difficulty::EASY}).picture,
            PuzzleGenerator::generate({3, 9, 8, Difficulty::EXPERT}).picture);
}

// Compares neighbours, which is enough to order all tiers. Each minimum score lies above the
// maximum of the tier before, so the score ranges cannot overlap and a score belongs to one tier
// at most.
TEST(DifficultyTier, TiersRiseInOrder) {
  for (std::size_t i = 1; i < ALL_DIFFICULTIES.size(); ++i) {
    const DifficultyTier& easier = DifficultyTier::of(ALL_DIFFICULTIES[i - 1]);
    const DifficultyTier& harder = DifficultyTier::of(ALL_DIFFICULTIES[i]);
    EXPECT_EQ(harder.difficulty, ALL_DIFFICULTIES[i]);
    EXPECT_LT(harder.lives, easier.lives);
    EXPECT_GT(harder.min_score, easier.max_score);
    EXPECT_GT(harder.margin_hack_percent, easier.margin_hack_percent);
    EXPECT_GT(harder.cell_hack_percent, easier.cell_hack_percent);
    // Fewer mines: shorter runs, less for the line rule to go on.
    EXPECT_LT(harder.max_mine_percent, easier.max_mine_percent);
  }
}

// The medians of the generated boards climb with the tier at every size.
TEST(DifficultyTier, GeneratedMediansRiseEasyToExpert) {
  for (const Size size : std::vector<Size>{{7, 7}, {10, 10}, {12, 12}, {12, 6}}) {
    // Starting at -1 lets the first tier pass with a median of 0.
    int previous_score = -1;
    int previous_hacked = -1;
    for (Difficulty difficulty : ALL_DIFFICULTIES) {
      std::vector<int> scores;
      std::vector<int> hacked;
      for (std::uint32_t seed = 1; seed <= 31; ++seed) {
        const PuzzleWork work = PuzzleGenerator::generate({seed, size.width, size.height, difficulty}).work;
        scores.push_back(work.score());
        hacked.push_back(work.hacked_clues);
      }
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                   std::string(difficulty_word(difficulty)));
      EXPECT_GT(median(scores), previous_score);
      EXPECT_GE(median(hacked), previous_hacked);
      previous_score = median(scores);
      // The extra 1 after EASY turns the next "at least" into "more than": if EASY has a median of
      // 0 hacked clues, the following tier needs 1 or more. Later tiers may tie in hacked clues,
      // but their scores must still rise strictly.
      previous_hacked = median(hacked) + (difficulty == Difficulty::EASY ? 1 : 0);
    }
  }
}

// Square and long boards, the smallest included: a board named by a tier
// meets it, its score and its mine share, but for a rare few.
TEST(DifficultyTier, GeneratedBoardsLandInTheirTier) {
  constexpr int SEEDS = 40;
  // Whole-number arithmetic: 40 * 95 / 100 is 38, so at most 2 of the 40 boards may miss their
  // tier for a given size and difficulty.
  constexpr int MOST = SEEDS * 95 / 100;
  for (const Size size : std::vector<Size>{{5, 5}, {6, 6}, {8, 8}, {7, 9}, {12, 6}, {10, 10}, {12, 12}}) {
    for (Difficulty difficulty : ALL_DIFFICULTIES) {
      int inside = 0;
      for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        const PuzzleWork work = PuzzleGenerator::generate({seed, size.width, size.height, difficulty}).work;
        inside += DifficultyTier::of(difficulty).distance(work) == 0 ? 1 : 0;
      }
      EXPECT_GE(inside, MOST) << size.width << "x" << size.height << " " << difficulty_word(difficulty);
    }
  }
}

// The same work per line scores higher on a smaller board, whose lines hold
// fewer cells; a 10 x 10 board's score is its work per line as it is.
TEST(PuzzleWork, ScoreIsScaledToATenByTenBoard) {
  const auto score_of = [](int side) {
    PuzzleWork work;
    work.cells = side * side;
    work.lines = 2 * side;
    work.passes = 2;
    // Two steps per line at any size, so that only the scaling differs: a side of 10 has 20 lines
    // and 40 steps, a side of 5 has 10 lines and 20 steps.
    work.line_steps = 2 * work.lines;
    return work.score();
  };
  EXPECT_EQ(score_of(10), 2 * PuzzleWork::PASS_WEIGHT + 2 * PuzzleWork::STEP_WEIGHT * 10);
  EXPECT_GT(score_of(5), score_of(10));
  EXPECT_LT(score_of(12), score_of(10));
}

TEST(DifficultyTier, DistanceIsZeroInsideAndGrowsOutside) {
  const DifficultyTier& tier = DifficultyTier::of(Difficulty::HARD);
  PuzzleWork work;
  // With 100 cells the number of mines is also their percentage, so the mine counts below can be
  // taken straight from the tier's limits.
  work.cells = 100;
  work.lines = 20;
  work.mines = (tier.min_mine_percent + tier.max_mine_percent) / 2;
  work.passes = 1;
  work.line_steps = 20;
  // Steps until the score is within the range.
  while (work.score() < tier.min_score) ++work.count_steps;
  EXPECT_EQ(tier.distance(work), 0);
  // The score is still in range, so the distance comes from the mines alone: 3 points past the
  // maximum give exactly 3.
  work.mines = tier.max_mine_percent + 3;
  EXPECT_EQ(tier.distance(work), 3);
  // The mine share goes back to the lower limit, leaving the score as the only cause. The loop
  // above stopped at the first score to reach the minimum, so losing the one pass has to push it
  // below.
  work.mines = tier.min_mine_percent;
  work.passes = 0;
  EXPECT_GT(tier.distance(work), 0);
}

}  // namespace
}  // namespace gf
