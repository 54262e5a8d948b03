/*
 * Pins the text glitching to exact outputs, from the key's hash through the mixing step and the
 * glyph table to whole strings. The result depends on the text, the key and the strength alone, so
 * the same call must give the same string again. The later tests check what holds for other inputs
 * too: the character count stays the same, and the first letter stays readable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/text_rules.h"
#include "look/glitch_text.h"

namespace gf {

struct GlitchTextProbe {
  static std::uint32_t mix(std::uint32_t seed, std::uint32_t index) { return GlitchText::_mix(seed, index); }
  static bool is_letter(char32_t c) { return GlitchText::_is_letter(c); }
};

namespace {

TEST(GlitchText, HashKeyIsFnv1aOverUtf8Bytes) {
  struct Case {
    const char* key;
    std::uint32_t hash;
  };
  // An empty key leaves the FNV-1a starting value untouched.
  const Case cases[] = {
      {"", 2166136261u},
      {"a", 0xE40C292Cu},
      {"abc", 440920331u},
      {"Sunset", 1638008359u},
  };
  for (const auto& c : cases) EXPECT_EQ(GlitchText::hash_key(c.key), c.hash) << c.key;
}

TEST(GlitchText, MixMatchesReferenceValues) {
  struct Case {
    std::uint32_t index;
    std::uint32_t mixed;
  };
  const Case cases[] = {
      {0, 763966640u}, {1, 27031748u}, {101, 1450020541u}, {202, 92214206u}, {303, 1139399340u}, {404, 1214474269u},
  };
  for (const auto& c : cases) {
    // The seed is the hash of "abc" from the test above.
    EXPECT_EQ(GlitchTextProbe::mix(440920331u, c.index), c.mixed) << c.index;
  }
}

TEST(GlitchText, OnlyAsciiCapitalsAreLetters) {
  EXPECT_TRUE(GlitchTextProbe::is_letter(U'A'));
  EXPECT_TRUE(GlitchTextProbe::is_letter(U'Z'));
  EXPECT_FALSE(GlitchTextProbe::is_letter(U'a'));
  // '@' and '[' are the direct neighbours of 'A' and 'Z' in ASCII, so they catch a range that is
  // off by one.
  EXPECT_FALSE(GlitchTextProbe::is_letter(U'@'));
  EXPECT_FALSE(GlitchTextProbe::is_letter(U'['));
  EXPECT_FALSE(GlitchTextProbe::is_letter(U'\u00C9'));
}

TEST(GlitchText, GlyphIndexWrapsIntoTheTable) {
  struct Case {
    std::int64_t key;
    const char* glyph;
  };
  // The table has 25 entries and negative keys wrap from its end: -1 gives entry 24. 4294967295
  // leaves 20. The smallest 64-bit value leaves -8, hence entry 17; it has no positive
  // counterpart, so negating the key first would overflow.
  const Case cases[] = {
      {0, "_"},  {6, "\\"},      {18, "*"},  {19, "\u00BF"},         {24, "\u00FF"},
      {25, "_"}, {-1, "\u00FF"}, {-25, "_"}, {4294967295, "\u00A1"}, {std::numeric_limits<std::int64_t>::min(), "&"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlitchText::glyph(c.key), c.glyph) << c.key;
}

TEST(GlitchText, GlitchesTextsSeededByThemselves) {
  struct Case {
    const char* text;
    double strength;
    const char* expected;
  };
  const double standard = GlitchText::DEFAULT_STRENGTH;
  // Strengths outside 0 to 1 act like the nearer end: 7.5 matches 1.0, and -1.0 just capitalizes,
  // as 0.0 does. Digits stay as they are, and in a text of three spaces the first one is kept.
  const Case cases[] = {
      {"Sunset", standard, "5UN$ET"},
      {"Hello World", standard, "H3|L0 W0RLD"},
      {"Crypt Lynx", standard, "CRYP+_|YN\u00BF"},
      {"abc", standard, "4BC"},
      {"Lynx", standard, "LYNX"},
      {"Hello World", 1.0, "H3||0 \u00A10R|D"},
      {"Hello World", 7.5, "H3||0 \u00A10R|D"},
      {"Hello World", 0.0, "HELLO WORLD"},
      {"Crypt Lynx", -1.0, "CRYPT LYNX"},
      {"", standard, ""},
      {"1 2 3", standard, "1 2 3"},
      {"   ", standard, " __"},
      {"\u00E9", standard, "\u00C9"},
  };
  for (const auto& c : cases) {
    // The text is its own key, which is why "Lynx" alone comes out differently from the same word
    // inside "Crypt Lynx".
    EXPECT_EQ(GlitchText::glitch(c.text, c.text, c.strength), c.expected) << c.text << " at " << c.strength;
  }
}

TEST(GlitchText, KeepsTheCharacterCountOfAnyInput) {
  // Malformed UTF-8 counts one character per bad byte.
  struct Case {
    std::string text;
    std::size_t characters;
  };
  // A cut-off sequence and an encoded surrogate count byte by byte, giving 2 and 3. The literal
  // with "cd" is split because c and d would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"\xC3", 1},
      {"ab\xFF\xFE"
       "cd",
       6},
      {"\xE2\x82", 2},
      {"\xED\xA0\x80", 3},
      {std::string("a\0b", 3), 3},
      {"\xC5\x82\xC4\xB1stanbul", 9},
      // Long enough for look-alikes, a broken letter and underscored spaces.
      {"sailing through the neon city", 29},
      {"\xC3\xA9t\xC3\xA9 \xC3\xA0 l'\xC3\xAEle de r\xC3\xA9", 17},
  };
  for (const auto& c : cases) {
    // Covers capitals alone, the usual mix and the strongest glitching, since each replacement
    // must be one character for one.
    for (const double strength : {0.0, GlitchText::DEFAULT_STRENGTH, 1.0}) {
      const std::string out = GlitchText::glitch(c.text, c.text, strength);
      EXPECT_EQ(character_count(out), c.characters) << c.text << " at " << strength << ": " << out;
      EXPECT_EQ(GlitchText::glitch(c.text, c.text, strength), out) << c.text;
    }
  }
  // Capitals stay within the font's range: l-stroke, y-diaeresis, micro sign.
  EXPECT_EQ(GlitchText::glitch("\u0142\u00FF\u00B5", "x", 0.0), "\u0141\u0178\u00B5");
}

TEST(GlitchText, FirstCharacterNeverBecomesASymbolOrBroken) {
  // Across many seeds the first letter is either kept or turned into its digit.
  for (int seed = 0; seed < 200; ++seed) {
    const std::string out = GlitchText::glitch("sailing through neon", std::to_string(seed), 1.0);
    // Later in a word an S may turn into '$', as in "5UN$ET", but here that would fail.
    EXPECT_TRUE(out[0] == 'S' || out[0] == '5') << seed << ": " << out;
  }
}

}  // namespace
}  // namespace gf
