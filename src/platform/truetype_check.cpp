/*
 * Walks a font file's tables ahead of stb and reports the first thing that would lead stb out of
 * the file or beyond the limits set here. Checker runs its steps in a fixed order, because later
 * ones read without further checks what earlier ones have proved: the directory bounds the tables,
 * the metrics give the glyph count and location format, and the locations bound each glyph's data.
 * An empty string means a step passed. On success the result carries the glyph count and one
 * outline box per glyph. find_checksum_damage is a separate pass that checks no bounds itself, so
 * it needs a file that check_truetype has accepted.
 */
#include "platform/truetype_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/text_rules.h"

namespace gf {
namespace {

using Offset = std::uint64_t;
using Bytes = std::span<const unsigned char>;

// Keeps every offset stb adds up inside an int.
constexpr Offset MAX_FILE_BYTES = Offset{64} << 20;
// The directory follows a 12-byte header. An entry is a tag, a checksum, an offset and a length of
// 4 bytes each, so entry 2 starts at 12 + 2 * 16 = 44.
constexpr Offset DIRECTORY_AT = 12;
constexpr Offset DIRECTORY_ENTRY_BYTES = 16;
constexpr std::uint32_t TRUETYPE = 0x00010000;
constexpr std::uint32_t APPLE_TRUETYPE = 0x74727565;  // "true"
constexpr std::uint32_t CFF_OUTLINES = 0x4F54544F;    // "OTTO"
constexpr std::uint32_t COLLECTION = 0x74746366;      // "ttcf"
// What all words of a font file add up to, modulo 2^32, when the adjustment word in its 'head'
// table is right.
constexpr std::uint32_t FILE_CHECKSUM = 0xB1B0AFBA;
constexpr Offset HEAD_BYTES = 54;
constexpr Offset HHEA_BYTES = 36;
constexpr Offset GLYPH_HEADER_BYTES = 10;
constexpr int MIN_UNITS_PER_EM = 16;
constexpr int MAX_UNITS_PER_EM = 16384;
// stb decodes a composite's components recursively, and anew each time it is drawn.
constexpr int MAX_COMPONENT_DEPTH = 16;
// A simple glyph cannot reach this alone: 65536 points and 32767 contours make 65536 + 2 * 32767 =
// 131070 vertices, below 131072. That is why the two limits are tested only while a composite adds
// up its parts.
constexpr Offset MAX_OUTLINE_VERTICES = Offset{1} << 17;
constexpr Offset MAX_OUTLINE_WORK = Offset{1} << 22;
// stb truncates placed points to 16 bits; the margin covers its float rounding.
constexpr double MAX_PLACED_COORDINATE = 32766.0;

// Flags of a simple glyph's points and of a composite's components.
constexpr unsigned ON_CURVE = 0x01, X_SHORT = 0x02, Y_SHORT = 0x04, REPEAT = 0x08;
// These bits have two meanings. With the short flag set they give the sign of a one-byte step;
// without it they say the coordinate repeats and no bytes are stored.
constexpr unsigned X_SAME_OR_POSITIVE = 0x10, Y_SAME_OR_POSITIVE = 0x20;
constexpr unsigned ARGS_ARE_WORDS = 0x01, ARGS_ARE_XY = 0x02, HAS_SCALE = 0x08, MORE_COMPONENTS = 0x20;
constexpr unsigned HAS_XY_SCALE = 0x40, HAS_TWO_BY_TWO = 0x80;

// Offsets are 64-bit so that sums of fields never wrap; one that has been
// checked lies inside a file of at most MAX_FILE_BYTES, so it fits an index
// on a 32-bit target too.
std::size_t index_of(Offset at) { return static_cast<std::size_t>(at); }

// Big-endian fields.
unsigned read_u8(Bytes file, Offset at) { return file[index_of(at)]; }
// None of the readers checks bounds; the caller must have shown that the whole field lies in the
// file.
unsigned read_u16(Bytes file, Offset at) { return (read_u8(file, at) << 8) | read_u8(file, at + 1); }
std::uint32_t read_u32(Bytes file, Offset at) {
  return (std::uint32_t{read_u16(file, at)} << 16) | read_u16(file, at + 2);
}

// Big-endian words summed, the last one padded with zeros.
std::uint32_t sum_of_words(Bytes bytes) {
  // Unsigned, so the sum wraps modulo 2^32 as the format's checksums do.
  std::uint32_t sum = 0;
  const std::size_t whole_words = bytes.size() / 4 * 4;
  for (std::size_t at = 0; at < whole_words; at += 4) sum += read_u32(bytes, at);
  // Takes the 1 to 3 bytes left over, moved to the top of the word: a lone 0x12 counts as
  // 0x12000000. With nothing left over it stays 0.
  std::uint32_t last = 0;
  for (std::size_t at = whole_words; at < whole_words + 4; ++at)
    last = (last << 8) | (at < bytes.size() ? bytes[at] : 0u);
  return sum + last;
}

// A damaged directory's tags may hold any byte.
std::string printable_tag(Bytes file, Offset at) {
  std::string tag;
  for (Offset k = at; k < at + 4; ++k) {
    const unsigned byte = read_u8(file, k);
    tag += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
  }
  return tag;
}

// A problem is worded as the rest of a sentence whose subject is the file, so the caller can put a
// name before it.
std::string damaged(const std::string& what) { return "is damaged: " + what; }
std::string unsupported(const std::string& what) { return "is not supported: " + what; }

// A half-open stretch of the file, in offsets from the file's start.
struct Range {
  Offset begin = 0;
  Offset end = 0;
  // Compares `at` with `end` before subtracting, since the unsigned difference would otherwise
  // wrap to a huge number. In a range from 10 to 20, 2 bytes at 18 fit and 3 do not; 0 bytes at 20
  // fit.
  bool holds(Offset at, Offset size) const { return at >= begin && at <= end && size <= end - at; }
  bool empty() const { return begin == end; }
};

// A component's placement, as stb applies it to each point.
struct Placement {
  // Starts as the identity without a shift, which is what a component with no scale and no offsets
  // gets.
  double xx = 1, xy = 0, yx = 0, yy = 1, dx = 0, dy = 0;
  // The box the placed points of `box` lie in; nullopt when one leaves 16 bits.
  std::optional<TrueTypeCheck::Box> place(const TrueTypeCheck::Box& box) const {
    // stb multiplies by these lengths on top of the matrix, the shift included. A plain scale of
    // 0.5 therefore takes x = 100 to 0.5 * (0.5 * 100) = 25.
    const double x_scale = std::sqrt(xx * xx + xy * xy);
    const double y_scale = std::sqrt(yx * yx + yy * yy);
    double x_low = 0, x_high = 0, y_low = 0, y_high = 0;
    bool first = true;
    // The four corners are enough: the mapping is affine, so the extremes over a box lie at its
    // corners.
    for (const int x : {box.x0, box.x1}) {
      for (const int y : {box.y0, box.y1}) {
        const double placed_x = x_scale * (xx * x + yx * y + dx);
        const double placed_y = y_scale * (xy * x + yy * y + dy);
        x_low = first ? placed_x : std::min(x_low, placed_x);
        x_high = first ? placed_x : std::max(x_high, placed_x);
        y_low = first ? placed_y : std::min(y_low, placed_y);
        y_high = first ? placed_y : std::max(y_high, placed_y);
        first = false;
      }
    }
    const double limit = MAX_PLACED_COORDINATE;
    // Tested before the casts below, so the values converted are known to fit an int.
    if (x_low < -limit || y_low < -limit || x_high > limit || y_high > limit) return std::nullopt;
    // Rounded outwards, so that the whole-number box still encloses the points.
    return TrueTypeCheck::Box{static_cast<int>(std::floor(x_low)), static_cast<int>(std::floor(y_low)),
                              static_cast<int>(std::ceil(x_high)), static_cast<int>(std::ceil(y_high))};
  }
};

void extend(TrueTypeCheck::Box& box, const TrueTypeCheck::Box& more) {
  box = {std::min(box.x0, more.x0), std::min(box.y0, more.y0), std::max(box.x1, more.x1), std::max(box.y1, more.y1)};
}

// What stb makes of one glyph's outline.
struct Outline {
  TrueTypeCheck::Box box;  // the origin included: stb's line segments carry it as their control point
  Offset vertices = 0;     // as many as stb sets aside for it
  Offset work = 0;         // vertices stb decodes and copies to build it
  int depth = 0;           // levels of components below it
};

// The checks in the order stb relies on them; each returns a problem or nothing.
class Checker {
 public:
  // Keeps a view of the bytes and no copy; they must outlive the checker.
  explicit Checker(Bytes file) : _file(file), _whole{0, file.size()} {}

