// Any bytes given to the puzzle loader give a result record: no crash, no
// exception, and a message exactly when the puzzle is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/puzzle_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::PuzzleLoader::Result result = gf::PuzzleLoader::parse(text);
  if (result.ok != result.error.empty() || result.ok != result.grid.has_value()) std::abort();
  if (result.ok && result.picture.size() != static_cast<std::size_t>(result.grid->height())) {
    std::abort();
  }
  return 0;
}
