/*
 * Checks the bar shown during play and the panel shown when a game ends, through their labels,
 * buttons, sizes and place in the widget tree. Both widgets are added to a Screen, which does
 * their layout, holds the focus and passes input on to them. Positions and sizes on the screen
 * mean something only after a layout, so tests that read them after a change lay the screen out
 * again, unless the panel resizes itself. The layout calls move the same widgets between parents,
 * which is why many checks look at parents and child counts.
 */
#include <gtest/gtest.h>

#include "platform/button.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/screen.h"
#include "screen_support/widget_fixture.h"
#include "ui/hud.h"
#include "ui/win_panel.h"

namespace gf {
namespace {

// The font is set before the bar is added, and the layout comes last, so tests can read positions
// straight away. The pointer refers to a widget that lives in the screen.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::use_play_font();
    hud = &screen.add<Hud>();
    screen.set_size({1280, 720});
    screen.layout();
  }
  Screen screen;
  Hud* hud = nullptr;
};

TEST_F(HudTest, ShowsLivesAndClearedCount) {
  hud->set_lives(3);
  hud->set_cleared(0, 20);
  EXPECT_EQ(hud->lives_label().text(), "Lives: 3");
  EXPECT_EQ(hud->cleared_label().text(), "Cleared: 0 / 20");
  EXPECT_FALSE(hud->result_label().is_visible());
  EXPECT_FALSE(hud->restart_button().is_visible());
}

// The top margin is 8 plus the inset rounded to a whole pixel: 47.6 becomes 48, and 48 + 8 = 56.
// The bottom margin stays 8 whatever the inset.
TEST_F(HudTest, PortraitTopMarginTakesTheRoundedInset) {
  struct Case {
    float inset;
    float top;
  };
  for (const Case c : {Case{0, 8}, Case{47.6f, 56}}) {
    // A new screen for each case, so that no bar is switched to portrait twice.
    Screen portrait;
    auto& bar = portrait.add<Hud>();
    bar.use_portrait_layout(56, c.inset);
    EXPECT_FLOAT_EQ(bar.margin().margins().top, c.top) << c.inset;
    EXPECT_FLOAT_EQ(bar.margin().margins().bottom, 8);
    EXPECT_FLOAT_EQ(bar.menu_button().custom_least_size().y, 56);
    ASSERT_NE(bar.result_row(), nullptr);
    EXPECT_FALSE(bar.result_row()->is_visible());
    // One container stands between the row and the margin; it is what lets portrait stack more
    // lines under the row.
    EXPECT_EQ(bar.row().parent()->parent(), &bar.margin());
    EXPECT_FLOAT_EQ(bar.row().spacing(), 12);
  }
}

// A generated board's name leads the bar in landscape and has a line of its
// own under the counts in portrait, where the row has no room for it.
TEST_F(HudTest, TheBoardLabelShowsOnceSetAndTakesItsOwnLineInPortrait) {
  EXPECT_FALSE(hud->board_label().is_visible());
  hud->set_board_label("Code K7Q2M-9XDA3");
  EXPECT_TRUE(hud->board_label().is_visible());
  EXPECT_EQ(hud->board_label().parent(), &hud->row());
  // Index 0 puts the label before the counts.
  EXPECT_EQ(hud->board_label().index_in_parent(), 0u);

  Screen portrait;
  auto& bar = portrait.add<Hud>();
  bar.use_portrait_layout(56);
  bar.set_board_label("Daily 2027-01-04   Code K7Q2M-9XDA3");
  portrait.set_size({720, 1280});
  // Without this layout the rectangles below would not yet reflect the portrait size or the new
  // text.
  portrait.layout();
  EXPECT_EQ(bar.board_label().parent(), bar.row().parent());
  EXPECT_GT(bar.board_label().global_rect().y, bar.lives_label().global_rect().bottom());
  EXPECT_LE(bar.board_label().global_rect().right(), 720.0f);
}