  TrueTypeCheck run() {
    TrueTypeCheck result;
    result.problem = _all_steps();
    // After a problem the count and boxes are left unset, as the steps may have stopped halfway.
    if (!result.problem.empty()) return result;
    result.glyph_count = _glyph_count;
    for (const Outline& outline : _outlines) result.outline_boxes.push_back(outline.box);
    return result;
  }

 private:
  std::string _all_steps() {
    // Stops at the first problem. A step moved forward would read fields not yet checked:
    // _glyph_locations needs _long_locations and _glyph_count from _metrics, and _glyph_outlines
    // needs the ranges _glyph_locations stores.
    for (const auto step :
         {&Checker::_header, &Checker::_directory, &Checker::_required_tables, &Checker::_metrics,
          &Checker::_glyph_locations, &Checker::_glyph_outlines, &Checker::_character_map, &Checker::_kerning}) {
      std::string problem = (this->*step)();
      if (!problem.empty()) return problem;
    }
    return {};
  }

  unsigned u8(Offset at) const { return read_u8(_file, at); }
  unsigned u16(Offset at) const { return read_u16(_file, at); }
  // Reads the 16 bits as two's complement: 0xFFFE becomes -2.
  int s16(Offset at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(Offset at) const { return read_u32(_file, at); }

  // The first entry of the tag, the one stb finds.
  std::optional<Range> _table(const char* tag) const {
    // _table_count is 0 until _directory has passed, so no lookup walks an unchecked directory.
    for (Offset k = 0; k < _table_count; ++k) {
      const Offset entry = DIRECTORY_AT + DIRECTORY_ENTRY_BYTES * k;
      if (std::equal(tag, tag + 4, _file.begin() + static_cast<std::ptrdiff_t>(entry))) {
        const Offset at = u32(entry + 8);
        // Added in 64 bits, so two large 32-bit fields cannot wrap round to a small end.
        return Range{at, at + u32(entry + 12)};
      }
    }
    return std::nullopt;
  }
  // Dereferences without a test, so it is for the tags _required_tables has found, in the steps
  // after it.
  Range _required(const char* tag) const { return *_table(tag); }

  std::string _header() {
    // Comes first because the version here and the table count in _directory are read from these
    // 12 bytes.
    if (_file.size() < DIRECTORY_AT) return "is not a TrueType font: it is too short";
    if (_file.size() > MAX_FILE_BYTES) return unsupported("it is larger than 64 MiB");
    const std::uint32_t version = u32(0);
    if (version == CFF_OUTLINES) return unsupported("its outlines are CFF, not TrueType");
    if (version == COLLECTION) return unsupported("it is a collection of fonts");
    if (version != TRUETYPE && version != APPLE_TRUETYPE) return "is not a TrueType font";
    return {};
  }

  std::string _directory() {
    const Offset count = u16(4);
    // With 7 tables the directory ends at 12 + 7 * 16 = 124, the lowest offset at which a table
    // may start.
    const Offset directory_end = DIRECTORY_AT + DIRECTORY_ENTRY_BYTES * count;
    if (!_whole.holds(DIRECTORY_AT, directory_end - DIRECTORY_AT)) {
      return damaged("its table directory runs past the end of the file");
    }
    for (Offset entry = DIRECTORY_AT; entry < directory_end; entry += DIRECTORY_ENTRY_BYTES) {
      const Offset at = u32(entry + 8);
      // stb takes a table at offset 0 for a missing one.
      if (at < directory_end) {
        return damaged(format_text("the table '%s' overlaps the table directory", printable_tag(_file, entry).c_str()));
      }
      // Covers tables stb never looks at too, since find_checksum_damage sums the bytes of every
      // entry.
      if (!_whole.holds(at, u32(entry + 12))) {
        return damaged(
            format_text("the table '%s' runs past the end of the file", printable_tag(_file, entry).c_str()));
      }
    }
    // Set only once each entry has passed; from here on any range _table returns lies inside the
    // file.
    _table_count = count;
    return {};
  }

  std::string _required_tables() {
    // 'kern' is not in the list, as a font may do without it; _kerning looks for it itself.
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
      if (!_table(tag)) return damaged(format_text("it has no '%s' table", tag));
    }
    return {};
  }

