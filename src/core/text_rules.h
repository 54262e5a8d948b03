#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// Integer text: an optional sign and at least one decimal digit, nothing else.
bool is_integer_text(std::string_view text);

// The value of an integer text, or nothing when the text breaks the rule.
// Values beyond the 64-bit range saturate, so range checks still refuse them
// instead of seeing a wrapped number.
std::optional<std::int64_t> parse_integer_text(std::string_view text);

// The rest of a text after a prefix, such as a switch's value after
// "--size="; nothing when the text does not start with it.
std::optional<std::string_view> text_after(std::string_view text, std::string_view prefix);

// Two integer texts joined by an "x", such as "12x8"; the sides are not
// range-checked here.
struct SizeText {
  std::int64_t width = 0;
  std::int64_t height = 0;
};
std::optional<SizeText> parse_size_text(std::string_view text);

// printf-style formatting into a string, for messages and labels.
std::string format_text(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The pieces of a text between the separators, empty ones included; a text
// without the separator is one piece.
std::vector<std::string_view> split_text(std::string_view text, char separator);
// The text without the whitespace around it (carriage returns included).
std::string_view trimmed_text(std::string_view text);

// A UTF-8 byte that continues a character rather than starting one.
bool is_continuation_byte(char byte);
// The characters of a UTF-8 text, each as its own slice. A byte that cannot
// start a character (a stray continuation byte) counts as a character.
std::vector<std::string_view> split_characters(std::string_view text);
// The number of characters split_characters finds.
std::size_t character_count(std::string_view text);

// The text with every byte that is not part of a well-formed UTF-8 character
// (overlong forms, surrogates and code points past U+10FFFF included)
// replaced by U+FFFD; valid text comes back unchanged.
std::string valid_utf8(std::string_view text);

// Every occurrence of `from` (not empty) in the text replaced by `to`.
void replace_all(std::string& text, std::string_view from, std::string_view to);

// How many characters of a text from a file or the command line the screens
// show: a puzzle's name in a list entry, an error message, a path. The
// loader and the tools keep the full texts.
inline constexpr std::size_t DISPLAY_NAME_CHARACTERS = 40;
inline constexpr std::size_t DISPLAY_ERROR_CHARACTERS = 300;
inline constexpr std::size_t DISPLAY_PATH_CHARACTERS = 60;
// Marks where characters were left out; the game's font has no U+2026.
inline constexpr std::string_view DISPLAY_ELLIPSIS = "...";
// Where cut_for_display leaves characters out: at the end, or in the middle
// so that a path keeps its start and, longer, its file name.
enum class CutAt { END, MIDDLE };
// The text as it is when it has at most `max_characters` characters (as
// split_characters counts them), else that many with DISPLAY_ELLIPSIS
// standing for the ones left out (the ellipsis alone when the bound is
// shorter than it). Cuts only between characters.
std::string cut_for_display(std::string_view text, std::size_t max_characters, CutAt at = CutAt::END);

// Nearest whole number, halves away from zero; saturates at the 64-bit range.
std::int64_t round_half_away(double value);
// The value clamped into the range of int.
int saturated_int(std::int64_t value);

}  // namespace gf
