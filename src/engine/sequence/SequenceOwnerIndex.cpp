#include "engine/sequence/SequenceOwnerIndex.h"

#include <bit>
#include <utility>

namespace engine {

std::size_t SequenceOwnerIndex::Hash(const void* owner) {
  // Owners are aligned objects: their low address bits are all alike, so mix
  // the high bits down before masking.
  auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return static_cast<std::size_t>(x);
}

void SequenceOwnerIndex::Reserve(std::size_t owners) {
  if (owners == 0) return;
  const std::size_t wanted = std::bit_ceil(owners * 2);
  if (wanted > entries_.size()) Rehash(wanted);
}

std::size_t SequenceOwnerIndex::Locate(const void* owner) const {
  if (entries_.empty()) return 0;
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t i = Hash(owner) & mask;; i = (i + 1) & mask) {
    const Entry& entry = entries_[i];
    if (!entry.used) return entries_.size();
    if (entry.owner == owner) return i;
  }
}

SequenceOwnerIndex::Entry* SequenceOwnerIndex::Find(const void* owner) {
  const std::size_t i = Locate(owner);
  return i < entries_.size() ? &entries_[i] : nullptr;
}

const SequenceOwnerIndex::Entry* SequenceOwnerIndex::Find(const void* owner) const {
  const std::size_t i = Locate(owner);
  return i < entries_.size() ? &entries_[i] : nullptr;
}

SequenceOwnerIndex::Entry& SequenceOwnerIndex::Insert(const void* owner) {
  if (Entry* found = Find(owner)) return *found;
  if ((size_ + 1) * 2 > entries_.size()) Rehash(entries_.empty() ? 16 : entries_.size() * 2);
  const std::size_t mask = entries_.size() - 1;
  std::size_t i = Hash(owner) & mask;
  while (entries_[i].used) i = (i + 1) & mask;
  entries_[i] = Entry{owner, kNone, kNone, 0, true};
  ++size_;
  return entries_[i];
}

void SequenceOwnerIndex::Erase(const void* owner) {
  std::size_t hole = Locate(owner);
  if (hole >= entries_.size()) return;
  // Backward-shift deletion: pull later entries of the probe run into the hole
  // so that lookups never need tombstones.
  const std::size_t mask = entries_.size() - 1;
  for (std::size_t next = (hole + 1) & mask; entries_[next].used; next = (next + 1) & mask) {
    const std::size_t home = Hash(entries_[next].owner) & mask;
    // The entry may move back only if its home is not cyclically in (hole, next].
    const bool homeInRange = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (homeInRange) continue;
    entries_[hole] = entries_[next];
    hole = next;
  }
  entries_[hole] = Entry{};
  --size_;
}

void SequenceOwnerIndex::Rehash(std::size_t capacity) {
  std::vector<Entry> old = std::exchange(entries_, std::vector<Entry>(capacity));
  const std::size_t mask = capacity - 1;
  for (const Entry& entry : old) {
    if (!entry.used) continue;
    std::size_t i = Hash(entry.owner) & mask;
    while (entries_[i].used) i = (i + 1) & mask;
    entries_[i] = entry;
  }
}

}  // namespace engine
