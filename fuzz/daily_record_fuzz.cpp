// Reads arbitrary bytes as a daily record and as the endless results: what
// is read stays in bounds and survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/daily_record.h"
#include "core/generated_results.h"
#include "core/grid.h"

namespace {

template <typename Store>
void expect_stable(const Store& store) {
  const std::string written = store.serialize();
  if (Store::parse(written).serialize() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const gf::DailyRecord record = gf::DailyRecord::parse(text);
  if (record.best_streak() < 0 || record.current_streak(gf::CalendarDate::from_days(20000)) > record.best_streak()) {
    std::abort();
  }
  expect_stable(record);

  const gf::GeneratedResults results = gf::GeneratedResults::parse(text);
  if (results.seed_counter() < 0 || results.seed_counter() > gf::GeneratedResults::MAX_SEED_COUNTER) std::abort();
  const gf::GeneratedResults::Choice choice = results.choice();
  if (!gf::Grid::is_valid_size(choice.width, choice.height)) std::abort();
  expect_stable(results);
  return 0;
}
