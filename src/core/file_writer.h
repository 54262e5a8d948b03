#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace gf {

// Result codes of the file layer. They are printed by the tools and compared
// by callers, so their values never change.
inline constexpr int FILE_OK = 0;
inline constexpr int FILE_CANT_OPEN = 1;
inline constexpr int FILE_CANT_WRITE = 2;
inline constexpr int FILE_CANT_CREATE_DIR = 3;

// A file written from scratch. Every write reports whether it succeeded; a
// failed write is remembered, so close() tells whether the file holds
// everything that was written. A regular file (or a missing one) is written
// to a fresh temporary sibling that replaces it only when everything reached
// the disk, so a crash or a full disk never leaves it short; anything else
// (a device, a pipe) is written in place.
class FileWriter {
 public:
  static FileWriter open(const std::string& path);

  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&& other) noexcept;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter();

  int open_code() const { return _open_code; }
  bool is_open() const { return _file != nullptr; }

  bool write_text(std::string_view text);
  bool write_bytes(std::span<const std::uint8_t> bytes);
  bool write_u16_le(std::uint16_t value);
  bool write_u32_le(std::uint32_t value);

  // Flushes, syncs and puts the file in place. FILE_OK only when the file
  // opened, every write went through and the whole file reached the disk;
  // otherwise the old file, if any, is left as it was.
  int close();

 private:
  FileWriter(std::FILE* file, int open_code, std::string target, std::string temporary);
  bool _write_raw(const void* data, std::size_t size);
  bool _commit();

  std::FILE* _file = nullptr;
  int _open_code = FILE_CANT_OPEN;
  bool _write_failed = false;
  std::string _target;
  // Empty when writing in place.
  std::string _temporary;
};

// Creates a folder and any missing parents; FILE_OK when it exists afterwards.
int create_directories(const std::string& path);

// The folder a file lies in; "." for a bare file name.
std::string folder_of(const std::string& path);

// The prefix of the temporary siblings that FileWriter makes for a path.
std::string temporary_prefix_of(const std::string& path);

// An exclusive advisory lock on a folder, held for the object's lifetime;
// copies of the game that take it run their read-merge-write one at a time.
class FolderLock {
 public:
  // A copy that holds the lock longer is stuck (stopped, on a hung disk):
  // the game must not freeze with it.
  static constexpr int WAIT_LIMIT_MS = 2000;
  static constexpr int RETRY_MS = 2;

  // Waits for the lock; held() is false when the folder cannot be opened or
  // the lock stays taken past the limit.
  static FolderLock take(const std::string& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) = delete;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool held() const { return _fd >= 0; }

 private:
  explicit FolderLock(int fd) : _fd(fd) {}
  int _fd = -1;
};

}  // namespace gf