TEST_F(HudTest, DisabledMenuButtonRaisesNothing) {
  int requests = 0;
  hud->menu_requested.subscribe([&] { ++requests; });
  const Vec2 at = hud->menu_button().global_rect().center();
  // A click needs both the press and the release, sent through the screen so that it finds the
  // button by position.
  auto click = [&] {
    auto down = testing::pointer(InputType::POINTER_DOWN, at);
    auto up = testing::pointer(InputType::POINTER_UP, at);
    screen.dispatch_input(down);
    screen.dispatch_input(up);
  };
  hud->set_menu_enabled(false);
  click();
  EXPECT_EQ(requests, 0);
  // The same click now gets through, which proves that the position was right and that the 0 above
  // came from the disabled state, not from a miss.
  hud->set_menu_enabled(true);
  click();
  EXPECT_EQ(requests, 1);
}

class WinPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::use_play_font();
    panel = &screen.add<WinPanel>();
    screen.set_size({1280, 720});
  }
  // Counts the visible direct children of the button row. It holds only while the buttons stand in
  // that row: in the side column they are children of the box.
  int visible_buttons_in_row() const {
    int count = 0;
    for (const auto& child : panel->find_path("Box/ButtonRow")->children()) {
      count += child->is_visible() ? 1 : 0;
    }
    return count;
  }
  Screen screen;
  WinPanel* panel = nullptr;
};

// The last argument says whether there is a next board. Without one, the next button is hidden and
// restart takes the focus; with one, next takes it. The second call reopens a panel that is
// already open, so both text and focus must be replaced.
TEST_F(WinPanelTest, OpenShowsTextsAndFocusesTheFirstWayOn) {
  EXPECT_FALSE(panel->is_visible());
  panel->use_compact_layout();
  panel->open("You lose", "Cleared 3 / 20   Total: 9", false);
  EXPECT_TRUE(panel->is_visible());
  EXPECT_EQ(panel->title_label().text(), "You lose");
  EXPECT_FALSE(panel->next_button().is_visible());
  EXPECT_EQ(screen.focused(), &panel->restart_button());
  EXPECT_EQ(visible_buttons_in_row(), 2);

  panel->open("You win", "Cleared 20 / 20   Total: 29", true);
  EXPECT_TRUE(panel->next_button().is_visible());
  EXPECT_EQ(screen.focused(), &panel->next_button());
  EXPECT_EQ(visible_buttons_in_row(), 3);
}

// The details and the board button are options that stay set from one open to the next, while the
// choice between board and picture starts over each time.
TEST_F(WinPanelTest, DetailsAndTheBoardButtonShowOnlyWhenSet) {
  panel->use_compact_layout();
  panel->open("You win", "Cleared 20 / 20   Total: 29", true);
  EXPECT_FALSE(panel->details_label().is_visible());
  EXPECT_FALSE(panel->board_button().is_visible());

  int toggles = 0;
  panel->board_toggle_requested.subscribe([&toggles] { ++toggles; });
  panel->set_details("3 lives lost   0 hints used", "3 lives lost\n0 hints used");
  panel->set_board_offered(true);
  panel->open("You lose", "Cleared 3 / 20   Total: 9", false);
  EXPECT_TRUE(panel->details_label().is_visible());
  EXPECT_EQ(panel->details_label().text(), "3 lives lost   0 hints used");
  // Show board, restart and menu; there is no next button after a loss.
  EXPECT_EQ(visible_buttons_in_row(), 3);
  EXPECT_EQ(panel->board_button().text(), WinPanel::SHOW_BOARD_TEXT);
  // The button only asks for the switch. The test then makes it with set_board_shown, as the owner
  // of the panel would.
  panel->board_button().pressed.emit();
  EXPECT_EQ(toggles, 1);

  // Taken while the texts show, to prove that hiding them also gives their height back.
  const float with_texts = panel->size().y;
  panel->set_board_shown(true);
  EXPECT_EQ(panel->board_button().text(), WinPanel::SHOW_PICTURE_TEXT);
  EXPECT_FALSE(panel->title_label().is_visible());
  EXPECT_FALSE(panel->details_label().is_visible());
  EXPECT_LT(panel->size().y, with_texts) << "over the board only the buttons stay";
  panel->set_board_shown(false);
  EXPECT_TRUE(panel->title_label().is_visible());
  EXPECT_TRUE(panel->details_label().is_visible());

  panel->set_board_shown(true);
  panel->open("You lose", "Cleared 3 / 20   Total: 9", false);
  EXPECT_EQ(panel->board_button().text(), WinPanel::SHOW_BOARD_TEXT) << "a panel opens on the picture";
  EXPECT_TRUE(panel->summary_label().is_visible());
  panel->set_details("", "");
  // Withdrawing the offer hides the button at once, without another open.
  panel->set_board_offered(false);
  EXPECT_FALSE(panel->details_label().is_visible());
  EXPECT_FALSE(panel->board_button().is_visible());
}

