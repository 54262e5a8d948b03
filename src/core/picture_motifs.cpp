#include "core/picture_motifs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace gf {

namespace {

constexpr char NONE = '.';

// The board as text rows, with the centre-based half-cell coordinates the
// shapes are tested in: cell x's centre is at 2x + 1 - width, so a shape
// centred on the board is mirror-symmetric whatever the width's parity.
class Canvas {
 public:
  Canvas(int width, int height)
      : _width(width),
        _height(height),
        _rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), NONE)) {}

  int half_x(int x) const { return 2 * x + 1 - _width; }
  int half_y(int y) const { return 2 * y + 1 - _height; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

  char at(int x, int y) const {
    return contains(x, y) ? _rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] : NONE;
  }
  void set(int x, int y, char letter) {
    if (contains(x, y)) _rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = letter;
  }
  // Columns x0..x1 and rows y0..y1, both included.
  void fill(int x0, int y0, int x1, int y1, char letter) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) set(x, y, letter);
    }
  }
  // Rows y0..y1 where a cell's centre is less than `reach` half cells from
  // the board's middle column.
  void fill_middle(int y0, int y1, int reach, char letter) {
    for (int x = 0; x < _width; ++x) {
      if (std::abs(half_x(x)) < reach) fill(x, y0, x, y1, letter);
    }
  }
  // A sun or moon by the top corner at column x (1 or width - 2): one cell,
  // or, `large`, the two by two in the corner.
  void corner_light(int x, bool large, char letter) {
    set(x, 1, letter);
    const int left = x - (x > 1);
    if (large) fill(left, 0, left + 1, 1, letter);
  }
  // A few single cells of `letter` on colourless cells of rows y0..y1, none
  // beside another colour, so they read as stars.
  void sprinkle(PseudoRandom& random, int count, int y0, int y1, char letter) {
    for (int tries = 0; tries < count * 8 && count > 0; ++tries) {
      const int x = random.between(0, _width - 1);
      const int y = random.between(y0, y1);
      if (_is_clear_around(x, y)) {
        set(x, y, letter);
        --count;
      }
    }
  }

  std::vector<std::string> take_rows() { return std::move(_rows); }

 private:
  bool _is_clear_around(int x, int y) const {
    if (!contains(x, y)) return false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (at(x + dx, y + dy) != NONE) return false;
      }
    }
    return true;
  }

  int _width;
  int _height;
  std::vector<std::string> _rows;
};

