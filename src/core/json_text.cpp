#include "core/json_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/text_rules.h"

namespace gf {

namespace {

// Accepts every event and keeps the first syntax error.
class ErrorCatcher : public nlohmann::json_sax<JsonValue> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    _position = position;
    _reason = error.what();
    return false;
  }

  std::size_t position() const { return _position; }
  const std::string& reason() const { return _reason; }

 private:
  std::size_t _position = 0;
  std::string _reason;
};

// The reader counts the offending character as read; its line is the one
// on which the character before the position ends.
int line_of(std::string_view text, std::size_t position) {
  const std::size_t end = std::min(position > 0 ? position - 1 : 0, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

// The reader's wording of a token or an expectation, in plainer words.
std::string plain_words(std::string words) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> PLAIN_WORDING{{
      {"expected string literal", "expected a member name in quotes"},
      {"end of input", "end of text"},
      {"'[', '{', or a literal", "a value"},
      {"string literal", "string"},
      {"number literal", "number"},
      {"number overflow parsing", "number too large:"},
  }};
  for (const auto& [from, to] : PLAIN_WORDING) replace_all(words, from, to);
  return words;
}

// Reduces "[json.exception...] parse error at line 3, column 1: syntax error
// while parsing object key - unexpected '}'; expected string literal" to
// "unexpected '}', expected a member name in quotes".
std::string describe(const std::string& reason) {
  std::string detail = reason;
  if (const auto dash = detail.find(" - "); dash != std::string::npos) {
    detail.erase(0, dash + 3);
  } else if (const auto bracket = detail.find("] "); bracket != std::string::npos) {
    detail.erase(0, bracket + 2);
  }
  if (const auto near = detail.find("; last read: "); near != std::string::npos) {
    const auto expected = detail.find("; expected ", near);
    detail.erase(near, expected == std::string::npos ? std::string::npos : expected - near);
  }
  replace_all(detail, "; expected ", ", expected ");
  return plain_words(std::move(detail));
}

template <typename Json>
BasicJsonTextResult<Json> parse_as(std::string_view text, typename Json::parser_callback_t keep = nullptr) {
  BasicJsonTextResult<Json> result;
  result.value = Json::parse(text.begin(), text.end(), std::move(keep), false);
  if (!result.value.is_discarded()) {
    result.ok = true;
    return result;
  }
  result.value = nullptr;
  // The syntax is the same whatever type holds the objects, so one reader
  // finds the errors for both.
  ErrorCatcher catcher;
  JsonValue::sax_parse(text.begin(), text.end(), &catcher);
  result.error_line = line_of(text, catcher.position());
  result.error_description = describe(catcher.reason());
  return result;
}

template <typename Json>
std::optional<std::int64_t> whole_number_of(const Json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.template get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto unsigned_value = value.template get<std::uint64_t>();
    if (unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(unsigned_value);
  }
  if (!value.is_number_float()) return std::nullopt;
  const double real = value.template get<double>();
  // 2^63 itself is the first real beyond the range; -2^63 is still inside.
  constexpr double BEYOND_INT64 = 9223372036854775808.0;
  if (!std::isfinite(real) || std::trunc(real) != real || real >= BEYOND_INT64 || real < -BEYOND_INT64) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(real);
}

}  // namespace

JsonTextResult parse_json_text(std::string_view text) { return parse_as<JsonValue>(text); }

// No saved file nests anywhere near this deep. The reader itself takes any
// depth, but copying or writing a value recurses once per level (a damaged
// file nested a hundred thousand deep overflows the stack), and its indented
// text grows with the square of its depth: deeper values are dropped.
constexpr int MAX_STORE_DEPTH = 32;

StoreJsonTextResult parse_store_json_text(std::string_view text) {
  return parse_as<StoreJson>(text,
                             [](int depth, StoreJson::parse_event_t, StoreJson&) { return depth <= MAX_STORE_DEPTH; });
}

std::optional<std::int64_t> whole_number(const JsonValue& value) { return whole_number_of(value); }

std::optional<std::int64_t> whole_number(const StoreJson& value) { return whole_number_of(value); }

}  // namespace gf
