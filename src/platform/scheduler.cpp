/*
 * Runs timers, frame updates and deferred calls against a clock that begin_frame moves forward.
 * All ids come from one rising counter, so the value begin_frame saves tells end_frame which
 * timers and updates were added since, and those wait. Work whose owner has gone is dropped
 * without being called.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <limits>

namespace gf {

// A handle once tied to an object still orders apart from an empty one after that object dies,
// which keeps "no owner" distinct from "owner gone".
bool Scheduler::_is_owned(const Owner& owner) {
  const Owner empty;
  return owner.owner_before(empty) || empty.owner_before(owner);
}

Scheduler::Id Scheduler::add_frame_update(std::function<void(float)> update, Owner owner) {
  // Must be read before the owner is moved from.
  const bool owned = _is_owned(owner);
  _updates.push_back(std::make_shared<Update>(Update{++_last_id, std::move(update), std::move(owner), owned}));
  return _last_id;
}

void Scheduler::remove_frame_update(Id id) {
  std::erase_if(_updates, [id](const auto& update) {
    if (update->id != id) return false;
    update->call = nullptr;  // a running snapshot skips it
    return true;
  });
}

Scheduler::Id Scheduler::start_timer(double seconds, std::function<void()> callback, Owner owner) {
  const bool owned = _is_owned(owner);
  _timers.push_back(Timer{++_last_id, _now + std::max(seconds, 0.0), std::move(callback), std::move(owner), owned});
  return _last_id;
}

void Scheduler::cancel_timer(Id id) {
  std::erase_if(_timers, [id](const Timer& timer) { return timer.id == id; });
}

void Scheduler::defer(std::function<void()> call, Owner owner) {
  const bool owned = _is_owned(owner);
  _deferred.push_back(Deferred{std::move(call), std::move(owner), owned});
}

void Scheduler::begin_frame(double elapsed_seconds) {
  _last_id_before_frame = _last_id;
  _now += std::max(elapsed_seconds, 0.0);
}

void Scheduler::end_frame(double update_seconds) {
  _fire_due_timers();
  _run_updates(static_cast<float>(std::max(update_seconds, 0.0)));
  flush_deferred();
}

// Earliest due first; timers started in this frame, by its input or by a
// callback, wait for a later frame.
void Scheduler::_fire_due_timers() {
  // The search restarts after each call because a callback may start or cancel timers. On equal
  // due times the earlier started wins: at time 5, dues of 4, 3 and 4 fire second, first, third.
  while (true) {
    auto due = _timers.end();
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
      if (it->id > _last_id_before_frame || it->due > _now) continue;
      if (due == _timers.end() || it->due < due->due) due = it;
    }
    if (due == _timers.end()) return;
    // Taken out of the list before the call, so the callback can change the list freely.
    Timer timer = std::move(*due);
    _timers.erase(due);
    if (!_owner_gone(timer.owner, timer.owned) && timer.call) timer.call();
  }
}

void Scheduler::_run_updates(float elapsed) {
  std::erase_if(_updates, [](const auto& update) { return _owner_gone(update->owner, update->owned); });
  // Iterating over a copy lets updates add or remove entries; the shared pointers let a removal
  // show here as an empty call.
  const auto snapshot = _updates;
  for (const auto& update : snapshot) {
    if (update->id > _last_id_before_frame) continue;
    if (!update->call || _owner_gone(update->owner, update->owned)) continue;
    // A copy keeps the callable alive if it removes itself while running.
    const auto call = update->call;
    call(elapsed);
  }
}

void Scheduler::flush_deferred() {
  // A call that keeps deferring itself moves on to the next frame instead of hanging this one.
  constexpr std::size_t MAX_CALLS_PER_FRAME = 100000;
  std::size_t i = 0;
  for (; i < _deferred.size() && i < MAX_CALLS_PER_FRAME; ++i) {
    // Moved out first, since the call may defer more and reallocate the list.
    Deferred deferred = std::move(_deferred[i]);
    if (!_owner_gone(deferred.owner, deferred.owned) && deferred.call) deferred.call();
  }
  // Calls beyond the limit stay queued in order.
  _deferred.erase(_deferred.begin(), _deferred.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Scheduler::is_busy() const { return !_updates.empty() || !_deferred.empty(); }

double Scheduler::seconds_to_next_timer() const {
  if (_timers.empty()) return -1.0;
  double earliest = std::numeric_limits<double>::max();
  for (const Timer& timer : _timers) earliest = std::min(earliest, timer.due);
  // An overdue timer gives 0, while -1 means there are none: at time 10, dues of 12.5 and 11 give
  // 1.
  return std::max(earliest - _now, 0.0);
}

}  // namespace gf
