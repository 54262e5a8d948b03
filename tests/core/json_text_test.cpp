#include "core/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace gf {
namespace {

TEST(JsonText, ParsesValidTextKeepingMemberOrder) {
  const auto result = parse_json_text("{\"zeta\": 1, \"alpha\": [true, null], \"mid\": \"x\"}");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.value.dump(), "{\"zeta\":1,\"alpha\":[true,null],\"mid\":\"x\"}");
  EXPECT_EQ(result.error_line, 0);
  EXPECT_TRUE(result.error_description.empty());
}

TEST(JsonText, StoreParseSortsMembersAndReportsErrorsAsTheOtherDoes) {
  const auto result = parse_store_json_text("{\"zeta\": 1, \"alpha\": [true, null], \"mid\": \"x\"}");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.value.dump(), "{\"alpha\":[true,null],\"mid\":\"x\",\"zeta\":1}");
  // Both parsers get the same bad text, so their messages are held to each other here; the exact
  // wording is pinned down in the next test.
  for (const std::string text : {"{\n  \"a\": 1,\n}", "[1,\n2", "{\"a\": 1} x"}) {
    const auto store = parse_store_json_text(text);
    const auto other = parse_json_text(text);
    EXPECT_FALSE(store.ok) << text;
    EXPECT_TRUE(store.value.is_null()) << text;
    EXPECT_EQ(store.error_line, other.error_line) << text;
    EXPECT_EQ(store.error_description, other.error_description) << text;
  }
}

TEST(JsonText, ReportsLineAndPlainDescriptionOfTheFirstError) {
  struct Case {
    std::string text;
    int line;
    std::string description;
  };
  const Case cases[] = {
      {"", 1, "unexpected end of text, expected a value"},
      {"\n\n", 3, "unexpected end of text, expected a value"},
      {"{\n  \"a\": 1,\n}", 3, "unexpected '}', expected a member name in quotes"},
      {"[1, 2,]", 1, "unexpected ']', expected a value"},
      {"{\"a\" 1}", 1, "unexpected number, expected ':'"},
      {"[1,\n2", 2, "unexpected end of text, expected ']'"},
      {"\n  tru", 2, "invalid literal"},
      {"{\"a\": \"abc", 1, "invalid string: missing closing quote"},
      {"{\"a\": \"line\nbreak\"}", 1,
       "invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n"},
      {"{\"a\": \"\xff\"}", 1, "invalid string: ill-formed UTF-8 byte"},
      {"{}\n{}", 2, "unexpected '{', expected end of text"},
      {"[\n1e999]", 2, "number too large: '1e999'"},
  };
  for (const auto& c : cases) {
    const auto result = parse_json_text(c.text);
    EXPECT_FALSE(result.ok) << c.text;
    EXPECT_TRUE(result.value.is_null()) << c.text;
    EXPECT_EQ(result.error_line, c.line) << c.text;
    EXPECT_EQ(result.error_description, c.description) << c.text;
  }
}

TEST(JsonText, SurvivesDeepNesting) {
  // At 100000 levels, a parser calling itself once for each bracket could run out of stack. The
  // unclosed half checks that the error path copes with the depth too.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(parse_json_text(deep).ok);
  EXPECT_FALSE(parse_json_text(std::string(100000, '[')).ok);
}

TEST(JsonText, WholeNumbersFitIn64Bits) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // The value counts, not the spelling: 3.0 and 4e15 are whole, 1.5 is not. The upper edge is 2^63
  // - 1, so 9223372036854775808 parses but gives nothing, while -2^63 still fits.
  const Case cases[] = {
      {"3", 3},
      {"3.0", 3},
      {"-2", -2},
      {"-0.0", 0},
      {"1.5", std::nullopt},
      {"\"3\"", std::nullopt},
      {"true", std::nullopt},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775808", std::nullopt},
      {"18446744073709551616", std::nullopt},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"-1e19", std::nullopt},
      {"1e19", std::nullopt},
      {"-1e300", std::nullopt},
      {"4e15", 4000000000000000},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_json_text(c.text);
    ASSERT_TRUE(parsed.ok) << c.text;
    EXPECT_EQ(whole_number(parsed.value), c.value) << c.text;
  }
}

}  // namespace
}  // namespace gf
