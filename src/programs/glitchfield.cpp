// The game: one window, the audio manager, and the menu or a play.
#include <cstdio>
#include <memory>

#include "audio/audio_manager.h"
#include "core/game_args.h"
#include "main/menu_screen.h"
#include "main/window_limits.h"
#include "platform/app.h"
#include "ui/mobile_layout.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "core/puzzle_code.h"
#include "core/puzzle_generator.h"
#endif

namespace {

// The small icon: a window manager shows no more, and the 512 px one costs
// start-up time to read and hand over.
constexpr const char* ICON_PATH = "assets/icon/icon_64.png";
// A desktop window forced into the portrait layout gets a phone's shape.
constexpr gf::IntSize PORTRAIT_WINDOW{540, 960};

}  // namespace

#ifdef __EMSCRIPTEN__
// The puzzle file a code stands for, as this build generates it (empty for a
// code that is not valid): a page can check that the browser's boards are the
// desktop's, byte for byte.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glitchfield_puzzle_text(const char* code) {
  static std::string text;
  const gf::PuzzleCodeResult parsed = gf::PuzzleCode::parse(code ? code : "");
  text = parsed.ok ? gf::PuzzleGenerator::generate(parsed.recipe).file_text() : std::string();
  return text.c_str();
}

// A closed tab or a reload ends the game without a word: the page calls this
// while it is being hidden, and the screen saves as it does when it leaves
// (a play its statistics and its slot), while the page can still write.
extern "C" EMSCRIPTEN_KEEPALIVE void glitchfield_page_hidden() {
  gf::App* app = gf::App::current();
  if (app != nullptr && app->screen() != nullptr) app->screen()->on_exited();
}
#endif

int main(int argc, char** argv) {
  using namespace gf;
  GameArgs::set_process(GameArgs::from_command_line(argc, argv));
  AppOptions options;
  if (MobileLayout::is_portrait()) options.window_size = PORTRAIT_WINDOW;
  App::StartResult started = App::start(options);
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.message.c_str());
    return 1;
  }
  // Static: in the browser the loop outlives this function.
  static std::unique_ptr<App> app = std::move(started.app);
  app->set_icon(ICON_PATH);
  app->set_min_window_size(WindowLimits::min_size(MobileLayout::is_portrait()));
  AudioManager& audio = AudioManager::start(GameArgs::process());
  app->add_screen(make_first_screen(GameArgs::process()));
  const int status = app->run();
  audio.finish_saves();
  return status;
}
