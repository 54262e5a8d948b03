/*
 * Reads and writes a HackMap, the lists of hacked rows, columns and cells, as a JSON dictionary.
 * Reading is lenient: parts of the wrong type and badly formed cell texts are skipped, and what
 * remains is sorted. Writing keeps the order the lists are in, so a map equals its round trip only
 * once sorted.
 */
#include "core/hack_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hack_map_json.h"
#include "core/json_text.h"

namespace gf {
namespace {

TEST(HackMap, EmptyDictionaryGivesAnEmptyMap) {
  // The last text has both keys, but a number and a string where lists belong, so neither adds
  // anything.
  for (const char* text : {"{}", "null", "[]", "{\"rows\": 3, \"cells\": \"1,1\"}"}) {
    const HackMap map = hack_map_from_dict(parse_json_text(text).value);
    EXPECT_TRUE(map.is_empty()) << text;
    EXPECT_FALSE(map.is_row_hacked(0));
    EXPECT_FALSE(map.is_col_hacked(0));
    EXPECT_FALSE(map.is_cell_hacked({0, 0}));
    EXPECT_EQ(map.hacked_row_count() + map.hacked_col_count() + map.hacked_cell_count(), 0);
  }
}

TEST(HackMap, FromDictSortsRowsColumnsAndCells) {
  const HackMap map = hack_map_from_dict(
      parse_json_text(R"({"rows": [4, 1], "cols": [3, 2.0, 0], "cells": ["2,0", "0,3", "1,0"]})").value);
  EXPECT_EQ(map.rows, (std::vector<int>{1, 4}));
  EXPECT_EQ(map.cols, (std::vector<int>{0, 2, 3}));
  // Cells sort by row first and then by column: (2, 0) comes before (0, 3). The value 2.0 above is
  // accepted as column 2.
  EXPECT_EQ(map.cells, (std::vector<CellCoord>{{1, 0}, {2, 0}, {0, 3}}));
  EXPECT_TRUE(map.is_row_hacked(4));
  EXPECT_FALSE(map.is_row_hacked(2));
  EXPECT_TRUE(map.is_col_hacked(2));
  EXPECT_TRUE(map.is_cell_hacked({0, 3}));
  EXPECT_FALSE(map.is_cell_hacked({3, 0}));
}

TEST(HackMap, TakesOnlyWellFormedCellTexts) {
  struct Case {
    const char* text;
    std::optional<CellCoord> cell;
  };
  // Signs and leading zeros are accepted, but spaces and decimal points are not. A number too
  // large for an int is cut to the largest int. No board is known here, so -1 passes.
  const Case cases[] = {
      {"3,7", CellCoord{3, 7}}, {"+2,05", CellCoord{2, 5}}, {"-1,0", CellCoord{-1, 0}},
      {"2, 5", std::nullopt},   {"1,2,3", std::nullopt},    {"a,1", std::nullopt},
      {"5", std::nullopt},      {"1.0,2", std::nullopt},    {",", std::nullopt},
      {"", std::nullopt},       {"1,", std::nullopt},       {"99999999999999999999,0", CellCoord{2147483647, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HackMap::parse_cell_text(c.text), c.cell) << c.text;
    JsonValue dict = {{"cells", {c.text}}};
    const HackMap map = hack_map_from_dict(dict);
    EXPECT_EQ(map.cells.size(), c.cell ? 1u : 0u) << c.text;
  }
}

TEST(HackMap, DuplicatesCountTwice) {
  const HackMap map = hack_map_from_dict(parse_json_text(R"({"rows": [2, 2]})").value);
  EXPECT_EQ(map.rows, (std::vector<int>{2, 2}));
  // Nothing removes duplicates, so the count is the length of the list.
  EXPECT_EQ(map.hacked_row_count(), 2);
}

TEST(HackMap, ToDictWritesAllThreeKeysInOrderAndRoundTrips) {
  EXPECT_EQ(hack_map_to_dict(HackMap{}).dump(), R"({"rows":[],"cols":[],"cells":[]})");

  HackMap map;
  map.rows = {5, 0};
  map.cols = {1};
  map.cells = {{3, 7}, {1, 2}};
  EXPECT_EQ(hack_map_to_dict(map).dump(), R"({"rows":[5,0],"cols":[1],"cells":["3,7","1,2"]})");

  HackMap sorted = map;
  sorted.rows = {0, 5};
  sorted.cells = {{1, 2}, {3, 7}};
  // Reading sorts the unsorted lists that were written, so the result is compared with a sorted
  // copy.
  EXPECT_EQ(hack_map_from_dict(hack_map_to_dict(map)), sorted);
}

}  // namespace
}  // namespace gf
