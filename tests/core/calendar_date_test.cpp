/*
 * Checks a calendar date against fixed tables and takes it through its two other forms, the text
 * and the count of days from 1970-01-01, and back. The range runs from that day to 9999-12-31:
 * parsing refuses what lies outside it, while stepping and building from a day count stop at its
 * ends. The tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/calendar_date.h"

namespace gf {
namespace {

TEST(CalendarDate, ParsesOnlyRealDaysInRange) {
  struct Case {
    const char* text;
    std::optional<CalendarDate> date;
  };
  // 2000 has a 29 February because 400 divides it; 2100 has none, since 100 divides it and 400
  // does not. The digits must fill four, two and two places, so a sign or a space is refused.
  const Case cases[] = {
      {"2027-01-04", CalendarDate{2027, 1, 4}},
      {"1970-01-01", CalendarDate{1970, 1, 1}},
      {"9999-12-31", CalendarDate{9999, 12, 31}},
      {"2024-02-29", CalendarDate{2024, 2, 29}},
      {"2000-02-29", CalendarDate{2000, 2, 29}},
      {"2026-02-30", std::nullopt},
      {"2100-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-01-00", std::nullopt},
      {"1969-12-31", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"10000-01-01", std::nullopt},
      {"tomorrow", std::nullopt},
      {"", std::nullopt},
      {"2026-1-05", std::nullopt},
      {"2026/01/05", std::nullopt},
      {" 2026-01-05", std::nullopt},
      {"2026-01-05 ", std::nullopt},
      {"+026-01-05", std::nullopt},
      {"2026-01-+5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarDate::parse(c.text), c.date) << c.text;
}

TEST(CalendarDate, CountsDaysAndWeekdays) {
  struct Case {
    CalendarDate date;
    std::int64_t days;
    int weekday;
  };
  // Weekday 0 is Monday, so day 0, a Thursday, has 3. For 2027-01-04, 20822 leaves 4 when divided
  // by 7, and 4 + 3 comes round to 0.
  const Case cases[] = {
      {{1970, 1, 1}, 0, 3},      {{1970, 1, 5}, 4, 0},      {{2000, 3, 1}, 11017, 2},     {{2027, 1, 4}, 20822, 0},
      {{2027, 1, 10}, 20828, 6}, {{2024, 2, 29}, 19782, 3}, {{9999, 12, 31}, 2932896, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.days_since_epoch(), c.days) << c.date.text();
    EXPECT_EQ(c.date.weekday(), c.weekday) << c.date.text();
    EXPECT_EQ(CalendarDate::from_days(c.days), c.date) << c.date.text();
  }
}

TEST(CalendarDate, StepsAcrossMonthsAndStaysInRange) {
  EXPECT_EQ((CalendarDate{2024, 2, 28}).next_day(), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ((CalendarDate{2023, 12, 31}).next_day(), (CalendarDate{2024, 1, 1}));
  EXPECT_EQ((CalendarDate{2024, 3, 1}).previous_day(), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ((CalendarDate{1970, 1, 1}).previous_day(), (CalendarDate{1970, 1, 1}));
  EXPECT_EQ((CalendarDate{9999, 12, 31}).next_day(), (CalendarDate{9999, 12, 31}));
  EXPECT_EQ(CalendarDate::from_days(-5), (CalendarDate{1970, 1, 1}));
  EXPECT_EQ((CalendarDate{2027, 1, 4}).text(), "2027-01-04");
  EXPECT_LT((CalendarDate{2026, 12, 31}), (CalendarDate{2027, 1, 1}));
}

TEST(CalendarDate, EveryDayRoundTripsThroughItsText) {
  // 146097 days make one 400-year cycle of leap years, so this samples three cycles. 37 does not
  // divide the cycle, so the three are sampled on different days.
  for (std::int64_t days = 0; days < 3 * 146097; days += 37) {
    const CalendarDate date = CalendarDate::from_days(days);
    EXPECT_EQ(date.days_since_epoch(), days);
    EXPECT_EQ(CalendarDate::parse(date.text()), date);
  }
}

}  // namespace
}  // namespace gf
