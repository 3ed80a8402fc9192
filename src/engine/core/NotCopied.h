#pragma once

#include <utility>

namespace engine {

// A piece of match state in a component whose other fields are copied whole:
// a copy starts from a default value instead of the original's.
template <class T>
class NotCopied {
 public:
  NotCopied() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): set like the value it holds.
  NotCopied(T value) : value_(std::move(value)) {}
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) { return *this; }
  NotCopied& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

  // NOLINTNEXTLINE(google-explicit-constructor): reads as the value.
  operator const T&() const { return value_; }
  T& Get() { return value_; }
  const T& Get() const { return value_; }

 private:
  T value_{};
};

}  // namespace engine
