// Reads arbitrary bytes as a statistics file; what is read must be in range
// and survive a write and a second read unchanged. What is salvaged from a
// damaged file is an object, and a file read whole is read as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json_text.h"
#include "core/stats.h"
#include "core/store_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::Stats stats = gf::Stats::parse(text);
  if (stats.lifetime_cleared() < 0 || stats.lifetime_cleared() > gf::Stats::MAX_LIFETIME_CLEARED) {
    std::abort();
  }
  const std::string written = stats.serialize();
  if (gf::Stats::parse(written).serialize() != written) std::abort();

  const gf::StoreFile::Contents stored = gf::StoreFile::judge(std::string(text));
  if (!stored.root.is_object()) std::abort();
  if (stored.read == gf::StoreFile::Read::READ && stored.root != gf::StoreJson::object() &&
      stored.root != gf::StoreJson::parse(text, nullptr, false)) {
    std::abort();
  }
  return 0;
}
