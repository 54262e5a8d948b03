#include "support/test_io.h"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace gf::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "glitchfield-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  _path = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  fs::remove_all(_path, error);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  const fs::path target = _path / name;
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary) << contents;
  return target.string();
}

RecordingIo::RecordingIo()
    : DiskIo(scratch_dir.path() / "resources", scratch_dir.path() / "user"), _scope(*this) {}

RecordingIo::RecordingIo(const fs::path& resource_root)
    : DiskIo(resource_root, scratch_dir.path() / "user"), _scope(*this) {}

fs::path source_dir() { return fs::path(GF_SOURCE_DIR); }

}  // namespace gf::testing
