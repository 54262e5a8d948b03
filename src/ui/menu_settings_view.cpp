/*
 * Builds the settings controls in the constructor, unconnected, and wires them up in bind(). Each
 * control then passes a change to its setter in _controls and asks for a save. The subscriptions
 * refer to the setters and volumes inside _controls, so that member must be filled before any of
 * them is made and must stay in place afterwards. The layout methods resize or regroup the same
 * controls, so the pointers kept here go on serving.
 */
#include "ui/menu_settings_view.h"

#include <utility>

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
  _reduce_flashes_check = &add<CheckBox>("ReduceFlashesCheck", "Reduce flashes");
  _mark_finished_check = &add<CheckBox>("MarkFinishedCheck", "Mark finished clues");
  _add_text_size_row();
  _add_back_button("SettingsBackButton");
}

MenuSettingsView::VolumeRow MenuSettingsView::_add_volume_row(const VolumeRowNames& names) {
  auto& row = add<HBox>(names.row);
  row.set_spacing(ROW_SPACING);
  auto& caption = row.add<Label>(std::string(names.row) + "Label", names.caption);
  caption.set_custom_least_size({ROW_LABEL_W, 0});
  caption.v_flags.fit = Fit::CENTER;
  auto& slider = row.add<Slider>(names.slider);
  // Volumes run from 0 to 1, and a step of 0.05 gives 21 positions.
  slider.set_range(0.0, 1.0);
  slider.set_step(VOLUME_STEP);
  slider.set_custom_least_size(SLIDER_MIN_SIZE);
  slider.v_flags.fit = Fit::CENTER;
  auto& percent = row.add<Label>(std::string(names.row) + "Percent");
  // Without a least width the mute box would shift whenever the number gains or loses a digit.
  percent.set_custom_least_size({PERCENT_LABEL_W, 0});
  percent.set_align(TextAlign::RIGHT);
  percent.set_color(Palette::CYAN);
  percent.v_flags.fit = Fit::CENTER;
  auto& mute = row.add<CheckBox>(names.mute, "Mute");
  mute.v_flags.fit = Fit::CENTER;
  return {&row, &slider, &percent, &mute};
}

// One pressed choice at a time, as the play screen's mode buttons.
void MenuSettingsView::_add_text_size_row() {
  _text_size_row = &add<HBox>("TextSizeRow");
  _text_size_row->set_spacing(ROW_SPACING);
  auto& caption = _text_size_row->add<Label>("TextSizeRowLabel", "Text size");
  caption.set_custom_least_size({ROW_LABEL_W, 0});
  caption.v_flags.fit = Fit::CENTER;
  auto group = std::make_shared<ButtonGroup>();
  for (std::size_t i = 0; i < TEXT_SIZES.size(); ++i) {
    auto& choice = _text_size_row->add<Button>(format_text("TextSize%d", TEXT_SIZES[i]),
                                               format_text(PERCENT_FORMAT, TEXT_SIZES[i]));
    choice.set_custom_least_size({TEXT_SIZE_BUTTON_W, 0});
    choice.set_toggle_mode(true);
    choice.set_group(group);
    // Button i stands for TEXT_SIZES[i]; _bind_text_size and text_size_button() rely on this
    // pairing.
    _text_size_buttons[i] = &choice;
  }
}

void MenuSettingsView::_show_percent(Label& label, double value) {
  // Rounds rather than casts: 0.29 * 100 comes out just below 29 in binary, and a bare cast would
  // show 28%.
  label.set_text(format_text(PERCENT_FORMAT, static_cast<int>(round_half_away(value * 100.0))));
}

void MenuSettingsView::bind(SettingsControls controls) {
  // Must come first, because the handlers below keep references into _controls; references into
  // the parameter would dangle once bind() returns. Call bind() once, as another call would
  // subscribe every control again. Each setter and both save functions must be set, since they are
  // called without a check.
  _controls = std::move(controls);
  _bind_volume(_music, _controls.music);
  _bind_volume(_sfx, _controls.sfx);
  _bind_switch(*_reduce_motion_check, _controls.reduce_motion, _controls.set_reduce_motion);
  _bind_switch(*_mark_finished_check, _controls.mark_finished_clues, _controls.set_mark_finished_clues);
  _bind_switch(*_reduce_flashes_check, _controls.reduce_flashes, _controls.set_reduce_flashes);
  _bind_text_size();
}

