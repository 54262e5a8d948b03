#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace gf {

// Runs saves on a thread of its own so that a slow disk never stalls a frame.
// Only the newest waiting save is kept: each one writes a whole file, so an
// older one still waiting has nothing left to add. Where there are no
// threads (the browser) a save runs at once.
class SaveWorker {
 public:
  SaveWorker() = default;
  SaveWorker(const SaveWorker&) = delete;
  SaveWorker& operator=(const SaveWorker&) = delete;
  // Finishes the waiting save first.
  ~SaveWorker();

  void submit(std::function<void()> save);
  // Returns once no save waits or runs.
  void wait_until_idle();

 private:
  void _run();

  std::mutex _mutex;
  std::condition_variable _changed;
  std::optional<std::function<void()>> _waiting;
  bool _running = false;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace gf
