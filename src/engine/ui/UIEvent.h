#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Action.h"

namespace engine {

// A callback list that a UI element raises (a button's click, a field's new
// text): listeners accumulate until removed, and may add or remove listeners
// while the event runs (that takes effect from the next Invoke, except that an
// ended subscription's listener is not called again).
template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener; an empty function is ignored.
  ActionId AddListener(Listener listener) { return action_.Add(std::move(listener)); }
  void RemoveListener(ActionId id) { action_.Remove(id); }
  // Keeps the listener for as long as the subscription lives.
  template <class F>
  Subscription Subscribe(F&& listener) {
    return action_.Subscribe(std::forward<F>(listener));
  }
  void RemoveAllListeners() { action_.Clear(); }
  void Invoke(Args... args) const { action_.Invoke(args...); }
  int ListenerCount() const { return static_cast<int>(action_.Count()); }

 private:
  Action<Args...> action_;
};

}  // namespace engine
