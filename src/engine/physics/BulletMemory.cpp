#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/core/PoolPoisoning.h"

namespace engine {
namespace {

// Every block is preceded by this, so that freeing needs no size.
struct alignas(16) BlockHeader {
  std::uint32_t sizeClass;
  std::uint32_t magic;
  void* heapBlock;  // what the heap returned, for large blocks
};
static_assert(sizeof(BlockHeader) == 16);

constexpr std::uint32_t kMagic = 0x5EAF0B17u;
// 32 B doubling up to 4 MiB. The first classes are carved out of chunks; the
// larger blocks (Bullet's growing arrays) come from the heap one by one, and
// all are kept for reuse once given back.
constexpr std::size_t kClassCount = 18;
constexpr std::size_t kChunkedClasses = 6;  // up to 1 KiB
constexpr std::uint32_t kLarge = kClassCount;
constexpr std::size_t kSmallestPayload = 32;
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr std::size_t kAlignment = 16;

constexpr std::size_t PayloadOf(std::size_t sizeClass) { return kSmallestPayload << sizeClass; }

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
 public:
  void* Allocate(std::size_t size, std::size_t alignment) {
    std::size_t sizeClass = 0;
    while (sizeClass < kClassCount && PayloadOf(sizeClass) < size) ++sizeClass;
    if (sizeClass == kClassCount || alignment > kAlignment) return AllocateLarge(size, alignment);

    std::lock_guard<std::mutex> lock(mutex_);
    FreeBlock*& head = free_[sizeClass];
    if (head == nullptr) Grow(sizeClass);
    if (head == nullptr) return nullptr;
    FreeBlock* block = head;
    MarkPoolBlockInUse(block, PayloadOf(sizeClass));
    head = block->next;
    --freeCount_[sizeClass];
    auto* header = reinterpret_cast<BlockHeader*>(block) - 1;
    MarkPoolBlockInUse(header, sizeof(BlockHeader));
    header->sizeClass = static_cast<std::uint32_t>(sizeClass);
    header->magic = kMagic;
    header->heapBlock = nullptr;
    return block;
  }

  void Free(void* memory) {
    if (memory == nullptr) return;
    auto* header = static_cast<BlockHeader*>(memory) - 1;
    if (header->magic != kMagic) {
      // Not ours: Bullet allocated it before the pool was installed.
      std::abort();
    }
    if (header->sizeClass == kLarge) {
      std::free(header->heapBlock);
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t sizeClass = header->sizeClass;
    header->magic = 0;
    MarkPoolBlockFree(header, sizeof(BlockHeader));
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = free_[sizeClass];
    free_[sizeClass] = block;
    ++freeCount_[sizeClass];
    MarkPoolBlockFree(reinterpret_cast<std::byte*>(block) + sizeof(FreeBlock),
                      PayloadOf(sizeClass) - sizeof(FreeBlock));
  }

  void Reserve(std::size_t size, std::size_t count) {
    std::size_t sizeClass = 0;
    while (sizeClass < kClassCount && PayloadOf(sizeClass) < size) ++sizeClass;
    if (sizeClass == kClassCount) return;
    std::lock_guard<std::mutex> lock(mutex_);
    while (freeCount_[sizeClass] < count) {
      const std::size_t before = freeCount_[sizeClass];
      Grow(sizeClass);
      if (freeCount_[sizeClass] == before) return;
    }
  }

  std::uint64_t HeapAllocations() const { return heapAllocations_.load(std::memory_order_relaxed); }

 private:
  void* AllocateLarge(std::size_t size, std::size_t alignment) {
    const std::size_t align = alignment > kAlignment ? alignment : kAlignment;
    // The header sits right before the block, inside the same heap block.
    const std::size_t lead = align >= sizeof(BlockHeader) ? align : sizeof(BlockHeader);
    std::size_t total = lead + size;
    total = (total + align - 1) / align * align;
    void* heapBlock = std::aligned_alloc(align, total);
    if (heapBlock == nullptr) return nullptr;
    heapAllocations_.fetch_add(1, std::memory_order_relaxed);
    std::byte* block = static_cast<std::byte*>(heapBlock) + lead;
    auto* header = reinterpret_cast<BlockHeader*>(block) - 1;
    header->sizeClass = kLarge;
    header->magic = kMagic;
    header->heapBlock = heapBlock;
    return block;
  }

  // Called with the lock held.
  void Grow(std::size_t sizeClass) {
    const std::size_t stride = sizeof(BlockHeader) + PayloadOf(sizeClass);
    const std::size_t chunkBytes = sizeClass < kChunkedClasses ? kChunkBytes : stride;
    const std::size_t count = chunkBytes / stride;
    void* chunk = std::aligned_alloc(kAlignment, chunkBytes);
    if (chunk == nullptr) return;
    heapAllocations_.fetch_add(1, std::memory_order_relaxed);
    // Kept for the life of the program: Bullet may free a block at any time,
    // static destruction included.
    auto* bytes = static_cast<std::byte*>(chunk);
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(bytes + i * stride + sizeof(BlockHeader));
      block->next = free_[sizeClass];
      free_[sizeClass] = block;
    }
    freeCount_[sizeClass] += count;
    MarkPoolBlockFree(chunk, chunkBytes);
    // The links must stay readable for the allocator itself.
    for (FreeBlock* block = free_[sizeClass]; block != nullptr;) {
      MarkPoolBlockInUse(block, sizeof(FreeBlock));
      block = block->next;
    }
  }

  std::mutex mutex_;
  std::array<FreeBlock*, kClassCount> free_{};
  std::array<std::size_t, kClassCount> freeCount_{};
  std::atomic<std::uint64_t> heapAllocations_{0};
};

Pool& ThePool() {
  // Never destroyed: Bullet objects freed during static destruction still
  // give their blocks back here.
  alignas(Pool) static unsigned char storage[sizeof(Pool)];
  static Pool* const pool = ::new (static_cast<void*>(storage)) Pool();
  return *pool;
}

void* AllocateAligned(std::size_t size, int alignment) {
  return ThePool().Allocate(size, alignment > 0 ? static_cast<std::size_t>(alignment) : kAlignment);
}

void FreeAligned(void* memory) { ThePool().Free(memory); }

}  // namespace

void BulletMemory::Install() {
  static const bool installed = [] {
    ThePool();
    btAlignedAllocSetCustomAligned(&AllocateAligned, &FreeAligned);
    return true;
  }();
  (void)installed;
}

void BulletMemory::Reserve(std::size_t size, std::size_t count) {
  ThePool().Reserve(size, count);
}

std::uint64_t BulletMemory::HeapAllocations() { return ThePool().HeapAllocations(); }

}  // namespace engine
