#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

// A day of the Gregorian calendar from 1970-01-01 to 9999-12-31: the range a
// daily puzzle and a saved record may name.
struct CalendarDate {
  static constexpr int FIRST_YEAR = 1970;
  static constexpr int LAST_YEAR = 9999;

  int year = FIRST_YEAR;
  int month = 1;
  int day = 1;

  // Exactly "YYYY-MM-DD" naming a real day in the range; nothing otherwise.
  static std::optional<CalendarDate> parse(std::string_view text);
  // The player's local calendar date.
  static CalendarDate local_today();
  // The day so many days after 1970-01-01, clamped into the range.
  static CalendarDate from_days(std::int64_t days_since_epoch);

  std::string text() const;
  std::int64_t days_since_epoch() const;
  // 0 is Monday, 6 is Sunday.
  int weekday() const;
  CalendarDate next_day() const { return from_days(days_since_epoch() + 1); }
  CalendarDate previous_day() const { return from_days(days_since_epoch() - 1); }

  auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace gf
