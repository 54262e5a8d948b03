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

// A file opened for writing from scratch. Every write reports whether it
// succeeded; a failed write is remembered, so close() tells whether the file
// holds everything that was written.
class FileWriter {
 public:
  // Creates or truncates the file; open_code() says whether that worked.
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

  // Flushes and closes. FILE_OK only when the file opened, every write went
  // through and the buffered rest reached the disk.
  int close();

 private:
  FileWriter(std::FILE* file, int open_code) : _file(file), _open_code(open_code) {}
  bool _write_raw(const void* data, std::size_t size);

  std::FILE* _file = nullptr;
  int _open_code = FILE_CANT_OPEN;
  bool _write_failed = false;
};

// Creates a folder and any missing parents; FILE_OK when it exists afterwards.
int create_directories(const std::string& path);

}  // namespace gf