int integer_sqrt(int value) {
  int root = 0;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

// value / 2 rounded down, negative values included.
int floor_half(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

struct Colour {
  char letter;
  const char* word;
};
constexpr std::array<Colour, 8> COLOURS = {{{'r', "Red"},
                                            {'o', "Orange"},
                                            {'y', "Golden"},
                                            {'g', "Green"},
                                            {'c', "Cyan"},
                                            {'b', "Blue"},
                                            {'p', "Violet"},
                                            {'w', "White"}}};

std::string colour_word(char letter) {
  for (const Colour& colour : COLOURS) {
    if (colour.letter == letter) return colour.word;
  }
  return "Neon";
}

char pick_letter(PseudoRandom& random, std::string_view letters) {
  return letters[random.below(static_cast<std::uint32_t>(letters.size()))];
}
// One of `letters` other than `other`.
char pick_other(PseudoRandom& random, std::string_view letters, char other) {
  char letter = other;
  for (int tries = 0; letter == other && tries < 16; ++tries) letter = pick_letter(random, letters);
  return letter == other ? (other == 'w' ? 'y' : 'w') : letter;
}

MotifPicture finished(Canvas& canvas, char main_colour, std::string_view title) {
  return {colour_word(main_colour) + " " + std::string(title), canvas.take_rows()};
}

// A mirror-symmetric arcade creature: antennae, a head row, a body with
// eyes and ragged arms, legs.
MotifPicture sprite(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const char body = pick_letter(random, "gcpryo");
  const char eye = pick_other(random, "wy.", body);
  const int margin_x = width >= 8 ? 1 : 0;
  const int margin_y = height >= 8 ? 1 : 0;
  const int box_width = width - 2 * margin_x;
  const int box_height = height - 2 * margin_y;
  const int half = (box_width + 1) / 2;
  // Distance from the middle column(s) of the box to left-half column j.
  const auto put = [&](int row, int distance, char letter) {
    const int j = half - 1 - distance;
    if (j < 0) return;
    canvas.set(margin_x + j, margin_y + row, letter);
    canvas.set(margin_x + box_width - 1 - j, margin_y + row, letter);
  };
  const int widest = half - 1;
  const int antenna = random.between(1, std::max(1, widest - 1));
  put(0, antenna, body);
  const int body_rows = box_height - 2;
  const int eye_row = 1 + body_rows / 3;
  const int arm_row = 1 + random.between(body_rows / 2, body_rows - 1);
  for (int row = 1; row <= body_rows; ++row) {
    const int reach = row == 1 ? widest - 1 : widest - (row == arm_row ? 0 : random.between(0, 1) * (row > eye_row));
    for (int distance = 0; distance <= reach; ++distance) {
      const bool ragged = distance == reach && row != eye_row && row != arm_row && random.chance(1, 4);
      if (!ragged) put(row, distance, body);
    }
  }
  const int eye_distance = std::clamp(widest / 2, 0, std::max(0, widest - 1));
  put(eye_row, eye_distance, eye);
  const int inner_leg = random.between(0, std::max(0, widest - 2));
  put(box_height - 1, widest, body);
  put(box_height - 1, inner_leg, body);
  return finished(canvas, body, "Invader");
}

// Towers of two colours against the night with lit windows, a moon and stars.
MotifPicture skyline(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const char first = pick_letter(random, "bpc");
  const char second = pick_other(random, "bpc", first);
  const char window = pick_letter(random, "yyow");
  const int low = std::max(2, height * 3 / 10);
  const int high = std::max(low, height * 6 / 10);
  int tallest_x = 0;
  int tallest = 0;
  bool use_first = true;
  for (int x = random.between(0, 1); x < width; use_first = !use_first) {
    const int tower_width = random.between(2, width >= 10 ? 4 : 3);
    const int tower = random.between(low, high);
    const int top = height - tower;
    const char colour = use_first ? first : second;
    canvas.fill(x, top, std::min(width - 1, x + tower_width - 1), height - 1, colour);
    for (int y = top + 1; y < height - 1; y += 2) {
      for (int wx = x; wx < x + tower_width; ++wx) {
        if (random.chance(1, 2)) canvas.set(wx, y, window);
      }
    }
    if (tower > tallest) {
      tallest = tower;
      tallest_x = x + tower_width / 2;
    }
    x += tower_width + (random.chance(1, 3) ? 1 : 0);
  }
  if (tallest < height - 2) canvas.set(tallest_x, height - tallest - 1, first);
  const int sky = height - high - 1;
  if (sky >= 2) {
    canvas.corner_light(random.chance(1, 2) ? 1 : width - 2, sky >= 3 && width >= 8, 'w');
  }
  canvas.sprinkle(random, width / 4, 0, std::max(0, sky - 1), 'w');
  return finished(canvas, first, "Skyline");
}

// A banded sun half set on the horizon, its reflection on the water below.
MotifPicture sunset(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const char top = pick_letter(random, "yyo");
  const char lower = top == 'y' ? pick_letter(random, "or") : 'r';
  const char horizon_colour = pick_letter(random, "pcb");
  // Low boards keep the sun tall and one row of water.
  const int horizon = std::clamp(std::max(height * random.between(55, 68) / 100, height - 3), 2, height - 2);
  const int radius = std::min(width - 2, 2 * horizon - 1);
  const int centre_y = canvas.half_y(horizon) - 1;
  const int centre_x = width >= 9 ? 2 * random.between(-1, 1) : 0;
  // A low sun has no room for the bands cut out of it.
  const bool stripes = horizon >= 6;
  for (int y = 0; y < horizon; ++y) {
    const int dy = canvas.half_y(y) - centre_y;
    const bool lower_half = horizon - y <= std::max(1, horizon / 3);
    if (stripes && lower_half && (horizon - y) % 2 == 0) continue;
    for (int x = 0; x < width; ++x) {
      const int dx = canvas.half_x(x) - centre_x;
      if (dx * dx + dy * dy <= radius * radius) canvas.set(x, y, lower_half ? lower : top);
    }
  }
  canvas.fill(0, horizon, width - 1, horizon, horizon_colour);
  for (int y = horizon + 1, reach = radius - 4; y < height; ++y, reach -= 4) {
    if (reach < 0) break;
    for (int x = 0; x < width; ++x) {
      if (std::abs(canvas.half_x(x) - centre_x) <= reach) canvas.set(x, y, (y - horizon) % 2 == 1 ? lower : top);
    }
  }
  canvas.sprinkle(random, width / 5, 0, horizon / 2, 'w');
  return finished(canvas, top, "Sunset");
}

// A planet with a tilted ring, its near arc in front of the disc and its far
// arc behind it, and stars. The ring is one cell per column, so it stays whole
// on the smallest boards.
MotifPicture planet(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const char body = pick_letter(random, "opcgr");
  const char band = pick_other(random, "opcgrb", body);
  const char ring = pick_other(random, "ywc", body);
  const int side = std::min(width, height);
  // On a low wide board the disc may fill more of the height: the ring has room beside it.
  const int radius = std::max(3, side * (width > height ? random.between(75, 85) : random.between(58, 68)) / 100);
  const int ring_long = std::min(width - 1, radius * 17 / 10);
  const int ring_short = std::max(2, radius * random.between(4, 6) / 10);
  // A tilted ring breaks into single cells on a small board.
  const int tilt = side >= 8 ? random.between(-1, 1) : 0;
  const bool banded = random.chance(1, 2);
  const auto on_disc = [&](int x, int y) {
    const int dx = canvas.half_x(x);
    const int dy = canvas.half_y(y);
    return dx * dx + dy * dy <= radius * radius;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (on_disc(x, y)) canvas.set(x, y, banded && y % 3 == 0 ? band : body);
    }
  }
  for (int x = 0; x < width; ++x) {
    const int dx = canvas.half_x(x);
    if (std::abs(dx) > ring_long) continue;
    const int rise =
        integer_sqrt((ring_long * ring_long - dx * dx) * ring_short * ring_short / (ring_long * ring_long));
    const int middle = tilt * dx / 3;
    for (const int arc : {middle + rise, middle - rise}) {
      const int y = floor_half(arc + height - 1);
      if (arc > middle || !on_disc(x, y)) canvas.set(x, y, ring);
    }
  }
  canvas.sprinkle(random, std::max(1, side / 4), 0, height - 1, 'w');
  return finished(canvas, body, "Planet");
}

// The heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3, with a highlight.
MotifPicture heart(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const char body = pick_letter(random, "rrpo");
  const int side = std::min(width, height);
  // x = 12 dx / (10 side), y = (12 dy + side) / (10 side), scaled by 10 side.
  const std::int64_t scale = 10 * side;
  const std::int64_t stretch = random.between(11, 13);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::int64_t hx = stretch * canvas.half_x(x);
      const std::int64_t hy = 12 * -canvas.half_y(y) + side;
      const std::int64_t ring = hx * hx + hy * hy - scale * scale;
      if (ring * ring * ring <= hx * hx * hy * hy * hy * scale) canvas.set(x, y, body);
    }
  }
  // The highlight on the left lobe: the first coloured cell of the second
  // coloured row, one in.
  for (int y = 0, rows = 0; y < height; ++y) {
    int first = -1;
    for (int x = 0; x < width && first < 0; ++x) first = canvas.at(x, y) == body ? x : -1;
    if (first < 0 || ++rows < 2) continue;
    if (canvas.at(first + 1, y) == body) canvas.set(first + 1, y, 'w');
    break;
  }
  if (width - side >= 4) {
    canvas.sprinkle(random, 2, 0, height - 1, 'y');
  }
  return finished(canvas, body, "Heart");
}

