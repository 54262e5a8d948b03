#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gf {

// Frame updates, one-shot timers and deferred calls of one frame loop.
// Each may be tied to an owner's lifetime token (Element::lifetime()): once
// the owner is gone, its callbacks are dropped without being called. An
// empty owner means the callback belongs to the loop itself.
class Scheduler {
 public:
  using Id = std::uint64_t;
  using Owner = std::weak_ptr<void>;

  // Called every frame with the frame's elapsed seconds, from the first
  // frame that begins after it was added, until removed or the owner dies.
  Id add_frame_update(std::function<void(float)> update, Owner owner = {});
  void remove_frame_update(Id id);

  // Calls back once after `seconds` of frame time (0 or less: next frame).
  Id start_timer(double seconds, std::function<void()> callback, Owner owner = {});
  void cancel_timer(Id id);

  // Runs once at the end of the current frame, in the order requested. A
  // call deferred while deferred calls run still runs in this frame.
  void defer(std::function<void()> call, Owner owner = {});

  // Starts a frame of `elapsed_seconds`, before its input is handled. The
  // clock moves on first, so a timer started by that input counts from the
  // frame's own time, not from before an idle wait.
  void begin_frame(double elapsed_seconds);
  // Ends the frame: timers that came due, then frame updates seeing
  // `update_seconds`, then deferred calls.
  void end_frame(double update_seconds);
  // A whole frame without input.
  void run_frame(double elapsed_seconds) { run_frame(elapsed_seconds, elapsed_seconds); }
  void run_frame(double elapsed_seconds, double update_seconds) {
    begin_frame(elapsed_seconds);
    end_frame(update_seconds);
  }
  // Runs only the deferred calls (the end of a frame without time passing).
  void flush_deferred();

  // Seconds of frame time since the scheduler began.
  double now() const { return _now; }
  // Whether the next frame has work regardless of input: updates or deferred calls.
  bool is_busy() const;
  bool has_frame_updates() const { return !_updates.empty(); }
  // Seconds until the earliest timer is due, or a negative value without timers.
  double seconds_to_next_timer() const;

 private:
  struct Update {
    Id id;
    std::function<void(float)> call;
    Owner owner;
    bool owned;
  };
  struct Timer {
    Id id;
    double due;
    std::function<void()> call;
    Owner owner;
    bool owned;
  };
  struct Deferred {
    std::function<void()> call;
    Owner owner;
    bool owned;
  };
  static bool _owner_gone(const Owner& owner, bool owned) { return owned && owner.expired(); }
  static bool _is_owned(const Owner& owner);
  void _fire_due_timers();
  void _run_updates(float elapsed);

  std::vector<std::shared_ptr<Update>> _updates;
  std::vector<Timer> _timers;
  std::vector<Deferred> _deferred;
  double _now = 0.0;
  Id _last_id = 0;
  Id _last_id_before_frame = 0;
};

}  // namespace gf
