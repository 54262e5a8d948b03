/*
 * Checks how the desktop's wish for less motion is read from GTK's settings files. The first test
 * feeds text straight to gtk_reduces_motion, which answers yes, no or nothing. The others write
 * real files into temporary folders, point the environment at them and ask prefers_reduced_motion,
 * which takes GTK 4's answer, then GTK 3's, and otherwise says no.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform_info.h"
#include "support/test_io.h"

namespace gf::testing {
namespace {

TEST(GtkReducedMotion, ReadsTheAnimationSwitchOfTheSettingsGroup) {
  struct Case {
    const char* text;
    // Empty means the text does not settle the matter, which is distinct from false: it lets the
    // next file be asked.
    std::optional<bool> reduces;
  };
  // Carriage returns, spaces around key and value, and a missing last line end are all accepted.
  const Case cases[] = {
      {"[Settings]\ngtk-enable-animations=false\n", true},
      {"[Settings]\r\n  gtk-enable-animations = 0  \r\n", true},
      {"[Settings]\ngtk-enable-animations=true\n", false},
      {"[Settings]\ngtk-enable-animations=1", false},
      {"[Settings]\ngtk-theme-name=Adwaita\n", std::nullopt},
      {"", std::nullopt},
      // Only GTK's own spellings of a boolean count.
      {"[Settings]\ngtk-enable-animations=no\n", std::nullopt},
      {"[Settings]\n# gtk-enable-animations=false\n", std::nullopt},
      {"[Other]\ngtk-enable-animations=false\n", std::nullopt},
      {"gtk-enable-animations=false\n", std::nullopt},
      {"[Settings]\ngtk-enable-animations-x=false\n", std::nullopt},
      // A later line replaces an earlier one; a group left ends the switch.
      {"[Settings]\ngtk-enable-animations=false\ngtk-enable-animations=true\n", false},
      {"[Settings]\ngtk-enable-animations=false\n[Other]\ngtk-enable-animations=true\n", true},
  };
  for (const Case& c : cases) EXPECT_EQ(PlatformInfo::gtk_reduces_motion(c.text), c.reduces) << c.text;
}

TEST(GtkReducedMotion, TheDesktopAsksGtk4ThenGtk3InTheUsersConfigFolder) {
  ScopedEnv env{"XDG_CONFIG_HOME", "HOME"};
  TempDir config;
  ScopedEnv::set("XDG_CONFIG_HOME", config.path().string());
  EXPECT_FALSE(PlatformInfo::prefers_reduced_motion()) << "no settings file";

  config.write("gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=false\n");
  EXPECT_TRUE(PlatformInfo::prefers_reduced_motion());
  config.write("gtk-4.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  EXPECT_TRUE(PlatformInfo::prefers_reduced_motion()) << "GTK 4's file says nothing of animations";
  // GTK 3's file still asks for less motion here, so the answer shows that GTK 4's switch wins.
  config.write("gtk-4.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n");
  EXPECT_FALSE(PlatformInfo::prefers_reduced_motion());

  // Without XDG_CONFIG_HOME, the folder is ~/.config.
  TempDir home;
  home.write(".config/gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=0\n");
  // The earlier folder still holds a GTK 4 file that allows animations, so leaving the variable
  // set would give the opposite answer.
  ScopedEnv::set("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv::set("HOME", home.path().string());
  EXPECT_TRUE(PlatformInfo::prefers_reduced_motion());
}

TEST(GtkReducedMotion, AnOverlongOrUnreadableSettingsFileSaysNothing) {
  ScopedEnv env{"XDG_CONFIG_HOME", "HOME"};
  TempDir config;
  ScopedEnv::set("XDG_CONFIG_HOME", config.path().string());
  config.write("gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=false\n");
  // One long line of # marks is a comment, so nothing but the file's length can rule it out. The
  // switch stands before it, and reading just the start of the file would wrongly find animations
  // allowed.
  const std::string padding(100 * 1024, '#');
  config.write("gtk-4.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n" + padding + "\n");
  EXPECT_TRUE(PlatformInfo::prefers_reduced_motion()) << "GTK 4's overlong file is passed over";
  std::filesystem::remove(config.path() / "gtk-4.0/settings.ini");
  // The path exists but cannot be read as a file, and GTK 3's answer must still be reached.
  std::filesystem::create_directory(config.path() / "gtk-4.0/settings.ini");
  EXPECT_TRUE(PlatformInfo::prefers_reduced_motion()) << "a folder where GTK 4's file should be";
}

}  // namespace
}  // namespace gf::testing
