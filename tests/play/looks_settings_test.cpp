// The looks a player can choose as a play meets them: the text size of the
// board and the bar, and a loss without the white flash and the shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/audio_settings.h"
#include "core/text_rules.h"
#include "platform/box_container.h"
#include "platform/label.h"
#include "play_fixture.h"
#include "screen_support/recording_canvas.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "vfx/explosion.h"

namespace gf::testing {
namespace {

int largest_text_px(Element& element) {
  RecordingCanvas canvas;
  element.draw_tree(canvas);
  int largest = 0;
  for (const auto& call : canvas.of_kind(RecordingCanvas::Kind::TEXT)) largest = std::max(largest, call.pixel_size);
  return largest;
}

int scaled(int size, int percent) { return static_cast<int>(round_half_away(size * percent / 100.0)); }

class LooksSettingsTest : public PlayScreenTest {};

TEST_F(LooksSettingsTest, TheTextSizeScalesTheBoardsTextAndTheBarsLabels) {
  int smaller_px = 0;
  for (const int percent : AudioSettings::TEXT_SIZES) {
    SCOPED_TRACE(percent);
    Audio().set_text_size(percent);
    Main& play = start({"--demo-half"});
    EXPECT_FLOAT_EQ(play.grid_view().text_scale(), static_cast<float>(percent) / 100.0f);
    for (const Label* label : {&play.hud().lives_label(), &play.hud().cleared_label(), &play.hud().mines_label(),
                               &play.hud().clock_label()}) {
      EXPECT_EQ(label->font_size(), scaled(Hud::LABEL_FONT_SIZE, percent)) << label->name();
    }
    EXPECT_EQ(play.hud().board_label().font_size(), scaled(Hud::BOARD_LABEL_FONT_SIZE, percent));
    // The clue margins grow with the text and the cells shrink: the text still grows.
    const int drawn_px = largest_text_px(play.grid_view());
    EXPECT_GT(drawn_px, smaller_px);
    smaller_px = drawn_px;
  }
}

// The widest figures at the largest text stay inside the window, on two
// lines, each apart from the next by at least half its text's size (less
// reads as a word space, the figures as one phrase).
TEST_F(LooksSettingsTest, TheLargestTextKeepsTheBarInsideTheWindow) {
  Audio().set_text_size(AudioSettings::TEXT_SIZES.back());
  for (const BarWindow& target : BAR_WINDOWS) {
    SCOPED_TRACE(std::to_string(target.window.w) + "x" + std::to_string(target.window.h));
    Main& play = start_with_widest_figures(target);
    Hud& hud = play.hud();
    ASSERT_NE(hud.figures_row(), nullptr);
    const float least_gap = static_cast<float>(hud.lives_label().font_size()) / 2.0f;
    for (const HBox* row : {&hud.row(), hud.figures_row()}) {
      if (row == nullptr) continue;
      const Element* before = nullptr;
      for (const auto& child : row->children()) {
        if (!child->is_visible()) continue;
        EXPECT_GE(child->global_rect().x, 0.0f) << child->name();
        EXPECT_LE(child->global_rect().right(), play.size().x) << child->name();
        if (before != nullptr) {
          EXPECT_GE(child->global_rect().x - before->global_rect().right(), least_gap) << child->name();
        }
        before = child.get();
      }
    }
  }
  app().set_window_size_px(PlayWorld::WINDOW);
}

// Either switch takes the white flash and the shake from a loss; only reduce
// motion shortens the reveal that follows to a fade.
TEST_F(LooksSettingsTest, ALossFlashesAndShakesUnlessReducedFlashesOrMotionSayNo) {
  struct Case {
    const char* what;
    bool reduce_motion;
    bool reduce_flashes;
    bool flash_and_shake;
    bool faded;
  };
  const Case cases[] = {
      {"neither", false, false, true, false},
      {"reduce flashes", false, true, false, false},
      {"reduce motion", true, false, false, true},
      {"both", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Audio().set_reduce_motion(c.reduce_motion);
    Audio().set_reduce_flashes(c.reduce_flashes);
    Main& play = start({"--demo-fail"});
    float brightest = 0.0f;
    bool shook = false;
    for (double t = 0.0; t < Explosion::TOTAL_S; t += FRAME_S) {
      for (const auto& child : play.children()) {
        if (const auto* effect = dynamic_cast<const Explosion*>(child.get())) {
          brightest = std::max(brightest, effect->flash_opacity());
        }
      }
      shook = shook || app().screen_offset() != Vec2{};
      app().step(FRAME_S);
    }
    EXPECT_EQ(brightest > 0.0f, c.flash_and_shake);
    EXPECT_EQ(shook, c.flash_and_shake);
    run_seconds(GridView::REVEAL_FADE_SECONDS + 0.2);
    EXPECT_EQ(play.grid_view().reveal_phase() == GridView::RevealPhase::FINAL, c.faded);
  }
}

}  // namespace
}  // namespace gf::testing
