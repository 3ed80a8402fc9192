#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class CloneScope;
class Component;
class GameObject;
class Object;
class ReferenceMap;
class Transform;

// Builds the copy behind Instantiate. Engine-internal.
class ObjectCloner {
 public:
  struct Placement {
    Transform* parent = nullptr;
    bool worldPositionStays = false;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
    bool inactive = false;
  };

  // The copy's root, or null when the original or the parent is destroyed.
  // When want names an object of the original tree, *wantCopy gets its copy.
  static GameObject* Clone(const GameObject& original, const Placement& placement,
                           const Object* want = nullptr, Object** wantCopy = nullptr);

 private:
  // The copy of one object and its subtree, linked together but not yet
  // placed in any scene or under any parent.
  static GameObject& CopyTree(const GameObject& source, ReferenceMap& map, CloneScope& scope,
                              std::vector<GameObject*>& made);
};

}  // namespace engine
