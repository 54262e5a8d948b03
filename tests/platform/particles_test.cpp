/*
 * Runs particle bursts and overlay layers headless and checks their timing, their pixels and the
 * repaints they cause. The timing tests step a Scheduler by hand with fixed frame lengths, so the
 * age of a burst is known at each check. The pixel tests start a bare App, put an overlay layer on
 * a screen, add the burst or rectangle to the layer's content and read back captured frames. The
 * seed given to burst() fixes the scattering, which is what makes two captures comparable.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/png_image.h"
#include "platform/headless.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "screen_support/bare_app.h"

namespace gf {
namespace {

BurstSettings burst(int amount, float lifetime, std::uint32_t seed = 7) {
  BurstSettings settings;
  settings.amount = amount;
  settings.lifetime_s = lifetime;
  settings.speed_min = 20.0f;
  settings.speed_max = 60.0f;
  settings.size_min = 3.0f;
  settings.size_max = 5.0f;
  settings.seed = seed;
  return settings;
}

TEST(ParticleBurst, EmitsEverythingAtOnceAndFinishesOnceAtTheEndOfItsLifetime) {
  Scheduler scheduler;
  ParticleBurst emitter(burst(14, 0.6f));
  int finished = 0;
  emitter.finished.subscribe([&] { ++finished; });
  emitter.start(scheduler);
  EXPECT_EQ(emitter.live_particles(), 14);
  // Five frames of 0.1 s bring the age to 0.5 s, short of the 0.6 s lifetime; the sixth, below,
  // ends it.
  for (int frame = 0; frame < 5; ++frame) scheduler.run_frame(0.1);
  EXPECT_TRUE(emitter.is_running());
  EXPECT_EQ(finished, 0);
  scheduler.run_frame(0.1);
  EXPECT_TRUE(emitter.is_finished());
  EXPECT_EQ(emitter.live_particles(), 0);
  // A frame after the end must neither repeat the notice nor find the emitter still registered
  // with the scheduler.
  scheduler.run_frame(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(scheduler.has_frame_updates());
}

TEST(ParticleBurst, MayBeFreedFromItsFinishedNotice) {
  Scheduler scheduler;
  auto emitter = std::make_unique<ParticleBurst>(burst(4, 0.2f));
  // The reset destroys the emitter from inside run_frame, while its own notice is going out, so
  // the emitter must not touch its members afterwards.
  emitter->finished.subscribe([&] { emitter.reset(); });
  emitter->start(scheduler);
  scheduler.run_frame(0.3);
  EXPECT_EQ(emitter, nullptr);
}

TEST(ColorRamp, InterpolatesBetweenItsStops) {
  const ColorRamp fade = ColorRamp::between(Color::rgba(1, 1, 1, 1), Color::rgba(1, 1, 1, 0));
  EXPECT_FLOAT_EQ(fade.sample(0.0f).a, 1.0f);
  EXPECT_FLOAT_EQ(fade.sample(0.25f).a, 0.75f);
  EXPECT_FLOAT_EQ(fade.sample(2.0f).a, 0.0f);
  EXPECT_FLOAT_EQ(ColorRamp{}.sample(0.5f).a, 1.0f);
}

// The scattering of a burst is seeded: two runs draw the same pixels.
class BurstScreen : public Screen {};

PngImage frame_of_burst(std::uint32_t seed) {
  App::StartResult started = testing::start_bare_app({96, 96}, {96, 96});
  EXPECT_TRUE(started.ok()) << started.message;
  // ASSERT cannot be used in a function that returns a value, so a failed start hands back an
  // empty image.
  if (!started.ok()) return PngImage(0, 0);
  Screen& screen = started.app->add_screen(std::make_unique<BurstScreen>());
  auto& layer = screen.add<OverlayLayer>("Layer");
  BurstSettings settings = burst(24, 1.0f, seed);
  settings.color = Color::from_hex(0xFF00FF);
  auto& emitter = static_cast<ParticleBurst&>(layer.content().add_child(std::make_unique<ParticleBurst>(settings)));
  emitter.set_position({48, 48});
  emitter.start();
  // Ten frames of 0.05 s reach 0.5 s, half of the 1 s lifetime set above.
  run_frames(*started.app, 10, 0.05);
  return started.app->capture_frame();
}

int lit_pixels(const PngImage& frame) {
  int lit = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) lit += frame.pixel(x, y).r > 0 ? 1 : 0;
  }
  return lit;
}

TEST(ParticleBurst, HeadlessRunsRepeatExactly) {
  const PngImage first = frame_of_burst(11), again = frame_of_burst(11), other = frame_of_burst(12);
  // Particles 3 to 5 in size cover several pixels each, so 24 of them light more than 24 pixels.
  EXPECT_GT(lit_pixels(first), 24);
  EXPECT_EQ(first.encode_png(), again.encode_png());
  EXPECT_NE(first.encode_png(), other.encode_png());
  // Half way through its life a magenta particle is drawn at half strength, without green.
  bool half_strength = false;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      const Rgba8 p = first.pixel(x, y);
      EXPECT_EQ(p.g, 0);
      half_strength = half_strength || (p.r > 100 && p.r < 160);
    }
  }
  EXPECT_TRUE(half_strength);
}

TEST(OverlayLayer, WhatItShowsRepaintsTheScreenWhenItChanges) {
  App::StartResult started = testing::start_bare_app({32, 32}, {32, 32});
  ASSERT_TRUE(started.ok()) << started.message;
  Screen& screen = started.app->add_screen(std::make_unique<Screen>("root"));
  auto& layer = screen.add<OverlayLayer>("Layer");
  auto& flash = static_cast<OverlayRect&>(layer.content().add_child(std::make_unique<OverlayRect>("Flash")));
  flash.set_opacity(1.0f);
  run_frames(*started.app, 2);
  EXPECT_EQ(started.app->capture_frame().pixel(16, 16).r, 255);
  const std::uint64_t drawn = started.app->frames_drawn();

  flash.set_opacity(0.0f);  // the flash fades out
  run_frames(*started.app, 1);
  // Exactly one more frame was drawn, so the change of opacity was enough to have the screen
  // repainted.
  EXPECT_EQ(started.app->frames_drawn(), drawn + 1);
  EXPECT_LT(started.app->capture_frame().pixel(16, 16).r, 255);
}

}  // namespace
}  // namespace gf
