/*
 * Turns a text into "hacked" lettering that depends only on the text, the seed key and the
 * strength. The text is decoded to code points and upper-cased, then letters are swapped for
 * look-alikes within a budget, one more may be broken if the budget was not used up, and spaces
 * may become underscores. Each choice is drawn from a hash of the seed and an index, without any
 * stored state, so changing a constant, an offset or the order of steps changes the lettering
 * produced.
 */
#include "look/glitch_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace gf {

// GLYPHS is written out as its own literal; these checks stop the build if it no longer equals
// SYMBOLS followed by BROKEN.
static_assert(GlitchText::SYMBOLS.size() == 19 && GlitchText::BROKEN.size() == 6);
static_assert(GlitchText::GLYPHS.substr(0, 19) == GlitchText::SYMBOLS &&
              GlitchText::GLYPHS.substr(19) == GlitchText::BROKEN);

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead.
int utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Malformed bytes become U+FFFD one by one, so any input yields characters.
std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = utf8_sequence_length(lead);
    if (length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t code = length == 0 ? 0 : lead & (0x7F >> length);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length; a smaller value is an
    // overlong form.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out.push_back(valid ? code : REPLACEMENT_CHARACTER);
    // After a malformed byte decoding resumes at the very next one, so a good character behind it
    // is not swallowed.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) append_utf8(out, c);
  return out;
}

// Simple one-to-one upper case within ASCII, Latin-1 and Latin Extended-A,
// the range the game's font draws; anything else (the micro sign, whose
// capital is Greek, included) stays as it is.
char32_t to_upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  // The division sign at 0xF7 sits among the lower-case letters but has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // The dotless i has to be handled before the pairs below, which would turn it into the dotted
  // capital at 0x130.
  if (c == 0x131) return U'I';
  if (c == 0x17F) return U'S';
  // Capitals and small letters alternate here, with the small one right after its capital. It is
  // odd in some stretches and even in others, since the unpaired 0x138, 0x149 and 0x178 shift the
  // pattern.
  const bool pairs_lower_odd = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool pairs_lower_even = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((pairs_lower_odd && c % 2 == 1) || (pairs_lower_even && c % 2 == 0)) return c - 1;
  return c;
}

template <std::size_t N>
std::optional<char32_t> substitute(const std::array<GlitchText::Substitution, N>& table, char32_t letter) {
  for (const auto& entry : table) {
    if (entry.letter == letter) return entry.replacement;
  }
  return std::nullopt;
}

std::size_t replacement_budget(std::size_t letters, double strength) {
  // Written as a negation so that a NaN strength gives no replacements either.
  if (letters == 0 || !(strength > 0)) return 0;
  const double share = std::min(strength, 1.0);
  const auto budget = static_cast<std::size_t>(std::floor(static_cast<double>(letters) * share));
  // A positive strength changes at least one letter: at 0.4, seven letters allow 2 (2.8 rounded
  // down), and a single letter still allows 1.
  return std::clamp<std::size_t>(budget, 1, letters);
}

// Positions enter the hash modulo 2^32, as all its arithmetic is.
std::uint32_t hash_index(std::size_t position, std::uint32_t offset) {
  return static_cast<std::uint32_t>(position) + offset;
}

struct Candidate {
  std::int64_t score;
  std::size_t position;
  friend bool operator<(const Candidate& a, const Candidate& b) {
    // Ties fall back to the position, so no two candidates are equal and std::sort, which is not
    // stable, gives the same order everywhere.
    return a.score != b.score ? a.score < b.score : a.position < b.position;
  }
};

}  // namespace

std::uint32_t GlitchText::hash_key(std::string_view key) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : key) {
    // The cast makes bytes above 0x7F hash alike whether char is signed or not.
    hash ^= static_cast<unsigned char>(byte);
    hash *= 16777619u;
  }
  return hash;
}

std::uint32_t GlitchText::_mix(std::uint32_t seed_hash, std::uint32_t index) {
  std::uint32_t h = seed_hash ^ (index * 2654435761u);
  h = (h ^ (h >> 15)) * 2246822519u;
  h = (h ^ (h >> 13)) * 3266489917u;
  return (h ^ (h >> 16)) & 0x7FFFFFFFu;
}

