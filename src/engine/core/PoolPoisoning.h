#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SEAFEAST_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEAFEAST_POOL_ASAN 1
#endif
#endif

#if defined(SEAFEAST_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

// A pooled block used after it was given back would slip past the sanitizer
// unless free blocks are marked as such.
inline void MarkPoolBlockFree([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(SEAFEAST_POOL_ASAN)
  ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

inline void MarkPoolBlockInUse([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(SEAFEAST_POOL_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

}  // namespace engine
