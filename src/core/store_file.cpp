#include "core/store_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "core/file_writer.h"
#include "core/game_args.h"
#include "core/io.h"
#include "core/json_text.h"
#include "core/text_rules.h"

namespace gf {

namespace fs = std::filesystem;

namespace {

constexpr const char* JSON_WHITESPACE = " \t\r\n";

bool is_blank(const std::string& text) { return text.find_first_not_of(JSON_WHITESPACE) == std::string::npos; }

// The siblings of a file whose names start with the file's name and a suffix.
std::vector<fs::path> siblings_with_prefix(const std::string& path, const std::string& suffix) {
  const std::string prefix = fs::path(path).filename().string() + suffix;
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder_of(path), error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with(prefix)) found.push_back(it->path());
  }
  return found;
}

// Just past the string whose opening quote is at `quote`, its escapes
// skipped; the text's end for a string never closed.
std::size_t string_end(const std::string& text, std::size_t quote) {
  for (std::size_t i = quote + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return text.size();
}

// The first top-level object of a text, when something follows it (a stray
// byte, the tail of an older write): the braces outside strings are counted.
std::optional<std::string> leading_object(const std::string& text) {
  const std::size_t start = text.find_first_not_of(JSON_WHITESPACE);
  if (start == std::string::npos || text[start] != '{') return std::nullopt;
  int depth = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      i = string_end(text, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return text.substr(start, i + 1 - start);
    }
  }
  return std::nullopt;
}

// The end of the number that starts at `start`: its sign, digits, point and
// exponent characters.
std::size_t number_end(const std::string& text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos) ++end;
  return end;
}

// A number past a double's range (1e400) is still JSON, but the reader refuses
// the whole text for it; read as null, it drops only its own value.
std::string huge_numbers_as_null(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = string_end(text, i);
      result.append(text, i, end - i);
      i = end - 1;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::size_t end = number_end(text, i);
      const std::string number = text.substr(i, end - i);
      // The game keeps the C locale, so strtod reads JSON's decimal point.
      result += std::isinf(std::strtod(number.c_str(), nullptr)) ? "null" : number;
      i = end - 1;
    } else {
      result += c;
    }
  }
  return result;
}

// What a damaged file still holds: bytes that are not UTF-8 (they can only
// stand in strings) read by the rule that keys level names, numbers past a
// double's range read as null, and a whole object with something after it
// read without the rest.
StoreJson salvage(const std::string& text) {
  const std::string repaired = huge_numbers_as_null(valid_utf8(text));
  StoreJson root = parse_store_json_text(repaired).value;
  if (root.is_object()) return root;
  if (const auto object = leading_object(repaired)) root = parse_store_json_text(*object).value;
  return root.is_object() ? root : StoreJson::object();
}

// Sorts by name, which is by time for the stamps damaged copies carry.
std::string utc_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  return stamp;
}

}  // namespace

std::string StoreFile::default_path(std::string_view file_name) {
  return io().user_data_dir() + "/" + std::string(file_name);
}

std::string StoreFile::path_from_args(const std::vector<std::string>& args, std::string_view prefix,
                                      std::string_view file_name) {
  return GameArgs::from_list(args).last_filled_value(prefix).value_or(default_path(file_name));
}

std::string StoreFile::path_beside(const std::string& path, std::string_view file_name) {
  if (path.empty()) return {};
  return (fs::path(path).parent_path() / file_name).string();
}

std::string StoreFile::text_of(const StoreJson& root) {
  // Names that are not valid UTF-8 are written with replacement characters
  // rather than failing the whole save.
  return root.dump(2, ' ', false, StoreJson::error_handler_t::replace) + "\n";
}

StoreFile::Contents StoreFile::read() const {
  if (_path.empty() || !io().exists(_path)) return {};
  const auto text = io().read_text(_path);
  if (!text) return {Read::UNREADABLE, StoreJson::object(), {}};
  return judge(*text);
}

