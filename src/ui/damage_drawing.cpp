// What blasts and the end of a game do to the board: scars on damaged
// cells, the block dissolve, and the final picture with broken cells. All of
// it comes from one integer hash, so every repaint, run and platform agree.
#include <cmath>
#include <cstdlib>

#include "core/grid.h"
#include "core/play_model.h"
#include "platform/canvas.h"
#include "ui/grid_view.h"

namespace gf {

namespace {

constexpr float SEAM_OVERLAP = 0.5f;  // sub-pixels overlap so no seams show
constexpr float DEBRIS_LIGHTEN = 0.3f;
constexpr float FRAGMENT_INSET = 0.2f;
constexpr float FRAGMENT_SIDE = 0.6f;
constexpr std::int64_t HASH_MODULUS = 1000000007;
constexpr int DISSOLVE_HASH_I = 3;
constexpr int DISSOLVE_HASH_J = 5;
constexpr int DISSOLVE_STEPS = 1000;

bool is_on_border(int i, int j) {
  constexpr int last = GridView::DAMAGE_PIXELS - 1;
  return i == 0 || j == 0 || i == last || j == last;
}

// Two decimal digits of the hash, as a roll from 0 to 99. Places 1, 100 and 10000 read separate
// digits, so one hash serves three choices: 1234567 gives 67, 45 and 23. The hash must not be
// negative, or the roll would be too.
int percent_digit(std::int64_t hash, int place) { return static_cast<int>((hash / place) % 100); }

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

// Mixes four coordinates into a number from 0 to HASH_MODULUS - 1. The result depends on nothing
// else, so callers may cache it or ask again on every repaint. Changing a factor or a shift
// changes every scar, dissolve order and broken cell.
std::int64_t GridView::_pixel_hash(std::int64_t x, std::int64_t y, std::int64_t i, std::int64_t j) {
  // Wrapping products in unsigned arithmetic; the last shift must copy the
  // sign bit of the wrapped value, hence the signed view there.
  std::uint64_t h = (static_cast<std::uint64_t>(x) * 73856093u) ^ (static_cast<std::uint64_t>(y) * 19349663u) ^
                    (static_cast<std::uint64_t>(i) * 83492791u) ^ (static_cast<std::uint64_t>(j) * 2654435761u);
  // A product's low bits depend only on the low bits of its factors; the shift brings higher bits
  // down before the next product.
  h = (h ^ (h >> 13)) * 1274126177u;
  const auto wrapped = static_cast<std::int64_t>(h);
  const std::int64_t r = wrapped ^ (wrapped >> 16);  // the sign bit cancels: never negative
  return r % HASH_MODULUS;
}

// Each sub-pixel takes up to two rolls from its hash. The first makes a hole or not, with a chance
// of its own on the border; a border hole may then turn to debris, and a sub-pixel that is no hole
// may be scorched. So debris lies only on the border, and scorch never on a hole.
GridView::DamageMask GridView::_compute_damage_mask(CellCoord cell) {
  DamageMask mask{};
  for (int j = 0; j < DAMAGE_PIXELS; ++j) {
    for (int i = 0; i < DAMAGE_PIXELS; ++i) {
      const std::int64_t h = _pixel_hash(cell.x, cell.y, i, j);
      const bool border = is_on_border(i, j);
      std::uint8_t px = PX_INTACT;
      if (percent_digit(h, 1) < (border ? DAMAGE_HOLE_EDGE_PCT : DAMAGE_HOLE_INNER_PCT)) {
        px = border && percent_digit(h, 100) < DAMAGE_DEBRIS_PCT ? PX_DEBRIS : PX_HOLE;
      } else if (percent_digit(h, 10000) < DAMAGE_SCORCH_PCT) {
        px = PX_SCORCH;
      }
      mask[j * DAMAGE_PIXELS + i] = px;
    }
  }
  return mask;
}

// Computed when a cell is first asked for, then kept. A mask depends on the cell's coordinates
// alone, so a kept one does not go stale.
const GridView::DamageMask& GridView::_damage_mask(CellCoord cell) {
  auto found = _damage_masks.find(cell);
  if (found == _damage_masks.end()) found = _damage_masks.emplace(cell, _compute_damage_mask(cell)).first;
  return found->second;
}

// The progress at which a block gets covered, in thousandths from 0 to 0.999: a hash ending in 250
// gives 0.25.
float GridView::_dissolve_threshold(int bx, int by) {
  return static_cast<float>(_pixel_hash(bx, by, DISSOLVE_HASH_I, DISSOLVE_HASH_J) % DISSOLVE_STEPS) /
         static_cast<float>(DISSOLVE_STEPS);
}

GridView::BrokenPixel GridView::_broken_pixel(CellCoord cell, int i, int j) {
  // The salt moves the cell's coordinates, so the final picture draws its rolls from other hashes
  // than the scars do.
  const std::int64_t h = _pixel_hash(cell.x + FINAL_HASH_SALT, cell.y + FINAL_HASH_SALT, i, j);
  // The later percentages are shares of a branch, not of the whole cell: scorch is rolled among
  // the kept sub-pixels, displacement among the lost ones.
  if (percent_digit(h, 1) < FINAL_KEEP_PCT) {
    return percent_digit(h, 100) < FINAL_SCORCH_PCT ? BrokenPixel::SCORCHED : BrokenPixel::KEPT;
  }
  return percent_digit(h, 10000) < FINAL_DISPLACED_PCT ? BrokenPixel::FRAGMENT : BrokenPixel::MISSING;
}

// Half a sub-pixel away from the cell's centre on each axis: with px 4, sub-pixel (0, 0) moves by
// (-2, -2). An index exactly at the centre does not move on that axis.
Vec2 GridView::_fragment_offset(int i, int j, float px) {
  constexpr float centre = (DAMAGE_PIXELS - 1) / 2.0f;
  return Vec2{sign(static_cast<float>(i) - centre), sign(static_cast<float>(j) - centre)} * (px * 0.5f);
}

namespace {

Rect sub_pixel(Vec2 corner, int i, int j, float px) {
  return Rect{corner.x + static_cast<float>(i) * px, corner.y + static_cast<float>(j) * px, px, px}.grown(SEAM_OVERLAP);
}

// Sized from px, since sub is already grown by the overlap. With px 10 the piece is 6 wide and
// starts 2 in from sub's corner, before the offset.
Rect fragment(const Rect& sub, Vec2 offset, float px) {
  return {sub.x + offset.x + FRAGMENT_INSET * px, sub.y + offset.y + FRAGMENT_INSET * px, FRAGMENT_SIDE * px,
          FRAGMENT_SIDE * px};
}

}  // namespace

// --- Scars ---------------------------------------------------------------------------

void GridView::_draw_damage(Canvas& canvas, CellCoord cell, const Color& fill) {
  const float px = _cell_size / DAMAGE_PIXELS;
  const Vec2 corner = _cell_square(cell).position();
  const Color debris = get_cell_state(cell) == CellState::CLEARED ? fill.lightened(DEBRIS_LIGHTEN) : COLOR_LINE;
  const DamageMask& mask = _damage_mask(cell);
  for (int j = 0; j < DAMAGE_PIXELS; ++j) {
    for (int i = 0; i < DAMAGE_PIXELS; ++i) {
      const std::uint8_t px_state = mask[j * DAMAGE_PIXELS + i];
      if (px_state == PX_INTACT) continue;
      const Rect r = sub_pixel(corner, i, j, px);
      canvas.fill_rect(r, px_state == PX_SCORCH ? COLOR_SCORCH : COLOR_HOLE);
      // Debris is a hole first, with a smaller piece over it. The offset pushes that piece
      // outwards, so it hangs over the cell's edge.
      if (px_state == PX_DEBRIS) canvas.fill_rect(fragment(r, _fragment_offset(i, j, px), px), debris);
    }
  }
}

// --- Dissolve ------------------------------------------------------------------------

Rect GridView::_dissolve_area() const {
  // The board with its clues to the left and above, counted in cells: 10 columns and 3 clue units
  // at cell size 20 make 260 wide, starting 60 left of the origin. The margin is added before the
  // clip, so the area never leaves the control.
  const float c = _cell_size;
  const auto left = static_cast<float>(_clue_left_units);
  const auto top = static_cast<float>(_clue_top_units);
  const Rect area{_origin.x - left * c, _origin.y - top * c, (static_cast<float>(_grid()->width()) + left) * c,
                  (static_cast<float>(_grid()->height()) + top) * c};
  return area.grown(REVEAL_AREA_MARGIN).intersection(local_rect());
}

void GridView::_draw_dissolve(Canvas& canvas) {
  const Rect area = _dissolve_area();
  // Reduced motion gets one even fade in place of the blocks.
  if (_reveal_reduce_motion) {
    canvas.fill_rect(area, COLOR_BG_SOLID.with_alpha(_reveal_progress));
    return;
  }
  const float b = _cell_size / REVEAL_BLOCKS_PER_CELL;
  // Rounded up, so a partial block at the right or bottom edge is covered too; the intersection
  // below trims what sticks out.
  const int rows = static_cast<int>(std::ceil(area.h / b));
  const int columns = static_cast<int>(std::ceil(area.w / b));
  for (int by = 0; by < rows; ++by) {
    for (int bx = 0; bx < columns; ++bx) {
      // A covered block stays covered while the progress grows. At 0 no block passes this test,
      // and at 1 all do, as every threshold is below 1.
      if (_dissolve_threshold(bx, by) >= _reveal_progress) continue;
      const Rect block{area.x + static_cast<float>(bx) * b, area.y + static_cast<float>(by) * b, b, b};
      canvas.fill_rect(block.grown(SEAM_OVERLAP).intersection(area), COLOR_BG_SOLID);
    }
  }
}

// --- Final picture -------------------------------------------------------------------

void GridView::_draw_final_picture(Canvas& canvas) {
  // Needs both a grid and a model in place.
  const Grid& grid = *_grid();
  const float c = _cell_size;
  const Vec2 corner = picture_origin();
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const CellCoord cell{x, y};
      if (_reveal_only_cleared && get_cell_state(cell) != CellState::CLEARED) continue;
      const Color color = final_color_provider ? final_color_provider(cell) : COLOR_CLEARED;
      // A fully transparent cell is left out whole, so it shows no breakage either.
      if (color.a <= 0.0f) continue;
      const Rect square{corner.x + static_cast<float>(x) * c, corner.y + static_cast<float>(y) * c, c, c};
      if (_model->damage().is_cell_damaged(cell)) {
        _draw_broken_cell(canvas, cell, square, color);
      } else {
        canvas.fill_rect(square, color);
      }
    }
  }
  const Rect picture{corner.x, corner.y, static_cast<float>(grid.width()) * c, static_cast<float>(grid.height()) * c};
  // Grown by its own width to keep off the outer cells, and drawn last, over fragments pushed past
  // the picture's edge.
  canvas.stroke_rect(picture.grown(FINAL_FRAME_WIDTH), Palette::PINK.with_alpha(FINAL_FRAME_ALPHA), FINAL_FRAME_WIDTH);
}

// Works from the given square, as the picture has an origin of its own. A missing sub-pixel draws
// nothing, so what lies below shows through. Fragments may reach into neighbouring cells, and
// those drawn later can cover them.
void GridView::_draw_broken_cell(Canvas& canvas, CellCoord cell, const Rect& square, const Color& color) {
  const float px = square.w / DAMAGE_PIXELS;
  for (int j = 0; j < DAMAGE_PIXELS; ++j) {
    for (int i = 0; i < DAMAGE_PIXELS; ++i) {
      const Rect r = sub_pixel(square.position(), i, j, px);
      switch (_broken_pixel(cell, i, j)) {
        case BrokenPixel::KEPT: canvas.fill_rect(r, color); break;
        case BrokenPixel::SCORCHED: canvas.fill_rect(r, color.darkened(FINAL_SCORCH_DARKEN)); break;
        case BrokenPixel::FRAGMENT:
          canvas.fill_rect(fragment(r, _fragment_offset(i, j, px), px), color.darkened(FINAL_DISPLACED_DARKEN));
          break;
        case BrokenPixel::MISSING: break;
      }
    }
  }
}

}  // namespace gf