bool GlitchText::_is_letter(char32_t c) { return c >= U'A' && c <= U'Z'; }

std::string GlitchText::glyph(std::int64_t key) {
  const std::int64_t count = static_cast<std::int64_t>(GLYPHS.size());
  // The remainder of a negative key is negative in C++, so the count is added before the second
  // one. With 25 glyphs, key -1 gives index 24.
  const auto index = static_cast<std::size_t>((key % count + count) % count);
  return encode_utf8(GLYPHS.substr(index, 1));
}

std::size_t GlitchText::_replace_look_alikes(std::u32string& text, std::uint32_t seed, std::size_t budget) {
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (!_is_letter(c)) continue;
    const bool leet = substitute(LEET, c).has_value();
    // A letter with only a symbol for it is no candidate at the front, so a text never gets a
    // symbol as its first character here.
    if (!leet && (i == 0 || !substitute(SYMBOL_ALIKE, c))) continue;
    // LEET letters score below zero, so they always rank first.
    const std::int64_t score = std::int64_t{_mix(seed, hash_index(i, 0)) % 1000} - (leet ? 1000 : 0);
    // Scores run from -1000 to -1 for letters with a digit and from 0 to 999 for the others.
    candidates.push_back({score, i});
  }
  std::sort(candidates.begin(), candidates.end());

  const std::size_t replaced = std::min(budget, candidates.size());
  for (std::size_t k = 0; k < replaced; ++k) {
    const std::size_t p = candidates[k].position;
    const auto leet = substitute(LEET, text[p]);
    const auto symbol = substitute(SYMBOL_ALIKE, text[p]);
    // Position 0 never takes a symbol.
    const bool as_digit = leet && (_mix(seed, hash_index(p, 101)) % 4 != 0 || !symbol || p == 0);
    // A letter with both forms takes the digit unless its draw is a multiple of four. Candidates
    // have at least one form, so the one chosen here exists.
    text[p] = as_digit ? *leet : *symbol;
  }
  return replaced;
}

void GlitchText::_break_one_letter(std::u32string& text, const std::u32string& upper, std::uint32_t seed) {
  const std::size_t n = text.size();
  // The text must not be empty, or this divides by zero; glitch only calls with seven letters or
  // more.
  const std::size_t start = _mix(seed, 303) % n;
  for (std::size_t step = 0; step < n; ++step) {
    const std::size_t p = (start + step) % n;
    // Walks round from a drawn start to the first letter still unchanged, leaving the first
    // character alone. If there is none, the text stays as it is.
    if (p > 0 && _is_letter(upper[p]) && text[p] == upper[p]) {
      text[p] = BROKEN[_mix(seed, 404) % BROKEN.size()];
      return;
    }
  }
}

void GlitchText::_underscore_spaces(std::u32string& text, std::uint32_t seed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A space is kept when its draw is a multiple of three, so about two in three become
    // underscores.
    if (text[i] == U' ' && _mix(seed, hash_index(i, 202)) % 3 != 0) text[i] = U'_';
  }
}

std::string GlitchText::glitch(std::string_view text, std::string_view seed_key, double strength) {
  std::u32string upper = decode_utf8(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), to_upper);
  const std::uint32_t seed = hash_key(seed_key);
  // Letters are counted before any replacement, so the budget is a share of the original ones.
  const auto letters = static_cast<std::size_t>(std::count_if(upper.begin(), upper.end(), _is_letter));
  const std::size_t budget = replacement_budget(letters, strength);

  std::u32string out = upper;
  const std::size_t replaced = _replace_look_alikes(out, seed, budget);
  // Falling short means the candidates ran out. "BUNNY RUN" has eight letters and at 0.4 a budget
  // of 3, but none with a look-alike, so one letter is broken instead.
  if (replaced < budget && letters >= 7) _break_one_letter(out, upper, seed);
  if (strength > 0) _underscore_spaces(out, seed);
  return encode_utf8(out);
}

}  // namespace gf