StoreFile::Contents StoreFile::judge(const std::string& text) {
  // Nothing was stored yet, so nothing is lost.
  if (is_blank(text)) return {Read::READ, StoreJson::object(), {}};
  StoreJson root = parse_store_json_text(text).value;
  if (!root.is_object()) return {Read::DAMAGED, salvage(text), text};
  return {Read::READ, std::move(root), {}};
}

void StoreFile::remove_stale_temporaries() const {
  const FolderLock lock = FolderLock::take(folder_of(_path));
  const auto oldest_live = fs::file_time_type::clock::now() - std::chrono::seconds(STALE_TEMPORARY_SECONDS);
  for (const fs::path& temporary : siblings_with_prefix(_path, temporary_prefix_of(""))) {
    std::error_code error;
    const auto written = fs::last_write_time(temporary, error);
    if (!error && written < oldest_live && fs::is_regular_file(fs::symlink_status(temporary, error))) {
      fs::remove(temporary, error);
    }
  }
}

std::optional<StoreJson> StoreFile::load() const {
  remove_stale_temporaries();
  Contents stored = read();
  if (stored.read == Read::MISSING || stored.read == Read::UNREADABLE) return std::nullopt;
  return std::move(stored.root);
}

StoreFile::Saved StoreFile::save(const Merge& merge) const {
  if (_path.empty()) return Saved::FAILED;
  std::error_code error;
  if (fs::path(_path).has_parent_path()) fs::create_directories(fs::path(_path).parent_path(), error);
  const FolderLock lock = FolderLock::take(folder_of(_path));
  // Without the lock this is the plain replace it always was: better than
  // no save at all.
  if (!lock.held()) io().log_error(format_text("Saving %s without the folder's lock", _path.c_str()));
  const Contents stored = read();
  if (stored.read == Read::UNREADABLE) {
    _notice_unreadable();
    return Saved::LEFT_UNREADABLE;
  }
  if (stored.read == Read::DAMAGED && !_keep_damaged_copy(stored.damaged_text)) return Saved::FAILED;
  const bool written = io().replace_file(_path, text_of(merge(stored.root)), Io::MissingFolders::FAIL);
  return written ? Saved::SAVED : Saved::FAILED;
}

bool StoreFile::_keep_damaged_copy(const std::string& text) const {
  const std::string stamped = _path + DAMAGED_SUFFIX + utc_stamp();
  std::string copy = stamped;
  for (int again = 1; io().exists(copy); ++again) copy = stamped + "-" + std::to_string(again);
  if (!io().replace_file(copy, text, Io::MissingFolders::FAIL)) {
    io().log_error(format_text("%s could not be read as a whole, nor copied aside; left as it is", _path.c_str()));
    return false;
  }
  io().log_error(format_text("%s could not be read as a whole; kept it as %s", _path.c_str(), copy.c_str()));
  std::vector<fs::path> copies = siblings_with_prefix(_path, DAMAGED_SUFFIX);
  std::sort(copies.begin(), copies.end());
  std::error_code error;
  for (std::size_t i = 0; i + MAX_DAMAGED_COPIES < copies.size(); ++i) fs::remove(copies[i], error);
  return true;
}

std::optional<std::int64_t> stored_count(const StoreJson& value, std::int64_t max) {
  const std::optional<std::int64_t> number = whole_number(value);
  if (!number || *number < 0 || *number > max) return std::nullopt;
  return number;
}

std::optional<std::int64_t> stored_count(const StoreJson& object, const char* key, std::int64_t max) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  return stored_count(*found, max);
}

void StoreFile::_notice_unreadable() const {
  // Once per file and process: every save would say it again.
  static std::set<std::string> noticed;
  if (!noticed.insert(_path).second) return;
  io().log_error(format_text("%s exists but cannot be read; progress is not saved to it", _path.c_str()));
}

}  // namespace gf
