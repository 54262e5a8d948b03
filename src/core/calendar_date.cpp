/*
 * Converts between dates and day counts from 1970-01-01, so stepping a day or finding a weekday is
 * integer arithmetic. Text that names no valid date is refused, while a day count out of range is
 * clamped, so from_days always yields a date in range.
 */
#include "core/calendar_date.h"

#include <algorithm>
#include <ctime>

#include "core/text_rules.h"

namespace gf {

namespace {

constexpr bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int days_in_month(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

// Days from 1970-01-01 to a civil date, and back: the era arithmetic of the
// proleptic Gregorian calendar (400-year cycles of 146097 days).
constexpr std::int64_t days_from_civil(std::int64_t year, int month, int day) {
  // Years here start in March, which puts the leap day last; January and February count to the
  // year before.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so the 399 makes it round down: year -1 gives era -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  // The fraction gives the days before each month from March: 0, 31, 61 and so on.
  const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

constexpr CalendarDate civil_from_days(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  // Takes out the leap days first: day 1460 ends the fourth year, and 1459 / 365 gives 3, not 4.
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Undoes the month formula: day 30 gives 0 for March, day 31 gives 1 for April.
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

constexpr std::int64_t FIRST_DAY = 0;
constexpr std::int64_t LAST_DAY = days_from_civil(CalendarDate::LAST_YEAR, 12, 31);

// The value of a run of decimal digits, or -1.
int digits_value(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    // The -1 fails the lower bounds in parse, so a sign or space is refused there.
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits_value(text.substr(0, 4));
  const int month = digits_value(text.substr(5, 2));
  const int day = digits_value(text.substr(8, 2));
  if (year < FIRST_YEAR || year > LAST_YEAR || month < 1 || month > 12) return std::nullopt;
  // Runs after the month check because days_in_month indexes its table by month.
  if (day < 1 || day > days_in_month(year, month)) return std::nullopt;
  return CalendarDate{year, month, day};
}

CalendarDate CalendarDate::local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed conversion gives the default, 1970-01-01.
  if (localtime_r(&now, &local) == nullptr) return {};
  // Going through the day count also clamps a clock set before 1970.
  return from_days(days_from_civil(std::int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday));
}

CalendarDate CalendarDate::from_days(std::int64_t days_since_epoch) {
  return civil_from_days(std::clamp(days_since_epoch, FIRST_DAY, LAST_DAY));
}

std::string CalendarDate::text() const { return format_text("%04d-%02d-%02d", year, month, day); }

std::int64_t CalendarDate::days_since_epoch() const { return days_from_civil(year, month, day); }

// 1970-01-01 was a Thursday.
int CalendarDate::weekday() const { return static_cast<int>((days_since_epoch() + 3) % 7); }

}  // namespace gf
