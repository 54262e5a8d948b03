#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gf {

// Deterministic "hacked" lettering: glitched names and glitch glyphs. Pure
// functions of their inputs, the same on every run and platform. Texts are
// UTF-8; positions and lengths count characters (code points).
class GlitchText {
 public:
  struct Substitution {
    char32_t letter;
    char32_t replacement;
  };

  static constexpr double DEFAULT_STRENGTH = 0.4;
  static constexpr std::array<Substitution, 6> LEET = {{
      {U'A', U'4'},
      {U'E', U'3'},
      {U'I', U'1'},
      {U'O', U'0'},
      {U'S', U'5'},
      {U'T', U'7'},
  }};
  static constexpr std::array<Substitution, 7> SYMBOL_ALIKE = {{
      {U'A', U'@'},
      {U'S', U'$'},
      {U'I', U'!'},
      {U'L', U'|'},
      {U'T', U'+'},
      {U'H', U'#'},
      {U'C', U'<'},
  }};
  static constexpr std::u32string_view SYMBOLS = U"_#$@%/\\|<>[]{}+=~&*";
  static constexpr std::u32string_view BROKEN = U"\u00BF\u00A1\u00D7\u00F7\u00B6\u00FF";
  static constexpr std::u32string_view GLYPHS = U"_#$@%/\\|<>[]{}+=~&*\u00BF\u00A1\u00D7\u00F7\u00B6\u00FF";

  // 32-bit FNV-1a over the key's UTF-8 bytes.
  static std::uint32_t hash_key(std::string_view key);
  // One glitch character (UTF-8) for any key, negative keys included.
  static std::string glyph(std::int64_t key);
  // Upper-cased text with some letters swapped for look-alikes, at most one
  // broken character and some spaces turned into underscores.
  static std::string glitch(std::string_view text, std::string_view seed_key, double strength = DEFAULT_STRENGTH);

 private:
  friend struct GlitchTextProbe;

  // xxHash32's avalanche over seed and index, top bit cleared.
  static std::uint32_t _mix(std::uint32_t seed_hash, std::uint32_t index);
  // Only "A" to "Z" take part in the replacements.
  static bool _is_letter(char32_t c);

  // The steps of glitch() over the upper-cased characters.
  static std::size_t _replace_look_alikes(std::u32string& text, std::uint32_t seed, std::size_t budget);
  static void _break_one_letter(std::u32string& text, const std::u32string& upper, std::uint32_t seed);
  static void _underscore_spaces(std::u32string& text, std::uint32_t seed);
};

}  // namespace gf
