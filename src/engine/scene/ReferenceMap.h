#pragma once

#include <cstddef>
#include <unordered_map>

#include "engine/scene/Object.h"

namespace engine {

// Original-to-copy table of one Instantiate call, for finding the copy of one
// object of the original tree (a component's references follow the copy by
// their own type, see Ref).
class ReferenceMap {
 public:
  void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }
  // The copy of original, or null when original is not part of the copied tree.
  Object* Find(const Object* original) const {
    const auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : found->second;
  }
  std::size_t Size() const { return copies_.size(); }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
