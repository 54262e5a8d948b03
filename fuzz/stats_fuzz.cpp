// Reads arbitrary bytes as a statistics file; what is read must be in range
// and survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/stats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::Stats stats = gf::Stats::parse(text);
  if (stats.lifetime_cleared() < 0 || stats.lifetime_cleared() > gf::Stats::MAX_LIFETIME_CLEARED) {
    std::abort();
  }
  const std::string written = stats.serialize();
  if (gf::Stats::parse(written).serialize() != written) std::abort();
  return 0;
}
