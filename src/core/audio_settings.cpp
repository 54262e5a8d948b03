/*
 * Turns the player's preferences into a JSON object and back, one key per field. Loading goes
 * through from_root, which checks each key on its own, so a bad value costs only that setting.
 * Saving and serialize both build from root(), so its key names must match those from_root reads.
 */
#include "core/audio_settings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/json_text.h"
#include "core/store_file.h"

namespace gf {

namespace {

// A number outside 0 to 1 moves to the nearer end, so 1.7 gives 1.0, but a missing key or a
// non-number gives 0.8.
double read_volume(const StoreJson& root, const char* key) {
  const auto found = root.find(key);
  if (found == root.end() || !found->is_number()) return AudioSettings::DEFAULT_VOLUME;
  return std::clamp(found->get<double>(), 0.0, 1.0);
}

// Only a JSON true or false counts; a 1 gives the fallback.
bool read_switch(const StoreJson& root, const char* key, bool fallback = false) {
  const auto found = root.find(key);
  return found != root.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

int read_text_size(const StoreJson& root) {
  const std::optional<std::int64_t> stored = stored_count(root, "text_size", AudioSettings::TEXT_SIZES.back());
  // The cast follows the membership test, so only an offered size is narrowed; 110 gives 100.
  return stored && AudioSettings::is_text_size(*stored) ? static_cast<int>(*stored) : AudioSettings::DEFAULT_TEXT_SIZE;
}

}  // namespace

AudioSettings AudioSettings::for_new_player(bool system_reduces_motion) {
  AudioSettings settings;
  settings.reduce_motion = system_reduces_motion;
  settings.reduce_flashes = system_reduces_motion;
  return settings;
}

bool AudioSettings::is_text_size(std::int64_t percent) {
  return std::find(TEXT_SIZES.begin(), TEXT_SIZES.end(), percent) != TEXT_SIZES.end();
}

std::string AudioSettings::default_path() { return StoreFile::default_path(FILE_NAME); }

std::string AudioSettings::path_from_args(const std::vector<std::string>& args) {
  return StoreFile::path_from_args(args, PATH_ARG_PREFIX, FILE_NAME);
}

AudioSettings AudioSettings::parse(std::string_view text, bool system_reduces_motion) {
  return from_root(parse_store_json_text(text).value, system_reduces_motion);
}

AudioSettings AudioSettings::from_root(const StoreJson& root, bool system_reduces_motion) {
  AudioSettings settings;
  // Set before the object check, so a root that is no object still follows the system on flashes.
  settings.reduce_flashes = system_reduces_motion;
  if (!root.is_object()) return settings;
  settings.music_volume = read_volume(root, "music_volume");
  settings.sfx_volume = read_volume(root, "sfx_volume");
  settings.music_muted = read_switch(root, "music_muted");
  settings.sfx_muted = read_switch(root, "sfx_muted");
  // A file without this key means off even when the system asks for reduced motion; only
  // for_new_player takes it from there.
  settings.reduce_motion = read_switch(root, "reduce_motion");
  settings.mark_finished_clues = read_switch(root, "mark_finished_clues", true);
  settings.reduce_flashes = read_switch(root, "reduce_flashes", system_reduces_motion);
  settings.text_size = read_text_size(root);
  return settings;
}

StoreJson AudioSettings::root() const {
  return {{"mark_finished_clues", mark_finished_clues},
          {"music_muted", music_muted},
          {"music_volume", music_volume},
          {"reduce_flashes", reduce_flashes},
          {"reduce_motion", reduce_motion},
          {"sfx_muted", sfx_muted},
          {"sfx_volume", sfx_volume},
          {"text_size", text_size}};
}

std::string AudioSettings::serialize() const { return StoreFile::text_of(root()); }

bool AudioSettings::load_from(const std::string& path, bool system_reduces_motion) {
  const std::optional<StoreJson> stored = StoreFile(path).load();
  *this = stored ? from_root(*stored, system_reduces_motion) : for_new_player(system_reduces_motion);
  return stored.has_value();
}

// The player's latest choice wins; the lock only keeps a damaged file from
// being replaced unseen and two writers from meeting.
bool AudioSettings::save_to(const std::string& path) const {
  // The stored content is ignored and the whole object is returned anew, so keys that root() does
  // not list are not carried over.
  return StoreFile(path).save([this](const StoreJson&) { return root(); }) == StoreFile::Saved::SAVED;
}

}  // namespace gf
