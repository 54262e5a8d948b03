#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gf {

// A named notification delivered synchronously to its listeners in the order
// they subscribed. Delivery works on a snapshot: a listener added during
// delivery waits for the next one, a listener removed during delivery is not
// called, and destroying the event mid-delivery stops it safely.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (auto& entry : _entries) entry->alive = false;
  }

  Id subscribe(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{++_last_id, std::move(listener), true});
    _entries.push_back(entry);
    return entry->id;
  }

  // Binds extra arguments, passed after the event's own.
  template <typename F, typename... Bound>
  Id subscribe_bound(F listener, Bound... bound) {
    return subscribe([listener = std::move(listener), bound...](Args... args) { listener(args..., bound...); });
  }

  bool unsubscribe(Id id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        _entries.erase(it);
        return true;
      }
    }
    return false;
  }

  void unsubscribe_all() {
    for (auto& entry : _entries) entry->alive = false;
    _entries.clear();
  }

  std::size_t listener_count() const { return _entries.size(); }

  void emit(Args... args) const {
    const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (const auto& entry : snapshot) {
      if (entry->alive) entry->listener(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Listener listener;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  Id _last_id = 0;
};

}  // namespace gf
