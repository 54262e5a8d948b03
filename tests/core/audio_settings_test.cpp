/*
 * Checks how the settings are read from JSON text, written back out and kept in a file. The tests
 * without a fixture hand text to AudioSettings::parse and compare single fields or whole values,
 * often sending the result through serialize and parse once more. The fixture tests run load_from
 * and save_to against a scratch folder, starting from settings that differ from the defaults, so
 * that a reset shows. Many tests lean on operator== for AudioSettings, so a new field has to take
 * part in it to be covered here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio_settings.h"
#include "support/test_io.h"

namespace gf {
namespace {

using nlohmann::json;

// A number is clamped to the range 0 to 1, while a value of any other type counts as absent and
// leaves the default of 0.8.
TEST(AudioSettingsParse, JudgesVolumes) {
  struct Case {
    const char* value;
    double expected;
  };
  // 1.5 comes down to 1.0 and -0.2 up to 0.0. 18446744073709551616 is 2^64, one past the largest
  // unsigned 64-bit integer, so the JSON library reads it as a double, which then clamps to 1.0
  // instead of wrapping to 0.
  const Case cases[] = {
      {"0.5", 0.5},
      {"1.5", 1.0},
      {"-0.2", 0.0},
      {"0", 0.0},
      {"1", 1.0},
      {"\"0.5\"", 0.8},
      {"true", 0.8},
      {"null", 0.8},
      {"[0.5]", 0.8},
      {"18446744073709551616", 1.0},
      // An overflowing literal makes the whole text invalid JSON.
      {"1e400", 0.8},
  };
  for (const auto& c : cases) {
    // The value goes in as raw JSON text, so a quoted 0.5 arrives as a string, and 1e400, which no
    // double can hold, still reaches the parser.
    const std::string music = std::string(R"({"music_volume": )") + c.value + "}";
    const std::string sfx = std::string(R"({"sfx_volume": )") + c.value + "}";
    EXPECT_DOUBLE_EQ(AudioSettings::parse(music).music_volume, c.expected) << c.value;
    EXPECT_DOUBLE_EQ(AudioSettings::parse(sfx).sfx_volume, c.expected) << c.value;
  }
}

// These four switches default to off, so a number, a string or null leaves them false.
// mark_finished_clues defaults to on and has its own test.
TEST(AudioSettingsParse, TakesOnlyJsonBooleansAsSwitches) {
  struct Case {
    const char* value;
    bool expected;
  };
  const Case cases[] = {
      {"true", true}, {"false", false}, {"1", false}, {"\"true\"", false}, {"null", false},
  };
  for (const auto& c : cases) {
    for (const char* key : {"music_muted", "sfx_muted", "reduce_motion", "reduce_flashes"}) {
      // Going through serialize lets the loop pick the field by its key, and it also checks that
      // reading and writing use the same key names.
      const json parsed =
          json::parse(AudioSettings::parse(std::string("{\"") + key + "\": " + c.value + "}").serialize());
      EXPECT_EQ(parsed[key], c.expected) << key << " = " << c.value;
    }
  }
}

// Covers text that is no valid JSON as well as valid JSON whose top level is an array, a number or
// a string. The text with the missing brace must give 0.8, not the 0.1 that stands before the
// break.
TEST(AudioSettingsParse, AnythingButAnObjectGivesTheDefaults) {
  for (const char* text : {"", "[0.1, true]", "0.3", "\"x\"", "{\"music_volume\": 0.1", "nope"}) {
    EXPECT_EQ(AudioSettings::parse(text), AudioSettings{}) << text;
  }
}

// A missing key keeps its own default without touching the others, and an unknown key such as
// "theme" is ignored.
TEST(AudioSettingsParse, ReadsEachKeyOnItsOwn) {
  AudioSettings only_motion;
  only_motion.reduce_motion = true;
  EXPECT_EQ(AudioSettings::parse(R"({"reduce_motion": true, "theme": "dark"})"), only_motion);

  const AudioSettings full = AudioSettings::parse(R"({"music_volume": 0.25, "sfx_volume": 0.5,
      "music_muted": true, "sfx_muted": true, "reduce_motion": false})");
  // The braces name the first five fields only; the rest keep their defaults, as the parsed text
  // does not mention them.
  EXPECT_EQ(full, (AudioSettings{0.25, 0.5, true, true, false}));
  EXPECT_EQ(AudioSettings::parse(full.serialize()), full);
}

// The default here is on, so a wrong type falls back to true: even 0 and the string "false" leave
// the marks on, and a JSON false alone turns them off.
TEST(AudioSettingsParse, MarksFinishedCluesUnlessTurnedOff) {
  struct Case {
    const char* text;
    bool expected;
  };
  const Case cases[] = {
      // A file written before the switch existed.
      {R"({"music_volume": 0.5, "reduce_motion": true})", true},
      {R"({"mark_finished_clues": false})", false},
      {R"({"mark_finished_clues": true})", true},
      {R"({"mark_finished_clues": 0})", true},
      {R"({"mark_finished_clues": "false"})", true},
      {"not json", true},
  };
  for (const auto& c : cases) {
    const AudioSettings parsed = AudioSettings::parse(c.text);
    EXPECT_EQ(parsed.mark_finished_clues, c.expected) << c.text;
    EXPECT_EQ(AudioSettings::parse(parsed.serialize()), parsed) << c.text;
  }
}

TEST(AudioSettingsParse, TakesOnlyAnOfferedTextSize) {
  struct Case {
    const char* value;
    int expected;
  };
  // The sizes are matched by value and never rounded to the nearest one: 130 gives 100, not 125.
  // 125.0 equals 125 and is taken, while 125.5 is not cut down to it.
  const Case cases[] = {
      {"100", 100},  {"125", 125},   {"150", 150},     {"125.0", 125}, {"130", 100},  {"0", 100},     {"-125", 100},
      {"1250", 100}, {"125.5", 100}, {"\"125\"", 100}, {"true", 100},  {"null", 100}, {"[125]", 100}, {"1e400", 100},
  };
  for (const auto& c : cases) {
    const AudioSettings parsed = AudioSettings::parse(std::string(R"({"text_size": )") + c.value + "}");
    EXPECT_EQ(parsed.text_size, c.expected) << c.value;
    EXPECT_EQ(json::parse(parsed.serialize())["text_size"], c.expected) << c.value;
  }
}

// A file from before reduce flashes takes it from the system; reduce motion
// stays as the file has it, so a player who has a file sees nothing change.
TEST(AudioSettingsParse, ReduceFlashesFollowsTheFileElseTheSystem) {
  struct Case {
    const char* text;
    bool system_reduces_motion;
    bool reduce_flashes;
    bool reduce_motion;
  };
  // A JSON boolean in the file wins over the system, so false stays false where the system asks
  // for less motion. Any other value counts as absent: "yes" ends as true and 1 as false, each
  // time because of the system column and not the value.
  const Case cases[] = {
      {R"({"music_volume": 0.5, "reduce_motion": false})", true, true, false},
      {R"({"music_volume": 0.5, "reduce_motion": false})", false, false, false},
      {R"({"reduce_motion": true})", false, false, true},
      {R"({"reduce_flashes": false})", true, false, false},
      {R"({"reduce_flashes": true})", false, true, false},
      {R"({"reduce_flashes": "yes"})", true, true, false},
      {R"({"reduce_flashes": 1})", false, false, false},
      {"not json", true, true, false},
  };
  for (const auto& c : cases) {
    const AudioSettings parsed = AudioSettings::parse(c.text, c.system_reduces_motion);
    EXPECT_EQ(parsed.reduce_flashes, c.reduce_flashes) << c.text << " " << c.system_reduces_motion;
    EXPECT_EQ(parsed.reduce_motion, c.reduce_motion) << c.text << " " << c.system_reduces_motion;
  }
}

TEST(AudioSettingsParse, AnOldFileKeepsItsKeysAndGainsTheNewOnesBeside) {
  // Each value differs from what a wrong mix-up of keys would give, and json equality is exact: a
  // lost key, an extra key or a changed digit in 0.45 fails the comparison.
  const json old = {{"mark_finished_clues", false}, {"music_muted", true}, {"music_volume", 0.3},
                    {"reduce_motion", true},        {"sfx_muted", false},  {"sfx_volume", 0.45}};
  json expected = old;
  expected["reduce_flashes"] = false;
  expected["text_size"] = 100;
  EXPECT_EQ(json::parse(AudioSettings::parse(old.dump()).serialize()), expected);
}

// A switch with nothing after the equals sign is skipped; it does not clear a path given earlier.
// So a.json followed by an empty switch still gives a.json, and the default path is used when no
// switch carries a path.
TEST(AudioSettingsPath, TakesTheLastSwitchWithAPath) {
  testing::RecordingIo recording;
  const std::string fallback = recording.user_data_dir() + "/settings.json";
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {{}, fallback},
      {{"--settings-file="}, fallback},
      {{"--settings-file=a.json", "--settings-file=b.json"}, "b.json"},
      {{"--settings-file=a.json", "--settings-file="}, "a.json"},
      {{"--stats-file=a.json"}, fallback},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AudioSettings::path_from_args(c.args), c.expected) << ::testing::PrintToString(c.args);
  }
}

// Members are built in the order they are declared, so recording has to stay above path, which
// asks it for the scratch folder. GoogleTest makes a new fixture for each test.
class AudioSettingsFile : public ::testing::Test {
 protected:
  testing::RecordingIo recording;
  std::string path = recording.scratch().file("settings.json");
  // Differs from the defaults in every field but mark_finished_clues, which is true in both.
  AudioSettings changed{0.1, 0.2, true, true, true, true, true, 150};
};

// load_from returns false for a missing file but still overwrites the object, so none of the old
// values survive.
TEST_F(AudioSettingsFile, MissingFileResetsAndSavesTheDefaults) {
  AudioSettings settings = changed;
  EXPECT_FALSE(settings.load_from(path));
  EXPECT_EQ(settings, AudioSettings{});
  ASSERT_TRUE(settings.save_to(path));
  EXPECT_EQ(json::parse(*recording.read_text(path)), json({{"mark_finished_clues", true},
                                                           {"music_volume", 0.8},
                                                           {"sfx_volume", 0.8},
                                                           {"music_muted", false},
                                                           {"sfx_muted", false},
                                                           {"reduce_motion", false},
                                                           {"reduce_flashes", false},
                                                           {"text_size", 100}}));
}

// The path is the scratch folder itself: it exists, but cannot be read as a file.
TEST_F(AudioSettingsFile, UnreadableFileResetsAndReturnsFalse) {
  AudioSettings settings = changed;
  EXPECT_FALSE(settings.load_from(recording.scratch().path().string()));
  EXPECT_EQ(settings, AudioSettings{});
}

TEST_F(AudioSettingsFile, ANewPlayerTakesTheCalmLooksWhenTheSystemAsksForThem) {
  // Both passes need settings.json to be absent, so they have to run before the write further
  // down.
  for (const bool system : {false, true}) {
    AudioSettings expected;
    expected.reduce_motion = system;
    expected.reduce_flashes = system;
    EXPECT_EQ(AudioSettings::for_new_player(system), expected);
    AudioSettings missing = changed;
    EXPECT_FALSE(missing.load_from(path, system));
    EXPECT_EQ(missing, expected) << system;
    AudioSettings unreadable = changed;
    EXPECT_FALSE(unreadable.load_from(recording.scratch().path().string(), system));
    EXPECT_EQ(unreadable, expected) << system;
  }
  // A player with a file is no new player: reduce motion stays off.
  recording.scratch().write("settings.json", R"({"music_volume": 0.5})");
  AudioSettings kept;
  ASSERT_TRUE(kept.load_from(path, true));
  EXPECT_FALSE(kept.reduce_motion);
  // This switch is absent from the file too, yet it takes the system's answer, unlike
  // reduce_motion.
  EXPECT_TRUE(kept.reduce_flashes);
}

// The result says whether the file could be read, not whether its text made sense, so broken JSON
// gives true along with the defaults.
TEST_F(AudioSettingsFile, MalformedFileLoadsAsDefaults) {
  for (const char* text : {"", "[1]", "{broken"}) {
    recording.scratch().write("settings.json", text);
    AudioSettings settings = changed;
    EXPECT_TRUE(settings.load_from(path)) << text;
    EXPECT_EQ(settings, AudioSettings{}) << text;
  }
}

TEST_F(AudioSettingsFile, SaveCreatesTheDataFolderAndLoadsBack) {
  // Saves through default_path but loads from a path put together by hand, so the test also pins
  // down where the default file lies.
  ASSERT_TRUE(changed.save_to(AudioSettings::default_path()));
  AudioSettings loaded;
  ASSERT_TRUE(loaded.load_from(recording.user_data_dir() + "/settings.json"));
  EXPECT_EQ(loaded, changed);
}

// The fixture's changed value has this switch at its default, so this is the file test that shows
// a false surviving the trip.
TEST_F(AudioSettingsFile, MarkFinishedCluesGoesThroughTheFile) {
  AudioSettings off;
  off.mark_finished_clues = false;
  ASSERT_TRUE(off.save_to(path));
  EXPECT_EQ(json::parse(*recording.read_text(path))["mark_finished_clues"], false);
  AudioSettings loaded;
  ASSERT_TRUE(loaded.load_from(path));
  EXPECT_EQ(loaded, off);
}

// The target is an existing folder, which a file cannot replace.
TEST_F(AudioSettingsFile, FailedSaveReportsFalse) {
  EXPECT_FALSE(changed.save_to(recording.scratch().path().string()));
}

}  // namespace
}  // namespace gf
