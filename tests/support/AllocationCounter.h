#pragma once

#include <cstdint>

namespace engine::test {

// Counts the heap allocations made while it lives, by way of the global
// operator new that this test binary replaces (AllocationCounter.cpp). Every
// thread's allocations count; the tests that use it run on one thread.
class AllocationCounter {
 public:
  AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations since construction or the last Restart.
  std::uint64_t Count() const;
  void Restart();

  // Allocations made by the whole program so far.
  static std::uint64_t Total();

 private:
  std::uint64_t start_;
};

}  // namespace engine::test
