#include "core/puzzle_code.h"

#include <array>
#include <optional>

#include "core/grid.h"
#include "core/text_rules.h"

namespace gf {

namespace {

// The data, from the lowest bit: seed, width, height, difficulty. The code
// is the scrambled data followed by a check of it.
constexpr int SEED_BITS = 32;
constexpr int SIDE_BITS = 4;
constexpr int DIFFICULTY_BITS = 3;
constexpr int WIDTH_SHIFT = SEED_BITS;
constexpr int HEIGHT_SHIFT = WIDTH_SHIFT + SIDE_BITS;
constexpr int DIFFICULTY_SHIFT = HEIGHT_SHIFT + SIDE_BITS;
constexpr int DATA_BITS = DIFFICULTY_SHIFT + DIFFICULTY_BITS;
constexpr int CHECK_BITS = 7;
constexpr int SYMBOL_BITS = 5;
static_assert(DATA_BITS + CHECK_BITS == SYMBOL_BITS * static_cast<int>(PuzzleCode::SYMBOLS));
static_assert(PuzzleCode::ALPHABET.size() == 1u << SYMBOL_BITS);

constexpr std::uint64_t bits(int count) { return (std::uint64_t{1} << count) - 1; }
constexpr std::uint64_t DATA_MASK = bits(DATA_BITS);

// The inverse of an odd number modulo 2^64 (Newton's iteration doubles the
// correct low bits each step), so also modulo 2^43.
constexpr std::uint64_t inverse_of_odd(std::uint64_t odd) {
  std::uint64_t inverse = odd;
  for (int step = 0; step < 5; ++step) inverse *= 2 - odd * inverse;
  return inverse;
}

constexpr std::array<std::uint64_t, 3> FACTORS = {0x9e3779b97f4a7c15u & DATA_MASK, 0xbf58476d1ce4e5b9u & DATA_MASK,
                                                  0x94d049bb133111ebu & DATA_MASK};
// Each at least half the width, so a shift-xor undoes itself.
constexpr std::array<int, 3> SHIFTS = {22, 24, 23};
static_assert(SHIFTS[0] * 2 >= DATA_BITS && SHIFTS[1] * 2 >= DATA_BITS && SHIFTS[2] * 2 >= DATA_BITS);

// Multiplications carry low bits upward, shift-xors bring high bits down:
// every bit of the data reaches every symbol.
constexpr std::uint64_t scramble(std::uint64_t value) {
  for (std::size_t round = 0; round < FACTORS.size(); ++round) {
    value = (value * FACTORS[round]) & DATA_MASK;
    value ^= value >> SHIFTS[round];
  }
  return value;
}

constexpr std::uint64_t unscramble(std::uint64_t value) {
  for (std::size_t round = FACTORS.size(); round-- > 0;) {
    value ^= value >> SHIFTS[round];
    value = (value * inverse_of_odd(FACTORS[round])) & DATA_MASK;
  }
  return value;
}

static_assert(unscramble(scramble(0x3456789abcdu)) == 0x3456789abcdu);

// A CRC of degree 7 (x^7 + x^3 + 1) finds every error within 7 neighbouring
// bits, so every mistyped symbol, which changes 5 of them.
constexpr std::uint64_t CHECK_POLYNOMIAL = 0x89;

constexpr std::uint64_t check_of(std::uint64_t scrambled) {
  std::uint64_t rest = scrambled << CHECK_BITS;
  for (int bit = DATA_BITS + CHECK_BITS - 1; bit >= CHECK_BITS; --bit) {
    if ((rest >> bit) & 1) rest ^= CHECK_POLYNOMIAL << (bit - CHECK_BITS);
  }
  return rest;
}

constexpr std::uint64_t field(std::uint64_t value, int shift, int count) { return (value >> shift) & bits(count); }

bool is_ignored(char c) { return c == ' ' || c == '-' || c == '\t' || c == '\r' || c == '\n'; }

// A text's characters that count, at most one past a code's length: more
// only tells that the text is too long, so nothing grows with the input.
struct Symbols {
  std::array<std::string_view, PuzzleCode::SYMBOLS + 1> characters;
  std::size_t count = 0;
};

Symbols symbols_of(std::string_view text) {
  Symbols symbols;
  for (std::size_t i = 0; i < text.size() && symbols.count < symbols.characters.size();) {
    if (is_ignored(text[i])) {
      ++i;
      continue;
    }
    const std::string_view character = split_characters(text.substr(i, 4)).front();
    symbols.characters[symbols.count++] = character;
    i += character.size();
  }
  return symbols;
}

// The symbol's value, either case; nothing for a character outside the alphabet.
std::optional<std::uint64_t> symbol_value(std::string_view character) {
  if (character.size() != 1) return std::nullopt;
  char c = character[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::size_t found = PuzzleCode::ALPHABET.find(c);
  if (found == std::string_view::npos) return std::nullopt;
  return found;
}

PuzzleCodeResult refused(std::string error) { return {false, std::move(error), {}}; }

}  // namespace

std::string PuzzleCode::spell(const Fields& fields) {
  const std::uint64_t data = fields.seed | (fields.width & bits(SIDE_BITS)) << WIDTH_SHIFT |
                             (fields.height & bits(SIDE_BITS)) << HEIGHT_SHIFT |
                             (fields.difficulty & bits(DIFFICULTY_BITS)) << DIFFICULTY_SHIFT;
  const std::uint64_t scrambled = scramble(data);
  const std::uint64_t value = scrambled << CHECK_BITS | check_of(scrambled);
  std::string code;
  for (int symbol = static_cast<int>(SYMBOLS) - 1; symbol >= 0; --symbol) {
    code += ALPHABET[static_cast<std::size_t>(field(value, symbol * SYMBOL_BITS, SYMBOL_BITS))];
    if (code.size() == SYMBOLS / 2) code += '-';
  }
  return code;
}

std::string PuzzleCode::of(const PuzzleRecipe& recipe) {
  if (!recipe.is_valid() || !is_known_difficulty(recipe.difficulty)) return {};
  return spell({recipe.seed, static_cast<unsigned>(recipe.width), static_cast<unsigned>(recipe.height),
                static_cast<unsigned>(recipe.difficulty)});
}

PuzzleCodeResult PuzzleCode::parse(std::string_view text) {
  const Symbols symbols = symbols_of(text);
  if (symbols.count == 0) return refused(std::string(EMPTY));
  if (symbols.count < SYMBOLS) return refused(std::string(TOO_SHORT));
  if (symbols.count > SYMBOLS) return refused(std::string(TOO_LONG));
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < SYMBOLS; ++i) {
    const std::optional<std::uint64_t> symbol = symbol_value(symbols.characters[i]);
    if (!symbol) return refused(format_text(NOT_IN_ALPHABET, valid_utf8(symbols.characters[i]).c_str()));
    value = value << SYMBOL_BITS | *symbol;
  }
  const std::uint64_t scrambled = value >> CHECK_BITS;
  if ((value & bits(CHECK_BITS)) != check_of(scrambled)) return refused(std::string(WRONG_CHECK));
  const std::uint64_t data = unscramble(scrambled);
  const auto width = static_cast<int>(field(data, WIDTH_SHIFT, SIDE_BITS));
  const auto height = static_cast<int>(field(data, HEIGHT_SHIFT, SIDE_BITS));
  if (!Grid::is_valid_size(width, height)) return refused(std::string(BAD_SIZE));
  const std::uint64_t difficulty = field(data, DIFFICULTY_SHIFT, DIFFICULTY_BITS);
  if (difficulty >= ALL_DIFFICULTIES.size()) return refused(std::string(BAD_DIFFICULTY));
  return {true,
          {},
          {static_cast<std::uint32_t>(data & bits(SEED_BITS)), width, height,
           ALL_DIFFICULTIES[static_cast<std::size_t>(difficulty)]}};
}

}  // namespace gf
