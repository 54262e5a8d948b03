#pragma once

#include <span>
#include <string>
#include <vector>

namespace gf {

// stb_truetype follows a font file's offsets and counts without bounds, so a
// damaged file sends it outside the bytes. This walks everything it reads
// while measuring and drawing: the table directory, the metrics, the Unicode
// character map, the kerning pairs and every glyph's outline, and refuses a
// file in which any of them leaves the file, a composite glyph loops or nests
// too deep, or a placed component leaves the 16 bits stb stores points in.
// It does not read GPOS: the font turns stb's use of it off.
struct TrueTypeCheck {
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // Why stb must not read the file, as a clause after its name ("is damaged:
  // ..."); empty when it may.
  std::string problem;
  int glyph_count = 0;
  // Per glyph, in font units: where the points of its outline lie, the origin included.
  std::vector<Box> outline_boxes;
};

TrueTypeCheck check_truetype(std::span<const unsigned char> file);

// Damage the structure cannot show, such as a changed coordinate: the first
// table whose checksum is wrong, then the whole file's, as a clause after the
// file's name; empty when they match. For a file check_truetype accepted.
std::string find_checksum_damage(std::span<const unsigned char> file);

}  // namespace gf
