/*
 * Checks font loading, measuring and drawing against the real Play faces. The first half edits
 * copies of the font file in memory and expects each to be refused, or used with its damage
 * reported, before the rasteriser can follow a bad offset. The byte helpers find the places to
 * edit and read the file as it stands, so they must run before the edit that would mislead them.
 * The second half measures text, decodes UTF-8 and looks for ink in frames of a headless app.
 */
#include "platform/font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/png_image.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "screen_support/bare_app.h"
#include "support/test_io.h"

namespace gf {
namespace {

const std::string PLAY_REGULAR = std::string(GF_BIN_DIR) + "/fonts/Play-Regular.ttf";

// Loaded on the first call and shared by the tests after it. A failed load leaves null for the
// whole run, which is why the tests assert on it before using the font.
std::shared_ptr<Font> play() {
  static const std::shared_ptr<Font> font = Font::load(PLAY_REGULAR).font;
  return font;
}

TEST(Font, TheStagedThemeFontLoads) { ASSERT_NE(play(), nullptr) << PLAY_REGULAR; }

// --- Damaged files ----------------------------------------------------------------
// Edits of the real face at the places stb_truetype follows without bounds.

using Bytes = std::vector<unsigned char>;

// Returns a new copy on each call, so an edit never reaches another case.
Bytes play_bytes() {
  const std::string text = testing::read_file(PLAY_REGULAR);
  return Bytes(text.begin(), text.end());
}

// TrueType numbers have their high byte first: the bytes 0x01 0x02 read as 258. Nothing checks the
// range, so at + 1 must lie inside the file.
unsigned get_u16(const Bytes& ttf, std::size_t at) { return (unsigned{ttf[at]} << 8) | ttf[at + 1]; }
std::size_t get_u32(const Bytes& ttf, std::size_t at) {
  return (std::size_t{get_u16(ttf, at)} << 16) | get_u16(ttf, at + 2);
}
// The casts keep the low eight bits: 0xFFFE is stored as 0xFF, 0xFE.
void put_u16(Bytes& ttf, std::size_t at, unsigned value) {
  ttf[at] = static_cast<unsigned char>(value >> 8);
  ttf[at + 1] = static_cast<unsigned char>(value);
}
void put_u32(Bytes& ttf, std::size_t at, std::size_t value) {
  put_u16(ttf, at, static_cast<unsigned>(value >> 16));
  put_u16(ttf, at + 2, static_cast<unsigned>(value & 0xFFFF));
}

// Walks the table directory: a 12-byte header with the number of tables at byte 4, then 16 bytes
// for each table, which hold its tag, checksum, offset and length. A missing tag fails the test
// but does not stop it, and the 0 returned is the start of the file, not an entry.
std::size_t entry_of(const Bytes& ttf, const char* tag) {
  for (std::size_t entry = 12; entry < 12 + 16 * std::size_t{get_u16(ttf, 4)}; entry += 16) {
    if (std::equal(tag, tag + 4, ttf.begin() + static_cast<std::ptrdiff_t>(entry))) return entry;
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
// The offset in the entry counts from the start of the file, so it can be used as an index at
// once.
std::size_t table_of(const Bytes& ttf, const char* tag) { return get_u32(ttf, entry_of(ttf, tag) + 8); }
std::size_t length_of(const Bytes& ttf, const char* tag) { return get_u32(ttf, entry_of(ttf, tag) + 12); }

// The Unicode map stb reads: Play's third record, in format 4.
std::size_t unicode_map_of(const Bytes& ttf) {
  const std::size_t cmap = table_of(ttf, "cmap");
  // Skips the 4-byte header and two 8-byte records, then 4 bytes into the third, which makes byte
  // 24 of the table. The offset found there counts from the start of 'cmap', hence the sum.
  return cmap + get_u32(ttf, cmap + 4 + 8 * 2 + 4);
}

struct GlyphAt {
  unsigned index = 0;
  std::size_t at = 0;  // its data in the file
};

// Play has only simple glyphs, with short locations; these are the first two with outlines.
std::vector<GlyphAt> outlines_of(const Bytes& ttf) {
  const std::size_t loca = table_of(ttf, "loca");
  const std::size_t glyf = table_of(ttf, "glyf");
  std::vector<GlyphAt> found;
  // The loop stops only when two outlines are found, so the locations must still be sound when
  // this is called.
  for (unsigned glyph = 0; found.size() < 2; ++glyph) {
    // Short locations hold half the offset, so a stored 50 means byte 100. A glyph ends where the
    // next one starts.
    const std::size_t start = 2 * std::size_t{get_u16(ttf, loca + 2 * glyph)};
    const std::size_t end = 2 * std::size_t{get_u16(ttf, loca + 2 * glyph + 2)};
    // Equal locations mean a glyph without an outline, such as a space. The contour count is
    // signed, and a composite has a negative one, so a glyph changed by make_composite is no
    // longer found here.
    if (end > start && static_cast<std::int16_t>(get_u16(ttf, glyf + start)) > 0)
      found.push_back({glyph, glyf + start});
  }
  return found;
}

// Turns the first outline into a composite of one component.
void make_composite(Bytes& ttf, unsigned flags, unsigned component, const std::vector<unsigned char>& rest) {
  // Looked up before the contour count is overwritten, as the glyph would be passed over
  // afterwards.
  const GlyphAt glyph = outlines_of(ttf)[0];
  put_u16(ttf, glyph.at, 0xFFFF);  // -1 contours
  // Bytes 2 to 9 hold the glyph's box and stay as they are; the component's record starts at byte
  // 10.
  put_u16(ttf, glyph.at + 10, flags);
  put_u16(ttf, glyph.at + 12, component);
  // Written over the old outline, so the file keeps its length and no table moves. The glyph's own
  // data must have room for 14 bytes and these.
  std::copy(rest.begin(), rest.end(), ttf.begin() + static_cast<std::ptrdiff_t>(glyph.at + 14));
}

// Bits to be combined: all three make 0x83. Without ARGS_ARE_WORDS each of the two arguments is
// one byte, and without ARGS_ARE_XY they are point numbers, not a distance.
constexpr unsigned ARGS_ARE_XY = 0x02, ARGS_ARE_WORDS = 0x01, TWO_BY_TWO = 0x80;

// One row of the two tables below. The first looks for the problem inside the report, the second
// wants the whole report to equal it.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> edit;
  const char* problem;  // part of what the load reports
};

TEST(FontFile, TheBundledFacesAreSound) {
  for (const char* name : {"Play-Regular.ttf", "Play-Bold.ttf"}) {
    const std::string text = testing::read_file(std::string(GF_BIN_DIR) + "/fonts/" + name);
    // Null and an empty problem are separate checks, since a font can load and still come with a
    // problem.
    const Font::LoadResult loaded = Font::from_bytes(Bytes(text.begin(), text.end()));
    EXPECT_NE(loaded.font, nullptr) << name;
    EXPECT_EQ(loaded.problem, "") << name;
  }
}

TEST(FontFile, UnreadableFilesAreRefused) {
  const Font::LoadResult loaded = Font::load("fonts/no-such-font.ttf");
  EXPECT_EQ(loaded.font, nullptr);
  EXPECT_EQ(loaded.problem, "cannot be read");
}

TEST(FontFile, DamageThatWouldLeadTheRasteriserAstrayIsRefusedWithWhatIsWrong) {
  // No row mends the checksums after its edit, yet the text expected is about the damage itself.
  // Location n + 1 is the end of glyph n, so the edit at 2 * 11 spoils glyph 10 and the one at 2 *
  // 1007 spoils glyph 1006, whose end becomes byte 131070 of its table.
  const Damage damages[] = {
      {"nothing", [](Bytes& f) { f.clear(); }, "is not a TrueType font"},
      {"noise", [](Bytes& f) { f.assign(64, 0xAB); }, "is not a TrueType font"},
      {"CFF outlines", [](Bytes& f) { put_u32(f, 0, 0x4F54544F); }, "its outlines are CFF"},
      {"a collection", [](Bytes& f) { put_u32(f, 0, 0x74746366); }, "a collection of fonts"},
      {"cut in half", [](Bytes& f) { f.resize(f.size() / 2); }, "runs past the end of the file"},
      {"a directory longer than the file", [](Bytes& f) { put_u16(f, 4, 0xFFFF); }, "its table directory runs past"},
      {"a renamed table", [](Bytes& f) { f[entry_of(f, "head")] = 'x'; }, "it has no 'head' table"},
      {"a table past the end", [](Bytes& f) { put_u32(f, entry_of(f, "glyf") + 8, f.size()); },
       "the table 'glyf' runs past the end of the file"},
      {"a table at offset 0", [](Bytes& f) { put_u32(f, entry_of(f, "cmap") + 8, 0); },
       "the table 'cmap' overlaps the table directory"},
      {"an em of no units", [](Bytes& f) { put_u16(f, table_of(f, "head") + 18, 0); }, "its em is 0 units"},
      {"an unknown location format", [](Bytes& f) { put_u16(f, table_of(f, "head") + 50, 2); },
       "its glyph location format 2 is unknown"},
      {"no glyphs", [](Bytes& f) { put_u16(f, table_of(f, "maxp") + 4, 0); }, "it has no glyphs"},
      {"no line", [](Bytes& f) { put_u16(f, table_of(f, "hhea") + 6, get_u16(f, table_of(f, "hhea") + 4)); },
       "its line is not above its baseline"},
      {"no horizontal metrics", [](Bytes& f) { put_u16(f, table_of(f, "hhea") + 34, 0); },
       "it has no horizontal metrics"},
      {"more metrics than the table holds", [](Bytes& f) { put_u16(f, table_of(f, "hhea") + 34, 0xFFFF); },
       "its horizontal metrics are cut short"},
      {"a glyph location going back", [](Bytes& f) { put_u16(f, table_of(f, "loca") + 2 * 11, 0); },
       "glyph 10 ends before it starts"},
      {"a glyph past its table", [](Bytes& f) { put_u16(f, table_of(f, "loca") + 2 * 1007, 0xFFFF); },
       "glyph 1006 lies outside the 'glyf' table"},
      {"more points than the glyph holds",
       [](Bytes& f) {
         const std::size_t at = outlines_of(f)[0].at;
         // The last point of each contour is listed from byte 10, two bytes each, so this is the
         // last contour's entry. Points count from 0, so 0xFFFE claims 65535 of them.
         put_u16(f, at + 10 + 2 * (get_u16(f, at) - 1), 0xFFFE);
       },
       "runs past its data"},
      {"a last contour of one point off its curve",
       [](Bytes& f) {
         const std::size_t at = outlines_of(f)[0].at;
         // With a single contour the list of last points is one entry long, which puts the
         // instruction length at byte 12 and the first point's flags at byte 14.
         put_u16(f, at, 1);       // one contour
         put_u16(f, at + 10, 0);  // of one point
         put_u16(f, at + 12, 0);  // no instructions
         f[at + 14] = 0;          // off the curve, with word coordinates
       },
       "ends in a contour that starts off its curve"},
      {"a glyph made of itself",
       [](Bytes& f) {
         // The index is read before make_composite edits the glyph, so both find the same outline
         // and the component names the glyph it stands in.
         make_composite(f, ARGS_ARE_XY, outlines_of(f)[0].index, {0, 0});
       },
       "contains itself"},
      {"a component placed on points",
       [](Bytes& f) {
         // Flags of 0 make the two bytes that follow point numbers to be matched, not a distance
         // to move by.
         make_composite(f, 0, outlines_of(f)[1].index, {0, 0});
       },
       "on the points of another"},
      {"a component placed beyond 16 bits",
       [](Bytes& f) {
         // Moved by 32767 units and scaled by almost 2.
         make_composite(f, ARGS_ARE_XY | ARGS_ARE_WORDS | TWO_BY_TWO, outlines_of(f)[1].index,
                        {0x7F, 0xFF, 0, 0, 0x7F, 0xFF, 0, 0, 0, 0, 0x7F, 0xFF});
       },
       "beyond 16-bit coordinates"},
      {"a character map outside its table", [](Bytes& f) { put_u32(f, table_of(f, "cmap") + 4 + 8 * 2 + 4, 0xFFFFFF); },
       "its character map lies outside its table"},
      {"a character map search past its segments", [](Bytes& f) { put_u16(f, unicode_map_of(f) + 12, 0xFFFE); },
       "its character map's search runs past its segments"},
      {"more segments than the map holds", [](Bytes& f) { put_u16(f, unicode_map_of(f) + 6, 0xFFFE); },
       "its character map's segments run past its table"},
      {"more kerning pairs than the table holds",
       [](Bytes& f) {
         // Play's kerning is in Apple's layout, which stb passes over; this is the one it reads.
         const std::size_t kern = table_of(f, "kern");
         put_u32(f, kern, 1);      // version 0, one subtable
         // The table's header takes 4 bytes and the subtable's first fields 4 more, so its
         // coverage is at byte 8 and its number of pairs at byte 10.
         put_u16(f, kern + 8, 1);  // horizontal, format 0
         // At six bytes a pair, 65535 pairs would need 393210 bytes.
         put_u16(f, kern + 10, 0xFFFF);
       },
       "its kerning pairs run past their table"},
  };
  for (const Damage& damage : damages) {
    Bytes ttf = play_bytes();
    damage.edit(ttf);
    const Font::LoadResult loaded = Font::from_bytes(std::move(ttf));
    EXPECT_EQ(loaded.font, nullptr) << damage.name;
    EXPECT_THAT(loaded.problem, ::testing::HasSubstr(damage.problem)) << damage.name;
  }
}

TEST(FontFile, DamageTheRasteriserCanBearIsUsedAndReported) {
  // These edits leave every offset and count usable, so only the checksums tell. The last one
  // changes the byte just after the 54 of 'head', which belongs to no table's length, and the
  // report names the file and no table.
  const Damage damages[] = {
      {"a changed name", [](Bytes& f) { f[table_of(f, "name") + 100] ^= 0x20; },
       "is damaged: the table 'name' fails its checksum"},
      {"a changed glyph box", [](Bytes& f) { f[outlines_of(f)[0].at + 3] ^= 0x01; },
       "is damaged: the table 'glyf' fails its checksum"},
      {"a glyph made of another, moved",
       [](Bytes& f) {
         // Sound as a composite: the component is another, simple glyph, and each distance of 10
         // fits in one byte.
         make_composite(f, ARGS_ARE_XY, outlines_of(f)[1].index, {10, 10});
       },
       "is damaged: the table 'glyf' fails its checksum"},
      {"a changed directory checksum", [](Bytes& f) { f[entry_of(f, "post") + 4] ^= 0x01; },
       "is damaged: the table 'post' fails its checksum"},
      {"changed padding", [](Bytes& f) { f[table_of(f, "head") + 54] ^= 0x01; },
       "is damaged: the file fails its checksum"},
  };
  for (const Damage& damage : damages) {
    Bytes ttf = play_bytes();
    damage.edit(ttf);
    const Font::LoadResult loaded = Font::from_bytes(std::move(ttf));
    // Stops the test on null, because the font is used two lines further on.
    ASSERT_NE(loaded.font, nullptr) << damage.name << ": " << loaded.problem;
    EXPECT_EQ(loaded.problem, damage.problem) << damage.name;
    EXPECT_GT(loaded.font->advance("AVAWAY", 16), 0.0f) << damage.name;
  }
}

// Cuts at 80 lengths, every byte of the directory and the small tables
// flipped, a stride through the large ones: each copy is refused or flagged
// by its checksums, and what is used measures and draws (inside the file, as
// the sanitizer build checks).
TEST(FontFile, NoDamagedCopyPassesUnnoticedOrLeadsTheRasteriserAstray) {
  const Bytes sound = play_bytes();
  // A problem must be reported whether or not the font is given out. If it is, the text is
  // measured and drawn without looking at the results: what counts is that every read stays inside
  // the file.
  const auto try_copy = [](Bytes copy, const std::string& what) {
    const Font::LoadResult loaded = Font::from_bytes(std::move(copy));
    EXPECT_NE(loaded.problem, "") << what;
    if (!loaded.font) return;
    loaded.font->advance("AVAWAY Glitchfield", 16);
    for (const char32_t code_point : Font::decode_utf8("AVWgy0¿×ÿ")) loaded.font->rasterize(code_point, 16);
  };
  for (std::size_t k = 0; k < 80; ++k) {
    // Runs from an empty file at k = 0 to 79/80 of it, never the whole. Multiplying first keeps
    // the rounding below one byte.
    const std::size_t length = sound.size() * k / 80;
    try_copy(Bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length)),
             "cut to " + std::to_string(length));
  }
  const auto flip_through = [&](std::size_t from, std::size_t length, std::size_t stride) {
    for (std::size_t at = from; at < from + length; at += stride) {
      Bytes copy = sound;
      // Turns over all eight bits, so the byte is sure to differ from the sound one.
      copy[at] ^= 0xFF;
      try_copy(std::move(copy), "byte " + std::to_string(at) + " flipped");
    }
  };
  // Covers the header and all directory entries, byte by byte.
  flip_through(0, 12 + 16 * std::size_t{get_u16(sound, 4)}, 1);
  // Each flip copies and loads the whole font, so the stride decides how many loads a table costs:
  // at 512, a table of 51200 bytes takes 100.
  const std::pair<const char*, std::size_t> strides[] = {{"head", 1},  {"hhea", 1},   {"maxp", 1},   {"cmap", 16},
                                                         {"loca", 32}, {"hmtx", 128}, {"kern", 512}, {"glyf", 512}};
  // Places and lengths come from the sound bytes, not from a copy whose directory may be spoilt.
  for (const auto& [tag, stride] : strides) flip_through(table_of(sound, tag), length_of(sound, tag), stride);
}

TEST(Font, MetricsGrowWithThePixelSizeOnWholePixels) {
  ASSERT_NE(play(), nullptr);
  const Font& font = *play();
  float previous_width = 0.0f;
  // The sizes must stay in rising order, since each width is compared with the one before.
  for (const int size : {8, 10, 12, 16, 24, 32, 48}) {
    const float ascent = font.ascent(size), descent = font.descent(size);
    EXPECT_GT(ascent, 0.5f * static_cast<float>(size)) << size;
    EXPECT_GT(descent, 0.0f) << size;
    // The ascent is a whole number of pixels, so a baseline placed on a pixel keeps the line's top
    // on one too.
    EXPECT_EQ(ascent, std::round(ascent));
    EXPECT_GE(font.line_height(size), ascent + descent);
    const float width = font.advance("Cleared", size);
    EXPECT_GT(width, previous_width) << size;
    previous_width = width;
  }
}

TEST(Font, AdvanceAddsUpOverText) {
  ASSERT_NE(play(), nullptr);
  const Font& font = *play();
  EXPECT_EQ(font.advance("", 16), 0.0f);
  const float ab = font.advance("AB", 16);
  // The kerning between the two letters is part of the advance, so the single advances alone need
  // not add up to it. The tolerance allows for float rounding.
  EXPECT_NEAR(ab, font.advance("A", 16) + font.advance("B", 16) + font.kerning(U'A', U'B', 16), 1e-3f);
  EXPECT_GT(font.advance("WWW", 16), font.advance("iii", 16));
}

TEST(Font, Latin1GlyphsHaveOutlines) {
  ASSERT_NE(play(), nullptr);
  for (const char32_t code_point : Font::decode_utf8("¿¡×÷¶ÿ")) {
    const Font::GlyphBitmap glyph = play()->rasterize(code_point, 16);
    EXPECT_GT(glyph.width, 0) << static_cast<int>(code_point);
    EXPECT_GT(glyph.advance, 0.0f);
  }
  // A space has no ink to draw but still moves the pen.
  EXPECT_EQ(play()->rasterize(U' ', 16).width, 0);
  EXPECT_GT(play()->rasterize(U' ', 16).advance, 0.0f);
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string code_points;
  };
  // A sound sequence gives one code point: E2 82 AC is 0x2000 + 0x80 + 0x2C, or U+20AC. In the
  // malformed rows each bad byte gives a U+FFFD of its own, so the overlong pair gives two and the
  // surrogate three, and the letters around a bad byte are kept.
  const Case cases[] = {
      {"Az", U"Az"},
      {"¿×ÿ", U"¿×ÿ"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> decoded = Font::decode_utf8(c.text);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.code_points) << c.text;
  }
}

