#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_args.h"
#include "main/menu_screen.h"
#include "main/window_limits.h"
#include "play_fixture.h"
#include "screen_support/recording_canvas.h"

namespace gf::testing {
namespace {

class WindowLimitsTest : public PlayScreenTest {
 protected:
  // 12 x 12 with a row of six mines apart and a column of six: the longest
  // clues a line of twelve can have, so the narrowest cells.
  std::string longest_clues_board() {
    std::string rows, picture;
    for (int y = 0; y < 12; ++y) {
      std::string row(12, '.');
      for (int x = 0; y == 0 && x < 12; x += 2) row[x] = '#';
      if (y % 2 == 1) row[11] = '#';
      std::string colours = row;
      for (char& c : colours) c = c == '#' ? '.' : 'y';
      rows += (y > 0 ? ", \"" : "\"") + row + "\"";
      picture += (y > 0 ? ", \"" : "\"") + colours + "\"";
    }
    return scratch.write("longest_clues.json", "{\"name\": \"Clues\", \"lives\": 3, \"rows\": [" + rows +
                                                   "], \"picture\": [" + picture + "]}");
  }

  // The first screen these arguments open, a few seconds on: its smallest
  // text in the window's pixels, and what that text says.
  std::pair<int, std::string> smallest_text(std::vector<std::string> args) {
    args.push_back("--stats-file=" + stats_file);
    args.push_back("--settings-file=" + scratch.file("settings.json"));
    GameArgs::set_process(GameArgs::from_list(args));
    app().add_screen(make_first_screen(GameArgs::process()));
    run_seconds(6.0);
    RecordingCanvas canvas;
    app().screen()->draw_tree(canvas);
    std::pair<int, std::string> smallest{0, ""};
    for (const auto& call : canvas.of_kind(RecordingCanvas::Kind::TEXT)) {
      // As the window's canvas rounds a size to its pixels.
      const int px = static_cast<int>(std::lround(static_cast<float>(call.pixel_size) * app().content_scale()));
      if (smallest.second.empty() || px < smallest.first) smallest = {px, call.text};
    }
    return smallest;
  }
};

// Every kind of screen at the smallest window, in landscape and in the
// portrait layout: the how-to, the menu's views, plays of the fullest boards
// with a hint shown, and both results with the final board.
TEST_F(WindowLimitsTest, AtTheSmallestWindowNoTextIsBelowEightPixels) {
  const std::string board = "--puzzle=" + longest_clues_board();
  const std::vector<std::vector<std::string>> screens = {
      {"--demo-how-to=2"},      {"--demo-group=1"},
      {"--demo-group=3"},       {"--demo-settings"},
      {"--demo-endless"},       {"--puzzle=assets/data/puzzles/level_02_skyline.json", "--demo-clears"},
      {board, "--demo-clears"}, {board, "--demo-half", "--demo-show-hint"},
      {board, "--demo-win"},    {board, "--demo-fail", "--demo-show-board"},
  };
  for (const bool portrait : {false, true}) {
    app().set_window_size_px(WindowLimits::min_size(portrait));
    for (std::vector<std::string> args : screens) {
      const std::string shown = args.front() + " " + args.back();
      if (portrait) args.push_back("--mobile");
      const auto [px, text] = smallest_text(args);
      EXPECT_GE(px, 8) << shown << (portrait ? " in portrait" : "") << ": '" << text << "'";
    }
  }
}

}  // namespace
}  // namespace gf::testing
