/*
 * Steps a Scheduler by hand and checks the values an AnimationGroup writes, so the results depend
 * on no real clock. A group's tracks run side by side, each from its start to its target, until
 * the longest ends and the callback runs. In these tests the group is declared after the scheduler
 * and the values it writes to, so it is destroyed before them.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace gf {
namespace {

TEST(AnimationGroup, TakesPropertiesLinearlyToTheirTargetsInParallel) {
  Scheduler scheduler;
  float volume = -30.0f;
  std::vector<float> cutoffs;
  AnimationGroup group;
  group.start(scheduler, {PropertyTrack::of(volume, 0.0f, 1.0),
                          PropertyTrack::of([&](float v) { cutoffs.push_back(v); }, 500.0f, 1500.0f, 0.5)});
  struct Step {
    double elapsed;
    float volume;
    float cutoff;
  };
  // After 0.25 s the volume has gone a quarter of the way, -30 + 7.5 = -22.5, and the cutoff half
  // of its shorter way, 1000. From 0.5 s on the cutoff stays at its target while the volume goes
  // on.
  for (const Step& step : {Step{0.25, -22.5f, 1000.0f}, Step{0.25, -15.0f, 1500.0f}, Step{0.25, -7.5f, 1500.0f},
                           Step{0.25, 0.0f, 1500.0f}}) {
    scheduler.run_frame(step.elapsed);
    EXPECT_FLOAT_EQ(volume, step.volume);
    EXPECT_FLOAT_EQ(cutoffs.back(), step.cutoff);
  }
  EXPECT_FALSE(group.is_running());
}

TEST(AnimationGroup, CallsItsCallbackOnceAfterTheLongestTrack) {
  Scheduler scheduler;
  float a = 0.0f, b = 0.0f;
  int finished = 0;
  AnimationGroup group;
  group.start(scheduler, {PropertyTrack::of(a, 1.0f, 0.2), PropertyTrack::of(b, 1.0f, 0.6)}, [&] { ++finished; });
  scheduler.run_frame(0.3);
  EXPECT_EQ(finished, 0);
  scheduler.run_frame(0.3);
  // The group is done by 0.6 s; this extra frame would show a second call.
  scheduler.run_frame(0.3);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

// With no duration there is nothing to divide the elapsed time by, so the target must be reached
// directly.
TEST(AnimationGroup, AZeroDurationReachesItsTargetOnTheFirstFrame) {
  Scheduler scheduler;
  float value = 3.0f;
  AnimationGroup group;
  group.start(scheduler, {PropertyTrack::of(value, 7.0f, 0.0)});
  scheduler.run_frame(0.016);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST(AnimationGroup, StoppingLeavesValuesWhereTheyStandAndSkipsTheCallback) {
  Scheduler scheduler;
  float value = 0.0f;
  bool called = false;
  AnimationGroup group;
  group.start(scheduler, {PropertyTrack::of(value, 10.0f, 1.0)}, [&] { called = true; });
  scheduler.run_frame(0.4);
  group.stop();
  // Long enough to reach 10 if the stopped run were still going.
  scheduler.run_frame(1.0);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_FALSE(called);

  // A new run starts from where the property stands.
  group.start(scheduler, {PropertyTrack::of(value, 0.0f, 1.0)});
  // Halfway from 4 to 0.
  scheduler.run_frame(0.5);
  EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST(AnimationGroup, DiesWithItsHolder) {
  Scheduler scheduler;
  float value = 0.0f;
  auto group = std::make_unique<AnimationGroup>();
  group->start(scheduler, {PropertyTrack::of(value, 1.0f, 1.0)});
  scheduler.run_frame(0.5);
  group.reset();
  scheduler.run_frame(0.5);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // A leftover update would write through a group that is gone.
  EXPECT_FALSE(scheduler.has_frame_updates());
}

TEST(AnimationGroup, TheCallbackMayFreeTheGroup) {
  Scheduler scheduler;
  float value = 0.0f;
  auto group = std::make_unique<AnimationGroup>();
  // The group is destroyed inside its own update, so it may not touch its members once the
  // callback has run.
  group->start(scheduler, {PropertyTrack::of(value, 1.0f, 0.1)}, [&] { group.reset(); });
  scheduler.run_frame(0.2);
  EXPECT_EQ(group, nullptr);
}

TEST(AnimationGroup, ASetterMayRestartTheGroup) {
  Scheduler scheduler;
  float first = 0.0f, second = 0.0f;
  AnimationGroup group;
  group.start(scheduler, {PropertyTrack::of(
                              [&](float v) {
                                first = v;
                                // Replaces the tracks while they are being walked. The old second
                                // track would have put 2.5 into second in this same frame; the new
                                // one starts moving in the next.
                                if (v >= 0.5f) group.start(scheduler, {PropertyTrack::of(second, 1.0f, 1.0)});
                              },
                              0.0f, 1.0f, 1.0),
                          PropertyTrack::of(second, 5.0f, 1.0)});
  scheduler.run_frame(0.5);
  EXPECT_FLOAT_EQ(first, 0.5f);
  EXPECT_FLOAT_EQ(second, 0.0f);  // the old second track never ran
  scheduler.run_frame(0.5);
  EXPECT_FLOAT_EQ(second, 0.5f);
}

}  // namespace
}  // namespace gf
