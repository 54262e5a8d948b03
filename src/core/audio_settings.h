#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"

namespace gf {

// The player's sound, motion and board preferences, kept in "settings.json".
struct AudioSettings {
  static constexpr std::string_view FILE_NAME = "settings.json";
  static constexpr std::string_view PATH_ARG_PREFIX = "--settings-file=";
  static constexpr double DEFAULT_VOLUME = 0.8;
  // The text sizes offered, in per cent of the game's own.
  static constexpr std::array<int, 3> TEXT_SIZES{100, 125, 150};
  static constexpr int DEFAULT_TEXT_SIZE = 100;

  double music_volume = DEFAULT_VOLUME;
  double sfx_volume = DEFAULT_VOLUME;
  bool music_muted = false;
  bool sfx_muted = false;
  bool reduce_motion = false;
  // Dims the clues the player has finished; a file from before the switch has it on.
  bool mark_finished_clues = true;
  // Keeps the white flash and the shake out of a loss.
  bool reduce_flashes = false;
  // Of the board's clues and counts and the bar's labels: one of TEXT_SIZES.
  int text_size = DEFAULT_TEXT_SIZE;

  // What a new player starts with: reduce motion and reduce flashes on when
  // the system asks for reduced motion.
  static AudioSettings for_new_player(bool system_reduces_motion);
  static bool is_text_size(std::int64_t percent);
  float text_scale() const { return static_cast<float>(text_size) / 100.0f; }

  // FILE_NAME in the per-user data folder of the current Io.
  static std::string default_path();
  // The last "--settings-file=" switch with a path, else default_path().
  static std::string path_from_args(const std::vector<std::string>& args);

  // Values read from a file's text, each one falling back to its default
  // when missing or malformed; a file from before reduce flashes existed
  // takes it from the system's preference.
  static AudioSettings parse(std::string_view text, bool system_reduces_motion = false);
  static AudioSettings from_root(const StoreJson& root, bool system_reduces_motion = false);
  StoreJson root() const;
  std::string serialize() const;

  // Reads the file, or takes a new player's settings when it is missing or
  // unreadable (then false). Clears away temporary files of dead saves.
  bool load_from(const std::string& path, bool system_reduces_motion = false);
  bool save_to(const std::string& path) const;

  friend bool operator==(const AudioSettings&, const AudioSettings&) = default;
};

}  // namespace gf
