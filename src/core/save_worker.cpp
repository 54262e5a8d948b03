/*
 * Passes saves to one thread, started on the first submit, through a single mutex-guarded slot;
 * one condition variable signals both new work and idleness.
 */
#include "core/save_worker.h"

#include <utility>

namespace gf {

SaveWorker::~SaveWorker() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  if (_thread.joinable()) _thread.join();
}

void SaveWorker::submit(std::function<void()> save) {
#ifdef __EMSCRIPTEN__
  save();
#else
  {
    std::lock_guard lock(_mutex);
    _waiting = std::move(save);
    if (!_thread.joinable()) _thread = std::thread([this] { _run(); });
  }
  _changed.notify_all();
#endif
}

void SaveWorker::wait_until_idle() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return !_waiting && !_running; });
}

void SaveWorker::_run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _waiting || _stopping; });
    // Empty here means stopping, so a save still waiting at shutdown runs before the thread ends.
    if (!_waiting) return;
    std::function<void()> save = std::move(*_waiting);
    _waiting.reset();
    _running = true;
    // Lets submit refill the slot during the save.
    lock.unlock();
    save();
    lock.lock();
    _running = false;
    _changed.notify_all();
  }
}

}  // namespace gf
