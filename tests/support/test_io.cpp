/*
 * Gives tests their surroundings: scratch folders, a recording Io, saved environment variables,
 * and child programs run through the shell. Destructors remove the folders and put the variables
 * back, so a test that returns early still cleans up. run_program ties the helpers together: it
 * quotes the command, sends both output streams to files in the caller's folder, waits for the
 * exit, then reads them back as lines.
 */
#include "support/test_io.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace gf::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp writes the chosen name over the six X's, so it needs a string of its own to change.
  std::string pattern = (fs::temp_directory_path() / "glitchfield-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  _path = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(_path, error);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  const fs::path target = _path / name;
  fs::create_directories(target.parent_path());
  // The unnamed stream closes at the end of the statement, so the bytes are written out before the
  // path is returned.
  std::ofstream(target, std::ios::binary) << contents;
  return target.string();
}

RecordingIo::RecordingIo() : DiskIo(scratch_dir.path() / "resources", scratch_dir.path() / "user"), _scope(*this) {}

RecordingIo::RecordingIo(const fs::path& resource_root)
    : DiskIo(resource_root, scratch_dir.path() / "user"), _scope(*this) {}

fs::path source_dir() { return fs::path(GF_SOURCE_DIR); }

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::string> folder_snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    if (entry.is_directory()) {
      // The slash keeps an empty folder distinct from an empty file of the same name.
      entries[name + "/"] = "";
      continue;
    }
    entries[name] = read_file(entry.path());
  }
  return entries;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds \' and reopens them:
  // it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int exit_code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

ProgramRun run_program(const TempDir& dir, const std::string& program, const std::vector<std::string>& args) {
  std::string command =
      "cd " + shell_quoted(dir.path().string()) + " && " + shell_quoted(std::string(GF_BIN_DIR "/") + program);
  for (const auto& arg : args) command.append(" ").append(shell_quoted(arg));
  command += " >.stdout 2>.stderr";
  ProgramRun run;
  run.exit_code = exit_code_of(std::system(command.c_str()));
  run.out = lines_of(read_file(dir.path() / ".stdout"));
  run.err = lines_of(read_file(dir.path() / ".stderr"));
  return run;
}

ScopedEnv::ScopedEnv(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // An unset variable is kept apart from an empty one, so the destructor can unset it again.
    _saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
}

ScopedEnv::~ScopedEnv() {
  for (const auto& [name, value] : _saved) set(name.c_str(), value);
}

void ScopedEnv::set(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace gf::testing
