#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_rules.h"
#include "menu_fixture.h"
#include "platform/font.h"
#include "platform/margin_box.h"
#include "platform/scroll_area.h"
#include "platform/theme.h"
#include "ui/menu_puzzle_view.h"
#include "ui/mobile_layout.h"

namespace gf::testing {
namespace {

// Puzzle files and switches a careful tester tried. Whatever they hold, the
// menu keeps the window's size, so its backdrop does too, and every entry
// stays within the list.
class MenuBoundsTest : public MenuTest {
 protected:
  struct HostileName {
    const char* what;
    std::string name;
  };
  static std::vector<HostileName> hostile_names() {
    std::string words, two_byte_letters;
    while (words.size() < 1000) words += "Neon ";
    for (int i = 0; i < 500; ++i) two_byte_letters += "\u00c4\u00e9";
    return {{"1,000 characters of words", words.substr(0, 1000)},
            {"400,000 characters without a space", std::string(400000, 'X')},
            {"wide letters", std::string(1000, 'W')},
            {"two-byte letters", two_byte_letters}};
  }
  static constexpr const char* BROKEN_FILE_PREFIX = "level_99_";

  // One file per hostile name, then a broken one whose long file name holds
  // a hacked cell entry of a million characters.
  void write_hostile_files() {
    const auto names = hostile_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
      write_puzzle_file(format_text("level_%02zu.json", i + 1), puzzle_text(names[i].name));
    }
    std::string hacked = puzzle_text("Hacked");
    hacked.insert(hacked.rfind('}'), R"(, "hacked": {"cells": [")" + std::string(1000000, '9') + R"("]})");
    write_puzzle_file(BROKEN_FILE_PREFIX + std::string(230, 'b') + ".json", hacked);
  }

  void expect_screen_at_the_windows_size(const MainMenu& m) const {
    const Vec2 content = app().content_size();
    EXPECT_EQ(m.size(), content);
    const Element* backdrop = m.find_child("Background");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->size(), content);
  }

  // Entries of a list that scrolls lie within it across only.
  enum class Axes { BOTH, ACROSS };
  static void expect_within(const Element& inner, const Element& outer, Axes axes = Axes::BOTH) {
    const Rect in = inner.global_rect(), out = outer.global_rect();
    EXPECT_GE(in.x, out.x) << inner.name();
    EXPECT_LE(in.x + in.w, out.x + out.w) << inner.name();
    if (axes == Axes::ACROSS) return;
    EXPECT_GE(in.y, out.y) << inner.name();
    EXPECT_LE(in.y + in.h, out.y + out.h) << inner.name();
  }

  // Each name cut to whole characters and an ellipsis within the name's
  // width, the broken file's name and error within their bounds.
  void expect_entries_cut(const MenuPuzzleView& view) const {
    const auto names = hostile_names();
    ASSERT_EQ(view.puzzle_list().child_count(), names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i].what);
      const LevelButton& entry = *view.entry(i);
      const std::string& text = entry.text();
      ASSERT_TRUE(text.ends_with("... 5x5")) << text;
      const std::string name = text.substr(0, text.size() - std::string(" 5x5").size());
      EXPECT_LE(character_count(name), DISPLAY_NAME_CHARACTERS);
      EXPECT_LE(theme().font->advance(name, entry.font_size()), MenuPuzzleView::NAME_MAX_W);
      for (char32_t c : Font::decode_utf8(name)) EXPECT_NE(c, U'\uFFFD') << "a character cut apart: " << name;
      expect_within(entry, view.scroll(), Axes::ACROSS);
    }
    const LevelButton& broken = *view.entry(names.size());
    EXPECT_TRUE(broken.is_disabled());
    EXPECT_TRUE(broken.text().starts_with(BROKEN_FILE_PREFIX)) << broken.text();
    EXPECT_LE(character_count(broken.text()), DISPLAY_PATH_CHARACTERS + 2 + DISPLAY_ERROR_CHARACTERS);
    expect_within(broken, view.scroll(), Axes::ACROSS);
  }
};

TEST_F(MenuBoundsTest, HostileNamesAndErrorsAreCutAndTheListKeepsItsWidth) {
  write_hostile_files();
  MainMenu& m = open({"--demo-group=1"});
  frames(1);
  expect_screen_at_the_windows_size(m);
  expect_entries_cut(m.puzzle_view());
  expect_within(m.puzzle_view(), m);
}

TEST_F(MenuBoundsTest, AHugeTopInsetIsClampedAndThePortraitListStaysInTheWindow) {
  app().set_window_size_px({720, 1280});
  write_hostile_files();
  MainMenu& m = open({"--mobile", "--safe-top=1000000", "--demo-group=1"});
  frames(1);
  EXPECT_FLOAT_EQ(m.center().margins().top - m.center().margins().left, MobileLayout::MAX_TOP_INSET);
  expect_screen_at_the_windows_size(m);
  expect_entries_cut(m.puzzle_view());
  expect_within(m.puzzle_view(), m);
}

}  // namespace
}  // namespace gf::testing
