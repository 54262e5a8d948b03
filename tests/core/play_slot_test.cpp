/*
 * Checks how a play in progress is saved to a file of its own, found again and cleared away. A
 * PlaySlot joins the puzzle's source, a print of its board and the play's snapshot with clock,
 * hints and flag mode; it is written as JSON and parsed back. PlaySlots keeps these files in a
 * "plays" folder beside the statistics, named after the source. Resuming reads the slot, holds it
 * against the board and lives at hand, and discards it on a mismatch. The sequence number orders
 * the slots, and tidying uses it to decide which ones stay.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/play_slot.h"
#include "core/puzzle_code.h"
#include "core/store_file.h"
#include "support/test_io.h"

namespace gf {
namespace {

using nlohmann::json;
using CellState = PlayModel::CellState;

constexpr int LIVES = 3;

// Four mines, at (0, 0), (1, 1), (3, 3) and (4, 4). The edits of stored slots further down depend
// on these places.
Grid board() { return *Grid::from_rows({"#....", ".#...", ".....", "...#.", "....#"}); }

// A play with a clear, a flag and a blast on the board above.
PlaySlot played_slot(const PuzzleSource& source) {
  const Grid grid = board();
  PlayModel play = PlayModel::start(grid, LIVES);
  play.clear({2, 2});
  play.toggle_flag({0, 0});
  // (1, 1) is a mine, so this costs a life and leaves 2 of 3; the flag on (0, 0) lies within the
  // blast and stays. The stored rows therefore begin "F....", ".X...", "..o..".
  play.clear({1, 1});
  PlaySlot slot;
  slot.source = source;
  slot.name = "Sunset";
  slot.board = BoardPrint::of(grid);
  slot.play = play.snapshot();
  slot.seconds = 42.5;
  slot.hints_used = 2;
  slot.flag_mode = true;
  slot.sequence = 7;
  return slot;
}

// Runs `work` on a thread of its own with a stack of `bytes`.
void run_with_stack(std::size_t bytes, const std::function<void()>& work) {
  // std::thread offers no way to set the stack size, hence pthread.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  // A lambda without captures turns into the plain function pointer pthread wants. The const taken
  // off for the void pointer is put back before the call.
  auto run = [](void* given) -> void* {
    (*static_cast<const std::function<void()>*>(given))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  // Waiting here keeps `work`, and what it refers to in the caller, alive until the thread is
  // done.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

class PlaySlotFolder : public ::testing::Test {
 protected:
  PlaySlotFolder()
      : puzzle_path(io.scratch().write("puzzles/sunset.json", "{}")),
        source(PuzzleSource::file(puzzle_path)),
        slots(PlaySlots::beside(io.scratch().file("stats.json"))) {}

  // Members are set up in the order declared: the scratch folder must exist before the puzzle file
  // goes into it, and the path before the source made from it.
  testing::RecordingIo io;
  std::string puzzle_path;
  PuzzleSource source;
  PlaySlots slots;
};

TEST(PlaySlotText, RoundTripsEveryPartOfThePlay) {
  const PuzzleSource sources[] = {PuzzleSource::file("assets/data/puzzles/level_01_sunset.json"),
                                  PuzzleSource::endless({123, 10, 8, Difficulty::HARD}),
                                  PuzzleSource::daily(*CalendarDate::parse("2027-01-04"))};
  for (const PuzzleSource& source : sources) {
    const PlaySlot slot = played_slot(source);
    const Checked<PlaySlot> parsed = PlaySlot::parse(slot.serialize());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value->serialize(), slot.serialize());
    // Compared as a value too, because equal text alone would not show a part that is missing from
    // both texts.
    EXPECT_EQ(parsed.value->play, slot.play);
    EXPECT_EQ(parsed.value->seconds, 42.5);
    EXPECT_TRUE(parsed.value->flag_mode);
    const Checked<PlayModel> play = parsed.value->play_on(board(), LIVES);
    ASSERT_TRUE(play.ok()) << play.error;
    EXPECT_EQ(play.value->snapshot(), slot.play);
    // The blast's life stays lost after the round trip.
    EXPECT_EQ(play.value->lives(), LIVES - 1);
  }
}

// Any member may hold a value nested as deep as the file's size allows; the
// reader runs here on a thread with a small stack. A name that is no text is
// read as none.
TEST(PlaySlotText, ReadsDeeplyNestedMembersWithoutRecursing) {
  for (const char* key : {"of", "board", "cells", "damage", "name"}) {
    json stored = json::parse(played_slot(PuzzleSource::file("a/sunset.json")).serialize());
    // A null placeholder makes the member easy to find in the dumped text, where the nested value
    // is then spliced in as plain characters.
    stored[key] = nullptr;
    std::string text = stored.dump();
    const std::string nested = "\"" + std::string(key) + "\":null";
    // Each level costs two bytes, an opening and a closing bracket, so half the room left gives
    // the depth. The four bytes of the replaced null fall away, which keeps the text under the
    // limit.
    const std::size_t depth = (PlaySlots::MAX_FILE_BYTES - text.size()) / 2;
    text.replace(text.find(nested), nested.size(),
                 "\"" + std::string(key) + "\":" + std::string(depth, '[') + std::string(depth, ']'));
    ASSERT_LE(text.size(), PlaySlots::MAX_FILE_BYTES);
    // Starts empty, so a thread that could not be started matches neither expected answer in the
    // comparison below.
    std::optional<bool> refused;
    run_with_stack(256 * 1024, [&] { refused = !PlaySlot::parse(text).ok(); });
    EXPECT_EQ(refused, std::string(key) != "name") << key;
  }
}

// A window left open for days, a hint asked again after every flag, or the
// save after one that a damaged slot numbered last.
TEST(PlaySlotText, ALongPlayIsSavedSoItReadsBack) {
  struct Case {
    double seconds;
    int hints;
    std::int64_t sequence;
    double read_seconds;
    int read_hints;
    std::int64_t read_sequence;
  };
  // Out-of-range numbers are pulled to the nearest end when a slot is saved: twice MAX_SECONDS
  // reads back as MAX_SECONDS, negatives as 0. NaN becomes 0 as well. Within range, as with 500
  // hints, nothing changes.
  const Case cases[] = {
      {PlaySlot::MAX_SECONDS * 2, 500, PlaySlot::MAX_SEQUENCE + 1, PlaySlot::MAX_SECONDS, 500, PlaySlot::MAX_SEQUENCE},
      {std::numeric_limits<double>::quiet_NaN(), PlaySlot::MAX_HINTS + 1, 4, 0.0, PlaySlot::MAX_HINTS, 4},
      {-4.0, -1, -1, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    PlaySlot slot = played_slot(PuzzleSource::file("a/sunset.json"));
    slot.seconds = c.seconds;
    slot.hints_used = c.hints;
    slot.sequence = c.sequence;
    const Checked<PlaySlot> parsed = PlaySlot::parse(slot.serialize());
    ASSERT_TRUE(parsed.ok()) << c.seconds << ": " << parsed.error;
    EXPECT_EQ(parsed.value->seconds, c.read_seconds);
    EXPECT_EQ(parsed.value->hints_used, c.read_hints);
    EXPECT_EQ(parsed.value->sequence, c.read_sequence);
  }
}

TEST(PlaySlotText, BoardPrintTellsMovedMinesApart) {
  // The first mine moves from (0, 0) to (1, 0). Size and mine count stay equal, so only the layout
  // part of the print can tell the boards apart.
  const Grid moved = *Grid::from_rows({".#...", ".#...", ".....", "...#.", "....#"});
  EXPECT_EQ(BoardPrint::of(board()), BoardPrint::of(board()));
  EXPECT_EQ(BoardPrint::of(moved).mines, BoardPrint::of(board()).mines);
  EXPECT_NE(BoardPrint::of(moved), BoardPrint::of(board()));
}

TEST(PlaySlotNames, StayInsideTheFolder) {
  struct Case {
    PuzzleSource source;
    std::string name;
  };
  // Only the last part of the path is used, without its .json ending. Unsuited bytes become '_'
  // one by one, so the two bytes of "ü" give two; a leading dot is replaced as well, and the name
  // is cut at 80 characters.
  const Case cases[] = {
      {PuzzleSource::file("assets/data/puzzles/level_01_sunset.json"), "level-level_01_sunset.json"},
      {PuzzleSource::file("/tmp/x/../../etc/passwd"), "level-passwd.json"},
      {PuzzleSource::file("a/..json"), "level-_.json"},
      {PuzzleSource::file("a/b c/ümlaut$.json"), "level-__mlaut_.json"},
      {PuzzleSource::file(".."), "level-_..json"},
      {PuzzleSource::file(std::string(300, 'z') + ".json"), "level-" + std::string(80, 'z') + ".json"},
      {PuzzleSource::daily(*CalendarDate::parse("2027-01-04")), "daily-2027-01-04.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaySlots::file_name_of(c.source), c.name) << c.source.path;
  const std::string code = PuzzleCode::of({5, 12, 12, Difficulty::NORMAL});
  EXPECT_EQ(PlaySlots::file_name_of(PuzzleSource::endless({5, 12, 12, Difficulty::NORMAL})),
            "endless-" + code + ".json");
  EXPECT_EQ(PlaySlots::safe_file_name(""), "_");
  // The first dot and the slash are replaced while the second dot stays, so the result no longer
  // climbs out of the folder.
  EXPECT_EQ(PlaySlots::safe_file_name("../x"), "_._x");
}

TEST_F(PlaySlotFolder, ResumesTheSavedPlay) {
  ASSERT_TRUE(slots.write(played_slot(source)));
  const auto resumed = slots.resume(source, board(), LIVES);
  ASSERT_TRUE(resumed.has_value());
  EXPECT_EQ(resumed->play.snapshot(), played_slot(source).play);
  EXPECT_EQ(resumed->slot.hints_used, 2);
  EXPECT_TRUE(io.errors.empty());
  // A puzzle that was not saved gives nothing, though the folder does hold a slot of another one.
  EXPECT_FALSE(slots.resume(PuzzleSource::endless({1, 5, 5, Difficulty::EASY}), board(), LIVES).has_value());
}

// The file holds the path as UTF-8, the form JSON can hold.
TEST_F(PlaySlotFolder, ResumesAPlayWhosePathIsNotUtf8) {
  // The byte FF cannot occur in UTF-8, so the path in the file differs from the real one; resuming
  // must still accept the two as the same puzzle.
  const PuzzleSource odd = PuzzleSource::file(io.scratch().file("puzzles/sun\xFFset.json"));
  ASSERT_TRUE(slots.write(played_slot(odd)));
  EXPECT_TRUE(slots.resume(odd, board(), LIVES).has_value());
  EXPECT_TRUE(io.errors.empty());
}

// Each bad slot is dropped with one log line; the other files stay as they were.
TEST_F(PlaySlotFolder, DiscardsABadSlotAndNothingElse) {
  using Edit = std::function<void(json&)>;
  struct Case {
    const char* what;
    // Changes the stored JSON in place; a null edit stands for a file that is cut off and does not
    // parse.
    Edit edit;
  };
  // Several edits agree within themselves and fail only against the puzzle or the rules: 5 lives
  // at the start less one blast is 4, but the puzzle gives 3. Likewise two explosions from 2 lives
  // do leave 0, but that play is over and there is nothing to resume.
  const Case cases[] = {
      {"not JSON", nullptr},
      {"another width", [](json& j) { j["board"]["width"] = 6; }},
      {"another mine count", [](json& j) { j["board"]["mines"] = 5; }},
      {"mines moved", [](json& j) { j["board"]["layout"] = 1; }},
      {"a row too many", [](json& j) { j["cells"].push_back("....."); }},
      {"a row too long", [](json& j) { j["cells"][0] = "F....."; }},
      {"an unknown cell", [](json& j) { j["cells"][2] = "..?.."; }},
      {"a scar off the board",
       [](json& j) {
         j["damage"]["cells"].push_back({7, 2});
       }},
      {"a lost row off the board", [](json& j) { j["damage"]["rows"] = {9}; }},
      {"a scar at the far negative end",
       [](json& j) {
         // Cut down to 32 bits this number is 0, so a reader that narrowed it before checking
         // would take it for the cell (0, 4) on the board.
         j["damage"]["cells"].push_back({INT64_MIN, 4});
       }},
      {"a negative clock", [](json& j) { j["seconds"] = -1; }},
      {"a huge clock", [](json& j) { j["seconds"] = 1e300; }},
      {"more lives than the puzzle has", [](json& j) { j["starting_lives"] = LIVES + 2, j["lives"] = LIVES + 1; }},
      {"lives the blasts do not leave", [](json& j) { j["lives"] = LIVES; }},
      {"a cleared mine", [](json& j) { j["cells"][0] = "o...."; }},
      {"an exploded safe cell", [](json& j) { j["cells"][2] = "..X.."; }},
      {"a finished play", [](json& j) { j["lives"] = 0, j["cells"][0] = "X....", j["starting_lives"] = 2; }},
      {"another puzzle", [](json& j) { j["of"]["path"] = "elsewhere/sunset.json"; }},
      {"an unknown mode", [](json& j) { j["mode"] = "dig"; }},
      {"larger than any slot", [](json& j) { j["name"] = std::string(PlaySlots::MAX_FILE_BYTES, 'n'); }},
  };
  // Bystanders in the same folders, which discarding a slot must leave alone.
  io.scratch().write("plays/level-other.json", "kept as it is");
  io.scratch().write("stats.json", R"({"lifetime_cleared": 4})");
  const std::string slot_path = slots.path_of(source);
  for (const Case& c : cases) {
    json stored = json::parse(played_slot(source).serialize());
    if (c.edit) c.edit(stored);
    io.scratch().write("plays/level-sunset.json", c.edit ? stored.dump() : "{\"cells\": [");
    // Taken after the bad slot is written, then rid of that slot's entry. Equality afterwards
    // shows that the slot went, that no other file changed and that no copy of it was left behind.
    auto before = testing::folder_snapshot(io.scratch().path());
    before.erase("plays/level-sunset.json");
    // Emptied for each case, so the count of one below belongs to this slot alone.
    io.errors.clear();
    EXPECT_FALSE(slots.resume(source, board(), LIVES).has_value()) << c.what;
    EXPECT_EQ(io.errors.size(), 1u) << c.what;
    EXPECT_FALSE(std::filesystem::exists(slot_path)) << c.what;
    EXPECT_EQ(testing::folder_snapshot(io.scratch().path()), before) << c.what;
  }
}

TEST_F(PlaySlotFolder, ContinuesTheNewestPlayWhosePuzzleIsThere) {
  PlaySlot older = played_slot(PuzzleSource::daily(*CalendarDate::parse("2027-01-03")));
  older.sequence = 3;
  PlaySlot newest = played_slot(source);
  newest.sequence = 9;
  PlaySlot gone = played_slot(PuzzleSource::file(io.scratch().file("puzzles/gone.json")));
  // The highest number of all, but its puzzle file was never written. The search has to pass it
  // over and settle on 9.
  gone.sequence = 12;
  for (const PlaySlot& slot : {older, newest, gone}) ASSERT_TRUE(slots.write(slot));
  io.scratch().write("plays/level-broken.json", "not a slot");

  const auto found = slots.newest();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->slot.source.path, puzzle_path);
  // The slot without its puzzle and the broken file are both left out of the list.
  EXPECT_EQ(slots.list().size(), 2u);

  // The next save tidies the slot of the missing file away, and only that,
  // and numbers on from the newest slot kept.
  EXPECT_EQ(slots.tidy(), 9);
  EXPECT_FALSE(std::filesystem::exists(slots.path_of(gone.source)));
  EXPECT_TRUE(std::filesystem::exists(slots.path_of(older.source)));
  // The broken file has no readable source, so tidying leaves it; it is not treated like a slot
  // whose puzzle is gone.
  EXPECT_TRUE(std::filesystem::exists(io.scratch().file("plays/level-broken.json")));
}

// One left by a copy killed mid-write, one of a write going on now.
TEST_F(PlaySlotFolder, TidiesAwayTemporaryFilesOfDeadWrites) {
  const std::string dead = io.scratch().write("plays/level-sunset.json.tmp-a1b2c3", "{\"cel");
  const std::string live = io.scratch().write("plays/daily-2027-01-04.json.tmp-d4e5f6", "{");
  // Dated back to five seconds past the age limit, after the write, which would have set the time
  // to now. The other temporary file keeps its fresh time and so counts as still in use.
  std::filesystem::last_write_time(dead, std::filesystem::file_time_type::clock::now() -
                                             std::chrono::seconds(StoreFile::STALE_TEMPORARY_SECONDS + 5));
  slots.tidy();
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(PlaySlotFolder, KeepsTheNewestSlotsOnly) {
  // Sequences run from 0 to MAX_SLOTS + 2, three more than may stay, so tidying has to drop 0, 1
  // and 2.
  for (std::uint32_t seed = 0; seed < PlaySlots::MAX_SLOTS + 3; ++seed) {
    PlaySlot slot = played_slot(PuzzleSource::endless({seed, 5, 5, Difficulty::EASY}));
    slot.sequence = seed;
    ASSERT_TRUE(slots.write(slot));
  }
  slots.tidy();
  const auto listed = slots.list();
  ASSERT_EQ(listed.size(), PlaySlots::MAX_SLOTS);
  // The list runs from newest to oldest, so its last entry is the oldest one kept.
  EXPECT_EQ(listed.back().slot.sequence, 3);
}

TEST(PlaySlotFolderPath, FollowsTheStatistics) {
  EXPECT_EQ(PlaySlots::beside("/data/x/stats.json").folder(), "/data/x/plays");
  // Without a statistics path there is no folder, and the slot's path is empty rather than a bare
  // file name in the working directory.
  EXPECT_EQ(PlaySlots::beside("").path_of(PuzzleSource::file("a.json")), "");
}

}  // namespace
}  // namespace gf
