#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Keeps the memory of sequence frames for reuse, in free lists per size class,
// so that starting sequences in steady play takes nothing from the heap. It
// grows on demand and never gives memory back. Main thread only.
class SequenceFramePool {
 public:
  // Frames above this size come from the heap (none of ours come close).
  static constexpr std::size_t kLargestBlock = std::size_t{64} * 1024;

  static SequenceFramePool& Instance();

  SequenceFramePool() = default;
  ~SequenceFramePool();
  SequenceFramePool(const SequenceFramePool&) = delete;
  SequenceFramePool& operator=(const SequenceFramePool&) = delete;

  void* Allocate(std::size_t size);
  void Deallocate(void* frame, std::size_t size) noexcept;

  // Makes room for `count` frames of up to `size` bytes each, ahead of play.
  void Reserve(std::size_t size, std::size_t count);

  // Frames of up to `size` bytes that can be handed out without growing.
  std::size_t CountFree(std::size_t size) const;

 private:
  static constexpr std::size_t kSmallestBlock = 64;
  static constexpr std::size_t kClassCount = 11;  // 64 B doubling up to 64 KiB

  struct Chunk {
    std::unique_ptr<std::byte[]> memory;
    std::size_t bytes = 0;
  };
  struct SizeClass {
    std::vector<Chunk> chunks;
    // Sized to the class's block count, so giving a frame back never grows it.
    std::vector<void*> free;
    std::size_t blocks = 0;
  };

  // The class whose blocks fit `size`; kClassCount when none does.
  static std::size_t ClassOf(std::size_t size);
  static std::size_t BlockSize(std::size_t sizeClass) { return kSmallestBlock << sizeClass; }
  void Grow(std::size_t sizeClass, std::size_t count);

  std::array<SizeClass, kClassCount> classes_;
};

}  // namespace engine
