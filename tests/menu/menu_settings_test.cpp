/*
 * Checks the settings view against both the live audio manager and its settings file, then the
 * menu's sizes in a portrait window. Tests change a widget by call, key or drag, and read the
 * manager directly and the file through saved_settings(). The manager is shared by the whole
 * process, so each test relies on the defaults that SetUp restores. The portrait tests change the
 * shared window's size, which the next SetUp puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "audio/audio_manager.h"
#include "core/audio_settings.h"
#include "core/io.h"
#include "menu_fixture.h"
#include "platform/app.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/margin_box.h"
#include "platform/scroll_area.h"
#include "platform/slider.h"
#include "screen_support/widget_fixture.h"
#include "ui/level_button.h"
#include "ui/menu_group_view.h"
#include "ui/menu_main_view.h"
#include "ui/menu_puzzle_view.h"
#include "ui/menu_settings_view.h"

namespace gf::testing {
namespace {

// Waits for pending saves before reading, so the result does not depend on timing. A missing file
// gives the defaults, so a test that wants proof of a save must use a value that differs from the
// default.
AudioSettings saved_settings() {
  Audio().wait_for_saves();
  const auto text = io().read_text(MenuWorld::get().settings_file());
  return text ? AudioSettings::parse(*text) : AudioSettings();
}

class MenuSettingsTest : public MenuTest {};

TEST_F(MenuSettingsTest, WidgetsTakeTheManagersValuesAndOpeningWritesNothing) {
  // The values go into the manager before the menu is opened, as the test is about what the
  // widgets take over at opening.
  Audio().set_music_volume(0.35);
  Audio().set_sfx_muted(true);
  Audio().set_reduce_motion(true);
  Audio().set_reduce_flashes(true);
  Audio().set_text_size(125);
  MainMenu& m = open({"--demo-settings"});
  const MenuSettingsView& view = m.settings_view();
  EXPECT_DOUBLE_EQ(view.music_slider().value(), 0.35);
  // Left alone above, so this is the default that SetUp restored.
  EXPECT_DOUBLE_EQ(view.sfx_slider().value(), 0.8);
  EXPECT_FALSE(view.music_mute().is_pressed());
  EXPECT_TRUE(view.sfx_mute().is_pressed());
  EXPECT_TRUE(view.reduce_motion_check().is_pressed());
  EXPECT_TRUE(view.mark_finished_check().is_pressed()) << "on by default";
  EXPECT_TRUE(view.reduce_flashes_check().is_pressed());
  // The buttons stand for sizes in rising order: 125 is index 1 and, as the later tests show, 150
  // is index 2.
  EXPECT_FALSE(view.text_size_button(0).is_pressed());
  EXPECT_TRUE(view.text_size_button(1).is_pressed());
  EXPECT_FALSE(view.text_size_button(2).is_pressed());
  EXPECT_EQ(view.music_percent().text(), "35%");
  // SetUp removed the file, so its absence shows that neither the setters above nor the opening
  // wrote one.
  EXPECT_FALSE(std::filesystem::exists(MenuWorld::get().settings_file()));
}

// One setting's test: a change made through its widget and a check of the result. The check takes
// an AudioSettings, so the same one serves for the manager's values and for the file's.
struct ChangeCase {
  const char* what;
  std::function<void(const MenuSettingsView&)> change;
  std::function<bool(const AudioSettings&)> holds;
};

TEST_F(MenuSettingsTest, EveryChangeIsAppliedAndSavedAtOnce) {
  const ChangeCase cases[] = {
      {"music volume", [](const MenuSettingsView& v) { v.music_slider().set_value(0.25); },
       [](const AudioSettings& s) { return std::abs(s.music_volume - 0.25) < 1e-9; }},
      {"music mute", [](const MenuSettingsView& v) { v.music_mute().set_pressed(true); },
       [](const AudioSettings& s) { return s.music_muted; }},
      {"effects volume", [](const MenuSettingsView& v) { v.sfx_slider().set_value(0.6); },
       [](const AudioSettings& s) { return std::abs(s.sfx_volume - 0.6) < 1e-9; }},
      {"effects mute", [](const MenuSettingsView& v) { v.sfx_mute().set_pressed(true); },
       [](const AudioSettings& s) { return s.sfx_muted; }},
      {"reduce motion", [](const MenuSettingsView& v) { v.reduce_motion_check().set_pressed(true); },
       [](const AudioSettings& s) { return s.reduce_motion; }},
      {"mark finished clues", [](const MenuSettingsView& v) { v.mark_finished_check().set_pressed(false); },
       [](const AudioSettings& s) { return !s.mark_finished_clues; }},
      {"reduce flashes", [](const MenuSettingsView& v) { v.reduce_flashes_check().set_pressed(true); },
       [](const AudioSettings& s) { return s.reduce_flashes; }},
      {"text size", [](const MenuSettingsView& v) { v.text_size_button(2).activate(); },
       [](const AudioSettings& s) { return s.text_size == 150; }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file and restores the defaults, so that a value saved by an earlier case cannot
    // satisfy this one.
    reset_audio_settings();
    const MenuSettingsView& view = open({"--demo-settings"}).settings_view();
    c.change(view);
    // Gathers the manager's current values into the type that the check takes. A new setting needs
    // a line here as well as a case above.
    AudioSettings live;
    live.music_volume = Audio().get_music_volume();
    live.sfx_volume = Audio().get_sfx_volume();
    live.music_muted = Audio().is_music_muted();
    live.sfx_muted = Audio().is_sfx_muted();
    live.reduce_motion = Audio().is_reduce_motion();
    live.mark_finished_clues = Audio().is_mark_finished_clues();
    live.reduce_flashes = Audio().is_reduce_flashes();
    live.text_size = Audio().text_size();
    EXPECT_TRUE(c.holds(live)) << "applied to the manager";
    // No frame has run since the change, so the save cannot have depended on a later step.
    EXPECT_TRUE(c.holds(saved_settings())) << "saved to the file";
  }
}

// Down from the check boxes lands in the middle of the row, and one size stays chosen.
TEST_F(MenuSettingsTest, TheKeysChooseATextSizeAndOneStaysChosen) {
  MainMenu& m = open({"--demo-settings"});
  const MenuSettingsView& view = m.settings_view();
  const auto press = [this](Key k) {
    app().inject(key(k));
    app().step(FRAME_S);
  };
  while (!view.mark_finished_check().has_focus() && !view.back_button().has_focus()) press(Key::DOWN);
  // The loop also stops at the Back button, so a walk that misses the check box ends there and
  // fails the next assertion instead of circling on.
  press(Key::DOWN);
  ASSERT_TRUE(view.text_size_button(1).has_focus());
  press(Key::RIGHT);
  ASSERT_TRUE(view.text_size_button(2).has_focus());
  press(Key::ENTER);
  EXPECT_EQ(Audio().text_size(), 150);
  EXPECT_EQ(saved_settings().text_size, 150);
  // Enter on the size already chosen must not switch it off: index 2 stays pressed and the other
  // two do not.
  press(Key::ENTER);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(view.text_size_button(i).is_pressed(), i == 2) << i;
  // Two steps, from index 2 to index 0, to show that Down leads to Back from the end of the row
  // too.
  press(Key::LEFT);
  press(Key::LEFT);
  EXPECT_TRUE(view.text_size_button(0).has_focus());
  press(Key::DOWN);
  EXPECT_TRUE(view.back_button().has_focus());
}

// Follows one drag from 0.8 to 0.5 to 0.2 of the track: the press saves at once, the first move
// waits for the interval, and the release saves without waiting.
TEST_F(MenuSettingsTest, DraggingASliderSavesAFewTimesASecondAndAtItsEnd) {
  MainMenu& m = open({"--demo-settings"});
  Slider& slider = m.settings_view().music_slider();
  const Rect track = slider.global_rect();
  // Turns a fraction of the track's width into a point at its mid-height; 0.5 is the centre.
  const auto at = [&track](float fraction) { return Vec2{track.x + track.w * fraction, track.center().y}; };
  // The extra 0.05 s is about three frames, more than the part of a frame lost in rounding down,
  // so this many frames outlast the interval.
  const int interval_frames = static_cast<int>((AudioManager::SAVE_INTERVAL_S + 0.05) / FRAME_S);
  // Lets any interval begun by an earlier save run out, or the first change might be held back.
  frames(interval_frames);
  send(InputType::POINTER_DOWN, at(0.8f));
  const double first = slider.value();
  EXPECT_NEAR(saved_settings().music_volume, first, 1e-9) << "the first change saves at once";
  // The relative motion matches the step from 0.8 to 0.5, which is 0.3 of the width to the left.
  send(InputType::POINTER_MOTION, at(0.5f), {-track.w * 0.3f, 0});
  EXPECT_NEAR(saved_settings().music_volume, first, 1e-9) << "the next waits";
  EXPECT_DOUBLE_EQ(Audio().get_music_volume(), slider.value()) << "but is heard at once";
  // No input arrives during these frames; the waiting value is written by time passing alone.
  frames(interval_frames);
  EXPECT_NEAR(saved_settings().music_volume, slider.value(), 1e-9);
  send(InputType::POINTER_MOTION, at(0.2f), {-track.w * 0.3f, 0});
  send(InputType::POINTER_UP, at(0.2f));
  EXPECT_NEAR(saved_settings().music_volume, slider.value(), 1e-9) << "the release saves";
  // The pointer ends at 0.2; the looser bound leaves room for how the slider maps a point to a
  // value.
  EXPECT_LT(slider.value(), 0.3);
}

class MenuPortraitTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Must follow the base SetUp, which sets the landscape window size.
    app().set_window_size_px({720, 1280});
  }
};

TEST_F(MenuPortraitTest, MobileSwitchGivesTheTouchSizesAndKeepsTheTopInsetFree) {
  write_puzzles(3);
  MainMenu& m = open({"--mobile", "--safe-top=40"});
  EXPECT_EQ(app().content_scale_size(), (IntSize{720, 1280}));
  // The left margin carries no inset, so the difference between the two is the inset alone.
  EXPECT_FLOAT_EQ(m.center().margins().top - m.center().margins().left, 40.0f);
  for (const Button* button : {&m.main_view().start_button(), &m.puzzle_view().back_button(),
                               &m.settings_view().back_button(), &m.group_view().back_button()}) {
    SCOPED_TRACE(button->name());
    EXPECT_EQ(button->custom_least_size(), MainMenu::PORTRAIT_BUTTON_MIN_SIZE);
  }
  // Pairs share one full button's width, at the full touch height.
  const Vec2 half{(MainMenu::PORTRAIT_BUTTON_MIN_SIZE.x - MenuMainView::PAIR_SPACING) / 2.0f,
                  MainMenu::PORTRAIT_BUTTON_MIN_SIZE.y};
  // These four sit two to a row, so two of them and the spacing between add up to one full
  // button's width.
  for (const Button* button : {&m.main_view().endless_button(), &m.main_view().daily_button(),
                               &m.main_view().settings_button(), &m.main_view().quit_button()}) {
    SCOPED_TRACE(button->name());
    EXPECT_EQ(button->custom_least_size(), half);
  }
  EXPECT_EQ(m.group_view().group_button(0)->custom_least_size(), MainMenu::PORTRAIT_BUTTON_MIN_SIZE);
  EXPECT_EQ(m.puzzle_view().scroll().custom_least_size(), (Vec2{560, 768}));
  EXPECT_EQ(m.settings_view().music_slider().custom_least_size(), MainMenu::PORTRAIT_SLIDER_MIN_SIZE);
  EXPECT_EQ(m.settings_view().sfx_slider().custom_least_size(), MainMenu::PORTRAIT_SLIDER_MIN_SIZE);
  const MenuSettingsView& settings = m.settings_view();
  const std::vector<const Button*> touch_rows{&settings.music_mute(),          &settings.sfx_mute(),
                                              &settings.reduce_motion_check(), &settings.reduce_flashes_check(),
                                              &settings.mark_finished_check(), &settings.text_size_button(0)};
  // Just the height is checked, as it is what these rows have in common.
  for (const Button* check : touch_rows) {
    EXPECT_FLOAT_EQ(check->custom_least_size().y, 56.0f);
  }
  // Puzzle entries keep the ordinary button size even with the mobile switch.
  m.show_puzzles(0);
  EXPECT_EQ(m.puzzle_view().entry(0)->custom_least_size(), MainMenu::BUTTON_MIN_SIZE);
}

// The window is still 720 by 1280 here; without the mobile switch the menu keeps the landscape
// scale and sizes, and the 40 given for the top inset has no effect on the margins.
TEST_F(MenuPortraitTest, LandscapeKeepsTheDesktopSizesAndNoInset) {
  write_puzzles(1);
  MainMenu& m = open({"--safe-top=40"});
  EXPECT_EQ(app().content_scale_size(), LANDSCAPE_BASE_SIZE);
  EXPECT_FLOAT_EQ(m.center().margins().top, m.center().margins().left);
  EXPECT_EQ(m.group_view().group_button(0)->custom_least_size(), MainMenu::BUTTON_MIN_SIZE);
  EXPECT_EQ(m.group_view().back_button().custom_least_size(), MainMenu::BUTTON_MIN_SIZE);
}

}  // namespace
}  // namespace gf::testing
