#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input.h"
#include "platform/scheduler.h"

union SDL_Event;
struct _SDL_GameController;

namespace gf {

// Game controllers as the keys every view already knows: SDL's game
// controller subsystem, with each pad opened as it comes and closed as it
// goes. The D-pad and the left stick are the arrows, A is Enter, B Escape,
// X Space, Y H and Start MENU; each arrives as a key press and release with
// `from_pad` set. A held direction repeats as a held key does, by timers of
// the frame loop, so a pad at rest wakes nothing.
class GamePad {
 public:
  // The stick counts as pushed past this share of its travel, and as back
  // once it falls under the lower one, so that it does not flicker at the edge.
  static constexpr int STICK_PRESS = 16384;
  static constexpr int STICK_RELEASE = 11000;
  static constexpr double REPEAT_DELAY_S = 0.4;
  static constexpr double REPEAT_INTERVAL_S = 0.1;
  // How often the loop reads the pads while one is open, and looks for a new
  // one while none is (not in a browser, whose page tells of a new pad).
  static constexpr double READ_INTERVAL_S = 0.016;
  static constexpr double LOOK_INTERVAL_S = 3.0;

  using Send = std::function<void(const InputEvent&)>;
  GamePad(Scheduler& scheduler, Send send);
  ~GamePad();
  GamePad(const GamePad&) = delete;
  GamePad& operator=(const GamePad&) = delete;

  // Starts the subsystem; false when SDL cannot (the game then has no pads).
  bool start();
  // Reads the pads, whose events then wait with the others. SDL does not
  // (see start): the loop calls this each frame.
  void update();
  // How long the loop may sleep before update is due; negative when nothing
  // needs it (no subsystem, or a browser with no pad open).
  double seconds_to_next_update() const;
  // Takes a controller's event; false for any other event.
  bool handle(const SDL_Event& event);
  std::size_t open_count() const { return _pads.size(); }

  // The stick's direction at (x, y) for one that held `held` until now:
  // the axis pushed further wins; NONE inside the dead zone.
  static Key stick_direction(int x, int y, Key held);

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::int32_t id = -1;
    int x = 0;
    int y = 0;
    Key stick = Key::NONE;
  };
  // The one direction that repeats: the last pressed, until it is let go.
  struct Held {
    Key key = Key::NONE;
    std::int32_t pad = -1;
    bool stick = false;
  };

  void _open(int device_index);
  void _close(std::int32_t id);
  Pad* _pad(std::int32_t id);
  void _button(std::int32_t pad, std::uint8_t button, bool down);
  void _axis(std::int32_t pad, std::uint8_t axis, int value);
  void _press_direction(Key key, std::int32_t pad, bool stick);
  void _release_direction(std::int32_t pad, bool stick, Key key);
  void _release_held();
  void _repeat();
  void _send(Key key, bool down, bool repeat = false);

  Scheduler& _scheduler;
  Send _send_event;
  std::vector<Pad> _pads;
  Held _held;
  Scheduler::Id _repeat_timer = 0;
  bool _started = false;
};

}  // namespace gf
