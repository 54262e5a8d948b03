#pragma once

#include <array>
#include <functional>
#include <memory>

#include "core/audio_settings.h"
#include "core/event.h"
#include "ui/menu_view.h"

namespace gf {

class Button;
class CheckBox;
class HBox;
class Label;
class Slider;

// What the settings view shows and where its changes go. The view applies a
// change through the setter, then asks for the settings to be kept: save()
// at once, save_soon() while a slider is being dragged.
struct SettingsControls {
  struct Volume {
    double volume = 0.0;
    bool muted = false;
    std::function<void(double)> set_volume;
    std::function<void(bool)> set_muted;
  };
  Volume music;
  Volume sfx;
  bool reduce_motion = false;
  std::function<void(bool)> set_reduce_motion;
  bool mark_finished_clues = true;
  std::function<void(bool)> set_mark_finished_clues;
  bool reduce_flashes = false;
  std::function<void(bool)> set_reduce_flashes;
  // Per cent, one of AudioSettings::TEXT_SIZES.
  int text_size = AudioSettings::DEFAULT_TEXT_SIZE;
  std::function<void(int)> set_text_size;
  std::function<void()> save;
  std::function<void()> save_soon;
};

// Volumes, mutes, reduce motion, reduce flashes, the marking of finished clues and the text size.
// Every change is applied and the settings saved at once.
class MenuSettingsView : public MenuView {
 public:
  static constexpr double VOLUME_STEP = 0.05;
  static constexpr const char* PERCENT_FORMAT = "%d%%";
  static constexpr Vec2 SLIDER_MIN_SIZE{240, 40};
  static constexpr float ROW_LABEL_W = 110.0f;
  static constexpr float PERCENT_LABEL_W = 64.0f;
  static constexpr float ROW_SPACING = 14.0f;
  static constexpr const auto& TEXT_SIZES = AudioSettings::TEXT_SIZES;
  static constexpr float TEXT_SIZE_BUTTON_W = 96.0f;

  MenuSettingsView();

  // Shows the current values, then starts passing changes on, so that
  // binding itself writes nothing.
  void bind(SettingsControls controls);
  void use_portrait_layout(Vec2 slider_min_size, float check_min_h, Vec2 back_min_size);
  // For a short, wide screen: both volumes on one row and the three
  // switches on another, so touch-sized rows fit its height.
  void use_wide_rows();

  HBox& music_row() const { return *_music.row; }
  HBox& sfx_row() const { return *_sfx.row; }
  Slider& music_slider() const { return *_music.slider; }
  Slider& sfx_slider() const { return *_sfx.slider; }
  CheckBox& music_mute() const { return *_music.mute; }
  CheckBox& sfx_mute() const { return *_sfx.mute; }
  CheckBox& reduce_motion_check() const { return *_reduce_motion_check; }
  CheckBox& mark_finished_check() const { return *_mark_finished_check; }
  CheckBox& reduce_flashes_check() const { return *_reduce_flashes_check; }
  HBox& text_size_row() const { return *_text_size_row; }
  // The choice of TEXT_SIZES[index].
  Button& text_size_button(std::size_t index) const { return *_text_size_buttons[index]; }
  Label& music_percent() const { return *_music.percent; }
  Label& sfx_percent() const { return *_sfx.percent; }

 private:
  // A caption, a volume slider, its value in per cent and a mute box.
  struct VolumeRow {
    HBox* row = nullptr;
    Slider* slider = nullptr;
    Label* percent = nullptr;
    CheckBox* mute = nullptr;
  };
  struct VolumeRowNames {
    const char* row;
    const char* caption;
    const char* slider;
    const char* mute;
  };
  VolumeRow _add_volume_row(const VolumeRowNames& names);
  void _bind_volume(const VolumeRow& row, const SettingsControls::Volume& volume);
  static void _show_percent(Label& label, double value);
  void _bind_switch(CheckBox& check, bool on, const std::function<void(bool)>& set);
  void _add_text_size_row();
  void _bind_text_size();

  SettingsControls _controls;
  VolumeRow _music;
  VolumeRow _sfx;
  CheckBox* _reduce_motion_check;
  CheckBox* _mark_finished_check;
  CheckBox* _reduce_flashes_check;
  HBox* _text_size_row = nullptr;
  std::array<Button*, TEXT_SIZES.size()> _text_size_buttons{};
};

}  // namespace gf
