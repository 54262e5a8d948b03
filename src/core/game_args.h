#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The command-line arguments meant for the game: those after a lone "--",
// or, without one, every argument after the program's name.
class GameArgs {
 public:
  GameArgs() = default;
  static GameArgs from_command_line(int argc, const char* const* argv);
  static GameArgs from_list(std::vector<std::string> args);

  // The arguments the process was started with; screens read them when they
  // start up. Empty until the program sets them.
  static const GameArgs& process();
  static void set_process(GameArgs args);

  const std::vector<std::string>& list() const { return _args; }

  // A switch matched exactly, such as "--demo-win".
  bool has(std::string_view exact) const;
  // The rest after a prefix switch such as "--puzzle=": the last, the first or
  // all occurrences, in order.
  std::optional<std::string> last_value(std::string_view prefix) const;
  std::optional<std::string> first_value(std::string_view prefix) const;
  std::vector<std::string> all_values(std::string_view prefix) const;
  // The last occurrence that has something after the prefix; empty ones are
  // ignored.
  std::optional<std::string> last_filled_value(std::string_view prefix) const;

 private:
  explicit GameArgs(std::vector<std::string> args) : _args(std::move(args)) {}
  std::vector<std::string> _args;
};

}  // namespace gf
