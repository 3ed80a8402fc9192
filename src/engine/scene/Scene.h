#pragma once

#include <string>
#include <vector>

#include "engine/scene/TransformList.h"

namespace engine {

class GameObject;
class Transform;

// A loaded scene: the ordered root objects of one level, and the templates
// created while it was active. SceneManager owns scenes; a Scene& stays valid
// until the scene is unloaded.
class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // The scene that keeps DontDestroyOnLoad objects across loads.
  bool IsPersistent() const { return persistent_; }

  int RootCount() const { return static_cast<int>(roots_.size()); }
  // A bad index is logged and gives null.
  GameObject* GetRootObject(int index) const;
  // Clears out, then lists the root objects in order.
  void GetRootObjects(std::vector<GameObject*>& out) const;
  int TemplateCount() const { return static_cast<int>(templates_.size()); }

 private:
  friend class Transform;
  friend class GameObject;
  friend class SceneManager;
  friend class ObjectCloner;

  std::string name_;
  bool persistent_;
  TransformList roots_;
  TransformList templates_;
};

}  // namespace engine
