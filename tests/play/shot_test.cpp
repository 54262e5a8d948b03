/*
 * Runs the built glitchfield_shot through the shell with SDL's dummy video and audio drivers, and
 * judges it from outside: by its exit code, by the picture it leaves and by its standard error.
 * The switch tests start it where it was built and discard its output. The font test instead lays
 * out a throwaway install folder, spoils one font there and reads back the error text captured in
 * that folder.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_io.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace gf::testing {
namespace {

// The arguments go to the shell unquoted, so one string can carry several switches, split at
// spaces; a path among them must therefore hold no space or other character the shell treats
// specially.
int run_shot(const std::string& arguments) {
  const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + GF_BIN_DIR +
                              "/glitchfield_shot " + arguments + " >/dev/null 2>&1";
  return exit_code_of(std::system(command.c_str()));
}

TEST(GlitchfieldShot, SavesTheLastFrameOfAHeadlessRun) {
  TempDir scratch;
  const std::string out = scratch.file("win.png");
  const std::string puzzle = (source_dir() / "tests/play/puzzles/level_01_sunset.json").string();
  ASSERT_EQ(run_shot("--out=" + out + " --size=320x240 --frames=90 --step-ms=20 -- --puzzle=" + puzzle +
                     " --demo-win --stats-file=" + scratch.file("stats.json") +
                     " --settings-file=" + scratch.file("settings.json")),
            0);
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(out.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  stbi_image_free(pixels);
}

TEST(GlitchfieldShot, RefusesIncompleteSwitches) {
  TempDir scratch;
  // No switches, no size, a zero width, a negative frame count, and an unknown switch beside an
  // otherwise complete set.
  for (const char* arguments : {"", "--out=x.png --frames=3", "--out=x.png --size=0x10 --frames=3",
                                "--out=x.png --size=10x10 --frames=-1", "--bogus --out=x.png --size=4x4 --frames=1"}) {
    EXPECT_EQ(run_shot(arguments), 2) << arguments;
  }
}

// The program beside a resource tree of its own, as an install has it, with
// the regular face as the case makes it.
ProgramRun run_installed_shot(const TempDir& install, const std::function<void(std::string&)>& edit_font) {
  namespace fs = std::filesystem;
  const fs::path program = install.path() / "glitchfield_shot";
  std::error_code linked;
  // A hard link cannot cross file systems; the error_code overload reports that in `linked`
  // instead of throwing, and a copy is made.
  fs::create_hard_link(fs::path(GF_BIN_DIR) / "glitchfield_shot", program, linked);
  if (linked) fs::copy_file(fs::path(GF_BIN_DIR) / "glitchfield_shot", program);
  fs::create_directory_symlink(source_dir() / "assets", install.path() / "assets");
  install.write("fonts/Play-Bold.ttf", read_file(fs::path(GF_BIN_DIR) / "fonts/Play-Bold.ttf"));
  std::string font = read_file(fs::path(GF_BIN_DIR) / "fonts/Play-Regular.ttf");
  edit_font(font);
  // A font emptied by the case is left out altogether, so the file is missing rather than zero
  // bytes long.
  if (!font.empty()) install.write("fonts/Play-Regular.ttf", font);
  const std::string command = "cd " + shell_quoted(install.path().string()) +
                              " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./glitchfield_shot --out=shot.png"
                              " --size=64x64 --frames=1 -- --stats-file=stats.json --settings-file=settings.json"
                              " >.stdout 2>.stderr";
  ProgramRun run;
  run.exit_code = exit_code_of(std::system(command.c_str()));
  run.err = lines_of(read_file(install.path() / ".stderr"));
  return run;
}

TEST(GlitchfieldShot, AFontItCannotUseStopsItAtStartWithOneLineNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> edit_font;
    int exit_code;
    const char* line;  // part of the one line on standard error
  };
  // A font file's table directory starts at byte 12 with a four-byte tag, so byte 16 begins the
  // first table's checksum; flipping one bit there leaves the table itself intact.
  const Case cases[] = {
      {"missing", [](std::string& font) { font.clear(); }, 1, "/fonts/Play-Regular.ttf cannot be read"},
      {"cut short", [](std::string& font) { font.resize(font.size() - 1000); }, 1,
       "/fonts/Play-Regular.ttf is damaged: the table"},
      // Damage the rasteriser can bear: the game runs and says so.
      {"a changed checksum of its first table", [](std::string& font) { font[16] ^= 0x20; }, 0,
       "/fonts/Play-Regular.ttf is damaged: the table 'FFTM' fails its checksum"},
  };
  for (const Case& c : cases) {
    TempDir install;
    const ProgramRun run = run_installed_shot(install, c.edit_font);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
    // Ends the test before err[0] is read from an empty list.
    ASSERT_EQ(run.err.size(), 1u) << c.name;
    EXPECT_THAT(run.err[0], ::testing::HasSubstr(install.path().string() + c.line)) << c.name;
    EXPECT_EQ(std::filesystem::exists(install.path() / "shot.png"), c.exit_code == 0) << c.name;
  }
}

}  // namespace
}  // namespace gf::testing