  std::string _metrics() {
    const Range head = _required("head");
    if (!head.holds(head.begin, HEAD_BYTES)) return damaged("its 'head' table is cut short");
    const int units_per_em = static_cast<int>(u16(head.begin + 18));
    if (units_per_em < MIN_UNITS_PER_EM || units_per_em > MAX_UNITS_PER_EM) {
      return damaged(
          format_text("its em is %d units, outside %d to %d", units_per_em, MIN_UNITS_PER_EM, MAX_UNITS_PER_EM));
    }
    // 0 means 16-bit locations and 1 means 32-bit ones; _glyph_locations picks its entry size by
    // this.
    const unsigned location_format = u16(head.begin + 50);
    if (location_format > 1) return damaged(format_text("its glyph location format %u is unknown", location_format));
    _long_locations = location_format == 1;

    const Range maxp = _required("maxp");
    // The version and the glyph count are the only fields needed, and they take 6 bytes.
    if (!maxp.holds(maxp.begin, 6)) return damaged("its 'maxp' table is cut short");
    _glyph_count = static_cast<int>(u16(maxp.begin + 4));
    if (_glyph_count == 0) return damaged("it has no glyphs");

    const Range hhea = _required("hhea");
    if (!hhea.holds(hhea.begin, HHEA_BYTES)) return damaged("its 'hhea' table is cut short");
    // Ascent minus descent, where the descent is normally negative: 1900 and -500 give 2400. stb
    // divides by this height when it scales to a pixel height, so it must not be 0.
    if (s16(hhea.begin + 4) - s16(hhea.begin + 6) <= 0) return damaged("its line is not above its baseline");
    const Offset metric_count = u16(hhea.begin + 34);
    if (metric_count == 0) return damaged("it has no horizontal metrics");
    const Offset glyphs = static_cast<Offset>(_glyph_count);
    // The first metric_count glyphs have 4 bytes of advance and bearing; later ones share the last
    // advance and store a 2-byte bearing. 100 glyphs with 80 metrics need 4 * 80 + 2 * 20 = 360
    // bytes. The test keeps the unsigned difference from wrapping when there are more metrics than
    // glyphs.
    const Offset bearing_count = glyphs > metric_count ? glyphs - metric_count : 0;
    const Range hmtx = _required("hmtx");
    if (!hmtx.holds(hmtx.begin, 4 * metric_count + 2 * bearing_count)) {
      return damaged("its horizontal metrics are cut short");
    }
    return {};
  }

