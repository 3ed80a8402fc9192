#pragma once

#include <vector>

namespace engine {

// Copies a list into a buffer kept from frame to frame, with at least the
// list's own room: a plain assign reallocates to the exact size, so a list
// that creeps up by one now and then would reallocate the buffer at every new
// high, while the list itself grows by doubling.
template <class T>
void CopyIntoReusedBuffer(std::vector<T>& buffer, const std::vector<T>& source) {
  if (buffer.capacity() < source.capacity()) buffer.reserve(source.capacity());
  buffer.assign(source.begin(), source.end());
}

}  // namespace engine
