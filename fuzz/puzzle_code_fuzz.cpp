// Reads arbitrary bytes as a typed or pasted puzzle code: whatever parses is
// a valid recipe whose code reads back as the same recipe, and whatever does
// not says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/puzzle_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::PuzzleCodeResult parsed = gf::PuzzleCode::parse(text);
  if (!parsed.ok) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  if (!parsed.error.empty() || !parsed.recipe.is_valid()) std::abort();
  const std::string code = gf::PuzzleCode::of(parsed.recipe);
  const gf::PuzzleCodeResult again = gf::PuzzleCode::parse(code);
  if (!again.ok || again.recipe != parsed.recipe) std::abort();
  return 0;
}
