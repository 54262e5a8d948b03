// Runs the game headless for a number of frames and saves the last one:
// glitchfield_shot --out=FILE.png --size=WxH --frames=N [--step-ms=M] -- <game arguments>
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_args.h"
#include "core/text_rules.h"
#include "main/menu_screen.h"
#include "platform/app.h"
#include "platform/headless.h"

namespace {

constexpr const char* USAGE =
    "usage: glitchfield_shot --out=FILE.png --size=WxH --frames=N [--step-ms=M] -- <game arguments>";
constexpr std::int64_t DEFAULT_STEP_MS = 16;
constexpr std::int64_t MAX_SIDE_PX = 8192;

// Only step_ms has a default a run can use; the empty path, size and zero frames are placeholders
// that parse_options never lets through.
struct ShotOptions {
  std::string out;
  gf::IntSize size;
  std::int64_t frames = 0;
  std::int64_t step_ms = DEFAULT_STEP_MS;
};

std::optional<gf::IntSize> parse_size(std::string_view text) {
  const auto size = gf::parse_size_text(text);
  // The range is checked on the parsed numbers before they are narrowed to int, so the casts below
  // cannot lose anything: 8192x1 passes, 8193x1 and 0x600 do not.
  if (!size || size->width < 1 || size->height < 1 || size->width > MAX_SIDE_PX || size->height > MAX_SIDE_PX) {
    return std::nullopt;
  }
  return gf::IntSize{static_cast<int>(size->width), static_cast<int>(size->height)};
}

// The shot's own switches stand before the lone "--"; nullopt on any error.
std::optional<ShotOptions> parse_options(int argc, char** argv) {
  ShotOptions options;
  bool has_size = false, has_frames = false;
  // Without a "--" the loop runs to the end of the line, so a game argument given there is refused
  // as an unknown switch. A switch given twice keeps its last value.
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view arg = argv[i];
    if (auto out = gf::text_after(arg, "--out=")) {
      options.out = std::string(*out);
    } else if (auto size = gf::text_after(arg, "--size=")) {
      auto parsed = parse_size(*size);
      if (!parsed) return std::nullopt;
      options.size = *parsed;
      has_size = true;
    } else if (auto frames = gf::text_after(arg, "--frames=")) {
      auto parsed = gf::parse_integer_text(*frames);
      if (!parsed || *parsed < 1) return std::nullopt;
      options.frames = *parsed;
      has_frames = true;
    } else if (auto step = gf::text_after(arg, "--step-ms=")) {
      auto parsed = gf::parse_integer_text(*step);
      // Zero is allowed, unlike for the frame count: every step is then handed 0.0 seconds.
      if (!parsed || *parsed < 0) return std::nullopt;
      options.step_ms = *parsed;
    } else {
      return std::nullopt;
    }
  }
  // An empty "--out=" counts as a missing one.
  if (options.out.empty() || !has_size || !has_frames) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gf;
  const std::optional<ShotOptions> options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "%s\n", USAGE);
    return 2;
  }
  GameArgs::set_process(GameArgs::from_command_line(argc, argv));
  // SDL reads this hint when its audio starts, so it has to be set before then; the dummy driver
  // needs no sound device.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  App::StartResult started = App::start(headless_options(options->size));
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.message.c_str());
    return 1;
  }
  // Borrowed: `started` keeps owning the app until main returns.
  App& app = *started.app;
  AudioManager::start(GameArgs::process());
  app.add_screen(make_first_screen(GameArgs::process()));
  // Game time comes from the options and not from a clock: 60 frames at the default 16 ms hand the
  // app 0.96 seconds in all, however long they take to run.
  const double step_s = static_cast<double>(options->step_ms) / 1000.0;
  for (std::int64_t frame = 0; frame < options->frames; ++frame) app.step(step_s);
  const int code = app.save_frame_png(options->out);
  if (code != 0) {
    std::fprintf(stderr, "glitchfield_shot: cannot write %s (error %d)\n", options->out.c_str(), code);
    return 1;
  }
  return 0;
}
