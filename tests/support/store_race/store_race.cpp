// Plays like a copy of the game against one statistics file: loads it once,
// then each round clears cells, wins a level of its own (with its time, without hints) and saves, as a
// finished play does. The store tests run two of these at once.
// Usage: store_race <stats file> <settings file> <tag> <rounds> <cells per round>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/audio_settings.h"
#include "core/stats.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: store_race <stats> <settings> <tag> <rounds> <cells>\n");
    return 2;
  }
  const std::string stats_path = argv[1];
  const std::string settings_path = argv[2];
  const std::string tag = argv[3];
  const int rounds = std::atoi(argv[4]);
  const int cells = std::atoi(argv[5]);
  gf::Stats stats;
  stats.load_from(stats_path);
  for (int round = 0; round < rounds; ++round) {
    stats.begin_run();
    for (int i = 0; i < cells; ++i) stats.register_clear();
    stats.end_run();
    const std::string level = "race_" + tag + "_" + std::to_string(round) + ".json";
    stats.record_win(level, round % 3);
    stats.record_seconds(level, round);
    stats.record_won_without_hints(level);
    if (!stats.save_to(stats_path)) return 1;
    gf::AudioSettings settings;
    settings.music_volume = round / static_cast<double>(rounds);
    if (!settings.save_to(settings_path)) return 1;
  }
  return 0;
}
