#pragma once

#include "core/event.h"
#include "ui/menu_view.h"

namespace gf {

class AudioManager;
class Button;
class CheckBox;
class HBox;
class Label;
class Slider;

// Volumes, mutes and reduce motion. Every change goes to the audio manager,
// which applies it and saves the settings at once.
class MenuSettingsView : public MenuView {
 public:
  static constexpr double VOLUME_STEP = 0.05;
  static constexpr const char* PERCENT_FORMAT = "%d%%";
  static constexpr Vec2 SLIDER_MIN_SIZE{240, 40};
  static constexpr float ROW_LABEL_W = 110.0f;
  static constexpr float PERCENT_LABEL_W = 64.0f;

  MenuSettingsView();

  Event<> back_requested;

  // Takes the current values from the manager, then starts passing changes
  // to it, so that binding itself writes nothing.
  void bind(AudioManager& audio);
  void use_portrait_layout(Vec2 slider_min_size, float check_min_h, Vec2 back_min_size);

  HBox& music_row() const { return *_music_row; }
  HBox& sfx_row() const { return *_sfx_row; }
  Slider& music_slider() const { return *_music_slider; }
  Slider& sfx_slider() const { return *_sfx_slider; }
  CheckBox& music_mute() const { return *_music_mute; }
  CheckBox& sfx_mute() const { return *_sfx_mute; }
  CheckBox& reduce_motion_check() const { return *_reduce_motion_check; }
  Button& back_button() const { return *_back_button; }
  Label& music_percent() const { return *_music_percent; }
  Label& sfx_percent() const { return *_sfx_percent; }

 private:
  HBox& _add_volume_row(const char* name, const char* caption, Slider*& slider, Label*& percent, CheckBox*& mute,
                        const char* slider_name, const char* mute_name);
  static void _show_percent(Label& label, double value);

  HBox* _music_row;
  HBox* _sfx_row;
  Slider* _music_slider = nullptr;
  Slider* _sfx_slider = nullptr;
  Label* _music_percent = nullptr;
  Label* _sfx_percent = nullptr;
  CheckBox* _music_mute = nullptr;
  CheckBox* _sfx_mute = nullptr;
  CheckBox* _reduce_motion_check;
  Button* _back_button;
};

}  // namespace gf
