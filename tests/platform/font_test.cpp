#include "platform/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/png_image.h"
#include "platform/app.h"
#include "platform/headless.h"
#include "platform/screen.h"

namespace gf {
namespace {

const std::string PLAY_REGULAR = std::string(GF_BIN_DIR) + "/fonts/Play-Regular.ttf";

std::shared_ptr<Font> play() {
  static const std::shared_ptr<Font> font = Font::load(PLAY_REGULAR);
  return font;
}

TEST(Font, TheStagedThemeFontLoads) { ASSERT_NE(play(), nullptr) << PLAY_REGULAR; }

TEST(Font, UnreadableOrMalformedFacesAreRefused) {
  EXPECT_EQ(Font::load("fonts/no-such-font.ttf"), nullptr);
  EXPECT_EQ(Font::from_bytes({}), nullptr);
  EXPECT_EQ(Font::from_bytes(std::vector<unsigned char>(64, 0xAB)), nullptr);
}

TEST(Font, MetricsGrowWithThePixelSizeOnWholePixels) {
  ASSERT_NE(play(), nullptr);
  const Font& font = *play();
  float previous_width = 0.0f;
  for (const int size : {8, 10, 12, 16, 24, 32, 48}) {
    const float ascent = font.ascent(size), descent = font.descent(size);
    EXPECT_GT(ascent, 0.5f * static_cast<float>(size)) << size;
    EXPECT_GT(descent, 0.0f) << size;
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
  EXPECT_EQ(play()->rasterize(U' ', 16).width, 0);
  EXPECT_GT(play()->rasterize(U' ', 16).advance, 0.0f);
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string code_points;
  };
  const Case cases[] = {
      {"Az", U"Az"},
      {"¿×ÿ", U"¿×ÿ"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xC3", U"\uFFFD"},             // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},   // overlong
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
  std::function<void(Canvas&)> sketch;
  void draw(Canvas& canvas) override { sketch(canvas); }
};

struct InkBounds {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

InkBounds ink_of(const PngImage& frame) {
  InkBounds ink;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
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
    AppOptions options = headless_options({200, 60}, {200, 60});
    options.use_resource_tree = false;
    App::StartResult started = App::start(options);
    ASSERT_TRUE(started.ok()) << started.message;
    app = std::move(started.app);
    screen = &static_cast<TextScreen&>(app->add_screen(std::make_unique<TextScreen>()));
  }
  InkBounds draw_text(const std::string& text, TextAlign align, float width = 0.0f) {
    screen->sketch = [=](Canvas& c) { c.text(*play(), 24, {10, 40}, text, Color::from_hex(0xFFFFFF), align, width); };
    app->request_repaint();
    app->step(0.016);
    return ink_of(app->capture_frame());
  }
  std::unique_ptr<App> app;
  TextScreen* screen = nullptr;
};

TEST_F(TextFrame, TextStandsOnItsBaseline) {
  const InkBounds ink = draw_text("HHH", TextAlign::LEFT);
  EXPECT_EQ(ink.bottom, 39);  // flat-bottomed capitals end on the baseline
  EXPECT_NEAR(ink.left, 10, 3);
  EXPECT_LT(ink.top, 40 - 12);
}

TEST_F(TextFrame, CentredAndRightAlignedTextUseTheWidth) {
  const float advance = play()->advance("HHH", 24);
  const InkBounds left = draw_text("HHH", TextAlign::LEFT, 180);
  const InkBounds centred = draw_text("HHH", TextAlign::CENTER, 180);
  const InkBounds right = draw_text("HHH", TextAlign::RIGHT, 180);
  EXPECT_NEAR(centred.left - left.left, (180 - advance) / 2, 1.0f);
  EXPECT_NEAR(right.left - left.left, 180 - advance, 1.0f);
}

TEST_F(TextFrame, Latin1TextDraws) {
  const InkBounds ink = draw_text("¿¡×÷¶ÿ", TextAlign::LEFT);
  EXPECT_GT(ink.right - ink.left, 40);
}

}  // namespace
}  // namespace gf