// A cut stone: a white table, a crown widening below it, a pavilion coming
// to a point, lit on the left, shaded on the right, with a glint.
MotifPicture gem(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  constexpr std::array<std::string_view, 4> PAIRS = {"cb", "pr", "gc", "rp"};
  const std::string_view pair = PAIRS[random.below(PAIRS.size())];
  // Rows widen or narrow by two cells, so the widths keep the board's parity.
  int gem_width = std::min(width - (width >= 7 ? 2 : 0), 2 * height - 4);
  gem_width -= (gem_width - width) % 2 != 0 ? 1 : 0;
  const int crown = gem_width >= 8 ? 2 : 1;
  const int pavilion = (gem_width + 1) / 2;
  const int top = std::max(0, (height - crown - 1 - pavilion) / 2);
  const auto row_of = [&](int y, int cells, char left, char right) {
    for (int x = 0; x < width; ++x) {
      const int dx = canvas.half_x(x);
      if (std::abs(dx) < cells) canvas.set(x, y, dx < 0 ? left : right);
    }
  };
  row_of(top, gem_width - 2 * crown, 'w', 'w');
  for (int i = 1; i <= crown; ++i) row_of(top + i, gem_width - 2 * (crown - i), pair[0], pair[1]);
  for (int i = 1; i <= pavilion; ++i)
    row_of(top + crown + i, gem_width - 2 * i + (i == pavilion ? 1 : 0), pair[0], pair[1]);
  if (top >= 1 && width >= 8) canvas.set(width - 2, top - 1, 'w');
  canvas.sprinkle(random, random.between(0, 1), top + crown + 1, height - 1, 'w');
  return finished(canvas, pair[0], "Gem");
}

