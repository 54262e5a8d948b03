/*
 * Races two real processes that save into the same folder and checks that the files hold the work
 * of both. Each pair gets a fresh TempDir, race starts the store_race program twice and waits for
 * both, then expect_nothing_lost reads the files back. The second test repeats this with both
 * copies under the same process id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/audio_settings.h"
#include "core/stats.h"
#include "support/test_io.h"

namespace gf::testing {
namespace {

using nlohmann::json;

constexpr int PAIRS = 10;
constexpr int ROUNDS = 30;
constexpr int CELLS = 3;

// Each copy optionally in a PID namespace of its own, where both copies
// have the same process id.
std::string copy_command(const TempDir& dir, const std::string& tag, const std::string& wrapper) {
  // The wrapper stays unquoted because the shell must split it into words, and it has to end in a
  // space.
  return wrapper + std::string(GF_BIN_DIR) + "/store_race " + shell_quoted(dir.file("stats.json")) + " " +
         shell_quoted(dir.file("settings.json")) + " " + tag + " " + std::to_string(ROUNDS) + " " +
         std::to_string(CELLS);
}

// Runs two copies at once against one folder; true when both saved every round.
bool race(const TempDir& dir, const std::string& wrapper) {
  // Waiting on each process id hands back that copy's exit status; a bare wait would return 0 even
  // after a failure.
  const std::string script =
      copy_command(dir, "a", wrapper) + " & a=$!; " + copy_command(dir, "b", wrapper) + " & b=$!; wait $a && wait $b";
  return exit_code_of(std::system(("sh -c " + shell_quoted(script)).c_str())) == 0;
}

void expect_nothing_lost(const TempDir& dir, int pair) {
  const std::string text = read_file(dir.path() / "stats.json");
  const json stored = json::parse(text, nullptr, false);
  ASSERT_TRUE(stored.is_object()) << "pair " << pair << ": " << text;
  // 2 copies * 30 rounds * 3 cells = 180; the maps and the list below need 60 entries, one for
  // each round of each copy.
  EXPECT_EQ(stored["lifetime_cleared"], 2 * ROUNDS * CELLS) << "pair " << pair;
  EXPECT_EQ(stored["levels"].size(), 2u * ROUNDS) << "pair " << pair;
  EXPECT_EQ(stored["best_seconds"].size(), 2u * ROUNDS) << "pair " << pair;
  EXPECT_EQ(stored["won_without_hints"].size(), 2u * ROUNDS) << "pair " << pair;
  EXPECT_TRUE(json::parse(read_file(dir.path() / "settings.json"), nullptr, false).is_object()) << "pair " << pair;
  // Just stats.json and settings.json may remain.
  EXPECT_EQ(folder_snapshot(dir.path()).size(), 2u) << "pair " << pair << ": something was left behind";
}

TEST(StoreRace, TwoCopiesSavingAtOnceLoseNothing) {
  for (int pair = 0; pair < PAIRS; ++pair) {
    TempDir dir;
    ASSERT_TRUE(race(dir, ""));
    expect_nothing_lost(dir, pair);
  }
}

TEST(StoreRace, TwoCopiesWithTheSameProcessIdLoseNothing) {
  // --fork is needed because a new PID namespace applies to children, not to the calling process
  // itself.
  const std::string wrapper = "unshare --pid --fork --kill-child ";
  if (exit_code_of(std::system((wrapper + "true >/dev/null 2>&1").c_str())) != 0) {
    GTEST_SKIP() << "no PID namespaces for this user";
  }
  for (int pair = 0; pair < PAIRS; ++pair) {
    TempDir dir;
    ASSERT_TRUE(race(dir, wrapper));
    expect_nothing_lost(dir, pair);
  }
}

}  // namespace
}  // namespace gf::testing
