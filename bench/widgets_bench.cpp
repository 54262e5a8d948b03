// Costs of the retained UI: building a menu-sized tree, a full layout pass,
// drawing it into a canvas that draws nothing, and routing pointer motion.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/box_container.h"
#include "platform/button.h"
#include "platform/center_box.h"
#include "platform/label.h"
#include "platform/null_canvas.h"
#include "platform/screen.h"
#include "platform/scroll_area.h"
#include "platform/theme.h"

namespace gf {
namespace {

// The font is kept in the shared theme, so once one benchmark has loaded it, later calls return at
// once. Callers run this before their timed loop, which keeps the file read out of the figures.
void load_font_once() {
  if (theme().font) return;
  std::ifstream file("/usr/share/fonts/truetype/play/Play-Regular.ttf", std::ios::binary);
  theme().font = Font::from_bytes({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}).font;
}

// A list of `count` level buttons in a scroll area, as the menu shows them.
std::unique_ptr<Screen> menu_screen(int count) {
  auto screen = std::make_unique<Screen>("Menu");
  screen->set_size({1280, 720});
  auto& center = screen->add<CenterBox>("Center");
  center.fills_parent = true;
  auto& view = center.add<VBox>("PuzzleView");
  view.add<Label>("HeadingLabel", "Choose a puzzle");
  auto& scroll = view.add<ScrollArea>("Scroll");
  scroll.set_custom_least_size({560, 500});
  auto& list = scroll.add<VBox>("PuzzleList");
  for (int i = 0; i < count; ++i) {
    list.add<Button>("Level" + std::to_string(i), "Level " + std::to_string(i + 1) + " 10x10")
        .set_custom_least_size({320, 56});
  }
  view.add<Button>("BackButton", "Back");
  // Laying out here gives the returned tree its rectangles before it is drawn or sent input, and
  // makes one layout pass part of the build cost.
  screen->layout();
  return screen;
}

void BM_BuildMenu(benchmark::State& state) {
  load_font_once();
  // The returned screen is a temporary that dies at the end of the statement, so each iteration
  // times tearing the tree down as well as building it.
  for (auto _ : state) benchmark::DoNotOptimize(menu_screen(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BuildMenu)->Arg(10)->Arg(100);

void BM_LayoutPass(benchmark::State& state) {
  load_font_once();
  auto screen = menu_screen(static_cast<int>(state.range(0)));
  float width = 1280;
  for (auto _ : state) {
    // menu_screen laid the tree out at 1280, so the first pass already changes the width, to 1281,
    // and the next goes back.
    width = width == 1280 ? 1281 : 1280;  // a real resize each time
    screen->set_size({width, 720});
    screen->layout();
  }
}
BENCHMARK(BM_LayoutPass)->Arg(10)->Arg(100);

void BM_DrawTree(benchmark::State& state) {
  load_font_once();
  auto screen = menu_screen(static_cast<int>(state.range(0)));
  NullCanvas canvas;
  for (auto _ : state) screen->draw_tree(canvas);
  // The canvas counts calls over the whole run, so dividing by the iterations gives the calls of
  // one frame.
  state.counters["calls_per_frame"] = static_cast<double>(canvas.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawTree)->Arg(10)->Arg(100);

void BM_PointerMotion(benchmark::State& state) {
  load_font_once();
  auto screen = menu_screen(static_cast<int>(state.range(0)));
  InputEvent motion;
  motion.type = InputType::POINTER_MOTION;
  float y = 100;
  for (auto _ : state) {
    // The pointer steps down from 107 by 7 to 604, the first value above 600, then restarts at
    // 100: a cycle of 73 positions.
    y = y > 600 ? 100 : y + 7;
    motion.position = {640, y};
    // One event object serves every iteration, so a mark left by the last dispatch must be
    // cleared.
    motion.consumed = false;
    screen->dispatch_input(motion);
  }
}
BENCHMARK(BM_PointerMotion)->Arg(10)->Arg(100);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
