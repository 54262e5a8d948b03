/*
 * Keeps the process's current Io and implements the one that works on disk. Callers reach it
 * through io(), and ScopedIo swaps the pointer behind that call. Reads and existence checks try
 * the resource root before the path as given, while replace_file uses its path as given and so
 * does not redirect into the root.
 */
#include "core/io.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "core/file_writer.h"

namespace gf {

namespace fs = std::filesystem;

namespace {

// Returns a reference to the pointer itself, so that ScopedIo can assign through it. The default
// DiskIo is built on the first call.
Io*& current_io() {
  static DiskIo process_default = DiskIo::for_current_folder();
  static Io* current = &process_default;
  return current;
}

void put_line(std::string_view line, std::FILE* out) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
}

}  // namespace

Io& io() { return *current_io(); }

ScopedIo::ScopedIo(Io& replacement) : _previous(current_io()) { current_io() = &replacement; }
// Puts back what was current at construction, so nested scopes must end in reverse order.
ScopedIo::~ScopedIo() { current_io() = _previous; }

DiskIo::DiskIo(fs::path resource_root, fs::path user_data_dir)
    : _resource_root(std::move(resource_root)), _user_data_dir(std::move(user_data_dir)) {}

DiskIo DiskIo::for_current_folder() { return DiskIo(fs::path("."), default_user_data_dir()); }

fs::path DiskIo::default_user_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over and HOME is tried next.
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "glitchfield";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local/share/glitchfield";
  return fs::path(".glitchfield");
}

fs::path DiskIo::resolve(const std::string& path) const {
  const fs::path given(path);
  // The tree's root itself is no file.
  if (given.empty()) return given;
  // With root "/opt/game", "assets/a.json" becomes "/opt/game/assets/a.json" if that exists;
  // otherwise it stays relative to the working directory.
  if (given.is_relative()) {
    std::error_code error;
    fs::path in_tree = _resource_root / given;
    if (fs::exists(in_tree, error)) return in_tree;
  }
  return given;
}

std::optional<std::string> DiskIo::read_text(const std::string& path) {
  std::error_code error;
  const fs::path resolved = resolve(path);
  if (!fs::is_regular_file(resolved, error)) return std::nullopt;
  // C's files rather than streams: the browser build then carries no stream library.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(resolved.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  // Read straight into a string of the size on disk: a buffer grown on the
  // way and copied out would leave twice a large file's size behind.
  const std::uintmax_t size = fs::file_size(resolved, error);
  std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
  // Trims the string to what was really read, in case the file shrank. If its size was
  // unavailable, the string starts empty and the loop below reads everything.
  text.resize(std::fread(text.data(), 1, text.size(), in.get()));
  // Whatever the size did not tell (a file that grew meanwhile).
  char rest[4096];
  for (std::size_t got = 0; (got = std::fread(rest, 1, sizeof rest, in.get())) > 0;) text.append(rest, got);
  // fread returns a short count at the end of the file and on failure alike; this check keeps a
  // partial text from passing as whole.
  if (std::ferror(in.get()) != 0) return std::nullopt;
  return text;
}

bool DiskIo::exists(const std::string& path) {
  std::error_code error;
  return fs::exists(resolve(path), error);
}

std::vector<std::string> DiskIo::list_resource_folder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code forms do not throw on file system errors. A missing folder gives an empty list,
  // and a failure midway ends the loop with the names found so far.
  for (fs::directory_iterator it(_resource_root / folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
  }
  return names;
}

bool DiskIo::replace_file(const std::string& path, std::string_view contents, MissingFolders missing_folders) {
  const fs::path target(path);
  std::error_code error;
  if (missing_folders == MissingFolders::CREATE && target.has_parent_path()) {
    fs::create_directories(target.parent_path(), error);
  }
  if (path.empty() || fs::is_directory(target, error)) return false;
  FileWriter file = FileWriter::open(path);
  file.write_text(contents);
  // Success is judged by close() alone, and the listener runs only after it.
  if (file.close() != FILE_OK) return false;
  if (_after_replace) _after_replace();
  return true;
}

std::string DiskIo::user_data_dir() { return _user_data_dir.string(); }

void DiskIo::log_error(std::string_view line) { put_line(line, stderr); }

void DiskIo::print_line(std::string_view line) {
  put_line(line, stdout);
  // Standard output may be buffered when it is not a terminal; flushing hands over each line at
  // once.
  std::fflush(stdout);
}

}  // namespace gf
