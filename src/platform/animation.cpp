/*
 * Steps a group of linear property changes from the scheduler's frame updates. start() registers
 * _advance(), which sets each track's value from the shared elapsed time and, once the longest
 * track is done, unregisters itself and runs the callback. A non-null _scheduler marks the group
 * as running, and _run tells one start from the next.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/app.h"

namespace gf {

PropertyTrack PropertyTrack::of(float& property, float target, double seconds) {
  // The start value is read here, not when the group starts.
  return {[&property](float value) { property = value; }, property, target, seconds};
}

PropertyTrack PropertyTrack::of(std::function<void(float)> setter, float from, float target, double seconds) {
  return {std::move(setter), from, target, seconds};
}

AnimationGroup::~AnimationGroup() { stop(); }

void AnimationGroup::start(Scheduler& scheduler, std::vector<PropertyTrack> tracks, std::function<void()> then) {
  stop();
  ++_run;
  _tracks = std::move(tracks);
  _then = std::move(then);
  _elapsed = 0.0;
  _scheduler = &scheduler;
  _update = scheduler.add_frame_update([this](float seconds) { _advance(seconds); }, _alive);
}

void AnimationGroup::start(std::vector<PropertyTrack> tracks, std::function<void()> then) {
  if (App* app = App::current()) start(app->scheduler(), std::move(tracks), std::move(then));
}

void AnimationGroup::stop() {
  if (_scheduler == nullptr) return;
  _scheduler->remove_frame_update(_update);
  _scheduler = nullptr;
}

void AnimationGroup::_advance(float seconds) {
  _elapsed += seconds;
  const std::uint64_t run = _run;
  bool all_done = true;
  for (std::size_t i = 0; i < _tracks.size(); ++i) {
    const PropertyTrack& track = _tracks[i];
    // A track of no length jumps to its end on the first frame; 0.5 s into 2 s gives 0.25.
    const double progress = track.seconds > 0.0 ? std::min(_elapsed / track.seconds, 1.0) : 1.0;
    all_done = all_done && progress >= 1.0;
    const float value = track.from + (track.to - track.from) * static_cast<float>(progress);
    // A copy, since the setter may stop or restart this group.
    const auto set = track.set;
    if (set) set(value);
    // A restart has replaced _tracks, so the loop must not go on with the old run.
    if (_scheduler == nullptr || run != _run) return;
  }
  if (!all_done) return;
  stop();
  // Last: the callback may destroy the group.
  const auto then = std::move(_then);
  // Cleared before the call, so a callback that restarts the group keeps its new one.
  _then = nullptr;
  if (then) then();
}

}  // namespace gf