TEST_F(WinPanelTest, CompactLayoutAppliesOnce) {
  panel->use_compact_layout();
  ASSERT_EQ(panel->box().child_count(), 2u);
  EXPECT_EQ(panel->box().child(0)->name(), "HeadRow");
  EXPECT_EQ(panel->title_label().parent(), panel->box().child(0));
  EXPECT_FALSE(panel->summary_label().wraps());
  EXPECT_EQ(panel->menu_button().custom_least_size(), WinPanel::COMPACT_BUTTON_SIZE);
  // A second call must leave the tree as it is, with the head row and the button row as the box's
  // only children.
  panel->use_compact_layout();
  EXPECT_EQ(panel->box().child_count(), 2u);
  // Next, show board, copy, restart, menu.
  EXPECT_EQ(panel->box().child(1)->child_count(), 5u);
}

// Beside a landscape picture the panel turns into one narrow column, and
// back into its rows, in the same order, when the picture moves under the board.
TEST_F(WinPanelTest, TheSideColumnStacksEverythingAndGivesTheRowsBack) {
  // Too early, and not remembered either: after use_compact_layout below, the details still show
  // their wide text.
  panel->set_side_column(true);
  EXPECT_FALSE(panel->is_side_column()) << "only a compact panel has a side column";
  panel->use_compact_layout();
  const std::string wide = "0 lives lost   0 hints used   Time 0:05";
  const std::string narrow = "0 lives lost   0 hints used\nTime 0:05";
  panel->set_details(wide, narrow);
  panel->open("You win", "Cleared 20 / 20   Total: 29", true);
  // Kept so that the end of the test can demand exactly the same size once the rows are back.
  const Vec2 rows_size = panel->size();
  EXPECT_EQ(panel->details_label().text(), wide);

  panel->set_side_column(true);
  EXPECT_TRUE(panel->is_side_column());
  EXPECT_EQ(panel->menu_button().parent(), &panel->box());
  EXPECT_TRUE(panel->details_label().wraps());
  EXPECT_EQ(panel->details_label().text(), narrow) << "the lines follow a column made by a resize";
  // Adds a line too long for the column, so that wrapping itself is put to the test and not just
  // the breaks already in the text.
  panel->set_details(wide, narrow + "\nCounts for the level's progress, and more words than a line holds");
  screen.layout();
  // A wrapped label's height depends on its width, so the sizes are read only after the layout and
  // this shrink.
  panel->shrink_to_least_size();
  EXPECT_LE(panel->details_label().size().x + 2 * WinPanel::SIDE_TEXT_INSET, panel->menu_button().size().x)
      << "the texts wrap inside the buttons' edges";
  EXPECT_GT(panel->details_label().size().y, 3.5f * static_cast<float>(panel->details_label().font_size()))
      << "the long line wraps";
  // Puts the short text back, so the extra lines do not inflate the height compared below.
  panel->set_details(wide, narrow);
  EXPECT_EQ(panel->box().child_count(), 10u) << "the two hidden rows, three texts, five buttons";
  EXPECT_LT(panel->size().x, rows_size.x);
  // The column's width plus the compact margin on both sides, with one pixel allowed for rounding.
  EXPECT_LE(panel->size().x, WinPanel::SIDE_WIDTH + 2 * WinPanel::COMPACT_MARGIN + 1.0f);
  EXPECT_GT(panel->size().y, rows_size.y);

  // Going back must restore parents, order, wrapping, text and size, since the panel may switch
  // each time the window is resized.
  panel->set_side_column(false);
  EXPECT_EQ(panel->box().child_count(), 2u);
  EXPECT_EQ(panel->title_label().parent(), panel->box().child(0));
  EXPECT_EQ(panel->title_label().index_in_parent(), 0u);
  EXPECT_FALSE(panel->summary_label().wraps());
  EXPECT_EQ(panel->details_label().text(), wide);
  EXPECT_EQ(panel->menu_button().custom_least_size(), WinPanel::COMPACT_BUTTON_SIZE);
  EXPECT_EQ(panel->size(), rows_size);
}

