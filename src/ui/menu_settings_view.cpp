#include "ui/menu_settings_view.h"

#include "audio/audio_manager.h"
#include "core/text_rules.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/slider.h"
#include "ui/palette.h"

namespace gf {

MenuSettingsView::MenuSettingsView() : MenuView("SettingsView") {
  auto& heading = add<Label>("HeadingLabel", "Settings");
  style_heading(heading);
  _music_row = &_add_volume_row("MusicRow", "Music", _music_slider, _music_percent, _music_mute, "MusicSlider",
                                "MusicMute");
  _sfx_row =
      &_add_volume_row("SfxRow", "Effects", _sfx_slider, _sfx_percent, _sfx_mute, "SfxSlider", "SfxMute");
  _reduce_motion_check = &add<CheckBox>("ReduceMotionCheck", "Reduce motion");
  _back_button = &add<Button>("SettingsBackButton", "Back");
  _back_button->set_custom_least_size({320, 56});
  _back_button->h_flags.fit = Fit::CENTER;
  _back_button->pressed.subscribe([this] { back_requested.emit(); });
}

HBox& MenuSettingsView::_add_volume_row(const char* name, const char* caption, Slider*& slider, Label*& percent,
                                        CheckBox*& mute, const char* slider_name, const char* mute_name) {
  auto& row = add<HBox>(name);
  row.set_spacing(14);
  auto& label = row.add<Label>(std::string(name) + "Label", caption);
  label.set_custom_least_size({ROW_LABEL_W, 0});
  label.v_flags.fit = Fit::CENTER;
  slider = &row.add<Slider>(slider_name);
  slider->set_range(0.0, 1.0);
  slider->set_step(VOLUME_STEP);
  slider->set_custom_least_size(SLIDER_MIN_SIZE);
  slider->v_flags.fit = Fit::CENTER;
  percent = &row.add<Label>(std::string(name) + "Percent");
  percent->set_custom_least_size({PERCENT_LABEL_W, 0});
  percent->set_align(TextAlign::RIGHT);
  percent->set_color(Palette::CYAN);
  percent->v_flags.fit = Fit::CENTER;
  mute = &row.add<CheckBox>(mute_name, "Mute");
  mute->v_flags.fit = Fit::CENTER;
  return row;
}

void MenuSettingsView::_show_percent(Label& label, double value) {
  label.set_text(format_text(PERCENT_FORMAT, static_cast<int>(round_half_away(value * 100.0))));
}

void MenuSettingsView::bind(AudioManager& audio) {
  _music_slider->set_value(audio.get_music_volume());
  _music_mute->set_pressed(audio.is_music_muted());
  _sfx_slider->set_value(audio.get_sfx_volume());
  _sfx_mute->set_pressed(audio.is_sfx_muted());
  _reduce_motion_check->set_pressed(audio.is_reduce_motion());
  _show_percent(*_music_percent, _music_slider->value());
  _show_percent(*_sfx_percent, _sfx_slider->value());

  _music_slider->value_changed.subscribe([this, &audio](double value) {
    audio.set_music_volume(value);
    audio.save();
    _show_percent(*_music_percent, value);
  });
  _music_mute->toggled.subscribe([&audio](bool on) {
    audio.set_music_muted(on);
    audio.save();
  });
  _sfx_slider->value_changed.subscribe([this, &audio](double value) {
    audio.set_sfx_volume(value);
    audio.save();
    _show_percent(*_sfx_percent, value);
  });
  _sfx_mute->toggled.subscribe([&audio](bool on) {
    audio.set_sfx_muted(on);
    audio.save();
  });
  _reduce_motion_check->toggled.subscribe([&audio](bool on) {
    audio.set_reduce_motion(on);
    audio.save();
  });
}

void MenuSettingsView::use_portrait_layout(Vec2 slider_min_size, float check_min_h, Vec2 back_min_size) {
  _music_slider->set_custom_least_size(slider_min_size);
  _sfx_slider->set_custom_least_size(slider_min_size);
  for (CheckBox* check : {_music_mute, _sfx_mute, _reduce_motion_check}) {
    check->set_custom_least_size({check->custom_least_size().x, check_min_h});
  }
  _back_button->set_custom_least_size(back_min_size);
}

}  // namespace gf
