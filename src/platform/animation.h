#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scheduler.h"

namespace gf {

// One numeric property taken linearly from `from` to `to` over `seconds`.
struct PropertyTrack {
  std::function<void(float)> set;
  float from = 0.0f;
  float to = 0.0f;
  double seconds = 0.0;

  // Starts from the property's current value; the property must outlive the group.
  static PropertyTrack of(float& property, float target, double seconds);
  static PropertyTrack of(std::function<void(float)> setter, float from, float target, double seconds);
};

// Property animations running in parallel, stepped by frame updates, with a
// callback once the longest has ended. Stopping leaves every property where
// it stands and skips the callback; so does destroying the group, which
// therefore dies with whoever holds it.
class AnimationGroup {
 public:
  AnimationGroup() = default;
  ~AnimationGroup();
  AnimationGroup(const AnimationGroup&) = delete;
  AnimationGroup& operator=(const AnimationGroup&) = delete;

  // Stops what ran before, then runs the tracks from the next frame on.
  void start(Scheduler& scheduler, std::vector<PropertyTrack> tracks, std::function<void()> then = {});
  // The same on the current app's scheduler; does nothing without an app.
  void start(std::vector<PropertyTrack> tracks, std::function<void()> then = {});
  void stop();
  bool is_running() const { return _scheduler != nullptr; }
  double elapsed() const { return _elapsed; }

 private:
  void _advance(float seconds);

  Scheduler* _scheduler = nullptr;
  Scheduler::Id _update = 0;
  std::vector<PropertyTrack> _tracks;
  std::function<void()> _then;
  double _elapsed = 0.0;
  std::uint64_t _run = 0;
  std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

}  // namespace gf