// Text on a headless frame: drawn on its baseline and aligned in its width.
class TextScreen : public Screen {
 public:
  // Has to be set before a frame is drawn, as calling an empty std::function throws.
  std::function<void(Canvas&)> sketch;
  void draw(Canvas& canvas) override { sketch(canvas); }
};

struct InkBounds {
  // Starts inside out, so the first inked pixel sets all four sides. A frame without ink keeps
  // right and bottom at -1.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

InkBounds ink_of(const PngImage& frame) {
  InkBounds ink;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // Leaves out the background and the faintest edge pixels; the text is drawn in white, so red
      // alone will do.
      if (frame.pixel(x, y).r < 40) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
    }
  }
  return ink;
}

class TextFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(play(), nullptr);
    App::StartResult started = testing::start_bare_app({200, 60}, {200, 60});
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
    // The app owns the screen; this pointer is good only while the app lives. The cast holds
    // because the screen added is a TextScreen.
    screen = &static_cast<TextScreen&>(app->add_screen(std::make_unique<TextScreen>()));
  }
  InkBounds draw_text(const std::string& text, TextAlign align, float width = 0.0f) {
    // Captures by value, because the sketch stays with the screen after this call and its
    // arguments are gone. The point {10, 40} is the left end of the baseline.
    screen->sketch = [=](Canvas& c) { c.text(*play(), 24, {10, 40}, text, Color::from_hex(0xFFFFFF), align, width); };
    // Setting sketch is a plain assignment that the app knows nothing of, so the new frame has to
    // be asked for.
    app->request_repaint();
    app->step(0.016);
    return ink_of(app->capture_frame());
  }
  std::unique_ptr<App> app;
  TextScreen* screen = nullptr;
};

