#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

// The waiting objects of one pool group in the order they came back, handed
// out from the front: a ring over one buffer, so that taking the oldest moves
// nothing however many wait, and a queue with room never allocates.
class ObjectQueue {
 public:
  using Entry = engine::ObjectRef<engine::GameObject>;

  // Walks the waiting objects from the oldest.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    const_iterator() = default;
    reference operator*() const { return queue_->At(index_); }
    pointer operator->() const { return &queue_->At(index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

   private:
    friend class ObjectQueue;
    const_iterator(const ObjectQueue* queue, std::size_t index) : queue_(queue), index_(index) {}
    const ObjectQueue* queue_ = nullptr;
    std::size_t index_ = 0;
  };

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // How many may wait before the queue takes a larger buffer.
  std::size_t Capacity() const { return slots_.size(); }
  const Entry& front() const { return At(0); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

  // Room for count waiting objects.
  void reserve(std::size_t count) {
    if (count > slots_.size()) Regrow(count);
  }
  void emplace_back(engine::GameObject* object) {
    if (count_ == slots_.size()) Regrow(slots_.empty() ? 4 : slots_.size() * 2);
    slots_[Slot(count_)] = Entry(object);
    ++count_;
  }
  // Takes the oldest entry out; an empty queue gives an empty reference.
  Entry PopFront() {
    if (count_ == 0) return {};
    Entry taken = std::move(slots_[head_]);
    slots_[head_].Reset();
    head_ = Slot(1);
    --count_;
    return taken;
  }
  // Drops every entry the test holds for, keeping the others in order.
  template <class Test>
  void RemoveIf(Test&& test) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      Entry& entry = slots_[Slot(i)];
      if (test(std::as_const(entry))) continue;
      if (kept != i) slots_[Slot(kept)] = std::move(entry);
      ++kept;
    }
    for (std::size_t i = kept; i < count_; ++i) slots_[Slot(i)].Reset();
    count_ = kept;
  }

 private:
  std::size_t Slot(std::size_t offset) const {
    const std::size_t at = head_ + offset;
    return at < slots_.size() ? at : at - slots_.size();
  }
  const Entry& At(std::size_t offset) const { return slots_[Slot(offset)]; }
  void Regrow(std::size_t capacity) {
    std::vector<Entry> grown(capacity);
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[Slot(i)]);
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<Entry> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};