  std::string _glyph_locations() {
    const Range loca = _required("loca");
    const Offset entry_bytes = _long_locations ? 4 : 2;
    const Offset glyphs = static_cast<Offset>(_glyph_count);
    // There is one location more than there are glyphs, because a glyph ends where the next one
    // starts and the last needs an end as well.
    if (!loca.holds(loca.begin, entry_bytes * (glyphs + 1))) return damaged("its glyph locations are cut short");
    const auto location = [&](Offset glyph) {
      // The short form stores half the offset: 150 stands for byte 300.
      return _long_locations ? Offset{u32(loca.begin + 4 * glyph)} : 2 * Offset{u16(loca.begin + 2 * glyph)};
    };
    const Range glyf = _required("glyf");
    _glyph_data.clear();
    Offset start = location(0);
    for (Offset glyph = 0; glyph < glyphs; ++glyph) {
      const Offset end = location(glyph + 1);
      // Equal locations are allowed and mark an empty glyph. Together with the next test this
      // bounds the start too, as it is no greater than the end.
      if (start > end) return damaged(format_text("glyph %d ends before it starts", static_cast<int>(glyph)));
      if (end > glyf.end - glyf.begin) {
        return damaged(format_text("glyph %d lies outside the 'glyf' table", static_cast<int>(glyph)));
      }
      // Stored as offsets from the start of the file, so the glyph readers need not add the
      // table's start again.
      _glyph_data.push_back({glyf.begin + start, glyf.begin + end});
      start = end;
    }
    return {};
  }

  std::string _glyph_outlines() {
    _outlines.assign(static_cast<std::size_t>(_glyph_count), Outline{});
    _visits.assign(static_cast<std::size_t>(_glyph_count), Visit::NOT_YET);
    // Covers glyphs that no character maps to, since a composite can draw them. Components met on
    // the way are finished there and skipped when their own turn comes.
    for (int glyph = 0; glyph < _glyph_count; ++glyph) {
      std::string problem = _outline(glyph, 0);
      if (!problem.empty()) return problem;
    }
    return {};
  }

