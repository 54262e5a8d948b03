#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/io.h"

namespace gf::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::string file(const std::string& name) const { return (_path / name).string(); }
  // Writes a file below the folder, creating its parents.
  std::string write(const std::string& name, const std::string& contents) const;

 private:
  std::filesystem::path _path;
};

// Disk access below a temporary resource root and user folder, recording the
// error log and standard output instead of printing them. Becomes the
// process's Io for its lifetime.
// Base-from-member: the scratch folder exists before DiskIo points into it.
struct ScratchFolder {
  TempDir scratch_dir;
};

class RecordingIo : private ScratchFolder, public DiskIo {
 public:
  RecordingIo();
  explicit RecordingIo(const std::filesystem::path& resource_root);

  void log_error(std::string_view line) override { errors.emplace_back(line); }
  void print_line(std::string_view line) override { output.emplace_back(line); }

  const TempDir& scratch() const { return scratch_dir; }

  std::vector<std::string> errors;
  std::vector<std::string> output;

 private:
  ScopedIo _scope;
};

// Sets environment variables for a test and puts the previous values back.
class ScopedEnv {
 public:
  explicit ScopedEnv(std::initializer_list<const char*> names);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  // Nothing unsets the variable.
  static void set(const char* name, const std::optional<std::string>& value);

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// The project's own source folder, for tests that read the shipped assets.
std::filesystem::path source_dir();

// A whole file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
std::vector<std::string> lines_of(const std::string& text);
// Every file and folder below a root with its contents ("name/" for a
// folder), to compare before and after.
std::map<std::string, std::string> folder_snapshot(const std::filesystem::path& root);
// Single-quoted for /bin/sh, whatever the text holds.
std::string shell_quoted(const std::string& text);
// The exit code from a std::system status, or -1 when the program did not exit.
int exit_code_of(int status);

struct ProgramRun {
  int exit_code = -1;
  std::vector<std::string> out;
  std::vector<std::string> err;
};

// Runs a built program in `dir` (its resource tree there) with the arguments,
// collecting its output lines.
ProgramRun run_program(const TempDir& dir, const std::string& program, const std::vector<std::string>& args = {});

}  // namespace gf::testing
