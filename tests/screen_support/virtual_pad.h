#pragma once

#include <SDL.h>

namespace gf::testing {

// A game controller made by SDL itself, plugged in for the object's life:
// the app hears of it through hot-plug in its next frame, and of each
// button or stick change in the frame after the change.
class VirtualPad {
 public:
  VirtualPad() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) return;
    _joystick = SDL_JoystickOpen(index);
    _id = SDL_JoystickGetDeviceInstanceID(index);
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool ok() const { return _joystick != nullptr; }
  void set_button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
  }
  void set_axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(_joystick, axis, value); }
  void unplug() {
    if (_joystick == nullptr) return;
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    // Device indexes move as others come and go; the instance stays.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == _id) {
        SDL_JoystickDetachVirtual(i);
        return;
      }
    }
  }

 private:
  SDL_JoystickID _id = -1;
  SDL_Joystick* _joystick = nullptr;
};

}  // namespace gf::testing
