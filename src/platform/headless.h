#pragma once

#include <string>

#include "platform/app.h"

namespace gf {

// Options for a run without a window: SDL's dummy video driver and a
// software renderer into an offscreen surface of `size` pixels.
AppOptions headless_options(IntSize size = {1280, 720}, IntSize content_scale_size = LANDSCAPE_BASE_SIZE);

// Runs `frames` fixed steps of `step_seconds` each.
void run_frames(App& app, int frames, double step_seconds = 1.0 / 60.0);

// Injects a press and a release at a content point, each in its own frame.
void click_at(App& app, Vec2 point, double step_seconds = 1.0 / 60.0);

}  // namespace gf
