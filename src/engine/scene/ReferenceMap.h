#pragma once

#include <cstddef>

#include "engine/scene/Object.h"

namespace engine {

// Finds, while one Instantiate call copies a tree, the copy of the one
// original its caller asked for (a component's references follow the copy by
// their own type, see Ref). Only that original is kept: a copy made for the
// pool holds a few dozen objects, and a table of all of them cost more than
// the rest of the copy's bookkeeping.
class ReferenceMap {
 public:
  // wanted: the original whose copy Find gives; null for none.
  explicit ReferenceMap(const Object* wanted = nullptr) : wanted_(wanted) {}

  void Add(const Object& original, Object& copy) {
    ++size_;
    if (&original == wanted_) copy_ = &copy;
  }
  // The copy of original when it is the wanted one and part of the copied
  // tree; null otherwise.
  Object* Find(const Object* original) const { return original != nullptr && original == wanted_ ? copy_ : nullptr; }
  // Originals added so far.
  std::size_t Size() const { return size_; }

 private:
  const Object* wanted_;
  Object* copy_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace engine
