/*
 * Checks how saved files are written, for the four stores that keep JSON files and for the helpers
 * below them. The stores() table gives each store a save of known values and the bytes expected
 * from it, and tests loop over it so that all four keep the same promises: a save replaces the
 * file whole or leaves it alone, and sets a damaged one aside first. Later tests turn to merging,
 * the folder lock, temporaries, FileWriter, SaveWorker and valid_utf8. Failures come from real
 * conditions, such as a file size limit, or from Io subclasses that refuse one operation.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "core/audio_settings.h"
#include "core/daily_record.h"
#include "core/file_writer.h"
#include "core/generated_results.h"
#include "core/puzzle_code.h"
#include "core/save_worker.h"
#include "core/stats.h"
#include "core/store_file.h"
#include "core/text_rules.h"
#include "support/test_io.h"

namespace gf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The stores that save through the Io, each with values worth saving.
struct Store {
  std::string file;
  std::function<bool(const std::string& path)> save;
  // The bytes saved over OUT_OF_ORDER_FILE: members in name order.
  std::string written;
};

// Members of both stores, none in name order.
constexpr const char* OUT_OF_ORDER_FILE =
    R"({"sfx_volume": 1, "lifetime_cleared": 3, "levels": {"z.json": 2, "b.json": 0}, "music_muted": false})";

// Each save starts from a fresh store that has loaded nothing, so what is left of
// OUT_OF_ORDER_FILE got there through the save itself. Stats keeps the file's 3 clears and two
// levels and adds its own, AudioSettings puts its 0.2 over the file's volume of 1, and members a
// store does not know are dropped.
std::vector<Store> stores() {
  return {
      {std::string(Stats::FILE_NAME),
       [](const std::string& path) {
         Stats stats;
         stats.record_win("level_01_sunset.json", 1);
         return stats.save_to(path);
       },
       "{\n"
       "  \"levels\": {\n"
       "    \"b.json\": 0,\n"
       "    \"level_01_sunset.json\": 1,\n"
       "    \"z.json\": 2\n"
       "  },\n"
       "  \"lifetime_cleared\": 3\n"
       "}\n"},
      {std::string(AudioSettings::FILE_NAME),
       [](const std::string& path) {
         return AudioSettings{0.1, 0.2, true, false, true}.save_to(path);
       },
       "{\n"
       "  \"mark_finished_clues\": true,\n"
       "  \"music_muted\": true,\n"
       "  \"music_volume\": 0.1,\n"
       "  \"reduce_flashes\": false,\n"
       "  \"reduce_motion\": true,\n"
       "  \"sfx_muted\": false,\n"
       "  \"sfx_volume\": 0.2,\n"
       "  \"text_size\": 100\n"
       "}\n"},
      {std::string(DailyRecord::FILE_NAME),
       [](const std::string& path) {
         DailyRecord record;
         record.record_win({2027, 1, 4});
         return record.save_to(path);
       },
       "{\n"
       "  \"best_streak\": 1,\n"
       "  \"finished\": [\n"
       "    \"2027-01-04\"\n"
       "  ]\n"
       "}\n"},
      {std::string(GeneratedResults::FILE_NAME),
       [](const std::string& path) {
         GeneratedResults results;
         results.record_win(PuzzleCode::of({1, 10, 11, Difficulty::NORMAL}), 1, 73);
         results.take_next_seed();
         results.set_choice({8, 8, Difficulty::HARD});
         return results.save_to(path);
       },
       "{\n"
       "  \"choice\": {\n"
       "    \"difficulty\": \"hard\",\n"
       "    \"height\": 8,\n"
       "    \"width\": 8\n"
       "  },\n"
       "  \"results\": [\n"
       "    {\n"
       "      \"code\": \"LDL2B-SXP4D\",\n"
       "      \"fails\": 1,\n"
       "      \"seconds\": 73\n"
       "    }\n"
       "  ],\n"
       "  \"seed_counter\": 1\n"
       "}\n"},
  };
}

// Files may grow to a few bytes only, as on a full disk; writes past that fail
// instead of raising SIGXFSZ.
class ScopedFileSizeLimit {
 public:
  // The limit binds the whole process and the files it writes, not just the store's, so keep the
  // object's scope down to the save under test.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_previous);
    // The default action of SIGXFSZ ends the process. It is ignored before the limit is set, and
    // the destructor lifts the limit before it restores the handler, so the two never meet.
    _previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit only. A process without privileges cannot raise a hard limit again,
    // and the destructor could then not restore the old state.
    const rlimit limited{bytes, _previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_previous);
    std::signal(SIGXFSZ, _previous_handler);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit _previous{};
  void (*_previous_handler)(int) = SIG_DFL;
};

TEST(StoreFilesTest, SuccessfulSaveLeavesOnlyTheFile) {
  for (const auto& store : stores()) {
    testing::RecordingIo recording;
    // Has to be a well-formed object: a damaged file would be copied aside, and the folder would
    // then hold two files instead of one.
    const std::string old_bytes = "{\"old\": true}\n";
    recording.scratch().write(store.file, old_bytes);
    ASSERT_TRUE(store.save(recording.scratch().file(store.file))) << store.file;
    const auto after = testing::folder_snapshot(recording.scratch().path());
    ASSERT_EQ(after.size(), 1u) << store.file << ": " << ::testing::PrintToString(after);
    EXPECT_NE(after.at(store.file), old_bytes) << store.file;
  }
}

TEST(StoreFilesTest, SavedFileHasItsMembersInNameOrder) {
  for (const auto& store : stores()) {
    testing::RecordingIo recording;
    const std::string path = recording.scratch().write(store.file, OUT_OF_ORDER_FILE);
    ASSERT_TRUE(store.save(path)) << store.file;
    EXPECT_EQ(testing::read_file(path), store.written) << store.file;
  }
}

TEST(StoreFilesTest, FailedSaveKeepsTheOldFileWholeAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    // Folder (below the scratch folder) that holds the store's file.
    std::string folder;
    bool disk_full;
  };
  const Case cases[] = {
      {"the data folder's path is a file", "data", false},
      {"the disk fills up while writing", "", true},
  };
  for (const auto& store : stores()) {
    for (const auto& c : cases) {
      testing::RecordingIo recording;
      const testing::TempDir& scratch = recording.scratch();
      const std::string old_bytes = "{\"kept\": [1, 2, 3]}\n";
      if (c.folder.empty()) {
        scratch.write(store.file, old_bytes);
      } else {
        // A plain file takes the place of the data folder, so the store's path leads through a
        // file and no folder can be made there.
        scratch.write(c.folder, old_bytes);
      }
      const auto before = testing::folder_snapshot(scratch.path());
      const std::string path = c.folder.empty() ? scratch.file(store.file) : scratch.file(c.folder + "/" + store.file);
      bool saved = true;
      {
        // Set only for the full-disk case. The block ends the limit before the checks below, whose
        // own output may go to a file and would be cut off as well.
        std::optional<ScopedFileSizeLimit> limit;
        if (c.disk_full) limit.emplace(4);
        saved = store.save(path);
      }
      EXPECT_FALSE(saved) << store.file << " when " << c.what;
      EXPECT_EQ(testing::folder_snapshot(scratch.path()), before) << store.file << " when " << c.what;
    }
  }
}

std::vector<std::string> names_starting(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  // directory_iterator promises no order. For copies that end in a time stamp, order by name is
  // also order by age.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StoreFileDamage, AFileThatDoesNotParseIsKeptAsideBeforeTheSave) {
  // A stray byte at the end, a byte that is not UTF-8, a cut-off text and a root of the wrong
  // type. The last is valid JSON but still counts as damaged, because a store's file has to be an
  // object.
  const char* damaged[] = {
      "{\"lifetime_cleared\": 123456, \"levels\": {\"level_01_sunset.json\": 0}}x",
      "{\"lifetime_cleared\": 5, \"levels\": {\"bad\xFF.json\": 1}}",
      "{\"lifetime_cleared\": 12",
      "[1, 2]",
  };
  for (const auto& store : stores()) {
    for (const char* text : damaged) {
      testing::RecordingIo recording;
      const std::string path = recording.scratch().write(store.file, text);
      ASSERT_TRUE(store.save(path)) << store.file << ": " << text;
      const auto copies = names_starting(recording.scratch().path(), store.file + StoreFile::DAMAGED_SUFFIX);
      ASSERT_EQ(copies.size(), 1u) << store.file << ": " << text;
      EXPECT_EQ(testing::read_file(recording.scratch().path() / copies[0]), text);
      EXPECT_TRUE(json::parse(testing::read_file(path), nullptr, false).is_object());
      ASSERT_EQ(recording.errors.size(), 1u) << text;
      EXPECT_NE(recording.errors[0].find(copies[0]), std::string::npos) << recording.errors[0];
    }
  }
}

TEST(StoreFileDamage, WhatADamagedFileStillHoldsIsKept) {
  struct Case {
    const char* what;
    std::string text;
    // The + 2 stands for the two clears played below, and level_02_skyline.json for the win. Where
    // the damage takes the stored number, only the 2 is left.
    json expected;
  };
  // What can be rescued is an object that reaches its closing brace, so the cut-off one gives
  // nothing, not even its 12. Braces and numbers inside strings must not mislead the search:
  // "b}.json" does not end the object, and the 1e400 in a level's name stays although the same
  // number as a value is dropped. The byte E9 comes back as EF BF BD, the replacement character
  // U+FFFD.
  const Case cases[] = {
      {"a stray byte after the object",
       "{\"lifetime_cleared\": 123456, \"levels\": {\"a.json\": 0}}\nx",
       {{"lifetime_cleared", 123456 + 2}, {"levels", {{"a.json", 0}, {"level_02_skyline.json", 1}}}}},
      {"the tail of a longer write",
       "{\"lifetime_cleared\": 7, \"levels\": {\"b}.json\": 2}}\n}\n  }\n}",
       {{"lifetime_cleared", 7 + 2}, {"levels", {{"b}.json", 2}, {"level_02_skyline.json", 1}}}}},
      {"a key that is not UTF-8",
       "{\"lifetime_cleared\": 5, \"levels\": {\"caf\xE9.json\": 1}}",
       {{"lifetime_cleared", 5 + 2}, {"levels", {{"caf\xEF\xBF\xBD.json", 1}, {"level_02_skyline.json", 1}}}}},
      {"a number past a double's range, which drops alone",
       "{\"lifetime_cleared\": 1e400, \"levels\": {\"a.json\": -1e999, \"1e400 \\\" x.json\": 1}}",
       {{"lifetime_cleared", 2}, {"levels", {{"1e400 \" x.json", 1}, {"level_02_skyline.json", 1}}}}},
      {"a cut-off object",
       "{\"lifetime_cleared\": 12, \"levels\": {",
       {{"lifetime_cleared", 2}, {"levels", {{"level_02_skyline.json", 1}}}}},
  };
  for (const auto& c : cases) {
    testing::RecordingIo recording;
    const std::string path = recording.scratch().write("stats.json", c.text);
    Stats stats;
    stats.load_from(path);
    stats.begin_run();
    stats.register_clear();
    stats.register_clear();
    stats.end_run();
    stats.record_win("level_02_skyline.json", 1);
    ASSERT_TRUE(stats.save_to(path)) << c.what;
    EXPECT_EQ(json::parse(testing::read_file(path)), c.expected) << c.what;
  }
}

TEST(StoreFileDamage, KeepsOnlyTheNewestFewCopies) {
  testing::RecordingIo recording;
  // With the copy made by the save below there are four, and three may stay. The stamps sort by
  // date as text, so 20250101 goes, 20250102 becomes the first and the new copy is the last.
  for (const char* stamp : {"20250101-000000", "20250102-000000", "20250103-000000"}) {
    recording.scratch().write(std::string("stats.json") + StoreFile::DAMAGED_SUFFIX + stamp, "old");
  }
  const std::string path = recording.scratch().write("stats.json", "{oops");
  Stats stats;
  ASSERT_TRUE(stats.save_to(path));
  const auto copies = names_starting(recording.scratch().path(), "stats.json.corrupt-");
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(StoreFile::MAX_DAMAGED_COPIES));
  EXPECT_EQ(copies.front(), "stats.json.corrupt-20250102-000000");
  EXPECT_EQ(testing::read_file(recording.scratch().path() / copies.back()), "{oops");
}

TEST(StoreFileDamage, BlankOrWholeFilesAreNotCopied) {
  // The blank texts hold nothing to lose, and the last is a well-formed object: a member of the
  // wrong type does not make a file damaged.
  for (const char* text : {"", "  \n", "{\"lifetime_cleared\": \"x\"}"}) {
    testing::RecordingIo recording;
    const std::string path = recording.scratch().write("stats.json", text);
    Stats stats;
    ASSERT_TRUE(stats.save_to(path));
    EXPECT_TRUE(names_starting(recording.scratch().path(), "stats.json.corrupt-").empty()) << text;
  }
}

// A file that exists but cannot be read, as one without read permission:
// root can read anything, so the Io says so instead.
class UnreadableIo : public testing::RecordingIo {
 public:
  std::optional<std::string> read_text(const std::string& path) override {
    if (path == unreadable) return std::nullopt;
    return RecordingIo::read_text(path);
  }
  std::string unreadable;
};

// A disk with room for the store's file but not for the copy beside it.
class NoRoomForCopiesIo : public testing::RecordingIo {
 public:
  bool replace_file(const std::string& path, std::string_view contents, MissingFolders missing) override {
    if (path.find(StoreFile::DAMAGED_SUFFIX) != std::string::npos) return false;
    return RecordingIo::replace_file(path, contents, missing);
  }
};

TEST(StoreFileDamage, AFileThatCannotBeCopiedAsideStays) {
  for (const auto& store : stores()) {
    NoRoomForCopiesIo recording;
    const std::string path = recording.scratch().write(store.file, "{\"lifetime_cleared\": 99");
    // Going on without the copy would destroy the only trace of the damaged bytes, so the save
    // gives up and reports it.
    EXPECT_FALSE(store.save(path)) << store.file;
    EXPECT_EQ(testing::read_file(path), "{\"lifetime_cleared\": 99") << store.file;
    EXPECT_EQ(recording.errors.size(), 1u) << store.file;
  }
}

TEST(StoreFileUnreadable, IsNeverOverwrittenAndSaysSoOnce) {
  for (const auto& store : stores()) {
    UnreadableIo recording;
    const std::string kept = "{\"lifetime_cleared\": 123456}";
    recording.unreadable = recording.scratch().write(store.file, kept);
    EXPECT_FALSE(store.save(recording.unreadable)) << store.file;
    // The second attempt is refused like the first but adds no error, so repeated saves do not
    // fill the log.
    EXPECT_FALSE(store.save(recording.unreadable)) << store.file;
    EXPECT_EQ(testing::read_file(recording.unreadable), kept) << store.file;
    EXPECT_EQ(testing::folder_snapshot(recording.scratch().path()).size(), 1u) << store.file;
    EXPECT_EQ(recording.errors.size(), 1u) << store.file;
  }
}

TEST(StatsMerge, CopiesOfTheGameAddTheirCellsAndKeepTheBestOfEach) {
  testing::RecordingIo recording;
  const std::string path = recording.scratch().write(
      "stats.json", R"({"lifetime_cleared": 100, "levels": {"gone.json": 2, "level_01_sunset.json": 2}})");
  const auto play = [](Stats& stats, int cells) {
    stats.begin_run();
    for (int i = 0; i < cells; ++i) stats.register_clear();
    stats.end_run();
  };
  // Both copies load a total of 100. The first saves its 5 clears as 105; the second reads that
  // again at its save and adds only its own 3, which makes 108, not 103. One more clear by the
  // first gives 109, and its repeated save adds nothing, because a save counts only what was
  // cleared since that copy's last one.
  Stats first, second;
  first.load_from(path);
  second.load_from(path);
  play(first, 5);
  first.record_win("level_01_sunset.json", 1);
  ASSERT_TRUE(first.save_to(path));
  play(second, 3);
  second.record_win("level_02_skyline.json", 0);
  ASSERT_TRUE(second.save_to(path));
  EXPECT_EQ(second.lifetime_cleared(), 108);
  EXPECT_EQ(second.best_fails("level_01_sunset.json"), 1);
  play(first, 1);
  ASSERT_TRUE(first.save_to(path));
  ASSERT_TRUE(first.save_to(path));

  const json stored = json::parse(testing::read_file(path));
  EXPECT_EQ(stored, json({{"lifetime_cleared", 109},
                          {"levels", {{"gone.json", 2}, {"level_01_sunset.json", 1}, {"level_02_skyline.json", 0}}}}));
}

TEST(StatsMerge, CellsOfAFailedSaveWaitForTheNext) {
  testing::RecordingIo recording;
  const std::string path = recording.scratch().file("stats.json");
  // A folder at the file's own path makes the save fail. The two clears must stay pending, so that
  // they arrive once the folder is gone.
  fs::create_directories(path);
  Stats stats;
  stats.begin_run();
  stats.register_clear();
  stats.register_clear();
  stats.end_run();
  EXPECT_FALSE(stats.save_to(path));
  fs::remove(path);
  ASSERT_TRUE(stats.save_to(path));
  EXPECT_EQ(Stats::parse(testing::read_file(path)).lifetime_cleared(), 2);
}

TEST(StoreFileLock, ACopyStuckHoldingTheLockDelaysASaveButNeverStopsIt) {
  testing::RecordingIo recording;
  // Held until the test ends, so the save below cannot get the lock. It has to stop waiting, write
  // anyway and leave one error.
  const FolderLock stuck = FolderLock::take(recording.scratch().path().string());
  ASSERT_TRUE(stuck.held());
  Stats stats;
  stats.record_win("level_01_sunset.json", 2);
  ASSERT_TRUE(stats.save_to(recording.scratch().file("stats.json")));
  EXPECT_EQ(recording.errors.size(), 1u);
}

TEST(StatsKeys, ANameThatIsNotUtf8FindsItsRecordAgain) {
  testing::RecordingIo recording;
  const std::string path = recording.scratch().file("stats.json");
  const std::string name = Stats::level_file_of("/puzzles/level_07_caf\xE9.json");
  // The first round finds no record and stores 2; the second, with a fresh Stats, has to find that
  // 2 under the same name and improve it to 1. One entry at the end shows that both rounds used
  // the same key.
  for (int fails : {2, 1}) {
    Stats stats;
    stats.load_from(path);
    EXPECT_EQ(stats.best_fails(name), fails == 2 ? Stats::NOT_PASSED : 2);
    stats.record_win(name, fails);
    ASSERT_TRUE(stats.save_to(path));
  }
  const json levels = json::parse(testing::read_file(path))["levels"];
  EXPECT_EQ(levels, json({{"level_07_caf\xEF\xBF\xBD.json", 1}}));
}

TEST(StoreFileTemporaries, OnlyThoseOfDeadSavesAreRemovedAtLoad) {
  testing::RecordingIo recording;
  const fs::path folder = recording.scratch().path();
  // Old enough for a temporary to count as abandoned. The one named live keeps its fresh time and
  // stays, and notes.tmp-1 is as old but belongs to no store.
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {"stats.json.tmp-1234", "settings.json.tmp-aZ09xy"}) {
    fs::last_write_time(recording.scratch().write(name, "partial"), old_time);
  }
  recording.scratch().write("stats.json.tmp-live", "another copy is writing this");
  fs::last_write_time(recording.scratch().write("notes.tmp-1", "not ours"), old_time);

  Stats stats;
  stats.load_from(recording.scratch().file("stats.json"));
  AudioSettings settings;
  settings.load_from(recording.scratch().file("settings.json"));
  EXPECT_EQ(names_starting(folder, ""), (std::vector<std::string>{"notes.tmp-1", "stats.json.tmp-live"}));
}

TEST(StoreFileTemporaries, ALinkPlantedAtATemporaryNameIsNotFollowed) {
  testing::RecordingIo recording;
  const std::string victim = recording.scratch().write("victim.txt", "precious");
  const std::string path = recording.scratch().file("stats.json");
  // Two suffixes that can be known before the save: the unfilled pattern of mkstemp and this
  // process's id. A save that opened either name as it stands would write through the link into
  // victim.txt.
  for (const std::string& suffix : {std::string("XXXXXX"), std::to_string(::getpid())}) {
    fs::create_symlink(victim, temporary_prefix_of(path) + suffix);
  }
  Stats stats;
  stats.record_win("level_01_sunset.json", 0);
  ASSERT_TRUE(stats.save_to(path));
  EXPECT_EQ(testing::read_file(victim), "precious");
  EXPECT_EQ(Stats::parse(testing::read_file(path)).best_fails("level_01_sunset.json"), 0);
}

TEST(FileWriterTarget, ALinkedFileIsReplacedAndTheLinkStays) {
  testing::TempDir dir;
  const std::string real = dir.write("real/stats.json", "old");
  const std::string link = dir.file("stats.json");
  fs::create_symlink(real, link);
  // The writer has to follow the link and replace the file behind it. Replacing the link itself
  // would leave a plain file here and the old bytes in real/stats.json.
  FileWriter file = FileWriter::open(link);
  file.write_text("new");
  ASSERT_EQ(file.close(), FILE_OK);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testing::read_file(real), "new");
  // The folder real, the file in it and the link; a temporary left behind would be a fourth.
  EXPECT_EQ(testing::folder_snapshot(dir.path()).size(), 3u);
}

TEST(SaveWorker, RunsOnlyTheNewestWaitingSaveAndFinishesItBeforeItGoes) {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, released = false;
  // Filled on the worker's thread, one save after another, and read here only once the worker is
  // gone, so the later saves add to it without the mutex.
  std::vector<int> ran;
  {
    SaveWorker worker;
    worker.submit([&] {
      std::unique_lock lock(mutex);
      started = true;
      changed.notify_all();
      changed.wait(lock, [&] { return released; });
      ran.push_back(1);
    });
    {
      std::unique_lock lock(mutex);
      // The first save must be running before others are submitted. Were it still waiting, a newer
      // one would take its place and 1 would never be recorded.
      changed.wait(lock, [&] { return started; });
    }
    // The first save holds the thread: these two wait, and only the newer stays.
    worker.submit([&] { ran.push_back(2); });
    worker.submit([&] { ran.push_back(3); });
    {
      // Set under the mutex, or the notification could fall between the save's check of released
      // and its wait, and be missed.
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
    // Save 3 has to be done before 4 is submitted, or 4 might replace it. Nothing waits for 4, so
    // finishing it is left to the worker's destructor at the end of the block.
    worker.wait_until_idle();
    worker.submit([&] { ran.push_back(4); });
  }
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

// What a tool's output (a sound, an icon, a screenshot) meets on a full disk.
TEST(FileWriterTarget, AFullDiskLeavesTheOldFileWholeAndNothingBeside) {
  testing::TempDir dir;
  const std::string old_bytes(64, 'w');
  const std::string path = dir.write("clear.wav", old_bytes);
  int code = FILE_OK;
  {
    // Declared before the writer and so destroyed after it: whatever the writer still does as it
    // goes meets the limit too. 4096 bytes cannot fit into 16, and close() is where that is
    // reported.
    ScopedFileSizeLimit limit(16);
    FileWriter file = FileWriter::open(path);
    file.write_text(std::string(4096, 'n'));
    code = file.close();
  }
  EXPECT_EQ(code, FILE_CANT_WRITE);
  EXPECT_EQ(testing::folder_snapshot(dir.path()), (std::map<std::string, std::string>{{"clear.wav", old_bytes}}));
}

TEST(ValidUtf8, ReplacesEachByteOutsideAWellFormedCharacter) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string R = "\xEF\xBF\xBD";
  // C0 AF and E0 80 AF are overlong forms of a slash, ED A0 80 is a surrogate and F4 90 80 80 lies
  // past U+10FFFF, so none is well-formed and each byte gets a mark of its own. The same goes for
  // E2 82, a three-byte character cut short. The literal after \xFF is split because the b would
  // otherwise be read as a further hex digit.
  const Case cases[] = {
      {"", ""},
      {"plain.json", "plain.json"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + R + "b"},
      {"\xC3", R},
      {"\xC0\xAF", R + R},
      {"\xE0\x80\xAF", R + R + R},
      {"\xED\xA0\x80", R + R + R},
      {"\xF4\x90\x80\x80", R + R + R + R},
      {"\xE2\x82", R + R},
      {"\x80"
       "x",
       R + "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(valid_utf8(c.text), c.expected) << ::testing::PrintToString(c.text);
    // What comes out is what the saved files can hold.
    EXPECT_FALSE(json::parse("\"" + valid_utf8(c.text) + "\"", nullptr, false).is_discarded()) << c.text;
  }
}

}  // namespace
}  // namespace gf
