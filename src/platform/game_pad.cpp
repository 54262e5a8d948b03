/*
 * Turns SDL controller events into key events. `handle` sends each event on its way: a device
 * event adds or drops an entry in `_pads`, while button and axis events find their pad by instance
 * id and become a Key for `_send`. Directions from D-pads and sticks meet in `_held`, one slot
 * shared by all pads, and a single timer repeats what it holds. Until `start` succeeds, `update`
 * does nothing.
 */
#include "platform/game_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace gf {

namespace {

Key key_of_button(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RIGHT;
    case SDL_CONTROLLER_BUTTON_A: return Key::ENTER;
    case SDL_CONTROLLER_BUTTON_B: return Key::ESCAPE;
    case SDL_CONTROLLER_BUTTON_X: return Key::SPACE;
    case SDL_CONTROLLER_BUTTON_Y: return Key::H;
    case SDL_CONTROLLER_BUTTON_START: return Key::MENU;
    default: return Key::NONE;
  }
}

bool is_direction(Key key) { return key == Key::UP || key == Key::DOWN || key == Key::LEFT || key == Key::RIGHT; }

}  // namespace

GamePad::GamePad(Scheduler& scheduler, Send send) : _scheduler(scheduler), _send_event(std::move(send)) {}

// The pending timer would call back into this object, so it is cancelled first; the pads are
// closed while the subsystem they belong to still runs.
GamePad::~GamePad() {
  _scheduler.cancel_timer(_repeat_timer);
  for (const Pad& pad : _pads) SDL_GameControllerClose(pad.controller);
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The pads already there arrive as added devices in the first frames. Left
// to itself, SDL's event wait would poll an open pad every millisecond, a
// few per cent of a core for a game at rest; the loop reads them instead.
bool GamePad::start() {
  if (_started) return true;
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return _started;
}

void GamePad::update() {
  if (_started) SDL_GameControllerUpdate();
}

double GamePad::seconds_to_next_update() const {
  if (!_started) return -1.0;
  if (!_pads.empty()) return READ_INTERVAL_S;
#ifdef __EMSCRIPTEN__
  // A browser announces a new pad itself, by an event that also wakes the loop.
  return -1.0;
#else
  return LOOK_INTERVAL_S;
#endif
}

bool GamePad::handle(const SDL_Event& event) {
  switch (event.type) {
    // `which` is a device index when a pad is added but an instance id in the other events, so
    // only `_open` takes an index.
    case SDL_CONTROLLERDEVICEADDED: _open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: _close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      _button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: _axis(event.caxis.which, event.caxis.axis, event.caxis.value); return true;
    default: return false;
  }
}

// The lower threshold applies while a direction is held: x = 12000 is NONE from rest (under 16384)
// but keeps RIGHT once RIGHT is held (over 11000). It also serves a change of direction, and equal
// axes go to the vertical one.
Key GamePad::stick_direction(int x, int y, Key held) {
  const int threshold = held == Key::NONE ? STICK_PRESS : STICK_RELEASE;
  const int ax = std::abs(x), ay = std::abs(y);
  if (std::max(ax, ay) < threshold) return Key::NONE;
  if (ax > ay) return x < 0 ? Key::LEFT : Key::RIGHT;
  return y < 0 ? Key::UP : Key::DOWN;
}

void GamePad::_open(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL may announce a pad twice (at start-up and by hot-plug); it is opened once.
  if (_pad(id) != nullptr) {
    // SDL counts the opens of a controller, so this gives back the second one and leaves the
    // stored pad open.
    SDL_GameControllerClose(controller);
    return;
  }
  _pads.push_back(Pad{controller, id});
}

void GamePad::_close(std::int32_t id) {
  const Pad* pad = _pad(id);
  if (pad == nullptr) return;
  // The timer would otherwise go on repeating a direction for a pad that has gone.
  if (_held.pad == id) _release_held();
  // `pad` points into `_pads`, so it is used before the erase moves or removes entries.
  SDL_GameControllerClose(pad->controller);
  std::erase_if(_pads, [id](const Pad& p) { return p.id == id; });
}

GamePad::Pad* GamePad::_pad(std::int32_t id) {
  const auto found = std::find_if(_pads.begin(), _pads.end(), [id](const Pad& pad) { return pad.id == id; });
  return found == _pads.end() ? nullptr : &*found;
}

void GamePad::_button(std::int32_t pad, std::uint8_t button, bool down) {
  const Key key = key_of_button(button);
  if (key == Key::NONE || _pad(pad) == nullptr) return;
  if (!is_direction(key)) {
    _send(key, down);
  } else if (down) {
    _press_direction(key, pad, false);
  } else {
    _release_direction(pad, false, key);
  }
}

void GamePad::_axis(std::int32_t id, std::uint8_t axis, int value) {
  Pad* pad = _pad(id);
  if (pad == nullptr) return;
  // An event carries one axis; the other keeps its last value in the pad, as the direction depends
  // on both.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) pad->x = value;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY) pad->y = value;
  else return;
  const Key before = pad->stick;
  const Key now = stick_direction(pad->x, pad->y, before);
  // Movement within one direction stops here, so it does not restart the repeat delay.
  if (now == before) return;
  pad->stick = now;
  if (before != Key::NONE) _release_direction(id, true, before);
  if (now != Key::NONE) _press_direction(now, id, true);
}

// A new direction takes over from the one held, which is let go first.
void GamePad::_press_direction(Key key, std::int32_t pad, bool stick) {
  _release_held();
  _held = Held{key, pad, stick};
  _send(key, true);
  _repeat_timer = _scheduler.start_timer(REPEAT_DELAY_S, [this] { _repeat(); });
}

// Key, pad and source must all match the slot. If stick UP takes over from D-pad LEFT, LEFT is
// released at that moment, and the later button-up of LEFT matches nothing and sends no second
// release.
void GamePad::_release_direction(std::int32_t pad, bool stick, Key key) {
  if (_held.key == key && _held.pad == pad && _held.stick == stick) _release_held();
}

void GamePad::_release_held() {
  if (_held.key == Key::NONE) return;
  _scheduler.cancel_timer(_repeat_timer);
  _repeat_timer = 0;
  const Key key = _held.key;
  // The slot is empty before the key-up goes out, so a handler that leads back here finds nothing
  // held.
  _held = Held{};
  _send(key, false);
}

// Each run starts the next timer, 0.1 s on, after the first wait of 0.4 s; `_release_held` ends
// the chain by cancelling the id stored here.
void GamePad::_repeat() {
  _send(_held.key, true, true);
  _repeat_timer = _scheduler.start_timer(REPEAT_INTERVAL_S, [this] { _repeat(); });
}

void GamePad::_send(Key key, bool down, bool repeat) {
  InputEvent event;
  event.type = down ? InputType::KEY_DOWN : InputType::KEY_UP;
  event.key = key;
  event.repeat = repeat;
  event.from_pad = true;
  _send_event(event);
}

}  // namespace gf