TEST_F(WinPanelTest, TightSpacingShrinksThePanel) {
  panel->open("You win", "Cleared 20 / 20   Total: 29", true);
  const float roomy = panel->size().y;
  panel->set_spacing(4);
  EXPECT_FLOAT_EQ(panel->box().spacing(), 4);
  // Five elements, four gaps of 8 pixels less each.
  EXPECT_NEAR(panel->size().y, roomy - 4 * 8, 0.5f);
}

TEST_F(WinPanelTest, PortraitLayoutWidensButtons) {
  panel->use_portrait_layout(64);
  EXPECT_EQ(panel->title_label().font_size(), 40);
  EXPECT_EQ(panel->next_button().custom_least_size(), (Vec2{440, 64}));
  // The least width is at least the 440 of a button plus 40 for what surrounds it.
  EXPECT_GE(panel->least_size().x, 440 + 40);
  panel->set_details("0 lives lost   Time 0:05", "0 lives lost\nTime 0:05");
  // Portrait uses the second, narrow form of the details, as the side column does.
  EXPECT_EQ(panel->details_label().text(), "0 lives lost\nTime 0:05");
}

// A fourth button under the others would push a portrait panel over the
// picture: the copy button shares the next button's row.
TEST_F(WinPanelTest, PortraitCopyButtonSharesTheNextButtonsRow) {
  // The cases run on one panel in turn, so the next button must also grow back from 214 to 440
  // once the copy button is gone. With neither button shown, their shared row is hidden and takes
  // no space.
  panel->use_portrait_layout(64);
  struct Case {
    bool next;
    bool copy;
    float next_w;
    bool row_shown;
  };
  for (const Case c : {Case{true, true, 214, true}, Case{true, false, 440, true}, Case{false, false, 440, false}}) {
    SCOPED_TRACE(::testing::Message() << c.next << c.copy);
    panel->open("You win", "Cleared 20 / 20   Total: 29   Time 3:25", c.next, c.copy);
    // Needed after each open, because the rectangles compared below come from the layout.
    screen.layout();
    EXPECT_EQ(panel->next_button().custom_least_size(), (Vec2{c.next_w, 64}));
    EXPECT_EQ(panel->copy_button().is_visible(), c.copy);
    EXPECT_EQ(panel->next_button().parent()->is_visible(), c.row_shown);
    if (c.copy) {
      EXPECT_FLOAT_EQ(panel->copy_button().global_rect().y, panel->next_button().global_rect().y);
      EXPECT_GT(panel->copy_button().global_rect().x, panel->next_button().global_rect().right());
    }
  }
}

// The next button's words belong to the panel and survive an open; the copy button's answer
// belongs to one opening and goes back to its first text.
TEST_F(WinPanelTest, TheNextButtonTakesOtherWordsAndOpeningResetsTheCopyButton) {
  panel->use_compact_layout();
  panel->set_next_text("New puzzle");
  panel->open("You win", "", true, true);
  panel->show_copied(false);
  EXPECT_EQ(panel->copy_button().text(), WinPanel::NOT_COPIED_TEXT);
  panel->show_copied(true);
  EXPECT_EQ(panel->copy_button().text(), WinPanel::COPIED_TEXT);
  panel->open("You win", "", true, true);
  EXPECT_EQ(panel->next_button().text(), "New puzzle");
  EXPECT_EQ(panel->copy_button().text(), WinPanel::COPY_TEXT);
  // Next, copy, restart and menu; the board button stays hidden because no board was offered.
  EXPECT_EQ(visible_buttons_in_row(), 4);
}

}  // namespace
}  // namespace gf
