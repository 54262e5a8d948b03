#pragma once

#include "platform/app.h"
#include "platform/headless.h"

namespace gf::testing {

// A headless app that reads no resource tree, for tests of the platform itself: its window `window` pixels,
// its content scaled from `base` as headless_options does.
inline App::StartResult start_bare_app(IntSize window, IntSize base) {
  AppOptions options = headless_options(window, base);
  options.use_resource_tree = false;
  return App::start(options);
}

}  // namespace gf::testing
