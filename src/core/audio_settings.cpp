#include "core/audio_settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/game_args.h"
#include "core/io.h"

namespace gf {

using nlohmann::json;

namespace {

double read_volume(const json& root, const char* key) {
  const auto found = root.find(key);
  if (found == root.end() || !found->is_number()) return AudioSettings::DEFAULT_VOLUME;
  return std::clamp(found->get<double>(), 0.0, 1.0);
}

bool read_switch(const json& root, const char* key) {
  const auto found = root.find(key);
  return found != root.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

std::string AudioSettings::default_path() {
  return io().user_data_dir() + "/" + std::string(FILE_NAME);
}

std::string AudioSettings::path_from_args(const std::vector<std::string>& args) {
  return GameArgs::from_list(args).last_filled_value(PATH_ARG_PREFIX).value_or(default_path());
}

AudioSettings AudioSettings::parse(std::string_view text) {
  AudioSettings settings;
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) return settings;
  settings.music_volume = read_volume(root, "music_volume");
  settings.sfx_volume = read_volume(root, "sfx_volume");
  settings.music_muted = read_switch(root, "music_muted");
  settings.sfx_muted = read_switch(root, "sfx_muted");
  settings.reduce_motion = read_switch(root, "reduce_motion");
  return settings;
}

std::string AudioSettings::serialize() const {
  const json root = {{"music_volume", music_volume},   {"sfx_volume", sfx_volume},
                     {"music_muted", music_muted},     {"sfx_muted", sfx_muted},
                     {"reduce_motion", reduce_motion}};
  return root.dump(2) + "\n";
}

bool AudioSettings::load_from(const std::string& path) {
  *this = AudioSettings{};
  if (!io().exists(path)) return false;
  const auto text = io().read_text(path);
  if (!text) return false;
  *this = parse(*text);
  return true;
}

bool AudioSettings::save_to(const std::string& path) const {
  return io().replace_file(path, serialize(), Io::MissingFolders::CREATE);
}

}  // namespace gf
