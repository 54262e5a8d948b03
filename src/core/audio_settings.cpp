#include "core/audio_settings.h"

#include <algorithm>

#include "core/json_text.h"
#include "core/store_file.h"

namespace gf {

namespace {

double read_volume(const StoreJson& root, const char* key) {
  const auto found = root.find(key);
  if (found == root.end() || !found->is_number()) return AudioSettings::DEFAULT_VOLUME;
  return std::clamp(found->get<double>(), 0.0, 1.0);
}

bool read_switch(const StoreJson& root, const char* key, bool fallback = false) {
  const auto found = root.find(key);
  return found != root.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

}  // namespace

std::string AudioSettings::default_path() { return StoreFile::default_path(FILE_NAME); }

std::string AudioSettings::path_from_args(const std::vector<std::string>& args) {
  return StoreFile::path_from_args(args, PATH_ARG_PREFIX, FILE_NAME);
}

AudioSettings AudioSettings::parse(std::string_view text) { return from_root(parse_store_json_text(text).value); }

AudioSettings AudioSettings::from_root(const StoreJson& root) {
  AudioSettings settings;
  if (!root.is_object()) return settings;
  settings.music_volume = read_volume(root, "music_volume");
  settings.sfx_volume = read_volume(root, "sfx_volume");
  settings.music_muted = read_switch(root, "music_muted");
  settings.sfx_muted = read_switch(root, "sfx_muted");
  settings.reduce_motion = read_switch(root, "reduce_motion");
  settings.mark_finished_clues = read_switch(root, "mark_finished_clues", true);
  return settings;
}

StoreJson AudioSettings::root() const {
  return {{"mark_finished_clues", mark_finished_clues},
          {"music_muted", music_muted},
          {"music_volume", music_volume},
          {"reduce_motion", reduce_motion},
          {"sfx_muted", sfx_muted},
          {"sfx_volume", sfx_volume}};
}

std::string AudioSettings::serialize() const { return StoreFile::text_of(root()); }

bool AudioSettings::load_from(const std::string& path) { return StoreFile(path).load_into(*this, from_root); }

// The player's latest choice wins; the lock only keeps a damaged file from
// being replaced unseen and two writers from meeting.
bool AudioSettings::save_to(const std::string& path) const {
  return StoreFile(path).save([this](const StoreJson&) { return root(); }) == StoreFile::Saved::SAVED;
}

}  // namespace gf
