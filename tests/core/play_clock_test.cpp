/*
 * Checks a clock that adds up the running stretches of a play and formats them as text. It is told
 * the current time in seconds on each call, so the tests need no waiting. Pausing closes a
 * stretch, resuming opens the next, and time from an earlier session is added on top.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/play_clock.h"

namespace gf {
namespace {

TEST(PlayClock, CountsOnlyTheRunningStretches) {
  PlayClock clock = PlayClock::started_at(10.0);
  EXPECT_DOUBLE_EQ(clock.elapsed(12.5), 2.5);
  clock.pause(13.0);
  clock.pause(20.0);  // a second pause moves nothing
  EXPECT_DOUBLE_EQ(clock.elapsed(50.0), 3.0);
  clock.resume(50.0);
  clock.resume(60.0);  // nor does a second resume
  // 3.0 from the first stretch (10 to 13) plus 11.9 from the second (50 to 61.9).
  EXPECT_DOUBLE_EQ(clock.elapsed(61.9), 14.9);
  EXPECT_EQ(clock.whole_seconds(61.9), 14);
}

TEST(PlayClock, ResumedTimeAddsAndBadEarlierTimesCountAsNone) {
  struct Case {
    double earlier;
    double expected;
  };
  // The clock runs from 1.0 to 6.0, so 5 seconds come on top: 95 + 5 = 100. Negative, NaN and
  // infinite earlier times leave just the 5.
  const Case cases[] = {{95.0, 100.0},
                        {-3.0, 5.0},
                        {std::numeric_limits<double>::quiet_NaN(), 5.0},
                        {std::numeric_limits<double>::infinity(), 5.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(PlayClock::started_at(1.0, c.earlier).elapsed(6.0), c.expected) << c.earlier;
  }
}

TEST(PlayClock, TextShowsMinutesAndSecondsThenHours) {
  struct Case {
    std::int64_t seconds;
    const char* shown;
  };
  // 90061 = 25 * 3600 + 60 + 1; hours go past 24 and are not padded.
  for (const Case c : {Case{-5, "00:00"}, Case{0, "00:00"}, Case{59, "00:59"}, Case{205, "03:25"}, Case{3599, "59:59"},
                       Case{3600, "1:00:00"}, Case{90061, "25:01:01"}}) {
    EXPECT_EQ(PlayClock::text(c.seconds), c.shown) << c.seconds;
  }
  EXPECT_EQ(PlayClock::text(205, 1), "3:25");
}

TEST(PlayClock, AClockThatStepsBackTakesNoTimeAway) {
  // At 9.0 the stretch would be -1 second; it counts as 0 and the earlier 4.0 stays whole.
  const PlayClock clock = PlayClock::started_at(10.0, 4.0);
  EXPECT_DOUBLE_EQ(clock.elapsed(9.0), 4.0);
}

}  // namespace
}  // namespace gf
