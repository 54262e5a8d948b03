/*
 * Checks the Stats store: the lifetime count of clears, the fewest lives lost and the best time
 * for a level, and the levels won without hints. The parse tests show that a bad value is dropped
 * on its own, the record tests which results are kept, and the run tests how clears wait in the
 * run until end_run adds them to the lifetime. The StatsFile tests take this to a file in a
 * scratch folder, where a save merges with what the file holds by then. Contents are read through
 * the getters or through serialize(), parsed again as JSON.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/stats.h"
#include "support/test_io.h"

namespace gf {
namespace {

using nlohmann::json;

// Compares all stored levels at once, so an entry that should have been dropped shows up. The key
// is written even without levels, so an empty Stats gives an empty object and not null.
json levels_of(const Stats& stats) { return json::parse(stats.serialize())["levels"]; }

TEST(StatsParse, JudgesLifetimeCleared) {
  struct Case {
    const char* value;
    // Whole numbers from 0 to 9000000000000000 count however they are written: 12.0 and 1.2e1 both
    // give 12. One more than that gives 0 and not the limit. The limit lies below 2^53, up to
    // which a double holds each whole number exactly, so the same border can be kept for numbers
    // written with a point.
    std::int64_t expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {"12.0", 12},
      {"1.2e1", 12},
      {"12.5", 0},
      {"-3", 0},
      {"-0.0", 0},
      {"\"12\"", 0},
      {"true", 0},
      {"null", 0},
      {"[12]", 0},
      {"9000000000000000", 9000000000000000},
      {"9000000000000000.0", 9000000000000000},
      {"9000000000000001", 0},
      {"9000000000000002.0", 0},
      {"9223372036854775807", 0},
      {"18446744073709551615", 0},
      {"18446744073709551616", 0},
      {"99999999999999999999999999", 0},
      {"-99999999999999999999999999", 0},
      {"1e400", 0},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(R"({"lifetime_cleared": )") + c.value + "}";
    EXPECT_EQ(Stats::parse(text).lifetime_cleared(), c.expected) << c.value;
  }
}

// A level stays if it has a name and a whole number from 0 to 2. Of the eleven entries three do,
// with 2.0 read as 2; the 3 of b.json is dropped, and the level counts as not passed.
TEST(StatsParse, KeepsOnlyWellFormedLevelEntries) {
  const Stats stats = Stats::parse(R"({"levels": {"a.json": 1, "b.json": 3, "c.json": 1.5,
      "d.json": "0", "": 0, "e.json": 2.0, "f.json": -1, "g.json": null, "h.json": 0,
      "i.json": 99999999999999999999, "j.json": true}})");
  EXPECT_EQ(levels_of(stats), json({{"a.json", 1}, {"e.json", 2}, {"h.json", 0}}));
  EXPECT_EQ(stats.best_fails("a.json"), 1);
  EXPECT_EQ(stats.best_fails("b.json"), Stats::NOT_PASSED);
}

// A bad value costs only its own key. Text that does not parse, or whose root is no object, costs
// both: in the case that lacks its last brace the 40 is lost too.
TEST(StatsParse, JudgesTheTwoKeysIndependently) {
  struct Case {
    const char* text;
    std::int64_t lifetime;
    json levels;
  };
  const Case cases[] = {
      {R"({"lifetime_cleared": "x", "levels": {"a.json": 0}})", 0, {{"a.json", 0}}},
      {R"({"lifetime_cleared": 40, "levels": [1, 2]})", 40, json::object()},
      {R"({"lifetime_cleared": 40, "levels": "a.json"})", 40, json::object()},
      {R"({"lifetime_cleared": 40, "other": {"a.json": 0}})", 40, json::object()},
      {R"([{"lifetime_cleared": 40}])", 0, json::object()},
      {R"(40)", 0, json::object()},
      {"not json at all", 0, json::object()},
      {R"({"lifetime_cleared": 40, "levels": {"a.json": 0})", 0, json::object()},
      {"", 0, json::object()},
  };
  for (const auto& c : cases) {
    const Stats stats = Stats::parse(c.text);
    EXPECT_EQ(stats.lifetime_cleared(), c.lifetime) << c.text;
    EXPECT_EQ(levels_of(stats), c.levels) << c.text;
  }
}

// Wins outside 0 to 2 are ignored before the least is chosen; otherwise the -1 in {1, 3, -1} would
// replace the 1.
TEST(StatsRecordWin, KeepsTheFewestLivesLost) {
  struct Case {
    std::vector<int> wins;
    int expected;
  };
  const Case cases[] = {
      {{}, Stats::NOT_PASSED},   {{2}, 2},        {{0, 1}, 0}, {{2, 1}, 1}, {{1, 1}, 1}, {{3}, Stats::NOT_PASSED},
      {{-1}, Stats::NOT_PASSED}, {{1, 3, -1}, 1},
  };
  for (const auto& c : cases) {
    Stats stats;
    for (const int fails : c.wins) stats.record_win("level_01_sunset.json", fails);
    EXPECT_EQ(stats.best_fails("level_01_sunset.json"), c.expected) << ::testing::PrintToString(c.wins);
  }
}

// The time limit is met exactly: 999999999 stays and 1000000000 is dropped. In the list of
// hint-free wins only non-empty strings count, a repeated name is kept once, and the nested
// ["c.json"] is not searched.
TEST(StatsParse, KeepsOnlyWellFormedTimesAndHintFreeWins) {
  const Stats stats = Stats::parse(R"({"best_seconds": {"a.json": 65, "b.json": -1, "c.json": 1.5, "d.json": "9",
      "e.json": 12.0, "f.json": 1000000000, "g.json": null, "": 3, "h.json": 999999999},
      "won_without_hints": ["a.json", 3, "", null, "b.json", "a.json", ["c.json"]]})");
  EXPECT_EQ(json::parse(stats.serialize())["best_seconds"],
            json({{"a.json", 65}, {"e.json", 12}, {"h.json", 999999999}}));
  EXPECT_EQ(json::parse(stats.serialize())["won_without_hints"], json({"a.json", "b.json"}));
  EXPECT_EQ(stats.best_seconds("a.json"), 65);
  EXPECT_EQ(stats.best_seconds("b.json"), std::nullopt);
  EXPECT_TRUE(stats.is_won_without_hints("b.json"));
  EXPECT_FALSE(stats.is_won_without_hints("c.json"));
}

TEST(StatsParse, MalformedNewKeysLeaveTheOthersAlone) {
  const char* texts[] = {
      R"({"lifetime_cleared": 4, "levels": {"a.json": 1}, "best_seconds": [65], "won_without_hints": {"a.json": true}})",
      R"({"lifetime_cleared": 4, "levels": {"a.json": 1}, "best_seconds": "65", "won_without_hints": "a.json"})",
      R"({"lifetime_cleared": 4, "levels": {"a.json": 1}})",
  };
  for (const char* text : texts) {
    const Stats stats = Stats::parse(text);
    EXPECT_EQ(stats.lifetime_cleared(), 4) << text;
    EXPECT_EQ(stats.best_fails("a.json"), 1) << text;
    EXPECT_EQ(stats.best_seconds("a.json"), std::nullopt) << text;
    EXPECT_FALSE(stats.is_won_without_hints("a.json")) << text;
    // Written as an old file was: no empty new keys.
    EXPECT_EQ(json::parse(stats.serialize()), json({{"lifetime_cleared", 4}, {"levels", {{"a.json", 1}}}})) << text;
  }
}

// Recording is more lenient than parsing: 5000000000 is cut to MAX_SECONDS, where parse drops a
// time past the limit. A 0 is a time like any other, and -1 is ignored.
TEST(StatsRecordWin, KeepsTheFastestTimeAndAnyHintFreeWin) {
  struct Case {
    std::vector<std::int64_t> times;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {{}, std::nullopt},   {{90}, 90}, {{90, 40, 60}, 40},
      {{-1}, std::nullopt}, {{0}, 0},   {{5000000000}, Stats::MAX_SECONDS},
  };
  for (const auto& c : cases) {
    Stats stats;
    for (const std::int64_t seconds : c.times) stats.record_seconds("a.json", seconds);
    EXPECT_EQ(stats.best_seconds("a.json"), c.expected) << ::testing::PrintToString(c.times);
  }
  Stats stats;
  stats.record_won_without_hints("a.json");
  stats.record_won_without_hints("");
  stats.record_seconds("", 5);
  EXPECT_TRUE(stats.is_won_without_hints("a.json"));
  EXPECT_EQ(json::parse(stats.serialize())["won_without_hints"], json({"a.json"}));
  EXPECT_FALSE(json::parse(stats.serialize()).contains("best_seconds"));
}

TEST(StatsRecordWin, CountsForProgressUpToTwoLivesLost) {
  EXPECT_FALSE(Stats::counts_for_progress(-1));
  EXPECT_TRUE(Stats::counts_for_progress(0));
  EXPECT_TRUE(Stats::counts_for_progress(Stats::MAX_FAILS));
  EXPECT_FALSE(Stats::counts_for_progress(Stats::MAX_FAILS + 1));
}

TEST(StatsRecordWin, IgnoresAnEmptyLevelName) {
  Stats stats;
  stats.record_win("", 0);
  EXPECT_EQ(levels_of(stats), json::object());
}

// Clears are held by the run, so the lifetime stays 10 until end_run moves the 2 over. As that
// empties the run, calling it again adds nothing.
TEST(StatsRun, AddsTheRunToTheLifetimeAtItsEnd) {
  Stats stats = Stats::parse(R"({"lifetime_cleared": 10})");
  stats.begin_run();
  stats.register_clear();
  stats.register_clear();
  EXPECT_EQ(stats.run_cleared(), 2);
  EXPECT_EQ(stats.lifetime_cleared(), 10);
  stats.end_run();
  EXPECT_EQ(stats.run_cleared(), 0);
  EXPECT_EQ(stats.lifetime_cleared(), 12);
  stats.end_run();
  EXPECT_EQ(stats.lifetime_cleared(), 12);
  // This clear comes after the run's end, and begin_run discards it before end_run can add it.
  stats.register_clear();
  stats.begin_run();
  stats.end_run();
  EXPECT_EQ(stats.lifetime_cleared(), 12);
}

TEST(StatsRun, LifetimeStopsAtTheLargestStorableTotal) {
  Stats stats = Stats::parse(R"({"lifetime_cleared": 9000000000000000})");
  // One clear past the limit has to be cut off, because parse reads a total above it as 0 and the
  // next load would lose the whole count.
  stats.register_clear();
  stats.end_run();
  EXPECT_EQ(stats.lifetime_cleared(), Stats::MAX_LIFETIME_CLEARED);
  EXPECT_EQ(Stats::parse(stats.serialize()).lifetime_cleared(), Stats::MAX_LIFETIME_CLEARED);
}

TEST(StatsPath, TakesTheLastSwitchWithAPath) {
  testing::RecordingIo recording;
  const std::string fallback = recording.user_data_dir() + "/stats.json";
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {{}, fallback},
      {{"--stats-file="}, fallback},
      {{"--stats-file=a.json", "--stats-file=/tmp/b.json"}, "/tmp/b.json"},
      {{"--stats-file=a.json", "--stats-file="}, "a.json"},
      {{"--stats-filex=a.json", "stats-file=b", "--settings-file=c"}, fallback},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stats::path_from_args(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

class StatsFile : public ::testing::Test {
 protected:
  testing::RecordingIo recording;
  // Only a name: the file does not exist until a test writes or saves it. It has to stand below
  // recording, whose scratch folder it needs, as members are initialised in the order of
  // declaration.
  std::string path = recording.scratch().file("stats.json");
};

TEST_F(StatsFile, MissingOrUnreadableFileGivesEmptyValuesAndFalse) {
  Stats stats = Stats::parse(R"({"lifetime_cleared": 5, "levels": {"a.json": 1}})");
  // A failed load empties the object too, so the 5 and the level from parse do not outlive it.
  EXPECT_FALSE(stats.load_from(path));
  EXPECT_EQ(stats.lifetime_cleared(), 0);
  EXPECT_EQ(stats.best_fails("a.json"), Stats::NOT_PASSED);
  EXPECT_FALSE(stats.load_from(recording.scratch().path().string()));
}

TEST_F(StatsFile, MalformedFileStillLoads) {
  recording.scratch().write("stats.json", "{{{");
  Stats stats = Stats::parse(R"({"lifetime_cleared": 5})");
  // Contents that cannot be used give an empty Stats but still true; false is for a file that
  // could not be read.
  EXPECT_TRUE(stats.load_from(path));
  EXPECT_EQ(stats.lifetime_cleared(), 0);
}

// Well-formed level entries are kept even for a level this run never touches, while the unknown
// key "theme" goes. One clear on top of the stored 3 makes 4, and needs no begin_run.
TEST_F(StatsFile, SaveAndLoadRoundTripDroppingUnknownKeys) {
  recording.scratch().write("stats.json", R"({"lifetime_cleared": 3, "theme": "x",
      "levels": {"gone_level.json": 2}})");
  Stats stats;
  ASSERT_TRUE(stats.load_from(path));
  stats.record_win("level_01_sunset.json", 0);
  stats.register_clear();
  stats.end_run();
  ASSERT_TRUE(stats.save_to(path));

  const json written = json::parse(*recording.read_text(path));
  EXPECT_EQ(written,
            json({{"lifetime_cleared", 4}, {"levels", {{"gone_level.json", 2}, {"level_01_sunset.json", 0}}}}));
  Stats reloaded;
  ASSERT_TRUE(reloaded.load_from(path));
  EXPECT_EQ(reloaded.lifetime_cleared(), 4);
  EXPECT_EQ(reloaded.best_fails("gone_level.json"), 2);
}

// A save after a win, or a load, does not end the run being played.
TEST_F(StatsFile, ARunInProgressGoesOnCountingThroughALoadAndASave) {
  recording.scratch().write("stats.json", R"({"lifetime_cleared": 10})");
  Stats stats;
  stats.begin_run();
  stats.register_clear();
  // Replaces the lifetime by the file's 10 but leaves the run's one clear, so the next makes 2.
  ASSERT_TRUE(stats.load_from(path));
  stats.register_clear();
  ASSERT_TRUE(stats.save_to(path));
  EXPECT_EQ(stats.run_cleared(), 2);
  EXPECT_EQ(stats.lifetime_cleared(), 10);
  stats.end_run();
  EXPECT_EQ(stats.lifetime_cleared(), 12);
  ASSERT_TRUE(stats.save_to(path));
  EXPECT_EQ(json::parse(*recording.read_text(path))["lifetime_cleared"], 12);
}

TEST_F(StatsFile, TimesAndHintFreeWinsRoundTrip) {
  Stats stats;
  stats.record_win("a.json", 0);
  stats.record_seconds("a.json", 75);
  stats.record_won_without_hints("a.json");
  stats.record_seconds("bad\xFFname.json", 20);
  ASSERT_TRUE(stats.save_to(path));
  Stats reloaded;
  ASSERT_TRUE(reloaded.load_from(path));
  EXPECT_EQ(reloaded.best_seconds("a.json"), 75);
  EXPECT_EQ(reloaded.best_seconds("bad\xFFname.json"), 20);
  EXPECT_TRUE(reloaded.is_won_without_hints("a.json"));
  EXPECT_EQ(reloaded.serialize(), stats.serialize());
}

// Another copy of the game saved between this copy's load and its save.
TEST_F(StatsFile, SaveMergesTimesAndHintFreeWinsOfAnotherCopy) {
  recording.scratch().write("stats.json", R"({"levels": {"a.json": 1}, "best_seconds": {"a.json": 100}})");
  Stats mine;
  ASSERT_TRUE(mine.load_from(path));
  recording.scratch().write("stats.json", R"({"levels": {"a.json": 1, "b.json": 0},
      "best_seconds": {"a.json": 100, "b.json": 30}, "won_without_hints": ["b.json"]})");
  // 80 beats the stored 100, but 45 loses to the 30 of the other copy: the save keeps the lower
  // time of each level. It also takes the merged values into memory, as the last checks show.
  mine.record_seconds("a.json", 80);
  mine.record_seconds("b.json", 45);
  mine.record_won_without_hints("a.json");
  ASSERT_TRUE(mine.save_to(path));
  const json written = json::parse(*recording.read_text(path));
  EXPECT_EQ(written["best_seconds"], json({{"a.json", 80}, {"b.json", 30}}));
  EXPECT_EQ(written["won_without_hints"], json({"a.json", "b.json"}));
  EXPECT_EQ(mine.best_seconds("b.json"), 30);
  EXPECT_TRUE(mine.is_won_without_hints("b.json"));
}

TEST_F(StatsFile, SaveCreatesTheDataFolderAndReportsFailure) {
  Stats stats;
  EXPECT_TRUE(stats.save_to(Stats::default_path()));
  EXPECT_TRUE(recording.exists(recording.user_data_dir() + "/stats.json"));
  EXPECT_FALSE(stats.save_to(recording.scratch().path().string()));
}

// nlohmann's dump throws on a byte that is not UTF-8 unless told otherwise, so such a name could
// cost the whole save, ok.json included.
TEST_F(StatsFile, NamesThatAreNotUtf8StillSave) {
  Stats stats;
  stats.record_win("bad\xFFname.json", 1);
  stats.record_win("ok.json", 1);
  ASSERT_TRUE(stats.save_to(path));
  Stats reloaded;
  ASSERT_TRUE(reloaded.load_from(path));
  EXPECT_EQ(reloaded.best_fails("ok.json"), 1);
}

}  // namespace
}  // namespace gf
