/*
 * Exercises GeneratedResults, which keeps the best result for each puzzle code, a seed counter and
 * the last choice of board. Parsing drops bad parts one by one and keeps the rest, and recording a
 * win applies the same limits. The number of codes is bounded, and the newest ones stay. Saving
 * merges with what another copy of the game has written to the file in the meantime. Many checks
 * go through the serialized text, because that shows the order and number of results as well as
 * their values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/generated_results.h"
#include "core/puzzle_code.h"
#include "support/test_io.h"

namespace gf {
namespace {

using nlohmann::json;
using Best = GeneratedResults::Best;
using Choice = GeneratedResults::Choice;

// Only the seed differs between these codes, so a test can name a result by a small number.
std::string code_of(std::uint32_t seed) { return PuzzleCode::of({seed, 10, 10, Difficulty::NORMAL}); }

json results_of(const GeneratedResults& results) { return json::parse(results.serialize())["results"]; }

json result(const std::string& code, int fails, std::int64_t seconds) {
  return {{"code", code}, {"fails", fails}, {"seconds", seconds}};
}

TEST(GeneratedResultsParse, DropsBadResultsOneByOne) {
  const std::string a = code_of(1), b = code_of(2), c = code_of(3);
  // Of the two results for a, the one with 0 fails wins although it took longer. The code of b is
  // typed with leading blanks and a space in place of its sixth character. Each entry for c breaks
  // one field by range, type or absence, so nothing may remain for c. The last two entries are not
  // objects at all.
  const json stored = {{"results",
                        {result(a, 1, 80),
                         result(a, 0, 95),
                         // Typed forms of a code are the code.
                         {{"code", "  " + b.substr(0, 5) + " " + b.substr(6)}, {"fails", 2}, {"seconds", 50}},
                         {{"code", "NOT-A-CODE"}, {"fails", 0}, {"seconds", 1}},
                         {{"code", PuzzleCode::spell({1, 13, 10, 1})}, {"fails", 0}, {"seconds", 1}},
                         {{"code", c}, {"fails", -1}, {"seconds", 1}},
                         {{"code", c}, {"fails", GeneratedResults::MAX_FAILS + 1}, {"seconds", 1}},
                         {{"code", c}, {"fails", 0}, {"seconds", -5}},
                         {{"code", c}, {"fails", 0}, {"seconds", 1.5}},
                         {{"code", c}, {"fails", "0"}, {"seconds", 1}},
                         {{"code", c}, {"seconds", 1}},
                         {{"code", 7}, {"fails", 0}, {"seconds", 1}},
                         {{"fails", 0}, {"seconds", 1}},
                         "K7Q2M-9XDA3",
                         nullptr}}};
  const GeneratedResults results = GeneratedResults::parse(stored.dump());
  // The code of b comes back in its proper spelling, not as it was typed.
  EXPECT_EQ(results_of(results), json({result(a, 0, 95), result(b, 2, 50)}));
  EXPECT_EQ(results.best(a), (Best{0, 95}));
  EXPECT_EQ(results.best(c), std::nullopt);
}

TEST(GeneratedResultsParse, JudgesTheCounterAndTheChoiceOnTheirOwn) {
  struct Case {
    const char* text;
    std::int64_t counter;
    Choice choice;
  };
  // A field that is missing or bad falls back alone: a choice with only width 5 gives 5, 10 and
  // NORMAL. The number 12.0 passes as the whole number 12, while a negative counter, one above the
  // limit or one given as text becomes 0. Difficulty words are matched by case, so Expert is
  // refused.
  const Case cases[] = {
      {R"({"seed_counter": 12, "choice": {"width": 7, "height": 12, "difficulty": "expert"}})",
       12,
       {7, 12, Difficulty::EXPERT}},
      {R"({"seed_counter": 12.0, "choice": {"width": 4, "height": 13, "difficulty": "Expert"}})", 12, {}},
      {R"({"seed_counter": -1, "choice": {"width": 5.5, "height": "8", "difficulty": 2}})", 0, {}},
      {R"({"seed_counter": 9000000000000001, "choice": {"width": 5}})", 0, {5, 10, Difficulty::NORMAL}},
      {R"({"seed_counter": "3", "choice": {"difficulty": "hard"}})", 0, {10, 10, Difficulty::HARD}},
      {R"({"seed_counter": 3, "choice": [5, 5], "results": {"a": 1}})", 3, {}},
      {R"([{"seed_counter": 3}])", 0, {}},
      {"not json", 0, {}},
  };
  for (const auto& c : cases) {
    const GeneratedResults results = GeneratedResults::parse(c.text);
    EXPECT_EQ(results.seed_counter(), c.counter) << c.text;
    EXPECT_EQ(results.choice(), c.choice) << c.text;
    // Writing, reading and writing again must give the same text, even when the first input was
    // damaged.
    EXPECT_EQ(GeneratedResults::parse(results.serialize()).serialize(), results.serialize()) << c.text;
  }
}

TEST(GeneratedResultsWins, KeepsTheBetterResult) {
  struct Case {
    Best first, second, kept;
  };
  // Fewer fails count first and time only breaks a tie: 0 fails in 90 seconds beats 1 fail in 50.
  // The kept result does not depend on which win came first.
  const Case cases[] = {
      {{1, 50}, {0, 90}, {0, 90}},
      {{0, 90}, {1, 50}, {0, 90}},
      {{1, 90}, {1, 50}, {1, 50}},
      {{1, 50}, {1, 90}, {1, 50}},
  };
  for (const auto& c : cases) {
    GeneratedResults results;
    results.record_win(code_of(5), c.first.fails, c.first.seconds);
    results.record_win(code_of(5), c.second.fails, c.second.seconds);
    EXPECT_EQ(results.best(code_of(5)), c.kept) << c.second.fails << " " << c.second.seconds;
  }
}

TEST(GeneratedResultsWins, RefusesWhatTheFileCouldNotHold) {
  GeneratedResults results;
  results.record_win("", 0, 1);
  results.record_win("hello", 0, 1);
  results.record_win(code_of(1), -1, 1);
  // Too many fails refuse the win, whereas too many seconds, further down, are cut to the maximum.
  results.record_win(code_of(1), GeneratedResults::MAX_FAILS + 1, 1);
  results.record_win(code_of(1), 0, -1);
  EXPECT_EQ(results_of(results), json::array());
  results.record_win(code_of(1), 0, GeneratedResults::MAX_SECONDS + 100);
  EXPECT_EQ(results.best(code_of(1)), (Best{0, GeneratedResults::MAX_SECONDS}));
  // However the code was typed.
  std::string lower = code_of(1);
  // The cast to unsigned char is needed because tolower is undefined for negative char values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(results.best(lower), (Best{0, GeneratedResults::MAX_SECONDS}));
}

TEST(GeneratedResultsBounds, KeepsOnlyTheNewestCodes) {
  GeneratedResults results;
  const auto total = static_cast<std::uint32_t>(GeneratedResults::MAX_CODES + 10);
  // Ten codes more than fit are recorded, so seeds 0 to 9 drop out and seed 10 is left as the
  // oldest.
  for (std::uint32_t seed = 0; seed < total; ++seed) results.record_win(code_of(seed), 0, seed);
  // A win again makes a code the newest.
  results.record_win(code_of(10), 1, 1);
  // One new code pushes out the oldest, which is now 11, since 10 has just been renewed. The worse
  // second win of 10 changed its place but not its best result of 0 fails in 10 seconds.
  results.record_win(code_of(total), 0, 1);
  EXPECT_EQ(results_of(results).size(), GeneratedResults::MAX_CODES);
  EXPECT_EQ(results.best(code_of(10)), (Best{0, 10}));
  EXPECT_EQ(results.best(code_of(11)), std::nullopt);
  EXPECT_EQ(results.best(code_of(12)), (Best{0, 12}));

  json many = json::array();
  // Each code appears three times, with seconds of seed, seed plus total and seed plus twice
  // total, so its best result is in the first round. Cutting the list before merging would lose
  // it: code 10 would keep a time from a later round instead of 10.
  for (std::uint32_t seed = 0; seed < 3 * total; ++seed) many.push_back(result(code_of(seed % total), 0, seed));
  const GeneratedResults parsed = GeneratedResults::parse(json({{"results", many}}).dump());
  const json kept = results_of(parsed);
  // An assertion, because front() and back() below need a list that is not empty.
  ASSERT_EQ(kept.size(), GeneratedResults::MAX_CODES);
  EXPECT_EQ(kept.back()["code"], code_of(total - 1));
  // The oldest kept result is the best of its code's three.
  EXPECT_EQ(kept.front(), result(code_of(10), 0, 10));
}

TEST(GeneratedResultsSeeds, NeverRepeatAndTheCounterMovesOn) {
  GeneratedResults results;
  std::set<std::uint32_t> seeds;
  // The set drops duplicates, so a size of 5000 afterwards means that no seed came twice.
  for (int i = 0; i < 5000; ++i) seeds.insert(results.take_next_seed());
  EXPECT_EQ(seeds.size(), 5000u);
  EXPECT_EQ(results.seed_counter(), 5000);
  // The counter travels in the serialized text, so the reloaded object carries on after the seeds
  // already taken.
  GeneratedResults again = GeneratedResults::parse(results.serialize());
  EXPECT_FALSE(seeds.contains(again.take_next_seed()));
}

TEST(GeneratedResultsChoice, IgnoresASizeTheBoardsDoNotHave) {
  GeneratedResults results;
  results.set_choice({6, 9, Difficulty::HARD});
  // One bad field refuses the whole choice here, whereas parse() keeps the good fields of a stored
  // one.
  results.set_choice({4, 9, Difficulty::EASY});
  results.set_choice({6, 13, Difficulty::EASY});
  results.set_choice({6, 9, static_cast<Difficulty>(9)});
  EXPECT_EQ(results.choice(), (Choice{6, 9, Difficulty::HARD}));
  EXPECT_EQ(GeneratedResults::parse(results.serialize()).choice(), (Choice{6, 9, Difficulty::HARD}));
}

TEST(GeneratedResultsFile, LivesBesideTheStatistics) {
  EXPECT_EQ(GeneratedResults::path_beside("/a/b/stats.json"), "/a/b/endless.json");
  // Without a folder in the path, the result has none either.
  EXPECT_EQ(GeneratedResults::path_beside("stats.json"), "endless.json");
}

TEST(GeneratedResultsFile, CopiesOfTheGameMergeResultsCounterAndChoice) {
  testing::RecordingIo recording;
  const std::string path = recording.scratch().write(
      "endless.json", json({{"results", {result(code_of(1), 2, 100)}}, {"seed_counter", 4}}).dump());
  // Both copies start from the same file, with a counter of 4, and then change without knowing of
  // each other.
  GeneratedResults first, second;
  ASSERT_TRUE(first.load_from(path));
  ASSERT_TRUE(second.load_from(path));
  first.take_next_seed();
  first.take_next_seed();
  first.record_win(code_of(1), 1, 300);
  first.set_choice({5, 5, Difficulty::EASY});
  ASSERT_TRUE(first.save_to(path));
  // The second copy's own counter is now 5, but the file already holds 6. The merge takes the
  // larger value; adding up the steps would give 7.
  second.take_next_seed();
  second.record_win(code_of(2), 0, 60);
  ASSERT_TRUE(second.save_to(path));
  EXPECT_EQ(second.seed_counter(), 6);
  // Saving also brings the other copy's better result into this object, not just into the file.
  EXPECT_EQ(second.best(code_of(1)), (Best{1, 300}));
  // A copy that chose nothing leaves the other's choice.
  EXPECT_EQ(second.choice(), (Choice{5, 5, Difficulty::EASY}));
  const GeneratedResults stored = GeneratedResults::parse(testing::read_file(path));
  EXPECT_EQ(results_of(stored), json({result(code_of(1), 1, 300), result(code_of(2), 0, 60)}));
  EXPECT_EQ(stored.seed_counter(), 6);
  EXPECT_EQ(stored.choice(), (Choice{5, 5, Difficulty::EASY}));
}

TEST(GeneratedResultsFile, ReadingADamagedFileChangesNothing) {
  testing::RecordingIo recording;
  const std::string path = recording.scratch().write("endless.json", "{\"seed_counter\": 5");
  const auto before = testing::folder_snapshot(recording.scratch().path());
  GeneratedResults results;
  // The text lacks its closing brace, yet load_from() still returns true and the object keeps its
  // defaults.
  EXPECT_TRUE(results.load_from(path));
  EXPECT_EQ(results.seed_counter(), 0);
  // The folder has to look the same as before, so loading may neither rewrite the file nor put a
  // new one beside it.
  EXPECT_EQ(testing::folder_snapshot(recording.scratch().path()), before);
}

}  // namespace
}  // namespace gf
