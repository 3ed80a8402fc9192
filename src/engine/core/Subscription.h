#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// Lets a subscription find the action that holds its handler, for as long as
// that action lives; the action repoints it when it is moved.
struct ActionLink {
  void* action = nullptr;
  void (*remove)(void* action, std::uint64_t id) = nullptr;
};
}  // namespace detail

// Keeps one handler on an Action for as long as it lives: destroying or
// resetting it removes the handler, and a removed handler is not called again,
// not even by an Invoke already running. Harmless when the action died first.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ActionLink> link, std::shared_ptr<bool> live, std::uint64_t id)
      : link_(std::move(link)), live_(std::move(live)), id_(id) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : link_(std::move(other.link_)), live_(std::move(other.live_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      link_ = std::move(other.link_);
      live_ = std::move(other.live_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Removes the handler now; an empty subscription is left as it is.
  void Reset() {
    if (live_) *live_ = false;
    live_.reset();
    if (const std::shared_ptr<detail::ActionLink> link = link_.lock()) {
      if (link->action != nullptr) link->remove(link->action, id_);
    }
    link_.reset();
    id_ = 0;
  }

  // The handler is still on a living action.
  bool Active() const { return live_ && *live_ && !link_.expired(); }
  explicit operator bool() const { return Active(); }

 private:
  std::weak_ptr<detail::ActionLink> link_;
  std::shared_ptr<bool> live_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
