#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class Transform;

// The ordered children of a transform, or the roots of a scene. A pool's
// holder keeps thousands of waiting objects and hands out the oldest from the
// front while returns join at the back, so an entry is found by looking in
// from both ends and taken out by moving whichever side of it is shorter;
// the room that leaves at the front is used again before the list grows.
class TransformList {
 public:
  using iterator = Transform**;
  using const_iterator = Transform* const*;

  std::size_t size() const { return slots_.size() - head_; }
  bool empty() const { return slots_.size() == head_; }
  Transform* operator[](std::size_t index) const { return slots_[head_ + index]; }
  Transform*& operator[](std::size_t index) { return slots_[head_ + index]; }
  Transform* front() const { return slots_[head_]; }
  iterator begin() { return slots_.data() + head_; }
  iterator end() { return slots_.data() + slots_.size(); }
  const_iterator begin() const { return slots_.data() + head_; }
  const_iterator end() const { return slots_.data() + slots_.size(); }

  // Room for count entries in all, so that adding up to that many allocates nothing.
  void reserve(std::size_t count) {
    Compact();
    slots_.reserve(count);
  }
  void clear() {
    slots_.clear();
    head_ = 0;
  }
  void push_back(Transform* entry) {
    // Room freed at the front is used before the buffer grows.
    if (slots_.size() == slots_.capacity() && head_ > 0) Compact();
    slots_.push_back(entry);
  }
  // At index, which is at most size().
  void insert(std::size_t index, Transform* entry) {
    if (index == 0 && head_ > 0) {
      slots_[--head_] = entry;
      return;
    }
    if (index == size()) {
      push_back(entry);
      return;
    }
    if (slots_.size() == slots_.capacity() && head_ > 0) Compact();
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(head_ + index), entry);
  }
  void erase(std::size_t index) {
    if (index < size() / 2) {
      // Fewer entries before it than after: those move back one.
      const auto first = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
      std::move_backward(first, first + static_cast<std::ptrdiff_t>(index),
                         first + static_cast<std::ptrdiff_t>(index) + 1);
      slots_[head_++] = nullptr;
    } else {
      slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(head_ + index));
    }
    if (empty()) clear();
  }
  // The entry's index, looked for from both ends at once; size() when absent.
  std::size_t IndexOf(const Transform* entry) const {
    std::size_t low = head_;
    std::size_t high = slots_.size();
    while (low < high) {
      if (slots_[low] == entry) return low - head_;
      --high;
      if (slots_[high] == entry) return high - head_;
      ++low;
    }
    return size();
  }

 private:
  // Moves the entries to the start of the buffer.
  void Compact() {
    if (head_ == 0) return;
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }

  std::vector<Transform*> slots_;
  // Entries before head_ have been taken from the front.
  std::size_t head_ = 0;
};

}  // namespace engine
