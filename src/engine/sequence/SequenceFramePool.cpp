#include "engine/sequence/SequenceFramePool.h"

#include <algorithm>
#include <new>

#include "engine/core/PoolPoisoning.h"

namespace engine {
namespace {

// One chunk holds at most this much, so large classes grow in small steps.
constexpr std::size_t kMaxChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kMinChunkBlocks = 8;

}  // namespace

SequenceFramePool& SequenceFramePool::Instance() {
  static SequenceFramePool pool;
  return pool;
}

SequenceFramePool::~SequenceFramePool() {
  // The heap takes its memory back in the state it handed it out.
  for (SizeClass& pool : classes_) {
    for (Chunk& chunk : pool.chunks) MarkPoolBlockInUse(chunk.memory.get(), chunk.bytes);
  }
}

std::size_t SequenceFramePool::ClassOf(std::size_t size) {
  std::size_t sizeClass = 0;
  while (sizeClass < kClassCount && BlockSize(sizeClass) < size) ++sizeClass;
  return sizeClass;
}

void* SequenceFramePool::Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass == kClassCount) return ::operator new(size);
  SizeClass& pool = classes_[sizeClass];
  if (pool.free.empty()) {
    // Doubling keeps the number of growth steps small while play warms up.
    const std::size_t cap = std::max<std::size_t>(1, kMaxChunkBytes / BlockSize(sizeClass));
    Grow(sizeClass, std::min(cap, std::max(kMinChunkBlocks, pool.blocks)));
  }
  void* block = pool.free.back();
  pool.free.pop_back();
  MarkPoolBlockInUse(block, BlockSize(sizeClass));
  return block;
}

void SequenceFramePool::Deallocate(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass == kClassCount) {
    ::operator delete(frame);
    return;
  }
  MarkPoolBlockFree(frame, BlockSize(sizeClass));
  classes_[sizeClass].free.push_back(frame);
}

void SequenceFramePool::Reserve(std::size_t size, std::size_t count) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass == kClassCount) return;
  const std::size_t available = classes_[sizeClass].free.size();
  if (available < count) Grow(sizeClass, count - available);
}

std::size_t SequenceFramePool::CountFree(std::size_t size) const {
  const std::size_t sizeClass = ClassOf(size);
  return sizeClass == kClassCount ? 0 : classes_[sizeClass].free.size();
}

void SequenceFramePool::Grow(std::size_t sizeClass, std::size_t count) {
  SizeClass& pool = classes_[sizeClass];
  const std::size_t blockSize = BlockSize(sizeClass);
  Chunk chunk{std::make_unique<std::byte[]>(blockSize * count), blockSize * count};
  pool.blocks += count;
  pool.free.reserve(pool.blocks);
  for (std::size_t i = 0; i < count; ++i) {
    // Handed out from the back: push in reverse so blocks go out in address order.
    void* block = chunk.memory.get() + blockSize * (count - 1 - i);
    MarkPoolBlockFree(block, blockSize);
    pool.free.push_back(block);
  }
  pool.chunks.push_back(std::move(chunk));
}

}  // namespace engine
