/*
 * Drives the explosion effect with hand-picked time steps and checks when its emitters start, when
 * the boom comes and when the effect takes itself off the screen. A chain is only scheduled by its
 * call; the mine bursts and the climax appear as the app is stepped, while a pop and debris spawn
 * at once. The app is shared, so the fixture puts a fresh screen under each test and swaps it out
 * afterwards. Once the effect has ended, its pointer must not be used.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

constexpr float CELL_PX = 40.0f;
constexpr Vec2 ORIGIN{200.0f, 200.0f};

// An effect on a plain screen of the test program's app.
class ExplosionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app().add_screen(std::make_unique<Screen>());
    effect = &app().screen()->add<Explosion>(app());
    // The handler holds a pointer to the fixture, so the effect must not go on running in the
    // shared app after the test; TearDown replaces its screen.
    effect->finished.subscribe([this] { ++finished_count; });
  }
  void TearDown() override {
    app().add_screen(std::make_unique<Screen>());
    app().step(0.0);
  }
  App& app() { return PlayWorld::get().app(); }
  // Whether the effect is still on the screen (it removes itself when done).
  bool effect_present() {
    // Searches the screen by type instead of looking at the effect pointer, which may dangle once
    // the effect has removed itself.
    for (const auto& child : app().screen()->children()) {
      if (dynamic_cast<Explosion*>(child.get()) != nullptr) return true;
    }
    return false;
  }
  void step(double seconds) { app().step(seconds); }
  // The index follows the order of spawning and is not checked here, so a test asserts the number
  // of emitters first where that is in doubt.
  Color color_of(int emitter) const { return effect->emitters()[static_cast<std::size_t>(emitter)]->settings().color; }

  Explosion* effect = nullptr;
  int finished_count = 0;
};

TEST_F(ExplosionTest, ALoneMineBurstsAtOnceClimaxesOnTheBoomAndFinishesAtTheEnd) {
  effect->play_chain(ORIGIN, {ORIGIN}, CELL_PX, false, 0.5);
  effect->add_debris(ORIGIN, CELL_PX);
  // The debris and the lone mine's burst make two emitters; the climax waits for the boom at 0.5
  // s.
  step(0.1);
  EXPECT_EQ(effect->emitters_spawned(), 2);
  EXPECT_FALSE(effect->has_climaxed());
  step(0.4);
  EXPECT_TRUE(effect->has_climaxed());
  EXPECT_EQ(effect->flash_opacity(), Explosion::FLASH_ALPHA);
  step(0.1);
  EXPECT_NE(app().screen_offset(), Vec2{});
  // The steps so far add up to 0.6 s, and these bring the time to 2.4 s with the end not yet
  // raised. The next step reaches 2.51 s and passes it.
  for (int i = 0; i < 18; ++i) step(0.1);
  EXPECT_EQ(finished_count, 0);
  step(0.11);
  EXPECT_EQ(finished_count, 1);
  EXPECT_EQ(app().screen_offset(), Vec2{});
  EXPECT_FALSE(effect_present());
}

TEST_F(ExplosionTest, BoomDelayIsClampedToTheSequence) {
  struct Case {
    double delay;
    double boom_time;
  };
  // A delay below zero becomes 0 and one of 3.0 s is cut to 1.8 s, while 0.3 s passes unchanged.
  // The chains have no mines, so the clamp does not depend on any burst.
  for (const Case& c : {Case{-1.0, 0.0}, Case{0.3, 0.3}, Case{3.0, 1.8}}) {
    Explosion& chain = app().screen()->add<Explosion>(app());
    chain.play_chain(ORIGIN, {}, CELL_PX, false, c.delay);
    EXPECT_DOUBLE_EQ(chain.boom_time(), c.boom_time) << c.delay;
  }
}

TEST_F(ExplosionTest, MineBurstsWaitWhileTheCapIsReached) {
  // All forty mines lie on the origin, so distance does not spread out their starts and the cap
  // alone holds bursts back.
  std::vector<Vec2> mines(40, ORIGIN);
  effect->play_chain(ORIGIN, mines, CELL_PX, false, 0.0);
  effect->add_debris(ORIGIN, CELL_PX);
  step(0.05);
  // The debris and 23 mine bursts fill the cap; the climax is never held back.
  EXPECT_EQ(effect->live_emitters(), Explosion::MAX_LIVE_EMITTERS + 1);
  step(0.5);
  EXPECT_EQ(effect->emitters_spawned(), Explosion::MAX_LIVE_EMITTERS + 1);
  step(0.3);   // the debris (0.6 s) and the climax (0.7 s) finish
  step(0.01);  // and free room for one held-back burst
  // Of the 25 live emitters two have ended, leaving 23, and one new burst brings them back to the
  // cap of 24.
  EXPECT_EQ(effect->emitters_spawned(), Explosion::MAX_LIVE_EMITTERS + 2);
  EXPECT_EQ(effect->live_emitters(), Explosion::MAX_LIVE_EMITTERS);
}

TEST_F(ExplosionTest, EmittersTakeTheColoursInTurnFromTheDebris) {
  // The mines lie zero, one and ten cells from the origin, and a burst starts later the farther
  // away it is. By 0.22 s the second has started and the third has not.
  const std::vector<Vec2> mines{ORIGIN, {ORIGIN.x + 40, ORIGIN.y}, {ORIGIN.x + 400, ORIGIN.y}};
  effect->play_chain(ORIGIN, mines, CELL_PX, false, 0.0);
  effect->add_debris(ORIGIN, CELL_PX);
  step(0.02);
  // Debris, the origin's burst, the climax; the others start later.
  ASSERT_EQ(effect->emitters().size(), 3u);
  // The debris comes first although it was added after play_chain, because the chain's own
  // emitters wait for a step.
  EXPECT_EQ(color_of(0), Palette::MAGENTA);
  EXPECT_EQ(color_of(1), Palette::PINK);
  EXPECT_EQ(color_of(2), Palette::CYAN);
  step(0.2);
  ASSERT_EQ(effect->emitters().size(), 4u);
  EXPECT_EQ(color_of(3), Palette::ORANGE);
}

TEST_F(ExplosionTest, ParticlesScaleWithTheCell) {
  effect->play_pop(ORIGIN, 50.0f);
  effect->add_debris(ORIGIN, 10.0f);
  // No step is needed before reading the settings. For a 50 px cell the speeds are 1 and 3.5 cells
  // per second, and the sizes 0.07 and 0.16 of a cell.
  const BurstSettings& pop = effect->emitters()[0]->settings();
  EXPECT_EQ(pop.amount, Explosion::POP_PARTICLES);
  EXPECT_FLOAT_EQ(pop.speed_min, 50.0f);
  EXPECT_FLOAT_EQ(pop.speed_max, 175.0f);
  EXPECT_FLOAT_EQ(pop.size_min, 3.5f);
  EXPECT_FLOAT_EQ(pop.size_max, 8.0f);
  EXPECT_EQ(pop.blend, BlendMode::ADDITIVE);
  const BurstSettings& debris = effect->emitters()[1]->settings();
  EXPECT_EQ(debris.amount, Explosion::DEBRIS_PARTICLES);
  EXPECT_FLOAT_EQ(debris.speed_min, 12.0f);
  // At 10 px the scaled debris sizes fall below the smallest size allowed, so both ends of the
  // range are raised to it. The speed has no such floor here and stays at 1.2 cells per second.
  EXPECT_FLOAT_EQ(debris.size_min, Explosion::MIN_PARTICLE_PX);
  EXPECT_FLOAT_EQ(debris.size_max, Explosion::MIN_PARTICLE_PX);
}

TEST_F(ExplosionTest, APopEndsWithItsLastEmitterAndRaisesNothing) {
  effect->play_pop(ORIGIN, CELL_PX);
  effect->add_debris(ORIGIN, CELL_PX);
  step(0.5);
  EXPECT_TRUE(effect_present());
  // The pop has burnt out by 0.5 s and the debris, which lasts 0.6 s, keeps the effect alive until
  // the next step.
  EXPECT_EQ(effect->live_emitters(), 1);
  step(0.15);
  EXPECT_FALSE(effect_present());
  EXPECT_EQ(finished_count, 0);
}

TEST_F(ExplosionTest, ReduceMotionKeepsTheFlashAndTheScreenStill) {
  effect->play_chain(ORIGIN, {ORIGIN}, CELL_PX, true, 0.0);
  // Ten steps cover the first half second after a boom at time zero, when the flash and the shake
  // would otherwise show. The climax itself still happens.
  for (int i = 0; i < 10; ++i) {
    step(0.05);
    EXPECT_EQ(effect->flash_opacity(), 0.0f);
    EXPECT_EQ(app().screen_offset(), Vec2{});
  }
  EXPECT_TRUE(effect->has_climaxed());
}

TEST_F(ExplosionTest, LeavingTheScreenMidShakePutsItBack) {
  effect->play_chain(ORIGIN, {ORIGIN}, CELL_PX, false, 0.0);
  // The first step brings the boom and the second lets the shake move the screen.
  step(0.05);
  step(0.05);
  ASSERT_NE(app().screen_offset(), Vec2{});
  // The offset belongs to the app and would outlast the effect, so leaving the screen has to reset
  // it.
  app().screen()->remove_child(*effect);
  EXPECT_EQ(app().screen_offset(), Vec2{});
}

}  // namespace
}  // namespace gf::testing
