#pragma once

#include <optional>
#include <string>
#include <utility>

namespace gf {

// A value built from data that came from outside (a saved play, say), or
// why the data was refused. Nothing throws: the caller looks at ok().
template <typename T>
struct Checked {
  std::optional<T> value;  // present exactly when the data was accepted
  std::string error;       // why it was refused, otherwise

  static Checked accepted(T accepted_value) { return {std::move(accepted_value), {}}; }
  static Checked refused(std::string why) { return {std::nullopt, std::move(why)}; }
  bool ok() const { return value.has_value(); }
};

}  // namespace gf
