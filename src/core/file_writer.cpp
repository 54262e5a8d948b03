#include "core/file_writer.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace gf {

FileWriter FileWriter::open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  return FileWriter(file, file != nullptr ? FILE_OK : FILE_CANT_OPEN);
}

FileWriter::FileWriter(FileWriter&& other) noexcept
    : _file(std::exchange(other._file, nullptr)),
      _open_code(other._open_code),
      _write_failed(other._write_failed) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this != &other) {
    close();
    _file = std::exchange(other._file, nullptr);
    _open_code = other._open_code;
    _write_failed = other._write_failed;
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

bool FileWriter::write_bytes(std::span<const std::uint8_t> bytes) {
  return _write_raw(bytes.data(), bytes.size());
}

bool FileWriter::write_u16_le(std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
  return _write_raw(bytes, sizeof bytes);
}

bool FileWriter::write_u32_le(std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return _write_raw(bytes, sizeof bytes);
}

int FileWriter::close() {
  if (_open_code != FILE_OK) return _open_code;
  if (_file != nullptr && std::fclose(std::exchange(_file, nullptr)) != 0) _write_failed = true;
  return _write_failed ? FILE_CANT_WRITE : FILE_OK;
}

int create_directories(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!path.empty()) fs::create_directories(path, error);
  // Judged by the outcome: an existing folder is success, and some library
  // versions report an error for a closing slash even though they created it.
  return !path.empty() && fs::is_directory(path, error) ? FILE_OK : FILE_CANT_CREATE_DIR;
}

}  // namespace gf
