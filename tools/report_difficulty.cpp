// Where the generator's tiers sit against the shipped ramp: the solver's
// measure of every shipped level in catalog order, then the range and median
// of each tier over N generated boards. With --sheet, a contact sheet of
// generated pictures instead, to look at. The resource tree is the current folder.
//   report_difficulty [--size=WxH] [--count=N]
//   report_difficulty --sheet=OUT.png [--size=WxH] [--count=N] [--motif=K]
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/clue_solver.h"
#include "core/file_writer.h"
#include "core/game_args.h"
#include "core/picture_motifs.h"
#include "core/png_image.h"
#include "core/puzzle_catalog.h"
#include "core/puzzle_generator.h"
#include "core/puzzle_loader.h"
#include "core/text_rules.h"
#include "lib/generator_args.h"
#include "look/palette.h"

namespace {

using gf::GeneratorArgs;

constexpr const char* USAGE =
    "Usage: report_difficulty [--size=WxH] [--count=N]  |  report_difficulty --sheet=OUT.png [--size=WxH] "
    "[--count=N] [--motif=K]";
constexpr int DEFAULT_COUNT = 100;
constexpr int MAX_COUNT = 100000;
constexpr int CELL_PIXELS = 10;
// Used between neighbouring tiles and also around the outer edge of the sheet.
constexpr int GAP_PIXELS = 4;
constexpr int SHEET_COLUMNS = 10;

// An empty `sheet` selects the text report, and a `motif` of -1 leaves the picture to the puzzle
// generator.
struct Options {
  GeneratorArgs::Size size{10, 10};
  int count = DEFAULT_COUNT;
  std::string sheet;
  int motif = -1;
};

// One unknown or out-of-range argument rejects the whole command line, and main then prints the
// usage. When an option is repeated, the last one wins.
std::optional<Options> parse_options(const std::vector<std::string>& args) {
  Options options;
  for (const std::string& arg : args) {
    if (auto size = gf::text_after(arg, "--size=")) {
      const auto parsed = GeneratorArgs::parse_size(*size);
      if (!parsed || !gf::Grid::is_valid_size(parsed->width, parsed->height)) return std::nullopt;
      options.size = *parsed;
    } else if (auto count = gf::text_after(arg, "--count=")) {
      const auto parsed = gf::parse_integer_text(*count);
      // The range is checked before the cast to int. The lower bound also matters later: the
      // medians, the minimum and maximum, and the sheet's column division all need at least one
      // board.
      if (!parsed || *parsed < 1 || *parsed > MAX_COUNT) return std::nullopt;
      options.count = static_cast<int>(*parsed);
    } else if (auto sheet = gf::text_after(arg, "--sheet=")) {
      options.sheet = std::string(*sheet);
    } else if (auto motif = gf::text_after(arg, "--motif=")) {
      const auto parsed = gf::parse_integer_text(*motif);
      if (!parsed || *parsed < 0 || *parsed >= gf::PictureMotifs::COUNT) return std::nullopt;
      options.motif = static_cast<int>(*parsed);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The widths must stay in step with print_header. The mine share takes five digits plus a percent
// sign, which fills the six places of its heading.
std::string work_line(const std::string& label, const gf::PuzzleWork& work, int lives) {
  return gf::format_text("%-28s %6d %6d %6d %6d %5d%% %5d %6d", label.c_str(), work.passes, work.line_steps,
                         work.count_steps, work.hacked_clues, work.mine_percent(), lives, work.score());
}

void print_header(const char* first) {
  std::cout << gf::format_text("%-28s %6s %6s %6s %6s %6s %5s %6s", first, "passes", "lines", "counts", "hacked",
                               "mines", "lives", "score")
            << '\n';
}

void report_shipped() {
  print_header("shipped level");
  gf::ClueSolver solver;
  for (const std::string& path : gf::PuzzleCatalog::list_paths()) {
    const gf::PuzzleLoader::Result loaded = gf::PuzzleLoader::load_file(path);
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path becomes the
    // label.
    const std::string label = path.substr(path.rfind('/') + 1);
    // A level that fails to load gets its error printed in place of its figures, and the remaining
    // levels are still measured.
    if (!loaded.ok) {
      std::cout << label << ": " << loaded.error << '\n';
      continue;
    }
    // Solved with the level's own hidden clues, so they count towards its score. One solver serves
    // all levels, so its work must be read before the next solve.
    solver.solve(*loaded.grid, {}, &loaded.hacks);
    std::cout << work_line(label, solver.work(), loaded.lives) << '\n';
  }
}

// Takes a copy, so sorting leaves the caller's list alone. An even count yields the upper of the
// two middle values: 1, 2, 3, 4 gives 3. The list must not be empty.
int median_of(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void report_tiers(const Options& options) {
  std::cout << gf::format_text(
                   "\ngenerated %dx%d, %d boards per tier: score min / median / max, mine share median, "
                   "boards outside the tier",
                   options.size.width, options.size.height, options.count)
            << '\n';
  for (gf::Difficulty difficulty : gf::ALL_DIFFICULTIES) {
    const gf::DifficultyTier& tier = gf::DifficultyTier::of(difficulty);
    std::vector<int> scores;
    std::vector<int> mines;
    std::vector<int> passes;
    std::vector<int> hacked;
    int outside = 0;
    // Every tier runs through the same seeds, 1 up to the count, so the tiers are compared on
    // equal terms.
    for (int seed = 1; seed <= options.count; ++seed) {
      const gf::GeneratedPuzzle puzzle = gf::PuzzleGenerator::generate(
          {static_cast<std::uint32_t>(seed), options.size.width, options.size.height, difficulty});
      scores.push_back(puzzle.work.score());
      mines.push_back(puzzle.work.mine_percent());
      passes.push_back(puzzle.work.passes);
      hacked.push_back(puzzle.work.hacked_clues);
      // A board counts as outside when its distance from the tier is above zero; its figures still
      // enter the range and medians.
      outside += tier.distance(puzzle.work) > 0 ? 1 : 0;
    }
    std::cout << gf::format_text(
                     "%-7s lives %d, score %d..%d: %4d / %4d / %4d; mines %d%%, passes %d, hacked %d; outside %d",
                     std::string(gf::difficulty_title(difficulty)).c_str(), tier.lives, tier.min_score, tier.max_score,
                     *std::min_element(scores.begin(), scores.end()), median_of(scores),
                     *std::max_element(scores.begin(), scores.end()), median_of(mines), median_of(passes),
                     median_of(hacked), outside)
              << '\n';
  }
}

// A letter without a palette colour is drawn in NAVY, while the ground between the tiles is
// NAVY_DEEP.
gf::Rgba8 pixel_of(char letter) {
  const auto colour = gf::Palette::picture_color(static_cast<char32_t>(letter));
  return gf::Rgba8::from_color(colour ? *colour : gf::Palette::NAVY);
}

// Returns the exit code for main: 0 once the sheet is saved, 1 when it cannot be written.
int write_sheet(const Options& options) {
  const int columns = std::min(SHEET_COLUMNS, options.count);
  // Rounds up so that a partly filled last row gets its space: 25 boards in 10 columns give 34 /
  // 10 = 3 rows.
  const int rows = (options.count + columns - 1) / columns;
  const int tile_width = options.size.width * CELL_PIXELS + GAP_PIXELS;
  const int tile_height = options.size.height * CELL_PIXELS + GAP_PIXELS;
  // Each tile carries one gap, and the extra gap closes the far edge. With 10x10 boards a tile is
  // 104 pixels wide, so ten columns make 1044.
  gf::PngImage sheet(columns * tile_width + GAP_PIXELS, rows * tile_height + GAP_PIXELS);
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) sheet.set_pixel(x, y, gf::Rgba8::from_color(gf::Palette::NAVY_DEEP));
  }
  for (int i = 0; i < options.count; ++i) {
    const auto seed = static_cast<std::uint32_t>(i + 1);
    std::vector<std::string> picture;
    // A chosen motif is painted directly, without generating a puzzle; the seed still varies from
    // tile to tile.
    if (options.motif >= 0) {
      gf::PseudoRandom random(gf::PseudoRandom::mix(seed));
      picture = gf::PictureMotifs::paint_motif(options.motif, random, options.size.width, options.size.height).rows;
    } else {
      picture =
          gf::PuzzleGenerator::generate({seed, options.size.width, options.size.height, gf::Difficulty::EASY}).picture;
    }
    // Tiles fill the sheet row by row. With 104-pixel tiles and ten columns, i = 12 lands in
    // column 2 of row 1, at left 212 and top 108.
    const int left = GAP_PIXELS + (i % columns) * tile_width;
    const int top = GAP_PIXELS + (i / columns) * tile_height;
    for (int y = 0; y < options.size.height * CELL_PIXELS; ++y) {
      for (int x = 0; x < options.size.width * CELL_PIXELS; ++x) {
        // Integer division spreads each cell over a block of CELL_PIXELS by CELL_PIXELS: x from 30
        // to 39 reads column 3.
        const char letter =
            picture[static_cast<std::size_t>(y / CELL_PIXELS)][static_cast<std::size_t>(x / CELL_PIXELS)];
        sheet.set_pixel(left + x, top + y, pixel_of(letter));
      }
    }
  }
  const int code = sheet.save_png(options.sheet);
  if (code != gf::FILE_OK) {
    std::cerr << "report_difficulty: cannot write " << options.sheet << " (error " << code << ")\n";
    return 1;
  }
  std::cout << "wrote " << options.sheet << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse_options(gf::GameArgs::from_command_line(argc, argv).list());
  if (!options) {
    std::cerr << USAGE << '\n';
    return 1;
  }
  // The sheet replaces both reports, and the motif option has an effect only on this path.
  if (!options->sheet.empty()) return write_sheet(*options);
  report_shipped();
  report_tiers(*options);
  return 0;
}
