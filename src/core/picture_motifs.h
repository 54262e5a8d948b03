#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/pseudo_random.h"

namespace gf {

// A generated board's picture: one palette letter (r o y g c b p w) or '.'
// per cell, and the words it is called by.
struct MotifPicture {
  std::string name;
  std::vector<std::string> rows;
};

// Pictures a player knows, painted for any board of 5..12 cells a side:
// a sprite, a skyline, a sunset, a ringed planet, a heart, a gem, mountains
// and a tree, their colours, proportions and details drawn from the random
// source. Shapes are tested with integer arithmetic only. Every motif leaves
// a good share of the board colourless, where the mines may go.
class PictureMotifs {
 public:
  static constexpr int COUNT = 8;

  static std::string_view title(int motif);
  // The motif chosen by the random source, then painted with it.
  static MotifPicture paint(PseudoRandom& random, int width, int height);
  // One motif (taken modulo COUNT), for looking at each on its own.
  static MotifPicture paint_motif(int motif, PseudoRandom& random, int width, int height);
};

}  // namespace gf
