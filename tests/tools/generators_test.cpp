/*
 * Tests the file writer, the PNG image and the sound helpers directly, then runs the built sound,
 * music and icon generators in scratch folders. What a generator writes is compared byte for byte
 * with the committed file, so a changed generator needs its assets made again. Small readers pick
 * little-endian numbers and samples out of WAV bytes, and stb_image serves as an independent
 * decoder for the PNG files. The report lines on standard output are checked too, in the order in
 * which the programs print them. The last test blocks the output folder to pin how each program
 * reports failure.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file_writer.h"
#include "core/png_image.h"
#include "lib/pcm_audio.h"
#include "lib/synth.h"
#include "support/test_io.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace gf {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::read_file;
using testing::run_program;
using testing::TempDir;

// Reads a little-endian number by going from the last byte down, so each step shifts the higher
// bytes up. With width 4 the bytes 0D 0C 0B 0A give 0x0A0B0C0D. The width may be at most 4, and
// the caller must make sure that at + width lies within the text.
std::uint32_t unsigned_at(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}
std::uint32_t u32_at(const std::string& bytes, std::size_t at) { return unsigned_at(bytes, at, 4); }
std::uint32_t u16_at(const std::string& bytes, std::size_t at) { return unsigned_at(bytes, at, 2); }

std::int16_t sample_at(const std::string& wav, std::size_t index) {
  // Samples start after the 44 header bytes and take two bytes each in a mono file, so sample 3
  // starts at byte 50.
  const std::size_t at = 44 + 2 * index;
  // Both bytes are joined as an int from 0 to 65535, and the outer cast folds the upper half to
  // negative values: FF FF is 65535 and becomes -1.
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[at]) | static_cast<std::uint8_t>(wav[at + 1]) << 8);
}

// ---------------------------------------------------------------- file layer

TEST(FileWriter, WritesTextBytesAndLittleEndianIntegersInOrder) {
  TempDir dir;
  FileWriter file = FileWriter::open(dir.file("out.bin"));
  ASSERT_EQ(file.open_code(), FILE_OK);
  const std::uint8_t bytes[] = {0xAB, 0x00};
  EXPECT_TRUE(file.write_text("ID"));
  EXPECT_TRUE(file.write_u16_le(0x0102));
  EXPECT_TRUE(file.write_u32_le(0x0A0B0C0D));
  EXPECT_TRUE(file.write_bytes(bytes));
  EXPECT_EQ(file.close(), FILE_OK);
  // The length 10 is given because the text ends in a zero byte, which would otherwise be lost as
  // the terminator. The low byte comes first: 0x0102 is stored as 02 01.
  EXPECT_EQ(read_file(dir.file("out.bin")), std::string("ID\x02\x01\x0D\x0C\x0B\x0A\xAB\x00", 10));
}

TEST(FileWriter, FailedOpenFailsEveryWriteAndKeepsItsCode) {
  TempDir dir;
  // The folder "missing" does not exist and open does not create it, so the failure comes from a
  // plain missing path.
  FileWriter file = FileWriter::open(dir.file("missing/out.bin"));
  EXPECT_EQ(file.open_code(), FILE_CANT_OPEN);
  EXPECT_FALSE(file.is_open());
  EXPECT_FALSE(file.write_text("x"));
  EXPECT_FALSE(file.write_u32_le(1));
  // Closing a file that never opened returns the code of the failed open, so a caller that looks
  // at close alone still learns the reason.
  EXPECT_EQ(file.close(), FILE_CANT_OPEN);
}

// Buffered writes to a full disk only fail when the rest is flushed; closing
// must not call that a success.
TEST(FileWriter, FullDiskShowsAtClose) {
  // This device accepts an open but fails writes with "no space left". Systems without it skip the
  // test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  FileWriter file = FileWriter::open("/dev/full");
  ASSERT_EQ(file.open_code(), FILE_OK);
  // The result is not checked here, since a short text may rest in the buffer and count as written
  // until close flushes it.
  file.write_text("does not fit");
  EXPECT_EQ(file.close(), FILE_CANT_WRITE);
}

TEST(FileWriter, CreateDirectories) {
  TempDir dir;
  // A plain file where a folder is wanted: it can neither be taken as the folder itself nor hold
  // one below it.
  dir.write("blocker", "a file");
  struct Case {
    std::string path;
    int code;
  } cases[] = {
      {dir.file("new/nested/folder"), FILE_OK},
      {dir.file("with/closing/slash/"), FILE_OK},
      {dir.path().string(), FILE_OK},
      {dir.file("blocker"), FILE_CANT_CREATE_DIR},
      {dir.file("blocker/below"), FILE_CANT_CREATE_DIR},
      {"", FILE_CANT_CREATE_DIR},
  };
  for (const Case& c : cases) {
    // A folder that exists already counts as success, while an empty path is a failure. After a
    // success the folder must really be there, not just the code.
    EXPECT_EQ(create_directories(c.path), c.code) << c.path;
    if (c.code == FILE_OK) {
      EXPECT_TRUE(fs::is_directory(c.path)) << c.path;
    }
  }
}

// ----------------------------------------------------------------- PNG image

TEST(PngImage, PixelsOutsideAreIgnoredAndReadTransparent) {
  // Coordinates outside the image are neither an error nor wrapped to the next row: writing there
  // changes nothing, and reading gives a default Rgba8, the same as a pixel never set. A negative
  // side becomes 0.
  PngImage image(3, 2);
  image.set_pixel(2, 1, {1, 2, 3, 4});
  image.set_pixel(3, 0, {9, 9, 9, 9});
  image.set_pixel(-1, 0, {9, 9, 9, 9});
  EXPECT_EQ(image.pixel(2, 1), (Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(image.pixel(0, 0), Rgba8{});
  EXPECT_EQ(image.pixel(3, 0), Rgba8{});
  EXPECT_EQ(PngImage(-5, 4).width(), 0);
}

TEST(PngImage, SavedFileDecodesToTheSamePixels) {
  TempDir dir;
  PngImage image(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The factors keep the values within a byte: at most 3 * 60 = 180, 2 * 100 = 200 and 3 * 2 *
      // 40 = 240. The first row and column get alpha 0 with colours that are not zero, so an
      // encoder that drops colour under full transparency would fail.
      image.set_pixel(x, y,
                      {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 200,
                       static_cast<std::uint8_t>(x * y * 40)});
    }
  }
  const std::string path = dir.file("image.png");
  ASSERT_EQ(image.save_png(path), FILE_OK);
  const std::string png = read_file(path);
  const std::vector<std::uint8_t> encoded = image.encode_png();
  // Ties save_png to encode_png: the file holds the encoded bytes and nothing more.
  EXPECT_EQ(png, std::string(encoded.begin(), encoded.end()));

  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA output whatever the file stores, so the pixel offsets below hold.
  stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                           &width, &height, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 3);
  for (int i = 0; i < 12; ++i) {
    // The index runs through the rows of a 4-wide image: 7 is x = 3, y = 1.
    const Rgba8 expected = image.pixel(i % 4, i / 4);
    EXPECT_EQ((Rgba8{decoded[4 * i], decoded[4 * i + 1], decoded[4 * i + 2], decoded[4 * i + 3]}), expected) << i;
  }
  // The decoder allocated this buffer and the caller must give it back.
  stbi_image_free(decoded);
}

TEST(PngImage, SaveReportsWhyItFailed) {
  TempDir dir;
  EXPECT_EQ(PngImage(2, 2).save_png(dir.file("missing/image.png")), FILE_CANT_OPEN);
  // An image with no width has no encoding, and that is found before the file is created, so no
  // empty file stays behind.
  EXPECT_EQ(PngImage(0, 2).save_png(dir.file("empty.png")), PNG_CANT_ENCODE);
  EXPECT_FALSE(fs::exists(dir.file("empty.png")));
}

// ------------------------------------------------------------ sound helpers

TEST(PcmAudio, QuantisesHalvesAwayFromZeroWithinTheSymmetricRange) {
  // Values are scaled by 32767 and rounded, with halves going away from zero: 0.5 / 32767 gives 1
  // and 0.49 / 32767 gives 0. Values beyond 1 and -1 are clamped, and the low end is -32767, not
  // -32768.
  const struct {
    double value;
    std::int16_t q;
  } cases[] = {{0.0, 0},     {0.5 / 32767, 1}, {-0.5 / 32767, -1}, {0.49 / 32767, 0},
               {1.0, 32767}, {-1.0, -32767},   {1.5, 32767},       {-2.0, -32767}};
  for (const auto& c : cases) EXPECT_EQ(to_pcm16(c.value), c.q) << c.value;
}

TEST(LcgNoise, FirstValuesAfterTheSeed) {
  LcgNoise noise(12345);
  // Each value equals its state divided by 2^31, minus 1: 2332836374 / 2147483648 is about
  // 1.0863116, which gives 0.0863116. The states are exact, so a change of a single bit in the
  // sequence shows.
  const struct {
    std::uint32_t state;
    double value;
  } expected[] = {{87628868u, -0.9591947}, {71072467u, -0.9669044}, {2332836374u, 0.0863116}};
  for (const auto& e : expected) {
    // The order matters: next() moves the noise on, and state() then shows the state that this
    // value came from.
    EXPECT_NEAR(noise.next(), e.value, 5e-8);
    EXPECT_EQ(noise.state(), e.state);
  }
}

// ---------------------------------------------------------------- generators

void expect_same_as_committed(const TempDir& dir, const std::string& relative_path) {
  const std::string made = read_file(dir.path() / relative_path);
  const std::string committed = read_file(fs::path(GF_SOURCE_DIR) / relative_path);
  // Without this check two empty texts would count as equal.
  EXPECT_FALSE(made.empty()) << relative_path;
  // The comparison is made inside EXPECT_TRUE so that a failure prints the path and not the binary
  // contents.
  EXPECT_TRUE(made == committed) << relative_path << " differs from the committed file";
}

void expect_wav_layout(const std::string& wav, std::uint32_t samples) {
  // The size comes first because the reads below index into the bytes. A failed ASSERT leaves just
  // this helper, and the calling test goes on.
  ASSERT_EQ(wav.size(), 44 + 2 * samples);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out the 8 bytes of the tag and of the size itself: 44 - 8 = 36, plus the
  // samples.
  EXPECT_EQ(u32_at(wav, 4), 36 + 2 * samples);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32_at(wav, 16), 16u);     // format chunk size
  EXPECT_EQ(u16_at(wav, 20), 1u);      // integer PCM
  EXPECT_EQ(u16_at(wav, 22), 1u);      // mono
  EXPECT_EQ(u32_at(wav, 24), 22050u);  // samples per second
  EXPECT_EQ(u32_at(wav, 28), 44100u);  // bytes per second
  EXPECT_EQ(u16_at(wav, 32), 2u);      // bytes per frame
  EXPECT_EQ(u16_at(wav, 34), 16u);     // bits per sample
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(u32_at(wav, 40), 2 * samples);
}

// What one sound effect must look like. The sample count and the seconds describe the same length
// at 22050 samples per second: 2646 / 22050 = 0.12.
struct Effect {
  const char* name;
  int samples;
  // Kept as text because it is matched against the printed report, trailing zeros included.
  const char* seconds;
  double target_peak;
  // When true, the reported peak must stay below target_peak; when false, it must meet it.
  bool loudest_in_a_fade;
};

// The order is that of the report lines, which the test below reads one after another, so a new
// effect must stand where the program prints it.
const Effect EFFECTS[] = {
    {"clear", 2646, "0.1200", 0.7, false},    {"flag_on", 3087, "0.1400", 0.65, true},
    {"flag_off", 3087, "0.1400", 0.65, true}, {"win", 24255, "1.1000", 0.78, false},
    {"lose", 28665, "1.3000", 0.78, false},   {"click", 882, "0.0400", 0.45, true},
    {"boom", 33075, "1.5000", 0.8, false},    {"pop", 3969, "0.1800", 0.6, false},
};

TEST(GenerateSfx, WritesTheEightEffectsAndReportsTheirFigures) {
  TempDir dir;
  const ProgramRun run = run_program(dir, "generate_sfx");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.err.empty());
  // One line for each of the eight effects and a second line for "lose".
  ASSERT_EQ(run.out.size(), 9u);

  // Counted apart from the effects because "lose" uses up two lines.
  std::size_t line = 0;
  for (const Effect& effect : EFFECTS) {
    SCOPED_TRACE(effect.name);
    const std::string file = std::string("assets/audio/sfx/") + effect.name + ".wav";
    expect_same_as_committed(dir, file);
    const std::string wav = read_file(dir.path() / file);
    expect_wav_layout(wav, static_cast<std::uint32_t>(effect.samples));
    // First and last sample are zero, so an effect starts and ends at silence without a jump that
    // would be heard as a click.
    EXPECT_EQ(sample_at(wav, 0), 0);
    EXPECT_EQ(sample_at(wav, static_cast<std::size_t>(effect.samples) - 1), 0);

    const std::string head = std::string("generate_sfx: ") + effect.name +
                             ".wav  samples=" + std::to_string(effect.samples) + "  seconds=" + effect.seconds +
                             "  peak=";
    const std::string& report = run.out[line++];
    ASSERT_EQ(report.substr(0, head.size()), head);
    double peak = 0, rms = 0;
    int first = -1, last = -1;
    // The fixed start of the line was matched as text, and the measured figures after it are
    // parsed. All four must convert, or the checks below would look at the starting values.
    ASSERT_EQ(std::sscanf(report.c_str() + head.size(), "%lf  rms=%lf  first=%d  last=%d", &peak, &rms, &first, &last),
              4)
        << report;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_GT(rms, 0.0);
    if (effect.loudest_in_a_fade) {
      EXPECT_LT(peak, effect.target_peak);
    } else {
      EXPECT_NEAR(peak, effect.target_peak, 1e-9);
    }
    if (std::string(effect.name) == "lose") {
      char whole[32];
      // The second "lose" line repeats the effect's rms with four decimals, so it is formatted
      // again here and must match the end of that line. The text takes 23 characters and fits the
      // buffer.
      std::snprintf(whole, sizeof whole, "(whole-file rms %.4f)", rms);
      const std::string& tail = run.out[line++];
      EXPECT_EQ(tail.rfind("  lose final 0.35 s: rms=", 0), 0u) << tail;
      EXPECT_TRUE(tail.ends_with(whole)) << tail;
    }
  }
  // 44 header bytes and 2 * 2646 sample bytes make 5336.
  EXPECT_EQ(fs::file_size(dir.path() / "assets/audio/sfx/clear.wav"), 5336u);
}

// The figures hang together: 846720 samples at 22050 per second are 38.4 s, and over 64 beats that
// makes 13230 samples a beat, a whole number.
TEST(GenerateMusic, WritesTheSeamlessLoopAndReportsIt) {
  TempDir dir;
  const ProgramRun run = run_program(dir, "generate_music");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.err.empty());
  ASSERT_EQ(run.out.size(), 4u);
  EXPECT_EQ(run.out[0], "generate_music: wrote assets/audio/music/synthwave_loop.wav");
  EXPECT_EQ(run.out[1], "  length: 846720 samples = 38.400 s (64 beats, 16 bars)");
  EXPECT_EQ(run.out[2].rfind("  peak: 0.8336  rms: ", 0), 0u) << run.out[2];
  double seam = 0, largest = 0;
  ASSERT_EQ(
      std::sscanf(run.out[3].c_str(), "  |last-first| step: %lf  (largest step inside loop: %lf)", &seam, &largest), 2)
      << run.out[3];
  // When the loop repeats, playback jumps from the last sample to the first. That jump must be
  // smaller than the largest one inside the music, so the seam does not stand out.
  EXPECT_LT(seam, largest);

  const std::string file = "assets/audio/music/synthwave_loop.wav";
  expect_same_as_committed(dir, file);
  const std::string wav = read_file(dir.path() / file);
  EXPECT_EQ(wav.size(), 1693484u);
  expect_wav_layout(wav, 846720);
  EXPECT_EQ(u32_at(wav, 4), 1693476u);
  int loudest = 0;
  // Each sample is widened to int before std::abs, so even -32768 has a positive counterpart.
  for (std::size_t i = 0; i < 846720; ++i) loudest = std::max(loudest, std::abs(sample_at(wav, i)));
  // 27316 / 32767 is 0.8336, the peak that the report prints.
  EXPECT_EQ(loudest, 27316);
}

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // Pixels lie row by row, four bytes each: in a 432-wide image (1, 2) starts at 4 * (2 * 432 + 1)
  // = 3460. There is no range check, so the caller must know the size first.
  const std::uint8_t* at(int x, int y) const { return &rgba[4 * (y * width + x)]; }
};

// A failed decode gives an image without pixels instead of an error; is_opaque counts that as
// false. The pixels are copied, so the decoder's buffer can be freed here.
DecodedImage decode_png(const fs::path& path) {
  const std::string png = read_file(path);
  DecodedImage image;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                          &image.width, &image.height, &channels, 4);
  if (pixels != nullptr) {
    image.rgba.assign(pixels, pixels + 4 * image.width * image.height);
    stbi_image_free(pixels);
  }
  return image;
}

bool is_opaque(const DecodedImage& image) {
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  // An image without pixels has no transparent one either, so it is ruled out separately.
  return !image.rgba.empty();
}

TEST(GenerateIcon, WritesTheFourImages) {
  TempDir dir;
  const ProgramRun run = run_program(dir, "generate_icon");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, (std::vector<std::string>{"icon.png: 512x512, error 0", "icon_64.png: 64x64, error 0",
                                               "adaptive_background.png: 432x432, error 0",
                                               "adaptive_foreground.png: 432x432, error 0"}));
  for (const char* name : {"icon.png", "icon_64.png", "adaptive_background.png", "adaptive_foreground.png"}) {
    expect_same_as_committed(dir, std::string("assets/icon/") + name);
  }
  const DecodedImage icon = decode_png(dir.path() / "assets/icon/icon.png");
  EXPECT_EQ(icon.width, 512);
  EXPECT_TRUE(is_opaque(icon));
  const DecodedImage window_icon = decode_png(dir.path() / "assets/icon/icon_64.png");
  EXPECT_EQ(window_icon.width, 64);
  EXPECT_TRUE(is_opaque(window_icon));
  EXPECT_TRUE(is_opaque(decode_png(dir.path() / "assets/icon/adaptive_background.png")));

  const DecodedImage foreground = decode_png(dir.path() / "assets/icon/adaptive_foreground.png");
  ASSERT_EQ(foreground.width, 432);
  ASSERT_EQ(foreground.height, 432);
  int drawn_inside = 0;
  for (int y = 0; y < 432; ++y) {
    for (int x = 0; x < 432; ++x) {
      const std::uint8_t* pixel = foreground.at(x, y);
      // Columns and rows 78 to 353 form a centred square of 276 pixels, with 78 free on each side
      // of the 432.
      const bool inside = x >= 78 && x <= 353 && y >= 78 && y <= 353;
      const bool transparent_black = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0;
      if (!inside) {
        // The border must be zero in colour as well as in alpha. ASSERT stops at the first bad
        // pixel instead of reporting thousands.
        ASSERT_TRUE(transparent_black) << x << "," << y;
      } else if (pixel[3] > 0) {
        ++drawn_inside;
      }
    }
  }
  // A wholly empty image would pass the border check, so something must be drawn inside.
  EXPECT_GT(drawn_inside, 0);
}

// A file standing where the output folder belongs: nothing can be written.
TEST(Generators, ReportAnOutputFolderThatCannotBeMade) {
  // One failed effect does not stop the others: each is tried and named, and a summary line closes
  // the list.
  const std::vector<std::string> sfx_errors = {"generate_sfx: could not write assets/audio/sfx/clear.wav",
                                               "generate_sfx: could not write assets/audio/sfx/flag_on.wav",
                                               "generate_sfx: could not write assets/audio/sfx/flag_off.wav",
                                               "generate_sfx: could not write assets/audio/sfx/win.wav",
                                               "generate_sfx: could not write assets/audio/sfx/lose.wav",
                                               "generate_sfx: could not write assets/audio/sfx/click.wav",
                                               "generate_sfx: could not write assets/audio/sfx/boom.wav",
                                               "generate_sfx: could not write assets/audio/sfx/pop.wav",
                                               "generate_sfx: at least one file failed"};
  const std::string code = std::to_string(FILE_CANT_OPEN);
  // The programs report failure differently. The sound and music generators exit with 1 and write
  // to standard error, while the icon generator exits with 0 and puts the error code into its
  // usual lines on standard output.
  const struct {
    std::string program;
    int exit_code;
    std::vector<std::string> out;
    std::vector<std::string> err;
  } cases[] = {
      {"generate_sfx", 1, {}, sfx_errors},
      {"generate_music", 1, {}, {"generate_music: could not write assets/audio/music/synthwave_loop.wav"}},
      {"generate_icon",
       0,
       {"icon.png: 512x512, error " + code, "icon_64.png: 64x64, error " + code,
        "adaptive_background.png: 432x432, error " + code, "adaptive_foreground.png: 432x432, error " + code},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    dir.write("assets", "not a folder");
    const ProgramRun run = run_program(dir, c.program);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace gf
