#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Where Bullet's heap traffic goes. Small blocks are recycled through free
// lists instead of going back to the heap, so collision objects added and
// removed in play (pooled fish waking and falling asleep) allocate nothing
// once the lists have grown; large blocks come from the heap as they are.
class BulletMemory {
 public:
  BulletMemory() = delete;

  // Hands Bullet's allocation to the pool; harmless to call again. Must run
  // before Bullet allocates anything, since a block from elsewhere could not
  // be given back here.
  static void Install();

  // Makes sure count blocks of that size wait free, so that Bullet taking
  // that many more in play (broadphase nodes and proxies at a new high)
  // takes nothing from the heap. Sizes above the recycled ones are ignored.
  static void Reserve(std::size_t size, std::size_t count);

  // Blocks taken from the heap so far (chunks of small blocks and large ones).
  static std::uint64_t HeapAllocations();
};

}  // namespace engine