TEST_F(TextFrame, TextStandsOnItsBaseline) {
  const InkBounds ink = draw_text("HHH", TextAlign::LEFT);
  // The baseline at y 40 is the upper edge of pixel row 40, so the last inked row is 39.
  EXPECT_EQ(ink.bottom, 39);  // flat-bottomed capitals end on the baseline
  EXPECT_NEAR(ink.left, 10, 3);
  EXPECT_LT(ink.top, 40 - 12);
}

TEST_F(TextFrame, CentredAndRightAlignedTextUseTheWidth) {
  const float advance = play()->advance("HHH", 24);
  const InkBounds left = draw_text("HHH", TextAlign::LEFT, 180);
  const InkBounds centred = draw_text("HHH", TextAlign::CENTER, 180);
  const InkBounds right = draw_text("HHH", TextAlign::RIGHT, 180);
  // Both shifts are measured from the left-aligned ink, so the blank space before the first H
  // cancels out. With an advance of 60, for example, the centred text would start 60 further right
  // and the right-aligned text 120.
  EXPECT_NEAR(centred.left - left.left, (180 - advance) / 2, 1.0f);
  EXPECT_NEAR(right.left - left.left, 180 - advance, 1.0f);
}

// The atlas's pages are smaller than a glyph this size: it gets a page of its
// own, and the small glyphs drawn after it still find room.
TEST_F(TextFrame, GlyphsLargerThanAnAtlasPageDrawBesideSmallOnes) {
  screen->sketch = [](Canvas& c) {
    c.text(*play(), 24, {4, 30}, "H", Color::from_hex(0xFFFFFF));
    c.text(*play(), 400, {40, 380}, "H", Color::from_hex(0xFFFFFF));
    c.text(*play(), 24, {4, 410}, "H", Color::from_hex(0xFFFFFF));
  };
  // The window grows to hold a letter 400 pixels in size. The content size is kept equal to it, so
  // the sketch's units are still pixels.
  app->set_window_size_px({420, 420});
  app->set_content_scale_size({420, 420});
  app->request_repaint();
  app->step(0.016);
  const PngImage frame = app->capture_frame();
  const auto ink_in = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += frame.pixel(x, y).r >= 40 ? 1 : 0;
    }
    return count;
  };
  // One box for each H. The third was drawn after the large one, and its box starts below the
  // large one's baseline at 380 and ends left of its x of 40, so no ink of the large letter can
  // count for it.
  EXPECT_GT(ink_in(0, 0, 30, 32), 20);
  EXPECT_GT(ink_in(40, 40, 420, 382), 20000);
  EXPECT_GT(ink_in(0, 392, 30, 412), 20);
}

TEST_F(TextFrame, Latin1TextDraws) {
  const InkBounds ink = draw_text("¿¡×÷¶ÿ", TextAlign::LEFT);
  EXPECT_GT(ink.right - ink.left, 40);
}

}  // namespace
}  // namespace gf
