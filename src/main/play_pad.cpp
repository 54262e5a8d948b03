// The play screen on a game controller: Start is the bar's Menu button, the
// board takes the focus when the pad comes into use with nothing focused, and
// the pad's buttons stand beside the controls they press while it is in use.
#include "main/play_screen.h"
#include "platform/button.h"
#include "ui/confirm_panel.h"
#include "ui/grid_view.h"
#include "ui/hud.h"
#include "ui/pad_prompt.h"

namespace gf {

namespace {

bool is_board_key(Key key) {
  switch (key) {
    case Key::UP:
    case Key::DOWN:
    case Key::LEFT:
    case Key::RIGHT:
    case Key::ENTER:
    case Key::SPACE: return true;
    default: return false;
  }
}

}  // namespace

void Main::_subscribe_pad() {
  _add_pad_prompts();
  key_unclaimed.subscribe([this](InputEvent& event) {
    if (event.key != Key::MENU) return;
    event.consumed = true;
    // The restart question stands over the bar, as it does for a click.
    if (!event.repeat && !_confirm_panel->is_open()) _hud->menu_button().activate();
  });
  pad_in_use_changed.subscribe([this](InputEvent& cause) {
    _queue_alignment();  // the bar makes room for the Start badge, or gives it back
    if (!pad_in_use() || focused() != nullptr) return;
    _focus_board_for_pad();
    // A press for the board that brought the pad shows the cursor; it does
    // not act on a cell or move from one not seen yet.
    if (focused() == _grid_view && is_board_key(cause.key)) cause.consumed = true;
  });
  // A pad already in hand on the screen before.
  if (pad_in_use() && focused() == nullptr) _focus_board_for_pad();
}

void Main::_add_pad_prompts() {
  using Place = PadPrompts::Place;
  _pad_prompts->add_prompt({&_hud->menu_button(), PadButton::START, Place::AFTER});
  _pad_prompts->add_prompt({_clear_button, PadButton::A, Place::INSIDE_START, true});
  _pad_prompts->add_prompt({_flag_button, PadButton::A, Place::INSIDE_START, true});
  _pad_prompts->add_prompt({_flag_button, PadButton::X, Place::INSIDE_END});
  _pad_prompts->add_prompt({_hint_button, PadButton::Y});
}

// The badge stands after the button, or under it where the screen ends first,
// at the same gap.
float Main::_menu_badge_room() const {
  const Rect menu = _hud->menu_button().global_rect();
  for (const PadPrompts::Badge& badge : _pad_prompts->badges()) {
    if (badge.control != &_hud->menu_button()) continue;
    const float gap = badge.rect.y >= menu.bottom() ? badge.rect.y - menu.bottom() : badge.rect.x - menu.right();
    return badge.rect.w + gap;
  }
  return 0.0f;
}

void Main::_focus_board_for_pad() {
  if (_grid_view->can_take_focus(true)) set_focus(_grid_view);
}

}  // namespace gf
