#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"
#include "core/puzzle_recipe.h"

namespace gf {

// What the player made of generated boards, kept in "endless.json" beside
// the statistics file: the best result per board code, the counter new
// boards take their seeds from, and the last choice in the Endless view.
class GeneratedResults {
 public:
  static constexpr std::string_view FILE_NAME = "endless.json";
  // The newest codes kept; older results make way.
  static constexpr std::size_t MAX_CODES = 1000;
  static constexpr int MAX_FAILS = 99;
  // About 31 years; a longer play counts as this long.
  static constexpr std::int64_t MAX_SECONDS = 999999999;
  // Far more boards than anyone plays; the counter stops there.
  static constexpr std::int64_t MAX_SEED_COUNTER = 9000000000000000;

  struct Best {
    int fails = 0;
    std::int64_t seconds = 0;
    bool operator==(const Best&) const = default;
  };
  struct Choice {
    int width = 10;
    int height = 10;
    Difficulty difficulty = Difficulty::NORMAL;
    bool operator==(const Choice&) const = default;
  };

  // FILE_NAME in the folder of the statistics file in use.
  static std::string path_beside(const std::string& stats_path);

  // Each value judged on its own; a result whose code does not parse or
  // whose numbers are out of range is dropped, a code listed twice keeps its
  // better result.
  static GeneratedResults parse(std::string_view text);
  std::string serialize() const;

  // Resets, then reads the file; false when it is missing or unreadable.
  bool load_from(const std::string& path);
  // Merges into what the file holds now: the better result per code (this
  // copy's codes the newest), the larger counter, and the choice this copy
  // made if it made one. Takes the merged values on success.
  bool save_to(const std::string& path);
  // Two copies' files that both changed since `base`: as a save merges
  // them, `mine` having made a choice when its choice is not base's.
  static StoreJson merged_copies(const StoreJson& base, const StoreJson& mine, const StoreJson& theirs);

  // Codes go by their canonical form, however they were typed.
  std::optional<Best> best(const std::string& code) const;
  // Fewer lives lost is better, then fewer seconds. Ignored for a code
  // that does not parse or fails out of range.
  void record_win(const std::string& code, int fails, std::int64_t seconds);

  // A seed no earlier call handed out: an integer mix of the counter, which
  // moves on.
  std::uint32_t take_next_seed();
  // Takes the next seed of the file at `path` and saves the counter back at
  // once, read fresh so a seed another copy of the game handed out meanwhile
  // is not handed out again.
  static std::uint32_t take_seed_in(const std::string& path);
  std::int64_t seed_counter() const { return _seed_counter; }

  // The size and difficulty last chosen in the Endless view.
  Choice choice() const { return _choice; }
  // Ignored for a size the boards do not have.
  void set_choice(const Choice& choice);

 private:
  static GeneratedResults _from_root(const StoreJson& root);
  StoreJson _root() const;
  void _merge_into(GeneratedResults& file) const;
  // The result counts as the newest; the oldest code goes past MAX_CODES.
  void _add(const std::string& code, const Best& result);

  std::map<std::string, Best> _best;
  // The codes of _best, oldest first.
  std::vector<std::string> _order;
  std::int64_t _seed_counter = 0;
  Choice _choice;
  bool _choice_made = false;
};

}  // namespace gf
