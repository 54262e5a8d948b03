// Reads arbitrary bytes as a saved play: what is read stays in bounds,
// survives a write and a second read unchanged, and taken up on the board
// of the seeds either fits it as saved or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/grid.h"
#include "core/play_slot.h"

namespace {

// The board the seeds were saved on.
const gf::Grid& seed_board() {
  static const gf::Grid grid = *gf::Grid::from_rows({"#....", ".#...", ".....", "...#.", "....#"});
  return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::Checked<gf::PlaySlot> slot = gf::PlaySlot::parse(text);
  if (!slot.ok()) return 0;
  if (!gf::Grid::is_valid_size(slot.value->board.width, slot.value->board.height)) std::abort();
  if (slot.value->seconds < 0.0 || slot.value->seconds > gf::PlaySlot::MAX_SECONDS) std::abort();
  if (slot.value->hints_used < 0 || slot.value->hints_used > gf::PlaySlot::MAX_HINTS) std::abort();
  const std::string written = slot.value->serialize();
  const gf::Checked<gf::PlaySlot> again = gf::PlaySlot::parse(written);
  if (!again.ok() || again.value->serialize() != written) std::abort();

  const gf::Checked<gf::PlayModel> play = slot.value->play_on(seed_board(), 3);
  if (play.ok() && (play.value->is_finished() || play.value->snapshot().cells != slot.value->play.cells)) std::abort();
  return 0;
}
