#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

// Original-to-copy table of one Instantiate call. A copied component maps its
// reference fields through Remap in RemapReferences: a reference to an object
// or component inside the copied tree then points at its copy; any other
// reference (outside the tree, or null) is left as it is.
class ReferenceMap {
 public:
  void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }
  // The copy of original, or null when original is not part of the copied tree.
  Object* Find(const Object* original) const {
    const auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : found->second;
  }
  std::size_t Size() const { return copies_.size(); }

  template <class T>
  void Remap(T*& pointer) const {
    static_assert(std::is_base_of_v<Object, T>, "Remap takes pointers to objects or components");
    if (pointer == nullptr) return;
    if (Object* copy = Find(pointer)) {
      if (auto* typed = dynamic_cast<T*>(copy)) pointer = typed;
    }
  }
  template <class T>
  void Remap(ObjectRef<T>& reference) const {
    T* pointer = reference.Get();
    if (pointer == nullptr) return;
    Remap(pointer);
    reference = ObjectRef<T>(pointer);
  }
  template <class T>
  void Remap(std::vector<T>& items) const {
    for (auto& item : items) Remap(item);
  }
  template <class T, std::size_t N>
  void Remap(std::array<T, N>& items) const {
    for (auto& item : items) Remap(item);
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
