// Reads arbitrary bytes as a settings file; volumes must stay within 0..1
// and the values must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/audio_settings.h"

namespace {

bool is_volume(double value) { return value >= 0.0 && value <= 1.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::AudioSettings settings = gf::AudioSettings::parse(text);
  if (!is_volume(settings.music_volume) || !is_volume(settings.sfx_volume)) std::abort();
  if (!(gf::AudioSettings::parse(settings.serialize()) == settings)) std::abort();
  return 0;
}