void MenuSettingsView::_bind_text_size() {
  // All choices get their state before any handler is attached, so showing the current size saves
  // nothing. A size that is not in TEXT_SIZES leaves every choice unpressed.
  for (std::size_t i = 0; i < TEXT_SIZES.size(); ++i)
    _text_size_buttons[i]->set_pressed(TEXT_SIZES[i] == _controls.text_size);
  for (std::size_t i = 0; i < TEXT_SIZES.size(); ++i) {
    _text_size_buttons[i]->toggled.subscribe([this, percent = TEXT_SIZES[i]](bool on) {
      // Picking a new size also switches the old choice off; ignoring that signal leaves one
      // setter call and one save.
      if (!on) return;
      _controls.set_text_size(percent);
      _controls.save();
    });
  }
}

// `set` is captured by reference, so it must be a member of _controls and not a temporary. The box
// gets its state before the handler is attached.
void MenuSettingsView::_bind_switch(CheckBox& check, bool on, const std::function<void(bool)>& set) {
  check.set_pressed(on);
  check.toggled.subscribe([this, &set](bool now_on) {
    set(now_on);
    _controls.save();
  });
}

void MenuSettingsView::_bind_volume(const VolumeRow& row, const SettingsControls::Volume& volume) {
  row.slider->set_value(volume.volume);
  row.mute->set_pressed(volume.muted);
  // Shows the value read back from the slider, so the label agrees with the slider's position even
  // if it adjusted what it was given.
  _show_percent(*row.percent, row.slider->value());
  row.slider->value_changed.subscribe([this, slider = row.slider, percent = row.percent, &volume](double value) {
    volume.set_volume(value);
    // A drag changes the value every frame: a few saves a second, and one at its end.
    if (slider->is_dragging()) {
      _controls.save_soon();
    } else {
      _controls.save();
    }
    _show_percent(*percent, value);
  });
  // During a drag only save_soon() is asked for, so letting go saves the final value at once.
  row.slider->released.subscribe([this] { _controls.save(); });
  row.mute->toggled.subscribe([this, &volume](bool on) {
    volume.set_muted(on);
    _controls.save();
  });
}

// Call this at most once, while the rows and boxes are still direct children of this column: their
// index there decides where the new row goes.
void MenuSettingsView::use_wide_rows() {
  const auto gather = [this](const char* name, std::size_t index, std::initializer_list<Element*> parts) {
    auto row = std::make_unique<HBox>(name);
    row->set_spacing(ROW_SPACING * 3.0f);
    row->h_flags.fit = Fit::CENTER;
    auto& added = static_cast<HBox&>(insert_child(index, std::move(row)));
    // Moving the parts in list order sets their order from left to right.
    for (Element* part : parts) part->reparent(added);
  };
  gather("VolumeRows", _music.row->index_in_parent(), {_music.row, _sfx.row});
  // This index is read after the volume rows were gathered, so it already counts that change to
  // the column.
  gather("SwitchRow", _reduce_motion_check->index_in_parent(),
         {_reduce_motion_check, _reduce_flashes_check, _mark_finished_check});
}

void MenuSettingsView::use_portrait_layout(Vec2 slider_min_size, float check_min_h, Vec2 back_min_size) {
  _music.slider->set_custom_least_size(slider_min_size);
  _sfx.slider->set_custom_least_size(slider_min_size);
  for (CheckBox* check : {_music.mute, _sfx.mute, _reduce_motion_check, _reduce_flashes_check, _mark_finished_check}) {
    // Only the height is replaced; each box keeps the least width it had.
    check->set_custom_least_size({check->custom_least_size().x, check_min_h});
  }
  for (Button* choice : _text_size_buttons) choice->set_custom_least_size({TEXT_SIZE_BUTTON_W, check_min_h});
  back_button().set_custom_least_size(back_min_size);
}

}  // namespace gf
