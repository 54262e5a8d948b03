/*
 * Checks when a StorageNotice asks for a trouble, what it then says and where it stands. Each
 * notice gets a function from Troubles that hands out queued troubles one at a time;
 * follow_view(true) lets it ask and show, follow_view(false) hides it. A trouble leaves the queue
 * when handed out, so a second notice on the same source finds nothing to tell.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/label.h"
#include "platform/screen.h"
#include "screen_support/widget_fixture.h"
#include "ui/storage_notice.h"

namespace gf {
namespace {

// The page's troubles as the notice takes them: each one once.
struct Troubles {
  std::deque<StorageTrouble> waiting;
  // Tells a notice that did not ask from one that asked and got NONE.
  int asked = 0;
  StorageNotice::TroubleSource source() {
    // Captures this, so the Troubles object must stay in place for as long as the function may be
    // called.
    return [this] {
      ++asked;
      if (waiting.empty()) return StorageTrouble::NONE;
      const StorageTrouble next = waiting.front();
      waiting.pop_front();
      return next;
    };
  }
};

class StorageNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::use_play_font();
    screen.set_size({1280, 720});
  }
  // Every notice added here shares one screen and one queue, so a second call stands for a new
  // menu on the same page.
  StorageNotice& add_notice() {
    StorageNotice& notice = screen.add<StorageNotice>(troubles.source());
    screen.layout();
    return notice;
  }
  Screen screen;
  Troubles troubles;
};

TEST_F(StorageNoticeTest, TellsEachTroubleOnTheMainViewOnly) {
  struct Case {
    const char* why;
    std::deque<StorageTrouble> waiting;
    std::string text;
  };
  const Case cases[] = {
      {"nothing went wrong", {}, ""},
      {"no storage", {StorageTrouble::NOT_KEPT}, StorageNotice::NOT_KEPT_TEXT},
      {"a failed write", {StorageTrouble::WRITE_FAILED}, StorageNotice::WRITE_FAILED_TEXT},
  };
  for (const Case& c : cases) {
    Screen menu;
    Troubles page{c.waiting};
    StorageNotice& notice = menu.add<StorageNotice>(page.source());
    notice.follow_view(false);
    EXPECT_EQ(page.asked, 0) << c.why << ": another view takes in no trouble";
    EXPECT_FALSE(notice.is_visible()) << c.why;
    notice.follow_view(true);
    EXPECT_EQ(notice.text(), c.text) << c.why;
    EXPECT_EQ(notice.is_visible(), !c.text.empty()) << c.why;
    notice.follow_view(false);
    EXPECT_FALSE(notice.is_visible()) << c.why << ": it leaves with the main view";
    // The only trouble has already left the queue, so the notice must show what it kept from the
    // first time.
    notice.follow_view(true);
    EXPECT_EQ(notice.is_visible(), !c.text.empty()) << c.why << ": and comes back with it in the same menu";
  }
}

TEST_F(StorageNoticeTest, ANewMenuDoesNotTellATroubleAgain) {
  troubles.waiting = {StorageTrouble::NOT_KEPT};
  StorageNotice& first = add_notice();
  first.follow_view(true);
  ASSERT_TRUE(first.is_visible());
  StorageNotice& next = add_notice();
  next.follow_view(true);
  EXPECT_FALSE(next.is_visible());
  EXPECT_EQ(next.text(), "");
}

TEST_F(StorageNoticeTest, StandsAtTheFootOfTheScreenAndLetsPressesThrough) {
  troubles.waiting = {StorageTrouble::WRITE_FAILED};
  StorageNotice& notice = add_notice();
  notice.follow_view(true);
  // The words arrive in follow_view, after the layout in add_notice, so their rectangle must be
  // worked out again before it is read.
  screen.layout();
  const Rect words = notice.label().global_rect();
  EXPECT_NEAR(words.y + words.h, 720.0f - StorageNotice::MARGIN, 1.0f);
  EXPECT_GT(words.h, 0.0f);
  EXPECT_EQ(notice.pointer_filter, PointerFilter::IGNORE);
  EXPECT_EQ(notice.label().pointer_filter, PointerFilter::IGNORE);
}

}  // namespace
}  // namespace gf