  // Measures a glyph and, through _composite, the components below it, depth first. The result
  // goes to _outlines, so a part shared by many glyphs is decoded once.
  std::string _outline(int glyph, int depth) {
    const auto index = static_cast<std::size_t>(glyph);
    if (_visits[index] == Visit::DONE) return {};
    // Still open means the walk came back to a glyph it is inside of; stb would recurse there
    // without end.
    if (_visits[index] == Visit::OPEN) return damaged(format_text("glyph %d contains itself", glyph));
    // Limits this checker's own recursion, before the next level is entered.
    if (depth > MAX_COMPONENT_DEPTH) {
      return unsupported(format_text("glyph %d nests components more than %d deep", glyph, MAX_COMPONENT_DEPTH));
    }
    _visits[index] = Visit::OPEN;
    Outline outline;
    std::string problem = _decode(glyph, depth, outline);
    // Set after a failure as well; that does no harm, because the problem travels up through the
    // callers and ends the run.
    _visits[index] = Visit::DONE;
    _outlines[index] = outline;
    return problem;
  }

  std::string _decode(int glyph, int depth, Outline& outline) {
    const Range data = _glyph_data[static_cast<std::size_t>(glyph)];
    if (data.empty()) return {};  // stb draws nothing for it
    if (!data.holds(data.begin, GLYPH_HEADER_BYTES)) return _cut_short(glyph);
    // A positive count is a simple glyph, a negative one a composite; with 0 there is nothing to
    // draw and the outline stays without vertices.
    const int contours = s16(data.begin);
    if (contours > 0) return _simple(glyph, data, static_cast<Offset>(contours), outline);
    if (contours < 0) return _composite(glyph, data, depth, outline);
    return {};
  }

  static std::string _cut_short(int glyph) { return damaged(format_text("glyph %d runs past its data", glyph)); }

  std::string _simple(int glyph, Range data, Offset contours, Outline& outline) {
    const Offset ends_at = data.begin + GLYPH_HEADER_BYTES;
    const Offset instructions_at = ends_at + 2 * contours;
    // The 2 extra bytes are the instruction length that follows the contour ends; both are read
    // just below.
    if (!data.holds(ends_at, 2 * contours + 2)) return _cut_short(glyph);
    // The last contour's end is the index of the last point, so an end of 7 means 8 points.
    const Offset points = 1 + Offset{u16(instructions_at - 2)};
    // May already lie past the glyph's data; _read_flags finds that out at its first flag, and
    // there is always at least one point.
    Offset at = instructions_at + 2 + u16(instructions_at);
    // The flags, the x steps and the y steps lie one after another, and `at` moves on through all
    // three calls. Their order is therefore fixed, and the coordinates need the flags read first.
    if (!_read_flags(data, points, at) ||
        !_read_coordinates(data, X_SHORT, X_SAME_OR_POSITIVE, at, outline.box.x0, outline.box.x1) ||
        !_read_coordinates(data, Y_SHORT, Y_SAME_OR_POSITIVE, at, outline.box.y0, outline.box.y1)) {
      return _cut_short(glyph);
    }
    // stb starts a contour that opens off its curve from the point after it,
    // which the last point lacks.
    Offset next_start = 0;
    for (Offset point = 0, contour = 0; point < points && contour < contours; ++point) {
      if (point != next_start) continue;
      if ((_flags[index_of(point)] & ON_CURVE) == 0) {
        if (point + 1 == points) {
          return damaged(format_text("glyph %d ends in a contour that starts off its curve", glyph));
        }
        // The following on-curve point serves as the contour's start, so stb steps over it and so
        // does this loop.
        if ((_flags[index_of(point + 1)] & ON_CURVE) != 0) ++point;
      }
      // Contour ends of 3 and 7 make contours start at points 0 and 4. The increment moves on to
      // the next contour's end.
      next_start = 1 + Offset{u16(ends_at + 2 * contour++)};
    }
    // Two vertices more per contour than there are points: 8 points in 2 contours count as 12.
    outline.vertices = points + 2 * contours;
    outline.work = outline.vertices;
    return {};
  }

