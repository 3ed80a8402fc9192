#pragma once

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>

namespace physicstest {

// Counts the allocations Bullet makes through its own allocator (which does
// not go through operator new) while it lives.
class BulletAllocationCounter {
 public:
  BulletAllocationCounter() {
    Count() = 0;
    btAlignedAllocSetCustom(&Allocate, &Free);
  }
  ~BulletAllocationCounter() { btAlignedAllocSetCustom(nullptr, nullptr); }
  BulletAllocationCounter(const BulletAllocationCounter&) = delete;
  BulletAllocationCounter& operator=(const BulletAllocationCounter&) = delete;

  std::uint64_t Allocations() const { return Count(); }
  void Restart() { Count() = 0; }

 private:
  static std::uint64_t& Count() {
    static std::uint64_t count = 0;
    return count;
  }
  static void* Allocate(std::size_t size) {
    ++Count();
    return std::malloc(size);
  }
  // Blocks Bullet took before the counter came are malloc'ed too.
  static void Free(void* block) { std::free(block); }
};

}  // namespace physicstest
