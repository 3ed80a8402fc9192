#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Names one handler added to an Action, for removing it later. The default (0) names none.
struct ActionId {
  std::uint64_t value = 0;

  explicit operator bool() const { return value != 0; }
  bool operator==(const ActionId&) const = default;
};

// A multicast callback: any number of handlers called in the order they were
// added. Invoke calls the handlers present when it starts; handlers added or
// removed meanwhile take effect from the next Invoke, and the action may even
// be destroyed by one of its handlers. The handler list is shared copy-on-write,
// so Invoke never allocates (changing the list does). Main thread only.
template <class... Args>
class Action {
 public:
  using Handler = std::function<void(Args...)>;

  Action() = default;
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
    Handler handler(std::forward<F>(fn));
    if (!handler) return {};
    auto next = handlers_ ? std::make_shared<std::vector<Entry>>(*handlers_)
                          : std::make_shared<std::vector<Entry>>();
    const ActionId id{++lastId_};
    next->push_back(Entry{id, std::move(handler)});
    handlers_ = std::move(next);
    return id;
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
    for (const Entry& entry : *snapshot) entry.handler(args...);
  }

  std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  explicit operator bool() const { return handlers_ != nullptr; }

 private:
  struct Entry {
    ActionId id;
    Handler handler;
  };

  std::shared_ptr<const std::vector<Entry>> handlers_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
