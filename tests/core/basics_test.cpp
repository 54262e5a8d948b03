/*
 * Checks small core helpers: reading integers and sizes from text, splitting and cutting UTF-8,
 * replacing and formatting text, rounding, colours, cell order, events, command-line arguments and
 * file access. Several tests walk a local table of cases and print the input when one fails. The
 * helpers are tested apart from one another and share no state, except in the file tests. Those
 * construct a RecordingIo first and then work through the global io(), so the recording has to
 * stay alive until the last call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/cell_coord.h"
#include "core/color.h"
#include "core/event.h"
#include "core/game_args.h"
#include "core/io.h"
#include "core/text_rules.h"
#include "support/test_io.h"

namespace gf {
namespace {

// The rule is one optional sign followed by decimal digits and nothing else, so blanks, a point or
// a second sign make the text invalid. A number too large for 64 bits is still valid and clamps to
// the nearest limit: 99999999999999999999 gives the maximum.
TEST(IntegerText, FollowsTheRule) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"+3", 3},
      {"-12", -12},
      {"007", 7},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"1.0", std::nullopt},
      {" 1", std::nullopt},
      {"1a", std::nullopt},
      {"--1", std::nullopt},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_integer_text(c.text), c.value) << c.text;
    // Both functions have to agree on each row, so an overflowing number counts as integer text as
    // well.
    EXPECT_EQ(is_integer_text(c.text), c.value.has_value()) << c.text;
  }
}

TEST(SwitchText, ValueAfterAPrefixAndSizes) {
  EXPECT_EQ(text_after("--size=12x8", "--size="), "12x8");
  // A switch with an empty value gives an empty string, which callers can tell from nullopt, the
  // answer when the prefix does not match.
  EXPECT_EQ(text_after("--size=", "--size="), "");
  EXPECT_EQ(text_after("--seed=1", "--size="), std::nullopt);
  EXPECT_EQ(text_after("--si", "--size="), std::nullopt);
  struct Case {
    const char* text;
    std::optional<std::pair<std::int64_t, std::int64_t>> size;
  };
  // Each side follows the integer rule, sign included, so "0x-3" parses as 0 and -3; whether such
  // a size makes sense is left to the caller. The separator is one lowercase x with no blanks
  // around it.
  const Case cases[] = {
      {"12x8", std::pair<std::int64_t, std::int64_t>{12, 8}},
      {"0x-3", std::pair<std::int64_t, std::int64_t>{0, -3}},
      {"10", std::nullopt},
      {"x5", std::nullopt},
      {"5x", std::nullopt},
      {"5x5x5", std::nullopt},
      {"5 x 5", std::nullopt},
      {"5X5", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<SizeText> size = parse_size_text(c.text);
    // Stops the test on a mismatch, so inside the branch below c.size is known to hold a value and
    // can be dereferenced.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.text;
    if (size) {
      EXPECT_EQ(std::make_pair(size->width, size->height), *c.size) << c.text;
    }
  }
}

// A character is a lead byte together with the continuation bytes after it. Continuation bytes
// with no lead byte are not dropped: the two 0x80 bytes form one piece, and joining the pieces
// gives back the text.
TEST(Characters, SplitsUtf8TextIntoCharacters) {
  struct Case {
    std::string text;
    std::vector<std::string> characters;
  };
  // The literal with the stray bytes is split before "a" because a hex escape takes in every hex
  // digit that follows, and a is one of them.
  const Case cases[] = {
      {"", {}},
      {"a.#", {"a", ".", "#"}},
      {"r\u00bfg\u00d7", {"r", "\u00bf", "g", "\u00d7"}},
      {"\x80\x80"
       "a",
       {"\x80\x80", "a"}},
  };
  for (const auto& c : cases) {
    const auto split = split_characters(c.text);
    EXPECT_EQ(std::vector<std::string>(split.begin(), split.end()), c.characters) << c.text;
    EXPECT_EQ(character_count(c.text), c.characters.size()) << c.text;
  }
}

// The bound counts characters, not bytes, and includes the three dots. "Sunsets" with a bound of 6
// therefore keeps three letters, while "Sunset" fits and stays as it is.
TEST(Characters, CutForDisplayKeepsWholeCharactersAndMarksTheCut) {
  const std::string long_path = "assets/" + std::string(5000, 'd') + "/level_01_sunset.json";
  struct Case {
    const char* what;
    std::string text;
    std::size_t bound;
    CutAt at;
    std::string cut;
  };
  // A cut in the middle gives a third of the remaining room to the start and the rest to the end.
  // With a bound of 60, 57 characters remain: 19 in front ("assets/" and 12 d) and 38 behind (17 d
  // and the 21 of the file name). With a bound of 9, 6 remain and split into 2 and 4.
  const Case cases[] = {
      {"short", "Sunset", 40, CutAt::END, "Sunset"},
      {"exactly the bound", "Sunset", 6, CutAt::END, "Sunset"},
      {"one over", "Sunsets", 6, CutAt::END, "Sun..."},
      {"characters, not bytes", "\u00c4\u00e9\u00c4\u00e9\u00c4", 4, CutAt::END, "\u00c4..."},
      {"multi-byte within the bound", "\u00c4\u00e9\u00c4\u00e9", 4, CutAt::END, "\u00c4\u00e9\u00c4\u00e9"},
      {"a stray continuation byte is one character",
       "\x80\x80"
       "abcde",
       4, CutAt::END, "\x80\x80..."},
      {"bound below the ellipsis", "Sunset", 2, CutAt::END, "..."},
      {"middle keeps the file name", long_path, 60, CutAt::MIDDLE,
       "assets/" + std::string(12, 'd') + "..." + std::string(17, 'd') + "/level_01_sunset.json"},
      {"middle, multi-byte at both ends", "\u00c4\u00c4\u00c4-\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 9, CutAt::MIDDLE,
       "\u00c4\u00c4...\u00e9\u00e9\u00e9\u00e9"},
  };
  for (const auto& c : cases) {
    const std::string cut = cut_for_display(c.text, c.bound, c.at);
    EXPECT_EQ(cut, c.cut) << c.what;
    // The dots are never shortened, so a bound of 2 still gives three characters and the limit
    // holds only from the ellipsis size up.
    if (c.bound >= DISPLAY_ELLIPSIS.size()) {
      EXPECT_LE(character_count(cut), c.bound) << c.what;
    }
  }
  // A very long text has to come out at exactly the bound, so no room is wasted.
  EXPECT_EQ(character_count(cut_for_display(std::string(1000000, '9'), DISPLAY_ERROR_CHARACTERS)),
            DISPLAY_ERROR_CHARACTERS);
}

// Text that was just put in is not searched again: replacing "a" with "aa" in "aa" gives "aaaa"
// and ends. An empty search text, which would match everywhere, changes nothing.
TEST(ReplaceAll, ReplacesEveryOccurrenceOnce) {
  struct Case {
    std::string text, from, to, replaced;
  };
  const Case cases[] = {
      {"a/b/a", "a", "xy", "xy/b/xy"},
      {"aa", "a", "aa", "aaaa"},
      {"abc", "", "x", "abc"},
      {"abc", "abc", "", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    replace_all(text, c.from, c.to);
    EXPECT_EQ(text, c.replaced) << c.text << " " << c.from;
  }
}

TEST(FormatText, FormatsLikePrintf) {
  EXPECT_EQ(format_text("Cleared: %d / %d", 3, 40), "Cleared: 3 / 40");
  // The 300 characters have to come through whole, so the result may not be cut to a short buffer.
  // The temporary string lives until the call has returned, which keeps its c_str() valid.
  EXPECT_EQ(format_text("%s", std::string(300, 'x').c_str()), std::string(300, 'x'));
  EXPECT_EQ(format_text("plain"), "plain");
}

TEST(Rounding, HalvesGoAwayFromZero) {
  EXPECT_EQ(round_half_away(2.5), 3);
  EXPECT_EQ(round_half_away(-2.5), -3);
  EXPECT_EQ(round_half_away(2.49), 2);
  // 1e300 does not fit into 64 bits, and converting it directly would be undefined behaviour in
  // C++, so the result is clamped first.
  EXPECT_EQ(round_half_away(1e300), std::numeric_limits<std::int64_t>::max());
}

TEST(ColorTest, MixesAsDefined) {
  // The hex digits are red, green and blue: red is 255 and becomes 1.0, green is 0x80 or 128, and
  // blue is 0. Darkening by half thus takes red to 0.5, and lightening by half takes blue to 0.5.
  const Color c = Color::from_hex(0xFF8000);
  EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.darkened(0.5f).r, 0.5f);
  EXPECT_FLOAT_EQ(c.lightened(0.5f).b, 0.5f);
  EXPECT_FLOAT_EQ(c.with_alpha(0.25f).a, 0.25f);
  const Color mid = Color::rgba(0, 0, 0, 0).lerp(Color::rgba(1, 1, 1, 1), 0.25f);
  EXPECT_FLOAT_EQ(mid.a, 0.25f);
  // Darkening leaves alpha alone, whereas lerp above mixes it like the other channels.
  EXPECT_FLOAT_EQ(c.darkened(0.5f).a, 1.0f);
}

TEST(CellCoordTest, TextAndScanOrder) {
  EXPECT_EQ((CellCoord{3, 7}.to_text()), "3,7");
  // The second number is compared first, so cells sort row by row: (9,0) comes before (0,1)
  // although 9 is greater than 0.
  EXPECT_LT((CellCoord{9, 0}), (CellCoord{0, 1}));
}

TEST(EventTest, DeliversInSubscriptionOrderWithBoundArguments) {
  Event<int> event;
  std::vector<std::string> calls;
  event.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  // The bound argument comes after the emitted one, so the handler receives 1 and then "b".
  event.subscribe_bound([&](int v, const char* tag) { calls.push_back(tag + std::to_string(v)); }, "b");
  event.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

// During the first emit, handler 1 removes handler 2 before its turn and adds handler 3. The
// removed one is not called and the added one waits for the next emit, so only 1 is recorded; the
// second emit then records 1 and 3. The handler added during that second emit waits in turn.
TEST(EventTest, ChangesDuringDeliveryAreSafe) {
  Event<> event;
  std::vector<int> calls;
  // Declared before the first handler, which captures it by reference, because the id is known
  // only after the later subscribe. On the second emit the same id is unsubscribed again, which
  // has to do nothing.
  Event<>::Id second = 0;
  event.subscribe([&] {
    calls.push_back(1);
    event.unsubscribe(second);
    event.subscribe([&] { calls.push_back(3); });
  });
  second = event.subscribe([&] { calls.push_back(2); });
  event.emit();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  event.emit();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

// The first handler destroys the event while emit is still running on it. Delivery has to end
// there, without going on to the subscribers that went with the event.
TEST(EventTest, DestroyedDuringDeliveryStops) {
  auto event = std::make_unique<Event<>>();
  int later_calls = 0;
  event->subscribe([&] { event.reset(); });
  event->subscribe([&] { ++later_calls; });
  event->emit();
  EXPECT_EQ(later_calls, 0);
}

// The program name is dropped in both forms. With a "--" everything up to and including it goes as
// well, so "--engine" is not seen; without one, all the arguments after the name count.
TEST(GameArgsTest, TakesWhatFollowsTheSeparator) {
  const char* with_separator[] = {"glitchfield", "--engine", "--", "--puzzle=x.json"};
  const char* without[] = {"glitchfield", "--puzzle=x.json"};
  EXPECT_EQ(GameArgs::from_command_line(4, with_separator).list(), std::vector<std::string>{"--puzzle=x.json"});
  EXPECT_EQ(GameArgs::from_command_line(2, without).list(), std::vector<std::string>{"--puzzle=x.json"});
}

TEST(GameArgsTest, PrefixSwitches) {
  const auto args =
      GameArgs::from_list({"--demo-hit=1,2", "--safe-top=10", "--demo-win", "--demo-hit=3,4", "--safe-top=20"});
  EXPECT_TRUE(args.has("--demo-win"));
  // has compares the whole argument, so "--demo" does not match "--demo-win"; the value lookups
  // match by prefix.
  EXPECT_FALSE(args.has("--demo"));
  EXPECT_EQ(args.first_value("--safe-top="), "10");
  EXPECT_EQ(args.last_value("--safe-top="), "20");
  EXPECT_EQ(args.all_values("--demo-hit="), (std::vector<std::string>{"1,2", "3,4"}));
  EXPECT_EQ(args.last_value("--puzzle="), std::nullopt);
}

// With FAIL a missing parent folder makes the write fail and is not created on the way. The last
// replacement succeeds with FAIL because the folders exist by then.
TEST(DiskIoTest, ReplacesFilesWholeAndCreatesFoldersWhenAsked) {
  testing::RecordingIo recording;
  constexpr auto CREATE = Io::MissingFolders::CREATE;
  const std::string path = recording.scratch().file("deep/er/stats.json");
  EXPECT_FALSE(io().replace_file(path, "first", Io::MissingFolders::FAIL));
  EXPECT_FALSE(std::filesystem::exists(recording.scratch().path() / "deep"));
  ASSERT_TRUE(io().replace_file(path, "first", CREATE));
  ASSERT_TRUE(io().replace_file(path, "second", Io::MissingFolders::FAIL));
  EXPECT_EQ(io().read_text(path), "second");
  // Looks at the folder's first entry. The order of entries is unspecified, so this holds
  // dependably only if nothing but stats.json was left there.
  EXPECT_EQ(std::filesystem::directory_iterator(recording.scratch().path() / "deep/er")->path().filename(),
            "stats.json");
  // A folder standing where the file should go makes the write fail cleanly.
  std::filesystem::create_directories(recording.scratch().path() / "blocked");
  EXPECT_FALSE(io().replace_file(recording.scratch().file("blocked"), "x", CREATE));
}

// An empty path counts as a missing file, not as the current folder.
TEST(DiskIoTest, AnEmptyPathNamesNoFile) {
  testing::RecordingIo recording;
  EXPECT_FALSE(io().exists(""));
  EXPECT_EQ(io().read_text(""), std::nullopt);
}

// The callback runs after a replacement that worked, whether the file was new or already there:
// two of the three calls here succeed, so it counts 2.
TEST(DiskIoTest, ReportsEachSuccessfulReplacementOnly) {
  testing::RecordingIo recording;
  int reported = 0;
  recording.set_after_replace([&reported] { ++reported; });
  constexpr auto CREATE = Io::MissingFolders::CREATE;
  ASSERT_TRUE(io().replace_file(recording.scratch().file("settings.json"), "{}", CREATE));
  ASSERT_TRUE(io().replace_file(recording.scratch().file("settings.json"), "{ }", CREATE));
  std::filesystem::create_directories(recording.scratch().path() / "blocked");
  EXPECT_FALSE(io().replace_file(recording.scratch().file("blocked"), "x", CREATE));
  EXPECT_EQ(reported, 2);
}

// An absolute XDG_DATA_HOME wins, and a slash at its end is not doubled. Otherwise HOME is used
// with .local/share added, and an unset variable and an empty one lead to the same result.
TEST(DiskIoTest, UserDataDirFollowsXdgDataHomeThenHome) {
  testing::ScopedEnv env{"XDG_DATA_HOME", "HOME"};
  struct Case {
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::string expected;
  };
  const std::string from_home = "/home/pat/.local/share/glitchfield";
  const Case cases[] = {
      {"/srv/data", "/home/pat", "/srv/data/glitchfield"},
      {"/srv/data/", "/home/pat", "/srv/data/glitchfield"},
      {"/srv/data", std::nullopt, "/srv/data/glitchfield"},
      {std::nullopt, "/home/pat", from_home},
      // Empty and relative values are not valid data homes and are ignored.
      {"", "/home/pat", from_home},
      {"srv/data", "/home/pat", from_home},
      // Without either the folder is a relative one rather than the disk's root.
      {std::nullopt, std::nullopt, ".glitchfield"},
      {"", "", ".glitchfield"},
  };
  for (const auto& c : cases) {
    // Both variables are written in each pass, so no value from the row before or from the machine
    // slips in.
    testing::ScopedEnv::set("XDG_DATA_HOME", c.xdg_data_home);
    testing::ScopedEnv::set("HOME", c.home);
    EXPECT_EQ(DiskIo::default_user_data_dir().string(), c.expected)
        << "XDG_DATA_HOME=" << c.xdg_data_home.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
  testing::ScopedEnv::set("XDG_DATA_HOME", std::string("/srv/data"));
  EXPECT_EQ(DiskIo::for_current_folder().user_data_dir(), "/srv/data/glitchfield");
}

// A relative path is looked up in the tree given to RecordingIo, and the full path of the same
// file reads the same text. A missing file gives nullopt, a missing folder an empty list.
TEST(DiskIoTest, ResolvesResourcePathsFirst) {
  testing::TempDir tree;
  tree.write("assets/data/puzzles/a.json", "in tree");
  tree.write("assets/data/puzzles/b.json", "b");
  testing::RecordingIo recording(tree.path());
  EXPECT_EQ(io().read_text("assets/data/puzzles/a.json"), "in tree");
  EXPECT_EQ(io().read_text(tree.file("assets/data/puzzles/a.json")), "in tree");
  EXPECT_EQ(io().read_text("assets/missing.json"), std::nullopt);
  auto names = io().list_resource_folder("assets/data/puzzles/");
  // Folder listings come in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_TRUE(io().list_resource_folder("assets/nothing/").empty());
}

}  // namespace
}  // namespace gf