  bool _read_flags(Range data, Offset points, Offset& at) {
    // Sized to the exact number of points, because _read_coordinates takes one step for each flag
    // in it.
    _flags.resize(index_of(points));
    unsigned flag = 0;
    unsigned repeats = 0;
    for (Offset point = 0; point < points; ++point) {
      if (repeats > 0) {
        --repeats;
      } else {
        if (!data.holds(at, 1)) return false;
        flag = u8(at++);
        if ((flag & REPEAT) != 0) {
          if (!data.holds(at, 1)) return false;
          // The number of further points that share the flag: a 3 here covers 4 points in all.
          // Repeats beyond the last point are dropped.
          repeats = u8(at++);
        }
      }
      _flags[index_of(point)] = static_cast<unsigned char>(flag);
    }
    return true;
  }

  // One axis of the points, summed as stb sums them and kept to 16 bits as it stores them.
  bool _read_coordinates(Range data, unsigned short_flag, unsigned same_flag, Offset& at, int& low, int& high) {
    // Cannot overflow: at most 65536 points move it by at most 32768 each, and the lowest sum,
    // -2^31, still fits.
    std::int32_t value = 0;
    for (const unsigned char flag : _flags) {
      if ((flag & short_flag) != 0) {
        if (!data.holds(at, 1)) return false;
        const auto delta = static_cast<std::int32_t>(u8(at++));
        // A short step is an unsigned byte, and same_flag gives its sign. The branch below reads a
        // signed word; with same_flag alone the value stays and no byte is used.
        value += (flag & same_flag) != 0 ? delta : -delta;
      } else if ((flag & same_flag) == 0) {
        if (!data.holds(at, 2)) return false;
        value += s16(at);
        at += 2;
      }
      // The stored copy wraps while the running sum does not: 32767 plus 10 is stored as -32759,
      // and the box has to include that point.
      const int stored = static_cast<std::int16_t>(value);
      low = std::min(low, stored);
      high = std::max(high, stored);
    }
    return true;
  }

  std::string _composite(int glyph, Range data, int depth, Outline& outline) {
    Offset at = data.begin + GLYPH_HEADER_BYTES;
    // Lets the loop start; from then on the flags are those of the component just read.
    unsigned flags = MORE_COMPONENTS;
    while ((flags & MORE_COMPONENTS) != 0) {
      Placement placement;
      int component = 0;
      if (!_read_component(data, at, flags, component, placement)) return _cut_short(glyph);
      if ((flags & ARGS_ARE_XY) == 0) {
        return unsupported(format_text("glyph %d places a component on the points of another", glyph));
      }
      // The `continue` goes to the loop's condition, which tests this component's flags, so the
      // components after it are still read.
      if (component >= _glyph_count) continue;  // stb draws nothing for it
      std::string problem = _outline(component, depth + 1);
      if (!problem.empty()) return problem;
      // The reference stays valid, as _outlines got its full size before the walk and does not
      // grow.
      const Outline& part = _outlines[static_cast<std::size_t>(component)];
      if (part.vertices == 0) continue;  // nor does it place an empty one
      const std::optional<TrueTypeCheck::Box> placed = placement.place(part.box);
      if (!placed) return damaged(format_text("glyph %d places a component beyond 16-bit coordinates", glyph));
      extend(outline.box, *placed);
      outline.depth = std::max(outline.depth, part.depth + 1);
      outline.vertices += part.vertices;
      // Adds the part's own work and a copy of everything gathered so far, so the vertices must be
      // added first. Two parts of 10 vertices and 10 work give 10 + 10 = 20, then 20 + 10 + 20 =
      // 50.
      outline.work += part.work + outline.vertices;
      // Catches depth that the recursion did not see. A part measured earlier returns at once from
      // _outline, yet if it has 16 levels below it, this glyph has 17.
      if (outline.depth > MAX_COMPONENT_DEPTH) {
        return unsupported(format_text("glyph %d nests components more than %d deep", glyph, MAX_COMPONENT_DEPTH));
      }
      // Tested after every component, so the sums stop close to the limits however many components
      // follow.
      if (outline.vertices > MAX_OUTLINE_VERTICES || outline.work > MAX_OUTLINE_WORK) {
        return unsupported(format_text("glyph %d is too complex to draw", glyph));
      }
    }
    return {};
  }

