#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// What the core needs of the machine: the read-only resource tree, ordinary
// files, the per-user data folder, the error log and standard output. The
// process has one current Io; tests swap in their own with ScopedIo.
class Io {
 public:
  virtual ~Io() = default;

  // A path relative to the resource tree ("assets/...") is looked up there
  // first; any other path is an ordinary file path.
  virtual std::optional<std::string> read_text(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Names of the plain files directly inside a resource folder, unsorted.
  virtual std::vector<std::string> list_resource_folder(const std::string& folder) = 0;
  // Whether replace_file may make the folders a path needs.
  enum class MissingFolders { CREATE, FAIL };
  // Replaces the file through a temporary sibling and a rename, so a failed
  // write never truncates the old file.
  virtual bool replace_file(const std::string& path, std::string_view contents, MissingFolders missing_folders) = 0;
  // Per-user data folder, with no closing slash.
  virtual std::string user_data_dir() = 0;
  virtual void log_error(std::string_view line) = 0;
  virtual void print_line(std::string_view line) = 0;
};

Io& io();

// Files on disk below a resource root; logs to standard error.
class DiskIo : public Io {
 public:
  DiskIo(std::filesystem::path resource_root, std::filesystem::path user_data_dir);
  // Resources in the current folder, user data in the platform's usual place.
  static DiskIo for_current_folder();
  // $XDG_DATA_HOME/glitchfield, else ~/.local/share/glitchfield.
  static std::filesystem::path default_user_data_dir();

  std::optional<std::string> read_text(const std::string& path) override;
  bool exists(const std::string& path) override;
  std::vector<std::string> list_resource_folder(const std::string& folder) override;
  bool replace_file(const std::string& path, std::string_view contents, MissingFolders missing_folders) override;
  std::string user_data_dir() override;
  void log_error(std::string_view line) override;
  void print_line(std::string_view line) override;

  const std::filesystem::path& resource_root() const { return _resource_root; }

  // Runs after every successful replace_file: the browser keeps files in
  // memory until they are written back to its storage.
  void set_after_replace(std::function<void()> listener) { _after_replace = std::move(listener); }

 private:
  std::filesystem::path resolve(const std::string& path) const;
  std::filesystem::path _resource_root;
  std::filesystem::path _user_data_dir;
  std::function<void()> _after_replace;
};

// Makes an Io the current one for its lifetime.
class ScopedIo {
 public:
  explicit ScopedIo(Io& replacement);
  ~ScopedIo();
  ScopedIo(const ScopedIo&) = delete;
  ScopedIo& operator=(const ScopedIo&) = delete;

 private:
  Io* _previous;
};

}  // namespace gf
