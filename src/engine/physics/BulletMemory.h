#pragma once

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

  // Blocks taken from the heap so far (chunks of small blocks and large ones).
  static std::uint64_t HeapAllocations();
};

}  // namespace engine