  // One component record, read as stb reads it.
  bool _read_component(Range data, Offset& at, unsigned& flags, int& component, Placement& placement) const {
    if (!data.holds(at, 4)) return false;
    flags = u16(at);
    component = static_cast<int>(u16(at + 2));
    at += 4;
    // Without this flag the arguments are left unread and `at` stays before them; _composite turns
    // such a glyph down before it uses the placement.
    if ((flags & ARGS_ARE_XY) != 0) {
      // The two arguments are signed words or signed bytes, so they take 4 bytes or 2.
      const Offset size = (flags & ARGS_ARE_WORDS) != 0 ? 2 : 1;
      if (!data.holds(at, 2 * size)) return false;
      const auto argument = [&](Offset where) {
        return size == 2 ? s16(where) : static_cast<int>(static_cast<std::int8_t>(u8(where)));
      };
      placement.dx = argument(at);
      placement.dy = argument(at + size);
      at += 2 * size;
    }
    // At most one form is read; if several flags are set, the first in this order wins.
    const Offset scales = (flags & HAS_SCALE) != 0        ? 1
                          : (flags & HAS_XY_SCALE) != 0   ? 2
                          : (flags & HAS_TWO_BY_TWO) != 0 ? 4
                                                          : 0;
    if (!data.holds(at, 2 * scales)) return false;
    // Signed fixed point with 14 bits of fraction: 8192 is 0.5, and the range runs from -2 to just
    // under 2.
    const auto scale = [&](Offset k) { return s16(at + 2 * k) / 16384.0; };
    if (scales == 1) placement.xx = placement.yy = scale(0);
    if (scales == 2) placement.xx = scale(0), placement.yy = scale(1);
    if (scales == 4) placement.xx = scale(0), placement.xy = scale(1), placement.yx = scale(2), placement.yy = scale(3);
    at += 2 * scales;
    return true;
  }

  // Checks the one map stb will use, by the layout of its format; other maps in the table are not
  // looked into.
  std::string _character_map() {
    const Range cmap = _required("cmap");
    if (!cmap.holds(cmap.begin, 4)) return damaged("its character map is cut short");
    const Offset records = u16(cmap.begin + 2);
    if (!cmap.holds(cmap.begin + 4, 8 * records)) return damaged("its character map's records run past its table");
    // stb reads the last Unicode map: any of platform 0, or Windows' BMP or full one.
    std::optional<Offset> chosen;
    // Does not stop at the first match: a later one replaces it, which leaves the last.
    for (Offset record = cmap.begin + 4; record < cmap.begin + 4 + 8 * records; record += 8) {
      const unsigned platform = u16(record);
      const unsigned encoding = u16(record + 2);
      // The record's offset counts from the start of the 'cmap' table, not of the file.
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.begin + u32(record + 4);
    }
    if (!chosen) return unsupported("it has no Unicode character map");
    const Offset at = *chosen;
    if (!cmap.holds(at, 2)) return damaged("its character map lies outside its table");
    const unsigned format = u16(at);
    switch (format) {
      case 0: return _byte_map(cmap, at);
      case 4: return _segment_map(cmap, at);
      case 6: return _trimmed_map(cmap, at);
      case 12:
      case 13: return _group_map(cmap, at);
      default: return unsupported(format_text("its character map has format %u", format));
    }
  }

  std::string _byte_map(Range cmap, Offset at) const {
    // The length is a field of the map itself, so its 4 leading bytes have to be there before it
    // can be read.
    if (!cmap.holds(at, 4) || !cmap.holds(at, u16(at + 2))) return damaged("its character map is cut short");
    return {};
  }

  std::string _trimmed_map(Range cmap, Offset at) const {
    // A 10-byte head whose last field is the number of entries, then 2 bytes for each of them.
    if (!cmap.holds(at, 10) || !cmap.holds(at + 10, 2 * Offset{u16(at + 8)})) {
      return damaged("its character map is cut short");
    }
    return {};
  }

  std::string _group_map(Range cmap, Offset at) const {
    // The count has 32 bits, so it is widened before the product: 12 times a large count would
    // wrap in 32 bits and look small enough to fit.
    if (!cmap.holds(at, 16) || !cmap.holds(at + 16, 12 * Offset{u32(at + 12)})) {
      return damaged("its character map is cut short");
    }
    return {};
  }

