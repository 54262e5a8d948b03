#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/test_io.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace gf::testing {
namespace {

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
  for (const char* arguments : {"", "--out=x.png --frames=3", "--out=x.png --size=0x10 --frames=3",
                                "--out=x.png --size=10x10 --frames=-1", "--bogus --out=x.png --size=4x4 --frames=1"}) {
    EXPECT_EQ(run_shot(arguments), 2) << arguments;
  }
}

}  // namespace
}  // namespace gf::testing
