/*
 * Checks the three-way merge of stored files: base is what a copy last read, mine what it holds
 * now, theirs what the storage holds. Tests call merge_stored_file directly or through
 * merged_json, which parses the result, and the file's name decides which rules apply. The first
 * test covers files taken whole from one side, the next ones records merged field by field. Tab
 * chains merges, each result becoming the next base. The last tests feed in damaged, wrongly typed
 * and very deep input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/daily_record.h"
#include "core/generated_results.h"
#include "core/how_to_record.h"
#include "core/puzzle_code.h"
#include "core/stats.h"
#include "core/store_merge.h"

namespace gf {
namespace {

using nlohmann::json;
using Text = std::optional<std::string>;

// Stands for an absent file; an empty string would be a file that exists without content.
const Text NONE = std::nullopt;
constexpr const char* SLOT = "plays/level-level_01_sunset.json";

Text text(const json& root) { return root.dump(); }

// A merge that ends with no file becomes a null json, so the empty optional is not dereferenced.
json merged_json(std::string_view name, const Text& base, const Text& mine, const Text& theirs) {
  const Text merged = merge_stored_file(name, {base, mine, theirs});
  return merged ? json::parse(*merged) : json();
}

TEST(StoreMerge, ASideThatDidNotChangeTheFileTakesTheOthersBytes) {
  struct Case {
    const char* why;
    std::string name;
    Text base, mine, theirs, expected;
  };
  const Text old_slot = R"({"cells": ["....."]})", my_slot = R"({"cells": ["o...."]})",
             their_slot = R"({"cells": [".o..."]})";
  // Not JSON at all: a side that alone changed a file keeps its bytes.
  const Text junk = "\x01{not json";
  // While one side still equals base, the other side's bytes win, and for a play an absent file
  // counts as a change, since finishing removes it. When both changed, a play carried on beats a
  // finished one, and this copy beats the other. how_to.json differs: its absence from the storage
  // is taken as a loss, so the unchanged copy is put back.
  const Case cases[] = {
      {"the same on both sides", SLOT, old_slot, my_slot, my_slot, my_slot},
      {"only the storage changed", SLOT, old_slot, old_slot, their_slot, their_slot},
      {"only this copy changed", SLOT, old_slot, junk, old_slot, junk},
      {"only this copy changed a record", "stats.json", R"({"lifetime_cleared": 1})", junk,
       R"({"lifetime_cleared": 1})", junk},
      {"a new file of this copy", SLOT, NONE, my_slot, NONE, my_slot},
      {"a new file of the other", SLOT, NONE, NONE, their_slot, their_slot},
      {"the other finished the play", SLOT, old_slot, old_slot, NONE, NONE},
      {"this copy finished the play", SLOT, old_slot, NONE, old_slot, NONE},
      {"this copy finished it, the other played on", SLOT, old_slot, NONE, their_slot, their_slot},
      {"the other finished it, this copy played on", SLOT, old_slot, my_slot, NONE, my_slot},
      {"both played on: the copy writing now", SLOT, old_slot, my_slot, their_slot, my_slot},
      {"settings: the copy writing now", "settings.json", R"({"sfx_volume": 0.8})", R"({"sfx_volume": 0.2})",
       R"({"sfx_volume": 0.5})", R"({"sfx_volume": 0.2})"},
      {"a record lost from the storage comes back", "how_to.json", R"({"seen": true})", R"({"seen": true})", NONE,
       R"({"seen": true})"},
      {"nothing anywhere", SLOT, NONE, NONE, NONE, NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(merge_stored_file(c.name, {c.base, c.mine, c.theirs}), c.expected) << c.why;
  }
}

TEST(StoreMerge, StatisticsKeepTheBestOfEachLevelAndEveryCopysCells) {
  struct Case {
    const char* why;
    std::int64_t base, mine, theirs, expected;
  };
  // The expected total is the larger of base and theirs plus what this copy added since base, with
  // a negative difference counted as 0. First row: max(10, 12) + (15 - 10) = 17. Second: max(10,
  // 0) + 5 = 15. Fourth: 4 - 10 counts as 0, so 12 stays.
  const Case cases[] = {
      {"both added cells", 10, 15, 12, 17},
      {"the other's total was lost: base's counts", 10, 15, 0, 15},
      {"a storage that holds more keeps it", 10, 11, 400, 401},
      {"a copy below what it read adds nothing", 10, 4, 12, 12},
      {"the total stops at the largest the file takes", 10, Stats::MAX_LIFETIME_CLEARED,
       Stats::MAX_LIFETIME_CLEARED - 5, Stats::MAX_LIFETIME_CLEARED},
  };
  for (const Case& c : cases) {
    const json merged = merged_json("stats.json", text({{"lifetime_cleared", c.base}}),
                                    text({{"lifetime_cleared", c.mine}, {"levels", {{"a.json", 0}}}}),
                                    text({{"lifetime_cleared", c.theirs}, {"levels", {{"b.json", 2}}}}));
    EXPECT_EQ(merged["lifetime_cleared"], c.expected) << c.why;
    // The 0 of a.json is a real result, a win without fails, and must not be dropped as if it were
    // missing.
    EXPECT_EQ(merged["levels"], json({{"a.json", 0}, {"b.json", 2}})) << c.why;
  }
}

TEST(StoreMerge, StatisticsOfOneLevelTakeTheBetterOfEachResult) {
  // Lower is better for fails and for seconds, and each is judged by itself: a.json takes 1 fail
  // from mine (against 2) but 60 seconds from theirs (against 120).
  const json base = {{"levels", {{"a.json", 2}}}, {"best_seconds", {{"a.json", 90}}}};
  const json mine = {
      {"levels", {{"a.json", 1}}}, {"best_seconds", {{"a.json", 120}}}, {"won_without_hints", {"a.json"}}};
  const json theirs = {{"levels", {{"a.json", 2}, {"c.json", 1}}}, {"best_seconds", {{"a.json", 60}, {"c.json", 30}}}};
  const json merged = merged_json("stats.json", text(base), text(mine), text(theirs));
  EXPECT_EQ(merged["levels"], json({{"a.json", 1}, {"c.json", 1}}));
  EXPECT_EQ(merged["best_seconds"], json({{"a.json", 60}, {"c.json", 30}}));
  EXPECT_EQ(merged["won_without_hints"], json({"a.json"}));
}

// Two tabs that write in turns: each keeps the file in memory, saves into it
// as the game does, and on writing merges it with the storage as it finds it,
// both then holding the result. Nothing either did is lost.
struct Tab {
  // The storage's content at the last load or write, from which the merge works out what this tab
  // has added.
  Text base;
  Text file;

  void load(const Text& stored) { base = file = stored; }
  // Uses the parser and serializer of Stats, so the merge sees the format the game writes. Cells
  // are registered between begin_run and end_run, and the level's result is recorded once the run
  // is closed.
  void win(const std::string& level, int fails, int cells) {
    Stats stats = Stats::parse(file.value_or(""));
    stats.begin_run();
    for (int i = 0; i < cells; ++i) stats.register_clear();
    stats.end_run();
    stats.record_win(level, fails);
    file = stats.serialize();
  }
  void write(Text& storage) {
    storage = merge_stored_file("stats.json", {base, file, storage});
    // Both must move on to the merged result. Were base left at 100 with file at 107, the next
    // write would add the same 7 cells again.
    base = file = storage;
  }
};

TEST(StoreMerge, TwoTabsWritingInTurnsKeepEachOthersProgress) {
  Text storage = text({{"lifetime_cleared", 100}, {"levels", {{"old.json", 1}}}});
  Tab one, two;
  one.load(storage);
  two.load(storage);
  // The total goes from 100 to 107 with the first write, to 112 when two adds its 5, and to 115
  // when one, whose base is now 107, adds 3.
  one.win("a.json", 0, 7);
  one.write(storage);
  two.win("b.json", 2, 5);
  two.write(storage);
  one.win("b.json", 1, 3);
  one.write(storage);
  // This tab has won nothing since its last write, so its older total of 112 must give way to the
  // stored 115.
  two.write(storage);
  const json stored = json::parse(*storage);
  EXPECT_EQ(stored["lifetime_cleared"], 115);
  EXPECT_EQ(stored["levels"], json({{"a.json", 0}, {"b.json", 1}, {"old.json", 1}}));
}

TEST(StoreMerge, DailyRecordsHoldEveryDayEitherWon) {
  const json mine = {{"finished", {"2027-01-03", "2027-01-04"}}, {"best_streak", 2}};
  const json theirs = {{"finished", {"2027-01-05"}}, {"best_streak", 1}};
  const json merged = merged_json(DailyRecord::FILE_NAME, NONE, text(mine), text(theirs));
  EXPECT_EQ(merged["finished"], json({"2027-01-03", "2027-01-04", "2027-01-05"}));
  // Neither side's number is enough: the 3rd and 4th from mine and the 5th from theirs join into
  // three days in a row.
  EXPECT_EQ(merged["best_streak"], 3);
}

TEST(StoreMerge, EndlessResultsKeepBothCopiesCodesAndTheChoiceThatChanged) {
  const std::string a = PuzzleCode::of({1, 10, 10, Difficulty::NORMAL});
  const std::string b = PuzzleCode::of({2, 10, 10, Difficulty::NORMAL});
  const json first_choice = {{"width", 10}, {"height", 10}, {"difficulty", "normal"}};
  const json other_choice = {{"width", 7}, {"height", 12}, {"difficulty", "hard"}};
  const json their_choice = {{"width", 5}, {"height", 5}, {"difficulty", "easy"}};
  struct Case {
    const char* why;
    json my_choice;
    json expected;
  };
  // Their choice differs from base in both rows. In the first, mine differs too and the copy
  // writing now wins; in the second, mine still equals base, so theirs is taken.
  const Case cases[] = {
      {"this copy chose anew", other_choice, other_choice},
      {"only the other chose", first_choice, their_choice},
  };
  for (const Case& c : cases) {
    const json base = {{"choice", first_choice}, {"seed_counter", 4}};
    const json mine = {
        {"choice", c.my_choice}, {"seed_counter", 6}, {"results", {{{"code", a}, {"fails", 1}, {"seconds", 9}}}}};
    const json theirs = {
        {"choice", their_choice}, {"seed_counter", 5}, {"results", {{{"code", b}, {"fails", 0}, {"seconds", 3}}}}};
    const json merged = merged_json(GeneratedResults::FILE_NAME, text(base), text(mine), text(theirs));
    EXPECT_EQ(merged["choice"], c.expected) << c.why;
    // The larger counter wins; adding up both sides' steps from 4 would give 7.
    EXPECT_EQ(merged["seed_counter"], 6) << c.why;
    ASSERT_EQ(merged["results"].size(), 2u) << c.why;
    EXPECT_EQ(merged["results"][0]["code"], b) << c.why;
    EXPECT_EQ(merged["results"][1]["code"], a) << c.why;
  }
}

TEST(StoreMerge, TheHowToStaysSeenOnceEitherSawIt) {
  const json merged =
      merged_json(HowToRecord::FILE_NAME, text({{"seen", false}}), text({{"seen", true}}), text({{"other", 1}}));
  EXPECT_EQ(merged, json({{"other", 1}, {"seen", true}}));
}

TEST(StoreMerge, ADamagedStoredFileGivesWhatCanBeReadOfIt) {
  // The object is complete, but the bytes after it make the whole text invalid JSON. Its values
  // still count: 40 + (32 - 30) = 42.
  const Text damaged = R"({"lifetime_cleared": 40, "levels": {"b.json": 0}} trailing bytes)";
  const json merged = merged_json("stats.json", text({{"lifetime_cleared", 30}}),
                                  text({{"lifetime_cleared", 32}, {"levels", {{"a.json", 1}}}}), damaged);
  EXPECT_EQ(merged["lifetime_cleared"], 42);
  EXPECT_EQ(merged["levels"], json({{"a.json", 1}, {"b.json", 0}}));
}

TEST(StoreMerge, AnyBytesOnEverySideGiveAStorableObject) {
  // The explicit length of 4 keeps the NUL byte, where a plain C string would end before it.
  const std::string junk[] = {"",
                              "null",
                              "[1,2]",
                              "{\"levels\": 5, \"finished\": {}, \"results\": \"x\"}",
                              std::string("\xff\xfe{\0", 4),
                              "{\"lifetime_cleared\": 1e400}",
                              "{{{{",
                              "\"seen\""};
  const std::string names[] = {"stats.json", "daily.json", "endless.json", "how_to.json", "settings.json", SLOT};
  for (const std::string& name : names) {
    for (const std::string& mine : junk) {
      const Text merged = merge_stored_file(name, {"{}", mine, junk[3]});
      ASSERT_TRUE(merged.has_value()) << name;
      // When both sides changed, these two files take this copy's bytes whole, so the result may
      // be no object at all.
      if (name == "settings.json" || name == SLOT) continue;
      EXPECT_TRUE(json::parse(*merged, nullptr, false).is_object()) << name << " " << mine;
    }
  }
}

// Bytes nested far deeper than any store writes, on either side, in the
// file that keeps what it does not know: copying them would overflow the
// stack, and their indented text would be the square of their depth.
TEST(StoreMerge, ValuesNestedFarDeeperThanAnyStoreWritesAreDroppedAsTheyAreRead) {
  constexpr std::size_t DEPTH = 200000;
  const std::string deep = std::string(DEPTH, '[') + std::string(DEPTH, ']');
  struct Case {
    const char* why;
    std::string mine;
    std::string theirs;
  };
  const Case cases[] = {
      {"in the storage's", R"({"seen": true})", R"({"other": 1, "deep": )" + deep + "}"},
      {"in this copy's", R"({"seen": true, "deep": )" + deep + "}", R"({"other": 1})"},
  };
  for (const Case& c : cases) {
    const Text merged = merge_stored_file(HowToRecord::FILE_NAME, {"{}", c.mine, c.theirs});
    ASSERT_TRUE(merged.has_value()) << c.why;
    // The brackets alone are 400,000 bytes, so a result this small shows that the deep value was
    // dropped and not copied.
    EXPECT_LT(merged->size(), 4096u) << c.why;
    const json root = json::parse(*merged);
    EXPECT_EQ(root["seen"], true) << c.why;
    EXPECT_EQ(root["other"], 1) << c.why;
  }
}

}  // namespace
}  // namespace gf
