/*
 * Runs plainly_has_no_sound_output over a table of machines, each described by a driver name, a
 * server name, a runtime folder and a list of paths that count as present. The path lookup handed
 * to the probe searches that list instead of the disk. A single clue that applies is enough to
 * expect false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace gf {
namespace {

struct ClueCase {
  const char* name;
  const char* audio_driver;
  const char* pulse_server;
  const char* runtime_dir;
  std::vector<std::string> present;
  // The expected answer. Sockets under /run/user/0 leave it true while the runtime folder is
  // /run/user/1000, since they are no clue for this user.
  bool silent;
};

TEST(SoundOutputProbe, SkipsTheDeviceOnlyWhenNothingCouldSound) {
  const std::vector<ClueCase> cases{
      {"bare machine", "", "", "/run/user/1000", {}, true},
      {"no runtime folder either", "", "", "", {}, true},
      {"driver asked for", "dummy", "", "", {}, false},
      {"named PulseAudio server", "", "tcp:speakers", "", {}, false},
      {"PulseAudio socket", "", "", "/run/user/1000", {"/run/user/1000/pulse/native"}, false},
      {"PipeWire socket", "", "", "/run/user/1000", {"/run/user/1000/pipewire-0"}, false},
      {"sockets of another user",
       "",
       "",
       "/run/user/1000",
       {"/run/user/0/pulse/native", "/run/user/0/pipewire-0"},
       true},
      {"unset runtime folder is not the root", "", "", "", {"/pulse/native", "/pipewire-0"}, true},
      {"ALSA devices", "", "", "/run/user/1000", {"/dev/snd"}, false},
      {"OSS device", "", "", "", {"/dev/dsp"}, false},
  };
  for (const ClueCase& c : cases) {
    // Paths are compared as whole strings, so a row has to spell out the exact path the probe asks
    // for.
    const SoundOutputClues clues{c.audio_driver, c.pulse_server, c.runtime_dir, [&c](const std::string& path) {
                                   return std::find(c.present.begin(), c.present.end(), path) != c.present.end();
                                 }};
    EXPECT_EQ(plainly_has_no_sound_output(clues), c.silent) << c.name;
  }
}

}  // namespace
}  // namespace gf
