#pragma once

#include <cstdint>

namespace engine::test {

// Counts the heap allocations made while it lives, by way of the global
// operator new that the binary replaces (AllocationCounter.cpp, linked into
// the engine tests and every benchmark), and apart from them the heap blocks
// Bullet's own allocation takes. Every thread's allocations count; the tests
// that use it run on one thread.
class AllocationCounter {
 public:
  AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations through operator new since construction or the last Restart.
  std::uint64_t Count() const;
  // Heap blocks Bullet took in the same span.
  std::uint64_t BulletBlocks() const;
  void Restart();

  // Allocations made by the whole program so far.
  static std::uint64_t Total();
  // The same, with Bullet's blocks added.
  static std::uint64_t TotalWithBullet();

 private:
  std::uint64_t start_;
  std::uint64_t bulletStart_;
};

}  // namespace engine::test
