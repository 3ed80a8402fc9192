/*
 * Hands out a scene's root objects, in list order, as plain pointers that the caller does not own.
 */
#include "engine/scene/Scene.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

GameObject* Scene::GetRootObject(int index) const {
  if (index < 0 || index >= RootCount()) {
    Log::Error("Scene.GetRootObject: index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return roots_[static_cast<std::size_t>(index)]->GetGameObject();
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
  // Clearing keeps the vector's capacity, so a caller that reuses one buffer avoids repeated
  // allocation.
  out.clear();
  for (Transform* root : roots_) out.push_back(root->GetGameObject());
}

}  // namespace engine
