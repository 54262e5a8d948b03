#pragma once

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

  double music_volume = DEFAULT_VOLUME;
  double sfx_volume = DEFAULT_VOLUME;
  bool music_muted = false;
  bool sfx_muted = false;
  bool reduce_motion = false;
  // Dims the clues the player has finished; a file from before the switch has it on.
  bool mark_finished_clues = true;

  // FILE_NAME in the per-user data folder of the current Io.
  static std::string default_path();
  // The last "--settings-file=" switch with a path, else default_path().
  static std::string path_from_args(const std::vector<std::string>& args);

  // Values read from a file's text, each one falling back to its default
  // when missing or malformed.
  static AudioSettings parse(std::string_view text);
  static AudioSettings from_root(const StoreJson& root);
  StoreJson root() const;
  std::string serialize() const;

  // Resets to the defaults, then reads the file; false when it is missing
  // or unreadable. Clears away temporary files of dead saves.
  bool load_from(const std::string& path);
  bool save_to(const std::string& path) const;

  friend bool operator==(const AudioSettings&, const AudioSettings&) = default;
};

}  // namespace gf
