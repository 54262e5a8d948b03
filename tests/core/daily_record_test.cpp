/*
 * Checks the record of won daily puzzles: reading it from JSON, counting streaks, limiting its
 * size and sharing its file. The streak tests build records in memory, and the file tests work in
 * a scratch folder whose contents they compare before and after. Loading only reads, while saving
 * first joins the record with what the file holds, so several running copies can write to one
 * file. The best streak is kept apart from the days, because it may be longer than the listed days
 * can show.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/daily_record.h"
#include "support/test_io.h"

namespace gf {
namespace {

using nlohmann::json;

// A mistyped date throws here instead of passing on an empty value.
CalendarDate date(const char* text) { return CalendarDate::parse(text).value(); }

DailyRecord won_on(const std::vector<const char*>& days) {
  DailyRecord record;
  for (const char* day : days) record.record_win(date(day));
  return record;
}

TEST(DailyRecordParse, DropsBadValuesOneByOne) {
  struct Case {
    const char* text;
    // No days must be written as json::array(): empty braces would make a null, which does not
    // equal an empty list.
    json finished;
    int best_streak;
  };
  // Days come out sorted and without repeats, and a bad entry is dropped without losing the
  // others. A best streak must be a whole number, so 9.0 counts and 2.5 does not. Its limit is the
  // number of days in the calendar: the last day is number 2932896 counted from 0, which makes
  // 2932897 days, and one more is refused.
  const Case cases[] = {
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": 2})", {"2027-01-03", "2027-01-04"}, 2},
      {R"({"finished": ["2027-01-04", "2027-01-03"], "best_streak": 9})", {"2027-01-03", "2027-01-04"}, 9},
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": 9.0})", {"2027-01-03", "2027-01-04"}, 9},
      // A stored streak below what the days show, or not a count, gives way to them.
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": 1})", {"2027-01-03", "2027-01-04"}, 2},
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": -1})", {"2027-01-03", "2027-01-04"}, 2},
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": 2.5})", {"2027-01-03", "2027-01-04"}, 2},
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": "7"})", {"2027-01-03", "2027-01-04"}, 2},
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": null})", {"2027-01-03", "2027-01-04"}, 2},
      {R"({"finished": [], "best_streak": 99999999999})", json::array(), 0},
      {R"({"finished": [], "best_streak": 2932897})", json::array(), 2932897},
      {R"({"finished": [], "best_streak": 2932898})", json::array(), 0},
      {R"({"finished": ["2027-01-03", "2027-01-03", "2027-01-03"]})", {"2027-01-03"}, 1},
      {R"({"finished": ["2027-02-29", "2028-02-29", "1969-12-31", "1970-01-01", "9999-12-31", "10000-01-01",
           "2027-1-3", " 2027-01-03", "2027-01-03T00:00", "", 20270103, null, ["2027-01-05"], {"d": 1}]})",
       {"1970-01-01", "2028-02-29", "9999-12-31"},
       1},
      {R"({"finished": "2027-01-03", "best_streak": 4})", json::array(), 4},
      {R"({"finished": {"2027-01-03": true}})", json::array(), 0},
      {R"(["2027-01-03"])", json::array(), 0},
      // A number past a double's range is more than the JSON reader takes:
      // the text alone reads as nothing; loading the file salvages the rest.
      {R"({"finished": ["2027-01-03", "2027-01-04"], "best_streak": 1e400})", json::array(), 0},
      {"not json at all", json::array(), 0},
      {"", json::array(), 0},
  };
  for (const auto& c : cases) {
    const DailyRecord record = DailyRecord::parse(c.text);
    const json written = json::parse(record.serialize());
    EXPECT_EQ(written["finished"], c.finished) << c.text;
    EXPECT_EQ(record.best_streak(), c.best_streak) << c.text;
    EXPECT_EQ(written["best_streak"], c.best_streak) << c.text;
    // Writing and reading back must settle at once, so that repeated saves do not alter the
    // record.
    EXPECT_EQ(DailyRecord::parse(record.serialize()).serialize(), record.serialize()) << c.text;
  }
}

TEST(DailyRecordStreak, CountsWonDaysInARowEndingTodayOrYesterday) {
  struct Case {
    const char* what;
    std::vector<const char*> won;
    const char* today;
    int current;
    int best;
  };
  // The current streak is counted back from today, or from yesterday while today is not yet won;
  // later days are left out. With days 1 to 3 and 5 to 6 won, day 6 gives 2 while the best stays
  // 3. In 2028, 28 February and 1 March are not neighbours, since the 29th lies between them.
  const Case cases[] = {
      {"nothing won", {}, "2027-01-04", 0, 0},
      {"today", {"2027-01-04"}, "2027-01-04", 1, 1},
      {"yesterday, today still open", {"2027-01-03"}, "2027-01-04", 1, 1},
      {"the day before yesterday", {"2027-01-02"}, "2027-01-04", 0, 1},
      {"across the year's end", {"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-01", 3, 3},
      {"across the year's end, today open", {"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-02", 3, 3},
      {"across the year's end, a day missed", {"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-03", 0, 3},
      {"across February's end", {"2027-02-27", "2027-02-28", "2027-03-01"}, "2027-03-01", 3, 3},
      {"across a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3, 3},
      {"the leap day missed", {"2028-02-28", "2028-03-01"}, "2028-03-01", 1, 1},
      {"across April's end", {"2027-04-30", "2027-05-01"}, "2027-05-01", 2, 2},
      {"a gap", {"2027-01-01", "2027-01-02", "2027-01-03", "2027-01-05", "2027-01-06"}, "2027-01-06", 2, 3},
      {"won in any order", {"2027-01-06", "2027-01-04", "2027-01-05"}, "2027-01-06", 3, 3},
      {"a day after today (the clock went back)", {"2027-01-09"}, "2027-01-05", 0, 1},
      {"today and a day after it", {"2027-01-05", "2027-01-09"}, "2027-01-05", 1, 1},
      {"the first day", {"1970-01-01"}, "1970-01-01", 1, 1},
      {"the first days", {"1970-01-01", "1970-01-02"}, "1970-01-03", 2, 2},
      {"the last day", {"9999-12-30", "9999-12-31"}, "9999-12-31", 2, 2},
  };
  for (const auto& c : cases) {
    const DailyRecord record = won_on(c.won);
    EXPECT_EQ(record.current_streak(date(c.today)), c.current) << c.what;
    EXPECT_EQ(record.best_streak(), c.best) << c.what;
    for (const char* day : c.won) EXPECT_TRUE(record.is_done(date(day))) << c.what;
  }
}

TEST(DailyRecordStreak, AWinOnADayThatDoesNotExistIsIgnored) {
  DailyRecord record;
  // A date built from bare numbers has not been through the parser, so record_win has to refuse
  // impossible days itself. Comparing with a new record shows that the best streak is untouched
  // too.
  record.record_win({2027, 2, 29});
  record.record_win({1969, 12, 31});
  record.record_win({2027, 13, 1});
  EXPECT_EQ(record.serialize(), DailyRecord{}.serialize());
}

TEST(DailyRecordBounds, KeepsTheNewestDaysAndTheLongestRun) {
  json finished = json::array();
  for (std::int64_t day = 0; day < 20000; ++day) finished.push_back(CalendarDate::from_days(day).text());
  // The best streak is taken from the full list before the oldest days are cut, so it stays at
  // 20000. The current streak can only use the days that are kept and therefore stops at MAX_DAYS.
  const DailyRecord record = DailyRecord::parse(json({{"finished", finished}}).dump());
  const json written = json::parse(record.serialize());
  ASSERT_EQ(written["finished"].size(), DailyRecord::MAX_DAYS);
  EXPECT_EQ(written["finished"].back(), CalendarDate::from_days(19999).text());
  EXPECT_EQ(record.best_streak(), 20000);
  EXPECT_EQ(record.current_streak(CalendarDate::from_days(20000)), static_cast<int>(DailyRecord::MAX_DAYS));
  EXPECT_FALSE(record.is_done(CalendarDate::from_days(0)));
}

// Only the folder of the given path is used, whatever the statistics file is called. An empty path
// stays empty.
TEST(DailyRecordFile, LivesBesideTheStatistics) {
  EXPECT_EQ(DailyRecord::path_beside("/a/b/stats.json"), "/a/b/daily.json");
  EXPECT_EQ(DailyRecord::path_beside("scratch/my-stats.json"), "scratch/daily.json");
  EXPECT_EQ(DailyRecord::path_beside("stats.json"), "daily.json");
  EXPECT_EQ(DailyRecord::path_beside(""), "");
}

TEST(DailyRecordFile, CopiesOfTheGameKeepEveryDayAndTheLongerRun) {
  testing::RecordingIo recording;
  const std::string path =
      recording.scratch().write("daily.json", R"({"finished": ["2027-01-01", "2027-01-02"], "best_streak": 2})");
  DailyRecord first, second;
  ASSERT_TRUE(first.load_from(path));
  ASSERT_TRUE(second.load_from(path));
  first.record_win(date("2027-01-03"));
  ASSERT_TRUE(first.save_to(path));
  // This copy has not seen the win on the 3rd that is now in the file. Its own days 1, 2, 4 and 5
  // become one run of 5 only when saving brings that day in.
  second.record_win(date("2027-01-05"));
  second.record_win(date("2027-01-04"));
  ASSERT_TRUE(second.save_to(path));
  // Together the copies made a run neither saw alone.
  EXPECT_EQ(second.best_streak(), 5);
  EXPECT_EQ(second.current_streak(date("2027-01-06")), 5);
  // The first copy has not heard of the 4th and 5th, yet its save must not remove them from the
  // file.
  ASSERT_TRUE(first.save_to(path));
  EXPECT_EQ(
      json::parse(testing::read_file(path)),
      json({{"best_streak", 5}, {"finished", {"2027-01-01", "2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05"}}}));
}

TEST(DailyRecordFile, AStoredBestStreakLongerThanTheDaysStays) {
  testing::RecordingIo recording;
  const std::string path = recording.scratch().write("daily.json", R"({"finished": [], "best_streak": 30})");
  DailyRecord record;
  // The file is deliberately not loaded, so the 30 can reach the record only through the save.
  record.record_win(date("2027-01-03"));
  ASSERT_TRUE(record.save_to(path));
  EXPECT_EQ(record.best_streak(), 30);
  EXPECT_TRUE(record.is_done(date("2027-01-03")));
}

TEST(DailyRecordFile, ReadingADamagedFileChangesNothingAndTheNextSaveKeepsItAside) {
  struct Case {
    std::string text;
    // What the file still holds.
    bool salvaged;
  };
  const Case cases[] = {
      {"{\"finished\": [\"2027-01-03\"], \"best_streak\": 1}\nx", true},
      {"{\"finished\": [\"2027-01-03\"], \"best_streak\": 1e400}", true},
      {"{\"finished\": [\"2027-01-03\"", false},
  };
  for (const auto& c : cases) {
    testing::RecordingIo recording;
    const std::string path = recording.scratch().write("daily.json", c.text);
    const auto before = testing::folder_snapshot(recording.scratch().path());
    DailyRecord record;
    // Loading succeeds even when nothing can be salvaged, because the file is there; the next
    // check tells whether its days were recovered.
    EXPECT_TRUE(record.load_from(path)) << c.text;
    EXPECT_EQ(record.is_done(date("2027-01-03")), c.salvaged) << c.text;
    EXPECT_EQ(testing::folder_snapshot(recording.scratch().path()), before) << c.text;

    record.record_win(date("2027-01-04"));
    ASSERT_TRUE(record.save_to(path)) << c.text;
    const auto after = testing::folder_snapshot(recording.scratch().path());
    ASSERT_EQ(after.size(), 2u) << c.text;
    // This takes the second entry for the copy, so it relies on daily.json coming first in the
    // snapshot. The copy must hold the damaged text unchanged.
    EXPECT_EQ(std::next(after.begin())->second, c.text) << "the copy kept aside";
    EXPECT_EQ(DailyRecord::parse(testing::read_file(path)).current_streak(date("2027-01-04")), c.salvaged ? 2 : 1);
  }
}

TEST(DailyRecordFile, AMissingFileReadsAsNothingWon) {
  testing::RecordingIo recording;
  // Begins with a win in memory to show that a failed load empties the record instead of leaving
  // the old days, and that it creates no file.
  DailyRecord record = won_on({"2027-01-03"});
  EXPECT_FALSE(record.load_from(recording.scratch().file("daily.json")));
  EXPECT_FALSE(record.is_done(date("2027-01-03")));
  EXPECT_TRUE(testing::folder_snapshot(recording.scratch().path()).empty());
}

}  // namespace
}  // namespace gf
