/*
 * Replaces the global operator new and delete with versions over malloc, aligned_alloc and free
 * that add one to a shared atomic total for each request. An AllocationCounter stores the totals
 * at its start and reports the difference, with a second start value for the blocks that
 * BulletMemory counts itself. Frees are not recorded, so the figures are allocations made, not
 * blocks still held.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/BulletMemory.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

// The count goes up before malloc is tried, so a failed request counts too. A size of 0 asks for 1
// byte, because malloc(0) may return null and that would be taken for a lack of memory.
void* CountedAllocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* CountedAllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto alignment = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at alignment 64
  // gives 163 / 64 = 2, so 128 bytes. Size 0 stays 0 here, and the next line then asks for one
  // full alignment unit.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The one replacement of the global allocation functions in this binary.
void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
// The exception must be caught here, since one leaving a noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return CountedAllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAllocateAligned(size, align); }

// Memory from malloc and from aligned_alloc is both returned with free, so every form of delete
// can share this body.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace engine::test {

AllocationCounter::AllocationCounter() {
  // Comes before Restart so that both start values are read with Bullet's counting already in
  // place.
  BulletMemory::Install();
  Restart();
}

std::uint64_t AllocationCounter::Count() const { return Total() - start_; }

std::uint64_t AllocationCounter::BulletBlocks() const { return BulletMemory::HeapAllocations() - bulletStart_; }

// Moves both starts together, so Count and BulletBlocks cover the same span. The shared total is
// not reset, which leaves other counters undisturbed.
void AllocationCounter::Restart() {
  start_ = Total();
  bulletStart_ = BulletMemory::HeapAllocations();
}

std::uint64_t AllocationCounter::TotalWithBullet() {
  return Total() + static_cast<std::uint64_t>(BulletMemory::HeapAllocations());
}

std::uint64_t AllocationCounter::Total() { return allocations.load(std::memory_order_relaxed); }

}  // namespace engine::test
