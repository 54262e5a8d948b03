#pragma once

#include "core/color.h"

namespace gf {

// What a mark on a cell is drawn in over the cell's fill: its ink, and the
// plate laid under it where the ink alone would not stand out from the fill.
// The board asks here for every mark it draws, so a mark reads the same way
// on every fill a picture can give a cell.
struct CellInk {
  enum class Mark { COUNT, FINISHED_COUNT, HACKED_GLYPH, FLAG, MINE_CROSS };
  // An open count stands out at least this much, on its plate where the fill
  // alone falls short, so that a finished one can be fainter and still legible.
  static constexpr float OPEN_COUNT_MIN = 7.0f;
  // A finished count is as faint as it can be while standing out this much.
  static constexpr float FINISHED_COUNT_CONTRAST = 5.0f;

  Color ink;
  Color plate;  // alpha 0 when the mark needs none

  bool has_plate() const { return plate.a > 0.0f; }
  // What the mark is seen against: the plate over the fill.
  Color backdrop(const Color& fill) const;

  static CellInk of(Mark mark, const Color& fill);
};

}  // namespace gf
