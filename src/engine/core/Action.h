#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// Names one handler added to an Action, for removing it later. The default (0) names none.
struct ActionId {
  std::uint64_t value = 0;

  explicit operator bool() const { return value != 0; }
  bool operator==(const ActionId&) const = default;
};

namespace detail {
// Ids are unique across all actions, so a stale id never names another
// action's handler, even after the handler lists were moved between actions.
inline std::uint64_t NextActionId() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace detail

// A multicast callback: any number of handlers called in the order they were
// added. Invoke calls the handlers present when it starts; handlers added or
// removed meanwhile take effect from the next Invoke, and the action may even
// be destroyed by one of its handlers. The one exception is a handler kept by
// a Subscription: once the subscription ends, its handler is never called
// again, since its owner may be gone. The handler list is shared copy-on-write,
// so Invoke never allocates (changing the list does). Main thread only.
template <class... Args>
class Action {
 public:
  using Handler = std::function<void(Args...)>;

  Action() = default;
  // A copy gets the handlers but not the subscriptions: ending one removes its
  // handler from the original and silences it in the copy.
  Action(const Action& other) : handlers_(other.handlers_) {}
  Action& operator=(const Action& other) {
    if (this != &other) {
      Detach();
      handlers_ = other.handlers_;
    }
    return *this;
  }
  // A move takes the subscriptions along.
  Action(Action&& other) noexcept : handlers_(std::move(other.handlers_)), link_(std::move(other.link_)) {
    if (link_) link_->action = this;
  }
  Action& operator=(Action&& other) noexcept {
    if (this != &other) {
      Detach();
      handlers_ = std::move(other.handlers_);
      link_ = std::move(other.link_);
      if (link_) link_->action = this;
    }
    return *this;
  }
  ~Action() { Detach(); }

  // Implicit, so "no callback" and a lambda can be passed where an Action is expected.
  Action(std::nullptr_t) {}
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Action> &&
             !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_v<F&, Args...>)
  Action(F&& fn) {
    Set(std::forward<F>(fn));
  }

  // Replaces every handler with fn (an empty fn just clears).
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  ActionId Set(F&& fn) {
    Clear();
    return Add(std::forward<F>(fn));
  }
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Action> &&
             !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_v<F&, Args...>)
  Action& operator=(F&& fn) {
    Set(std::forward<F>(fn));
    return *this;
  }
  Action& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }

  // Appends fn; an empty std::function is ignored and gets the empty id.
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  ActionId Add(F&& fn) {
    return Append(Handler(std::forward<F>(fn)), nullptr);
  }

  // Appends fn for as long as the returned subscription lives.
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  Subscription Subscribe(F&& fn) {
    Handler handler(std::forward<F>(fn));
    if (!handler) return {};
    auto live = std::make_shared<bool>(true);
    const ActionId id = Append(std::move(handler), live);
    if (!link_) link_ = std::make_shared<detail::ActionLink>(detail::ActionLink{this, &RemoveById});
    return Subscription(link_, std::move(live), id.value);
  }
  template <class F>
    requires std::is_invocable_v<F&, Args...>
  ActionId operator+=(F&& fn) {
    return Add(std::forward<F>(fn));
  }

  // Removes the handler id names; unknown or already removed ids are ignored.
  void Remove(ActionId id) {
    if (!handlers_ || !id) return;
    auto next = std::make_shared<std::vector<Entry>>();
    next->reserve(handlers_->size());
    for (const Entry& entry : *handlers_) {
      if (entry.id != id) next->push_back(entry);
    }
    if (next->size() == handlers_->size()) return;
    if (next->empty()) {
      handlers_.reset();
    } else {
      handlers_ = std::move(next);
    }
  }
  void Clear() { handlers_.reset(); }

  // Calls each handler present now, in order; with none it does nothing.
  void Invoke(Args... args) const {
    // The local copy keeps this list alive whatever the handlers do to the action.
    const std::shared_ptr<const std::vector<Entry>> snapshot = handlers_;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) {
      if (entry.live && !*entry.live) continue;
      entry.handler(args...);
    }
  }

  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  explicit operator bool() const { return handlers_ != nullptr; }

 private:
  struct Entry {
    ActionId id;
    Handler handler;
    // Set for a subscription's handler: false once the subscription ended.
    std::shared_ptr<bool> live;
  };

  ActionId Append(Handler handler, std::shared_ptr<bool> live) {
    if (!handler) return {};
    auto next = handlers_ ? std::make_shared<std::vector<Entry>>(*handlers_)
                          : std::make_shared<std::vector<Entry>>();
    const ActionId id{detail::NextActionId()};
    next->push_back(Entry{id, std::move(handler), std::move(live)});
    handlers_ = std::move(next);
    return id;
  }

  static void RemoveById(void* action, std::uint64_t id) { static_cast<Action*>(action)->Remove(ActionId{id}); }

  // The subscriptions made on this action no longer reach it.
  void Detach() {
    if (link_) link_->action = nullptr;
    link_.reset();
  }

  std::shared_ptr<const std::vector<Entry>> handlers_;
  std::shared_ptr<detail::ActionLink> link_;
};

}  // namespace engine
