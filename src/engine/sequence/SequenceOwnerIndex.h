#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Finds the list of an owner's running sequences without scanning every slot:
// an open-addressing table from owner to the ends and length of that list.
// Inserting and erasing take nothing from the heap unless the table grows.
class SequenceOwnerIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Entry {
    const void* owner = nullptr;
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
    std::uint32_t count = 0;
    bool used = false;
  };

  // Room for `owners` owners without growing.
  void Reserve(std::size_t owners);

  // The owner's entry, or null. Valid until the next Insert or Erase.
  Entry* Find(const void* owner);
  const Entry* Find(const void* owner) const;
  // The owner's entry, made empty if it was missing. Valid until the next Insert or Erase.
  Entry& Insert(const void* owner);
  void Erase(const void* owner);

  std::size_t Size() const { return size_; }

 private:
  static std::size_t Hash(const void* owner);
  std::size_t Locate(const void* owner) const;  // the owner's position, or entries_.size()
  void Rehash(std::size_t capacity);

  std::vector<Entry> entries_;  // power-of-two size, at most half full
  std::size_t size_ = 0;
};

}  // namespace engine
