#pragma once

#include <cstdint>

#include "engine/physics/BulletMemory.h"

namespace physicstest {

// Counts the heap blocks Bullet's allocation (which does not go through
// operator new) takes while it lives.
class BulletAllocationCounter {
 public:
  BulletAllocationCounter() {
    engine::BulletMemory::Install();
    Restart();
  }
  BulletAllocationCounter(const BulletAllocationCounter&) = delete;
  BulletAllocationCounter& operator=(const BulletAllocationCounter&) = delete;

  std::uint64_t Allocations() const { return engine::BulletMemory::HeapAllocations() - start_; }
  void Restart() { start_ = engine::BulletMemory::HeapAllocations(); }

 private:
  std::uint64_t start_ = 0;
};

}  // namespace physicstest