  // Format 4: stb's binary search trusts the table's own search fields, and
  // each segment with a glyph array reaches into it by its code points.
  std::string _segment_map(Range cmap, Offset at) const {
    if (!cmap.holds(at, 14)) return damaged("its character map is cut short");
    // The field holds twice the number of segments.
    const Offset segments = u16(at + 6) >> 1;
    if (segments == 0) return damaged("its character map has no segments");
    // 14 bytes of head, four arrays of 2 bytes per segment, and 2 bytes of padding after the first
    // array: 16 + 8 * segments.
    if (!cmap.holds(at, 16 + 8 * segments)) return damaged("its character map's segments run past its table");
    const Offset search_range = u16(at + 8) >> 1;
    const Offset range_shift = u16(at + 12) >> 1;
    // The search can start range_shift segments in and move on by up to search_range - 1 more, and
    // must end on a real segment. For 5 segments the usual halved fields are 4 and 1, and 1 + 4 =
    // 5 just fits.
    if (range_shift + std::max<Offset>(search_range, 1) > segments) {
      return damaged("its character map's search runs past its segments");
    }
    const Offset ends = at + 14;
    const Offset starts = ends + 2 * segments + 2;
    // Skips the starts and the deltas, 2 bytes per segment each.
    const Offset range_offsets = starts + 4 * segments;
    for (Offset segment = 0; segment < segments; ++segment) {
      const Offset first = u16(starts + 2 * segment);
      const Offset last = u16(ends + 2 * segment);
      const Offset range_offset_at = range_offsets + 2 * segment;
      const Offset range_offset = u16(range_offset_at);
      // The offset counts from the place of the field itself, and there is one 2-byte glyph per
      // code point. Codes 65 to 90 need 2 * 25 + 2 = 52 bytes. An offset of 0 means no array is
      // used, and no code falls in a segment that ends before it starts.
      if (range_offset != 0 && first <= last && !cmap.holds(range_offset_at + range_offset, 2 * (last - first) + 2)) {
        return damaged("its character map points past its table");
      }
    }
    return {};
  }

  // stb reads only the first subtable, and only a horizontal one in format 0.
  std::string _kerning() {
    const std::optional<Range> kern = _table("kern");
    if (!kern) return {};
    const Offset at = kern->begin;
    if (!kern->holds(at, 4)) return damaged("its kerning table is cut short");
    // With no subtables there is nothing more to read, so a table of just 4 bytes is accepted.
    if (u16(at + 2) == 0) return {};
    if (!kern->holds(at, 10)) return damaged("its kerning table is cut short");
    if (u16(at + 8) != 1) return {};
    // The pair count is at byte 10 and the pairs start at byte 18 with 6 bytes each, so 100 pairs
    // need the table to reach byte 618.
    if (!kern->holds(at, 12) || !kern->holds(at + 18, 6 * Offset{u16(at + 10)})) {
      return damaged("its kerning pairs run past their table");
    }
    return {};
  }

  // OPEN means the walk is inside the glyph at this moment, which is how _outline tells a cycle
  // from a part that is merely used twice.
  enum class Visit : unsigned char { NOT_YET, OPEN, DONE };

  Bytes _file;
  Range _whole;
  Offset _table_count = 0;
  bool _long_locations = false;
  int _glyph_count = 0;
  // Indexed by glyph number, like _outlines and _visits.
  std::vector<Range> _glyph_data;
  std::vector<Outline> _outlines;
  std::vector<Visit> _visits;
  std::vector<unsigned char> _flags;  // of the simple glyph being read
};

}  // namespace

TrueTypeCheck check_truetype(std::span<const unsigned char> file) { return Checker(file).run(); }

// Reads the directory and the tables without bounds checks, counting on check_truetype having
// accepted the same bytes.
std::string find_checksum_damage(std::span<const unsigned char> file) {
  const Offset count = read_u16(file, 4);
  for (Offset entry = DIRECTORY_AT; entry < DIRECTORY_AT + DIRECTORY_ENTRY_BYTES * count;
       entry += DIRECTORY_ENTRY_BYTES) {
    const Offset at = read_u32(file, entry + 8);
    const Offset size = read_u32(file, entry + 12);
    std::uint32_t sum = sum_of_words(file.subspan(index_of(at), index_of(size)));
    // The head table's checksum leaves out the word that balances the file's.
    if (printable_tag(file, entry) == "head" && size >= 12) sum -= read_u32(file, at + 8);
    if (sum != read_u32(file, entry + 4)) {
      return damaged(format_text("the table '%s' fails its checksum", printable_tag(file, entry).c_str()));
    }
  }
  // Comes last so that a bad table is reported by name first; this sum also covers the header, the
  // directory and any bytes between the tables.
  if (sum_of_words(file) != FILE_CHECKSUM) return damaged("the file fails its checksum");
  return {};
}

}  // namespace gf
