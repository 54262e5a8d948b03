#include "ui/menu_settings_view.h"

#include "audio/audio_manager.h"
#include "core/text_rules.h"
#include "look/palette.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/slider.h"

namespace gf {

MenuSettingsView::MenuSettingsView() : MenuView("SettingsView") {
  style_heading(add<Label>("HeadingLabel", "Settings"));
  _music = _add_volume_row({"MusicRow", "Music", "MusicSlider", "MusicMute"});
  _sfx = _add_volume_row({"SfxRow", "Effects", "SfxSlider", "SfxMute"});
  _reduce_motion_check = &add<CheckBox>("ReduceMotionCheck", "Reduce motion");
  _add_back_button("SettingsBackButton");
}

MenuSettingsView::VolumeRow MenuSettingsView::_add_volume_row(const VolumeRowNames& names) {
  auto& row = add<HBox>(names.row);
  row.set_spacing(ROW_SPACING);
  auto& caption = row.add<Label>(std::string(names.row) + "Label", names.caption);
  caption.set_custom_least_size({ROW_LABEL_W, 0});
  caption.v_flags.fit = Fit::CENTER;
  auto& slider = row.add<Slider>(names.slider);
  slider.set_range(0.0, 1.0);
  slider.set_step(VOLUME_STEP);
  slider.set_custom_least_size(SLIDER_MIN_SIZE);
  slider.v_flags.fit = Fit::CENTER;
  auto& percent = row.add<Label>(std::string(names.row) + "Percent");
  percent.set_custom_least_size({PERCENT_LABEL_W, 0});
  percent.set_align(TextAlign::RIGHT);
  percent.set_color(Palette::CYAN);
  percent.v_flags.fit = Fit::CENTER;
  auto& mute = row.add<CheckBox>(names.mute, "Mute");
  mute.v_flags.fit = Fit::CENTER;
  return {&row, &slider, &percent, &mute};
}

void MenuSettingsView::_show_percent(Label& label, double value) {
  label.set_text(format_text(PERCENT_FORMAT, static_cast<int>(round_half_away(value * 100.0))));
}

void MenuSettingsView::bind(AudioManager& audio) {
  _bind_volume(
      _music, audio.get_music_volume(), audio.is_music_muted(), [&audio](double v) { audio.set_music_volume(v); },
      [&audio](bool on) { audio.set_music_muted(on); }, audio);
  _bind_volume(
      _sfx, audio.get_sfx_volume(), audio.is_sfx_muted(), [&audio](double v) { audio.set_sfx_volume(v); },
      [&audio](bool on) { audio.set_sfx_muted(on); }, audio);
  _reduce_motion_check->set_pressed(audio.is_reduce_motion());
  _reduce_motion_check->toggled.subscribe([&audio](bool on) {
    audio.set_reduce_motion(on);
    audio.save();
  });
}

void MenuSettingsView::_bind_volume(const VolumeRow& row, double volume, bool muted,
                                    std::function<void(double)> set_volume, std::function<void(bool)> set_muted,
                                    AudioManager& audio) {
  row.slider->set_value(volume);
  row.mute->set_pressed(muted);
  _show_percent(*row.percent, row.slider->value());
  row.slider->value_changed.subscribe([slider = row.slider, percent = row.percent, set_volume, &audio](double value) {
    set_volume(value);
    // A drag changes the value every frame: a few saves a second, and one at its end.
    if (slider->is_dragging()) {
      audio.save_soon();
    } else {
      audio.save();
    }
    _show_percent(*percent, value);
  });
  row.slider->released.subscribe([&audio] { audio.save(); });
  row.mute->toggled.subscribe([set_muted, &audio](bool on) {
    set_muted(on);
    audio.save();
  });
}

void MenuSettingsView::use_portrait_layout(Vec2 slider_min_size, float check_min_h, Vec2 back_min_size) {
  _music.slider->set_custom_least_size(slider_min_size);
  _sfx.slider->set_custom_least_size(slider_min_size);
  for (CheckBox* check : {_music.mute, _sfx.mute, _reduce_motion_check}) {
    check->set_custom_least_size({check->custom_least_size().x, check_min_h});
  }
  back_button().set_custom_least_size(back_min_size);
}

}  // namespace gf
