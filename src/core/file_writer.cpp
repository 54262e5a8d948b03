#include "core/file_writer.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gf {

namespace fs = std::filesystem;

namespace {

// Only ordinary files are replaced by a rename: renaming over a device or a
// pipe would swap the node itself for a plain file.
bool is_replaceable(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular;
}

// A link's target is the file to replace, so the player's link stays a link.
fs::path final_target(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

// A name no other writer has, made with O_EXCL so that nothing planted at it
// (a link, another copy's file) is ever followed or shared.
std::FILE* create_temporary_sibling(const fs::path& target, std::string& name) {
  std::string pattern = temporary_prefix_of(target.string()) + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  // mkstemp makes it private; the file it replaces was readable as usual.
  ::fchmod(fd, 0644);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(pattern.c_str());
    return nullptr;
  }
  name = std::move(pattern);
  return file;
}

// The rename itself lives in the folder: without this a power cut can undo it.
void sync_folder_of(const fs::path& path) {
  const int fd = ::open(folder_of(path.string()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string folder_of(const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

std::string temporary_prefix_of(const std::string& path) { return path + ".tmp-"; }

FileWriter FileWriter::open(const std::string& path) {
  if (path.empty()) return FileWriter(nullptr, FILE_CANT_OPEN, {}, {});
  const fs::path target = final_target(fs::path(path));
  if (!is_replaceable(target)) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    return FileWriter(file, file != nullptr ? FILE_OK : FILE_CANT_OPEN, target.string(), {});
  }
  std::string temporary;
  std::FILE* file = create_temporary_sibling(target, temporary);
  return FileWriter(file, file != nullptr ? FILE_OK : FILE_CANT_OPEN, target.string(), temporary);
}

FileWriter::FileWriter(std::FILE* file, int open_code, std::string target, std::string temporary)
    : _file(file), _open_code(open_code), _target(std::move(target)), _temporary(std::move(temporary)) {}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : _file(std::exchange(other._file, nullptr)),
      _open_code(other._open_code),
      _write_failed(other._write_failed),
      _target(std::move(other._target)),
      _temporary(std::exchange(other._temporary, {})) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this != &other) {
    close();
    _file = std::exchange(other._file, nullptr);
    _open_code = other._open_code;
    _write_failed = other._write_failed;
    _target = std::move(other._target);
    _temporary = std::exchange(other._temporary, {});
  }
  return *this;
}

FileWriter::~FileWriter() { close(); }

bool FileWriter::_write_raw(const void* data, std::size_t size) {
  const bool ok = _file != nullptr && std::fwrite(data, 1, size, _file) == size;
  if (!ok) _write_failed = true;
  return ok;
}

bool FileWriter::write_text(std::string_view text) { return _write_raw(text.data(), text.size()); }

bool FileWriter::write_bytes(std::span<const std::uint8_t> bytes) { return _write_raw(bytes.data(), bytes.size()); }

bool FileWriter::write_u16_le(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
  return _write_raw(bytes, sizeof bytes);
}

bool FileWriter::write_u32_le(std::uint32_t value) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return _write_raw(bytes, sizeof bytes);
}

int FileWriter::close() {
  if (_open_code != FILE_OK) return _open_code;
  if (_file == nullptr) return _write_failed ? FILE_CANT_WRITE : FILE_OK;
  if (!_commit()) _write_failed = true;
  return _write_failed ? FILE_CANT_WRITE : FILE_OK;
}

bool FileWriter::_commit() {
  std::FILE* file = std::exchange(_file, nullptr);
  bool ok = !_write_failed && std::fflush(file) == 0;
  if (!_temporary.empty()) ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (_temporary.empty()) return ok;
  const std::string temporary = std::exchange(_temporary, {});
  if (ok && ::rename(temporary.c_str(), _target.c_str()) == 0) {
    sync_folder_of(fs::path(_target));
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

int create_directories(const std::string& path) {
  std::error_code error;
  if (!path.empty()) fs::create_directories(path, error);
  // Judged by the outcome: an existing folder is success, and some library
  // versions report an error for a closing slash even though they created it.
  return !path.empty() && fs::is_directory(path, error) ? FILE_OK : FILE_CANT_CREATE_DIR;
}

FolderLock FolderLock::take(const std::string& folder) {
  const std::string opened = folder.empty() ? "." : folder;
  const int fd = ::open(opened.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderLock(-1);
  for (int waited_ms = 0; waited_ms < WAIT_LIMIT_MS; waited_ms += RETRY_MS) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd);
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    ::usleep(RETRY_MS * 1000);
  }
  ::close(fd);
  return FolderLock(-1);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace gf
