#include "ui/cell_ink.h"

#include <cstdint>

#include "look/contrast.h"
#include "ui/grid_view.h"

namespace gf {

namespace {

constexpr Color NO_PLATE = Color::rgba(0.0f, 0.0f, 0.0f, 0.0f);

// The count's ink at the smallest alpha byte that still stands out enough
// from `backdrop`; the solid ink does by the count's own rule.
Color faintest_count(const Color& backdrop) {
  const Color ink = GridView::COLOR_COUNT;
  int lo = 0, hi = 255;  // lo falls short, hi is enough
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const Color faint = ink.with_alpha(static_cast<float>(mid) / 255.0f);
    if (Contrast::ratio(Contrast::over(faint, backdrop), backdrop) >= CellInk::FINISHED_COUNT_CONTRAST) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return ink.with_alpha(static_cast<float>(hi) / 255.0f);
}

CellInk count_ink(bool finished, const Color& fill) {
  const bool plated = Contrast::ratio(GridView::COLOR_COUNT, fill) < CellInk::OPEN_COUNT_MIN;
  CellInk ink{GridView::COLOR_COUNT, plated ? GridView::COLOR_LIGHT_PLATE : NO_PLATE};
  if (finished) ink.ink = faintest_count(ink.backdrop(fill));
  return ink;
}

// A bright mark, on the dark plate where the fill is too close to it.
CellInk bright_ink(const Color& color, const Color& fill) {
  return {color, Contrast::ratio(color, fill) < Contrast::TEXT_MIN ? GridView::COLOR_DARK_PLATE : NO_PLATE};
}

}  // namespace

Color CellInk::backdrop(const Color& fill) const { return Contrast::over(plate, fill); }

CellInk CellInk::of(Mark mark, const Color& fill) {
  switch (mark) {
    case Mark::COUNT: return count_ink(false, fill);
    case Mark::FINISHED_COUNT: return count_ink(true, fill);
    case Mark::HACKED_GLYPH: return bright_ink(GridView::COLOR_HACKED, fill);
    case Mark::FLAG: return bright_ink(GridView::COLOR_FLAG, fill);
    case Mark::MINE_CROSS: return bright_ink(GridView::COLOR_MINE_CROSS, fill);
  }
  return {GridView::COLOR_COUNT, NO_PLATE};
}

}  // namespace gf
