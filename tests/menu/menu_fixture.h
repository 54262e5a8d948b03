#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/input.h"
#include "support/test_io.h"
#include "ui/level_button.h"
#include "ui/main_menu.h"

namespace gf::testing {

// One headless app for the whole test program over a scratch resource tree,
// with the process's audio manager on it. Each test fills the puzzle folder
// with the files it needs.
class MenuWorld {
 public:
  static constexpr IntSize WINDOW{1280, 720};
  static MenuWorld& get();
  App& app() { return *_app; }
  const std::filesystem::path& root() const { return _root.path(); }
  std::string settings_file() const { return _user.file("settings.json"); }

 private:
  MenuWorld();
  TempDir _root;
  TempDir _user;
  DiskIo _io;
  ScopedIo _scope;
  std::unique_ptr<App> _app;
};

// A 5 x 5 puzzle with mines at (1, 1) and (4, 4), solvable by deduction.
std::string puzzle_text(const std::string& name);
inline constexpr int PUZZLE_SAFE_CELLS = 23;

// A menu opened by each test with its own game arguments and puzzle files;
// pressing a puzzle records its path and shows an empty screen.
class MenuTest : public ::testing::Test {
 protected:
  static constexpr double FRAME_S = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  App& app() const { return MenuWorld::get().app(); }
  // The manager's defaults, and no settings file.
  void reset_audio_settings();
  // Puzzle files "level_01.json" on, each a valid puzzle named "Puzzle N".
  void write_puzzles(int count);
  void write_puzzle_file(const std::string& file_name, const std::string& text);
  void write_stats(const std::string& json);

  // Sets the game arguments (with the scratch statistics file) and makes a
  // new menu current; it opens at once.
  MainMenu& open(std::vector<std::string> args = {});
  MainMenu& menu() const;

  // Each event in its own frame, as the window would deliver it.
  void send(InputType type, Vec2 at, Vec2 relative = {});
  void click(Vec2 at);
  void frames(int count);
  static Vec2 centre_of(const class Element& element);
  // A button's normal look as a progress fill, or null when it has none.
  static const FillStyle* fill_of(const Button& button);

  TempDir scratch;
  std::string stats_file;
  std::vector<std::string> started_paths;
  std::vector<PuzzleSource> started_sources;
};

}  // namespace gf::testing
