/*
 * Drives an App from code, with steps of a chosen length and clicks made of injected events.
 */
#include "platform/headless.h"

namespace gf {

AppOptions headless_options(IntSize size, IntSize content_scale_size) {
  AppOptions options;
  options.headless = true;
  options.window_size = size;
  options.content_scale_size = content_scale_size;
  return options;
}

void run_frames(App& app, int frames, double step_seconds) {
  for (int i = 0; i < frames; ++i) app.step(step_seconds);
}

void click_at(App& app, Vec2 point, double step_seconds) {
  InputEvent press;
  press.type = InputType::POINTER_DOWN;
  press.position = point;
  app.inject(press);
  app.step(step_seconds);
  // Copied from the press so that both events carry the same position; only the type differs.
  InputEvent release = press;
  release.type = InputType::POINTER_UP;
  app.inject(release);
  app.step(step_seconds);
}

}  // namespace gf
