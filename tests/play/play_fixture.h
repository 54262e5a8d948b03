#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/png_image.h"
#include "core/stats.h"
#include "main/play_screen.h"
#include "platform/app.h"
#include "screen_support/pixels.h"
#include "support/test_io.h"

namespace gf::testing {

// One headless app for the whole test program, over a scratch resource tree
// whose puzzle folder holds the fixture puzzles of tests/play/puzzles, and
// the process's audio manager on it.
class PlayWorld {
 public:
  // Half the base size: frames draw four times faster, content keeps its coordinates.
  static constexpr IntSize WINDOW{640, 360};
  static PlayWorld& get();
  App& app() { return *_app; }
  const std::filesystem::path& root() const { return _root.path(); }

 private:
  PlayWorld();
  TempDir _root;
  TempDir _user;
  DiskIo _io;
  ScopedIo _scope;
  std::unique_ptr<App> _app;
};

// A play screen started by each test with its own game arguments; the
// statistics go to a scratch file.
class PlayScreenTest : public ::testing::Test {
 protected:
  static constexpr double FRAME_S = 1.0 / 30.0;

  void SetUp() override;
  void TearDown() override;

  // Sets the process's game arguments (with the scratch statistics file) and
  // makes a new play screen current; it starts up at once. Without a path or
  // a source it plays what the arguments ask for.
  Main& start(std::vector<std::string> args, const std::string& puzzle_path = {});
  Main& start(std::vector<std::string> args, std::optional<PuzzleSource> source);
  Main& screen() const;
  App& app() const { return PlayWorld::get().app(); }
  void run_seconds(double seconds);
  void click(Vec2 point);
  // Injects one event and runs the frame that handles it.
  void send(const InputEvent& event);
  // A point inside a board cell's square on the screen, as fractions of the
  // cell from its corner; the centre by default.
  Vec2 cell_point(CellCoord cell, float fx = 0.5f, float fy = 0.5f) const;
  // The same for a square of the board's cell size whose grid starts at `block`.
  Vec2 square_point(const Rect& block, CellCoord cell, float fx, float fy) const;
  // Plays as the player would: the first mine of the board `mines` times
  // (each costs a life), then every safe cell.
  void win(Main& play, int mines = 0);
  // Clears mines in board order until the play is lost.
  void lose(Main& play);
  // A window the bar must fit: the desktop's or a phone's (played with --mobile).
  struct BarWindow {
    IntSize window;
    bool mobile;
  };
  static constexpr BarWindow BAR_WINDOWS[] = {{{1280, 720}, false}, {{540, 960}, true}, {{390, 844}, true}};
  // Sizes the window to `bar`, starts a play in it and gives the bar the widest figures a play can show:
  // ten lives, 144 of 144 cleared, -120 mines left, ten hours; then runs until the bar has laid them out.
  Main& start_with_widest_figures(const BarWindow& bar);
  // The frame as drawn now.
  PngImage frame();
  std::string fixture_path(const std::string& file) const;
  // The statistics as the play screen saved them to the scratch file.
  Stats saved_stats() const;
  // The generated boards' files beside the scratch statistics.
  std::string endless_path() const;
  std::string daily_path() const;

  TempDir scratch;
  std::string stats_file;
};

}  // namespace gf::testing
