/*
 * Checks how a first start is recognised from the folder around the statistics file, and how the
 * mark that the how-to was seen gets written. The tests work on real files in temporary folders,
 * while a RecordingIo gathers the errors logged. Saving merges the mark into what the file already
 * holds. Text that cannot be parsed is kept under another name with one logged error, and a path
 * that cannot be read as a file makes the save fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/how_to_record.h"
#include "core/store_file.h"
#include "support/test_io.h"

namespace gf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_file;
using testing::RecordingIo;
using testing::TempDir;

// The path given names the statistics file, but its folder decides: a single entry, even an
// unknown notes.txt, makes the answer false.
TEST(HowToRecord, AFirstStartIsAFolderWithNothingInIt) {
  struct Case {
    const char* name;
    const char* file;  // written in the folder first, or null
    const char* text;
    bool first;
  };
  const Case cases[] = {
      {"an empty folder", nullptr, "", true},
      {"statistics", "stats.json", R"({"lifetime_cleared": 3})", false},
      {"settings alone", "settings.json", "{}", false},
      {"the how-to seen", "how_to.json", R"({"seen": true})", false},
      {"a damaged seen file", "how_to.json", "{not json", false},
      {"an empty seen file", "how_to.json", "", false},
      {"a file the game does not know", "notes.txt", "hello", false},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, since a file left from the case before would turn a later true
    // into false.
    TempDir folder;
    if (c.file) folder.write(c.file, c.text);
    EXPECT_EQ(HowToRecord::is_first_start(folder.file("stats.json")), c.first) << c.name;
  }
  TempDir folder;
  EXPECT_TRUE(HowToRecord::is_first_start(folder.file("not/made/yet/stats.json")));
  fs::create_directory(folder.path() / "empty");
  EXPECT_FALSE(HowToRecord::is_first_start(folder.file("stats.json"))) << "an empty subfolder is still an entry";
  // An empty path names no folder to look in and does not count as a first start, unlike a folder
  // still to be made.
  EXPECT_FALSE(HowToRecord::is_first_start(""));
}

TEST(HowToRecord, SeenIsSavedBesideTheStatisticsAndKeepsWhatTheFileHeld) {
  RecordingIo recording;
  TempDir folder;
  const std::string path = HowToRecord::path_beside(folder.file("stats.json"));
  EXPECT_EQ(path, folder.file("how_to.json"));
  ASSERT_TRUE(HowToRecord::save_seen(path));
  EXPECT_EQ(json::parse(read_file(path)), json({{"seen", true}}));
  EXPECT_FALSE(HowToRecord::is_first_start(folder.file("stats.json")));

  // Only "seen" is overwritten; the unknown member "later" has to survive the save.
  folder.write("how_to.json", R"({"seen": false, "later": 1})");
  ASSERT_TRUE(HowToRecord::save_seen(path));
  EXPECT_EQ(json::parse(read_file(path)), json({{"later", 1}, {"seen", true}}));
  EXPECT_TRUE(recording.errors.empty());
}

TEST(HowToRecord, ADamagedFileIsKeptAsideAndAnUnreadableOneLeftAsItIs) {
  RecordingIo recording;
  TempDir folder;
  const std::string path = folder.write("how_to.json", "{\"seen\": tr");
  ASSERT_TRUE(HowToRecord::save_seen(path));
  EXPECT_EQ(json::parse(read_file(path)), json({{"seen", true}}));
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // Compared by prefix, so the copy's name may go on after the suffix.
    if (entry.path().filename().string().starts_with("how_to.json" + std::string(StoreFile::DAMAGED_SUFFIX))) {
      ++copies;
      EXPECT_EQ(read_file(entry.path()), "{\"seen\": tr");
    }
  }
  EXPECT_EQ(copies, 1);
  ASSERT_EQ(recording.errors.size(), 1u);

  // A folder where the file should be cannot be read as one.
  TempDir other;
  fs::create_directory(other.path() / "how_to.json");
  EXPECT_FALSE(HowToRecord::save_seen(other.file("how_to.json")));
  EXPECT_TRUE(fs::is_directory(other.path() / "how_to.json"));
}

}  // namespace
}  // namespace gf
