#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace testsupport {

// Finds the places in a copy that still point into the tree it was copied
// from. It reads every pointer-sized word of every object and component of
// the copy, so a plain pointer field a component forgot to declare as a
// reference is found as surely as a reference the copy failed to move.
// (Pointers kept on the heap, inside containers, are not read.)
class CopyReferenceScan {
 public:
  // One line per word of the copy that points into the original's tree.
  static std::vector<std::string> IntoOriginal(const engine::GameObject& original, const engine::GameObject& copy) {
    std::vector<Range> ranges;
    Collect(original, "", [&](const void* begin, std::size_t size, const std::string& name) {
      ranges.push_back(Range{static_cast<const char*>(begin), size, name});
    });
    std::vector<std::string> found;
    Collect(copy, "", [&](const void* begin, std::size_t size, const std::string& name) {
      const char* bytes = static_cast<const char*>(begin);
      for (std::size_t at = 0; at + sizeof(void*) <= size; at += alignof(void*)) {
        const char* word = nullptr;
        std::memcpy(&word, bytes + at, sizeof(word));
        for (const Range& range : ranges) {
          if (std::less_equal<>()(range.begin, word) && std::less<>()(word, range.begin + range.size)) {
            found.push_back(name + " at byte " + std::to_string(at) + " points into " + range.name);
          }
        }
      }
    });
    return found;
  }

 private:
  struct Range {
    const char* begin;
    std::size_t size;
    std::string name;
  };

  template <class F>
  static void Collect(const engine::GameObject& object, const std::string& parentPath, F&& visit) {
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    visit(&object, sizeof(engine::GameObject), path);
    std::vector<engine::Component*> components;
    object.GetComponents(components);
    for (const engine::Component* component : components) {
      visit(dynamic_cast<const void*>(component), component->ObjectSize(),
            path + " " + typeid(*component).name());
    }
    const engine::Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
      Collect(*transform->GetChild(i)->GetGameObject(), path, visit);
    }
  }
};

}  // namespace testsupport
