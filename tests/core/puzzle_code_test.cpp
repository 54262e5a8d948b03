/*
 * Checks the short text codes that stand for a puzzle recipe of seed, width, height and
 * difficulty. Recipes go through PuzzleCode::of and back through parse, and some codes are pinned
 * as literals. The parse tests then cover loose typing, malformed text, single wrong symbols and
 * codes that are well formed but name a board the game does not have. Together they also fix the
 * order in which parse judges a text: length, then characters, then the check, then size, then
 * difficulty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/integer_mix.h"
#include "core/puzzle_code.h"

namespace gf {
namespace {

// Gives 19 seeds: seven at the edges of the 32-bit range and around its top bit, and twelve mixed
// ones with bits spread over the whole word.
std::vector<std::uint32_t> some_seeds() {
  std::vector<std::uint32_t> seeds = {0, 1, 2, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu};
  for (std::uint32_t i = 0; i < 12; ++i) seeds.push_back(mix32(i));
  return seeds;
}

// The shape is five symbols, a dash at index 5 and five more symbols. Length is tested first, so
// that code[5] is not read from a shorter string.
bool is_code_shaped(const std::string& code) {
  if (code.size() != 11 || code[5] != '-') return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (i != 5 && PuzzleCode::ALPHABET.find(code[i]) == std::string_view::npos) return false;
  }
  return true;
}

// Covers all combinations of size and difficulty for the seeds. ASSERT stops at the first failure,
// which keeps a broken encoding from printing thousands of lines.
TEST(PuzzleCode, EveryValidRecipeComesBack) {
  for (const std::uint32_t seed : some_seeds()) {
    for (int width = Grid::MIN_SIZE; width <= Grid::MAX_SIZE; ++width) {
      for (int height = Grid::MIN_SIZE; height <= Grid::MAX_SIZE; ++height) {
        for (const Difficulty difficulty : ALL_DIFFICULTIES) {
          const PuzzleRecipe recipe{seed, width, height, difficulty};
          const std::string code = PuzzleCode::of(recipe);
          ASSERT_TRUE(is_code_shaped(code)) << code;
          const PuzzleCodeResult parsed = PuzzleCode::parse(code);
          ASSERT_TRUE(parsed.ok) << code << ": " << parsed.error;
          ASSERT_EQ(parsed.recipe, recipe) << code;
        }
      }
    }
  }
}

// The codes players may already have shared stay what they were.
TEST(PuzzleCode, PinnedCodes) {
  struct Case {
    PuzzleRecipe recipe;
    const char* code;
  };
  // A round trip would still pass if of and parse changed together; only literals catch that. The
  // second and third recipes differ in difficulty alone, yet their codes share no symbol in the
  // same place.
  const Case cases[] = {
      {{0, 5, 5, Difficulty::NORMAL}, "NYZ5N-W27M9"},
      {{1, 10, 10, Difficulty::NORMAL}, "YNA9C-W7Q4K"},
      {{1, 10, 10, Difficulty::HARD}, "5WSKM-G6Y9W"},
      {{1, 10, 11, Difficulty::NORMAL}, "LDL2B-SXP4D"},
      {{0xffffffffu, 12, 12, Difficulty::NORMAL}, "5X2N9-XVANU"},
  };
  for (const auto& c : cases) EXPECT_EQ(PuzzleCode::of(c.recipe), c.code);
}

TEST(PuzzleCode, NeighbouringSeedsShareFewSymbols) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    const std::string one = PuzzleCode::of({seed, 10, 10, Difficulty::NORMAL});
    const std::string next = PuzzleCode::of({seed + 1, 10, 10, Difficulty::NORMAL});
    int same = 0;
    // The dash at index 5 matches in any pair and is left out, so the limit is 4 equal symbols out
    // of 10.
    for (std::size_t i = 0; i < one.size(); ++i) same += i != 5 && one[i] == next[i];
    EXPECT_LE(same, 4) << one << " " << next;
  }
}

// One field or pair is out of range in each recipe. Difficulties run from 0 to 3, so the cast to 4
// makes the first value past the end. The refusal is an empty string.
TEST(PuzzleCode, AnInvalidRecipeHasNoCode) {
  const PuzzleRecipe cases[] = {{1, 4, 10, Difficulty::NORMAL},
                                {1, 10, 13, Difficulty::NORMAL},
                                {1, 0, 0, Difficulty::NORMAL},
                                {1, 10, 10, static_cast<Difficulty>(4)}};
  for (const auto& recipe : cases) EXPECT_EQ(PuzzleCode::of(recipe), "") << recipe.width << "x" << recipe.height;
}

// Case, dashes and white space do not matter, wherever they stand. The last form puts 1,048,576
// dashes in front, so a length limit may count only the symbols, not the raw text.
TEST(PuzzleCodeParse, ReadsTypedAndPastedForms) {
  const PuzzleRecipe recipe{1, 10, 11, Difficulty::NORMAL};
  const std::string forms[] = {"LDL2B-SXP4D",         "ldl2b-sxp4d",
                               "LdL2bSxP4d",          "LDL2BSXP4D",
                               " LDL2B SXP4D ",       "L-D-L-2-B-S-X-P-4-D",
                               "--LDL2B--SXP4D--",    "LDL2B-SXP4D\n",
                               "\tLDL 2B-SX P4D\r\n", std::string(1 << 20, '-') + "LDL2B-SXP4D"};
  for (const std::string& form : forms) {
    const PuzzleCodeResult parsed = PuzzleCode::parse(form);
    // Messages show at most 40 characters, because one form is over a megabyte long.
    EXPECT_TRUE(parsed.ok) << form.substr(0, 40) << ": " << parsed.error;
    EXPECT_EQ(parsed.recipe, recipe) << form.substr(0, 40);
    EXPECT_EQ(parsed.error, "") << form.substr(0, 40);
  }
}

// Takes a string, not a char, since the character named may be several bytes long. It is quoted as
// typed: a lower-case "o" is reported as "o".
std::string not_in_alphabet(const char* character) {
  return std::string("\"") + character + "\" is not used in codes (there is no 0, O, 1 or I).";
}

TEST(PuzzleCodeParse, RefusesMalformedTextWithAClearMessage) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string short_ = std::string(PuzzleCode::TOO_SHORT);
  const std::string long_ = std::string(PuzzleCode::TOO_LONG);
  // An underscore is not skipped like a dash but counts as a symbol: "LDL2B_SXP4D" has 11 and is
  // too long, "LDL2B_SXP4" has 10 and gets the underscore named. The two bytes c3 a9 count as one
  // character, which makes that text 10 long as well. Its literal is split because the hex escape
  // would otherwise swallow the "0". A lone ff byte is not valid UTF-8 and is shown as the
  // replacement character.
  const Case cases[] = {
      {"", std::string(PuzzleCode::EMPTY)},
      {"  - -\n", std::string(PuzzleCode::EMPTY)},
      {"LDL2B-SXP4", short_},
      {"L", short_},
      // Length comes before the characters.
      {"LDL2O", short_},
      {"LDL2B-SXP4DD", long_},
      {"LDL2B-SXP4D-LDL2B-SXP4D", long_},
      {std::string(1 << 20, 'A'), long_},
      {"LDL2B-SXP40", not_in_alphabet("0")},
      {"LDL2B-SXPOD", not_in_alphabet("O")},
      {"LDL2B-SXPoD", not_in_alphabet("o")},
      {"1DL2B-SXP4D", not_in_alphabet("1")},
      {"iDL2B-SXP4D", not_in_alphabet("i")},
      {"LDL2B_SXP4D", long_},
      {"LDL2B_SXP4", not_in_alphabet("_")},
      {"LDL2B.SXP4", not_in_alphabet(".")},
      // The first stranger is named, a character of several bytes whole.
      {"LDL2B-SXP\xc3\xa9"
       "0",
       not_in_alphabet("\xc3\xa9")},
      {"LDL2B-SXP4\xff", not_in_alphabet("\xef\xbf\xbd")},
  };
  for (const auto& c : cases) {
    const PuzzleCodeResult parsed = PuzzleCode::parse(c.text);
    EXPECT_FALSE(parsed.ok) << c.text.substr(0, 40);
    EXPECT_EQ(parsed.error, c.error) << c.text.substr(0, 40);
  }
}

// Tries all other alphabet symbols at each of the ten places. Length and characters stay valid, so
// only the check can refuse them, and none may surface as a size or difficulty error instead.
TEST(PuzzleCodeParse, EveryMistypedSymbolIsCaught) {
  for (const std::uint32_t seed : some_seeds()) {
    const std::string code = PuzzleCode::of({seed, 8, 12, Difficulty::EXPERT});
    for (std::size_t at = 0; at < code.size(); ++at) {
      if (at == 5) continue;
      for (const char symbol : PuzzleCode::ALPHABET) {
        if (symbol == code[at]) continue;
        std::string typo = code;
        typo[at] = symbol;
        EXPECT_EQ(PuzzleCode::parse(typo).error, PuzzleCode::WRONG_CHECK) << code << " as " << typo;
      }
    }
  }
}

TEST(PuzzleCodeParse, AWellFormedCodeOutsideTheGameIsRefused) {
  struct Case {
    PuzzleCode::Fields fields;
    std::string_view error;
  };
  const Case cases[] = {
      {{1, 4, 10, 1}, PuzzleCode::BAD_SIZE},
      {{1, 10, 4, 1}, PuzzleCode::BAD_SIZE},
      {{1, 0, 0, 1}, PuzzleCode::BAD_SIZE},
      {{1, 13, 10, 1}, PuzzleCode::BAD_SIZE},
      {{1, 10, 15, 1}, PuzzleCode::BAD_SIZE},
      // The size is judged first.
      {{1, 15, 15, 7}, PuzzleCode::BAD_SIZE},
      {{1, 10, 10, 4}, PuzzleCode::BAD_DIFFICULTY},
      {{0xffffffffu, 12, 5, 7}, PuzzleCode::BAD_DIFFICULTY},
  };
  for (const auto& c : cases) {
    // spell writes the raw numbers without judging them, where of would return "" for such a
    // board. The check symbols therefore fit, and parse gets as far as the range tests.
    const std::string code = PuzzleCode::spell(c.fields);
    ASSERT_TRUE(is_code_shaped(code)) << code;
    const PuzzleCodeResult parsed = PuzzleCode::parse(code);
    EXPECT_FALSE(parsed.ok) << code;
    EXPECT_EQ(parsed.error, c.error) << code;
  }
}

// Ties spell to of: the same fields, with NORMAL as the number 1, must give the code pinned for
// that recipe above.
TEST(PuzzleCodeParse, SpellingValidFieldsIsTheRecipesCode) {
  EXPECT_EQ(PuzzleCode::spell({1, 10, 11, 1}), "LDL2B-SXP4D");
}

}  // namespace
}  // namespace gf