// Peaks with snow on top, the far ones first, under a low sun or moon.
MotifPicture mountains(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const char far_colour = pick_letter(random, "pbc");
  const char near_colour = pick_other(random, "pbcg", far_colour);
  const int peaks = width >= 9 ? random.between(2, 3) : 2;
  for (int i = 0; i < peaks; ++i) {
    const bool near = i == peaks - 1;
    const int apex_x = random.between(width / 5, width - 1 - width / 5);
    const int apex_y = near ? random.between(height / 2, height * 2 / 3) : random.between(height * 3 / 10, height / 2);
    // Half a cell more on each side per row for the wide ones.
    const int spread = random.between(2, width > height ? 3 : 2);
    const char colour = near ? near_colour : far_colour;
    for (int y = apex_y; y < height; ++y) {
      const int reach = (y - apex_y) * spread / 2;
      for (int x = apex_x - reach; x <= apex_x + reach; ++x)
        canvas.set(x, y, y - apex_y < 1 + height / 8 ? 'w' : colour);
    }
  }
  const int sun_x = random.chance(1, 2) ? 1 : width - 2;
  if (canvas.at(sun_x, 1) == NONE) canvas.corner_light(sun_x, width >= 10 && height >= 10, pick_letter(random, "yo"));
  return finished(canvas, near_colour, "Peaks");
}

// A pine of stacked tiers on a trunk, sometimes dressed with baubles and a star.
MotifPicture tree(PseudoRandom& random, int width, int height) {
  Canvas canvas(width, height);
  const bool dressed = random.chance(1, 2);
  const int trunk = height >= 9 ? 2 : 1;
  const int crown_rows = height - trunk - (height >= 8 ? 1 : 0);
  const int tiers = crown_rows >= 8 ? 3 : 2;
  const int tier_rows = (crown_rows + tiers - 1) / tiers + 1;
  const int top = height - trunk - crown_rows;
  const int widest = width - (width >= 8 ? 2 : 1);
  for (int tier = 0; tier < tiers; ++tier) {
    const int first = top + tier * (crown_rows - tier_rows) / std::max(1, tiers - 1);
    for (int row = 0; row < tier_rows; ++row) {
      const int reach = std::min(widest, 2 + 2 * row + 2 * tier);
      for (int x = 0; x < width; ++x) {
        if (std::abs(canvas.half_x(x)) < reach) {
          const bool bauble = dressed && row > 0 && random.chance(1, 7);
          canvas.set(x, first + row, bauble ? pick_letter(random, "ry") : 'g');
        }
      }
    }
  }
  canvas.fill_middle(height - trunk, height - 1, 2, 'o');
  if (dressed) canvas.fill_middle(top, top, 2, 'y');
  return finished(canvas, 'g', dressed ? "Festive Pine" : "Pine");
}

using Painter = MotifPicture (*)(PseudoRandom&, int, int);
constexpr std::array<Painter, PictureMotifs::COUNT> PAINTERS = {sprite, skyline, sunset,    planet,
                                                                heart,  gem,     mountains, tree};
constexpr std::array<std::string_view, PictureMotifs::COUNT> TITLES = {"Invader", "Skyline", "Sunset", "Planet",
                                                                       "Heart",   "Gem",     "Peaks",  "Pine"};

}  // namespace

std::string_view PictureMotifs::title(int motif) {
  return TITLES[static_cast<std::size_t>(((motif % COUNT) + COUNT) % COUNT)];
}

MotifPicture PictureMotifs::paint(PseudoRandom& random, int width, int height) {
  return paint_motif(static_cast<int>(random.below(COUNT)), random, width, height);
}

MotifPicture PictureMotifs::paint_motif(int motif, PseudoRandom& random, int width, int height) {
  return PAINTERS[static_cast<std::size_t>(((motif % COUNT) + COUNT) % COUNT)](random, width, height);
}

}  // namespace gf
