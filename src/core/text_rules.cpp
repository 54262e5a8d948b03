/*
 * Holds the text and number helpers the rest of the program shares: strict integer parsing,
 * splitting and trimming, character-wise handling of UTF-8, cutting for display, and saturating
 * conversions. Functions that return string views return slices of their argument, so the caller's
 * text must outlive them. The character functions treat a byte and the continuation bytes after it
 * as one character without checking that it is well formed; valid_utf8 is the one that checks and
 * repairs.
 */
#include "core/text_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace gf {

bool is_integer_text(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<std::int64_t> parse_integer_text(std::string_view text) {
  if (!is_integer_text(text)) return std::nullopt;
  // The text has passed the integer rule, so it is not empty and front() is valid.
  const bool negative = text.front() == '-';
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;  // accumulated negatively so the minimum fits
  for (char c : text) {
    const int digit = c - '0';
    // Division truncates towards zero, so this refuses exactly the steps that would pass the
    // minimum. With the value at -922337203685477580, a digit 8 passes and lands on the minimum
    // itself, while a digit 9 gives a bound of -922337203685477579 and saturates.
    if (value < (kMin + digit) / 10) return negative ? kMin : kMax;
    value = value * 10 - digit;
  }
  if (negative) return value;
  // The minimum has no positive counterpart, so negating it would overflow; "9223372036854775808"
  // gives the maximum instead.
  return value == kMin ? kMax : -value;
}

std::optional<std::string_view> text_after(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return std::nullopt;
  return text.substr(prefix.size());
}

std::optional<SizeText> parse_size_text(std::string_view text) {
  // Only the first "x" splits: "12x8" gives 12 and 8, while in "1x2x3" the height text "2x3" is no
  // integer and the whole text is refused. An empty side fails the same way.
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = parse_integer_text(text.substr(0, cross));
  const auto height = parse_integer_text(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return SizeText{*width, *height};
}

std::string format_text(const char* pattern, ...) {
  std::va_list args;
  va_start(args, pattern);
  // Measuring uses up an argument list, so it works on a copy and the original stays fresh for the
  // second pass.
  std::va_list measuring;
  va_copy(measuring, args);
  const int length = std::vsnprintf(nullptr, 0, pattern, measuring);
  va_end(measuring);
  // vsnprintf reports a failure as a negative length, which ends here as an empty string.
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The extra byte is for the terminating zero, which falls on the string's own terminator.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, args);
  va_end(args);
  return text;
}

// Continuation bytes have 10 as their top two bits. The cast keeps the test independent of whether
// char is signed.
bool is_continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

namespace {

// Bytes of the character that starts at the front of the text.
std::size_t character_length(std::string_view text) {
  // Starting at one guarantees progress even on a stray continuation byte. The text must not be
  // empty; the callers check that first.
  std::size_t length = 1;
  while (length < text.size() && is_continuation_byte(text[length])) ++length;
  return length;
}

}  // namespace

std::string_view trimmed_text(std::string_view text) {
  constexpr std::string_view WHITESPACE = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(WHITESPACE);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(WHITESPACE);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split_text(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    // Splitting "a;;b" at ";" gives "a", an empty piece and "b"; an empty text gives one empty
    // piece.
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::vector<std::string_view> split_characters(std::string_view text) {
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    const std::size_t length = character_length(text);
    characters.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return characters;
}

std::size_t character_count(std::string_view text) {
  // A run of continuation bytes at the very front has no lead byte to be counted by, yet
  // split_characters returns it as one slice, so it counts as one here.
  std::size_t count = !text.empty() && is_continuation_byte(text.front()) ? 1 : 0;
  for (char c : text) count += is_continuation_byte(c) ? 0 : 1;
  return count;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the searched text,
  // such as "a" by "aa", is not replaced again and the loop ends.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

namespace {

// The bytes of the first `count` characters.
std::string_view first_characters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (; count > 0 && end < text.size(); --count) end += character_length(text.substr(end));
  return text.substr(0, end);
}

// The bytes of the last `count` characters; a character starts at a byte
// that is no continuation byte, or at the text's first byte.
std::string_view last_characters(std::string_view text, std::size_t count) {
  std::size_t start = text.size();
  for (; count > 0 && start > 0; --count) {
    // Steps back at least one byte, then on over continuation bytes to the one that starts the
    // character.
    do --start;
    while (start > 0 && is_continuation_byte(text[start]));
  }
  return text.substr(start);
}

}  // namespace

std::string cut_for_display(std::string_view text, std::size_t max_characters, CutAt at) {
  if (character_count(text) <= max_characters) return std::string(text);
  // Taking the smaller of the two keeps the unsigned subtraction from wrapping: a bound of 2 keeps
  // 0 characters and leaves the bare ellipsis.
  const std::size_t kept = max_characters - std::min(max_characters, DISPLAY_ELLIPSIS.size());
  // A path's end names the file: the middle cut keeps twice as much of it.
  const std::size_t head = at == CutAt::END ? kept : kept / 3;
  // A middle cut to 60 characters keeps 57: 19 at the front and 38 at the back. An end cut gives
  // all of them to the front, and the tail below is empty.
  std::string cut(first_characters(text, head));
  cut += DISPLAY_ELLIPSIS;
  cut += last_characters(text, kept - head);
  return cut;
}

std::int64_t round_half_away(double value) {
  // Slightly below 2 to the power of 63, about 9.223e18, so the cast at the end stays in range;
  // casting a double outside it is undefined. Values past this limit jump straight to the end of
  // the range.
  constexpr double kLimit = 9.2e18;
  // NaN compares false with both limits and would otherwise reach the cast.
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::round(value));
}

int saturated_int(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// --- UTF-8 repair ---------------------------------------------------------------------

namespace {

// The length of the well-formed character at the start of text, or 0.
std::size_t well_formed_length(std::string_view text) {
  // Reads the first byte at once, so the text must not be empty.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The range allowed for the second byte. Some lead bytes narrow it, which rules out bad code
  // points without decoding them.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 a lower second byte would be an overlong form; after ED a higher one would be a
    // surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After F0 a lower second byte would be an overlong form; after F4 a higher one would pass
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string valid_utf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = well_formed_length(text);
    if (length == 0) {
      valid += "\xEF\xBF\xBD";
      // Only one byte is dropped, so a good character right behind a broken lead survives: E2 41
      // becomes U+FFFD and "A".
      text.remove_prefix(1);
    } else {
      valid.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return valid;
}

}  // namespace gf
