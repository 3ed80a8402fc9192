/*
 * Copies an object tree in two phases: CopyTree recursively builds detached copies and links them
 * to one another, then Clone redirects their references, places the root and hands it to
 * Lifecycle. Copied objects and components are registered with the ReferenceMap, which answers for
 * the caller's one wanted object, and with the CloneScope, which translates references into the
 * tree. Activation comes last, so hooks see a complete, placed tree.
 */
#include "engine/scene/ObjectCloner.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CloneScope.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/ReferenceMap.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject* ObjectCloner::Clone(const GameObject& original, const Placement& placement, const Object* want,
                                Object** wantCopy) {
  if (original.IsDestroyed()) {
    Log::Error("Instantiate: the object to copy ('" + original.Name() + "') has been destroyed");
    return nullptr;
  }
  Transform* parent = placement.parent;
  if (parent != nullptr && parent->GetGameObject()->IsDestroyed()) {
    Log::Error("Instantiate: the parent for the copy of '" + original.Name() + "' has been destroyed");
    return nullptr;
  }

  ReferenceMap map(wantCopy != nullptr ? want : nullptr);
  // Open while the components are copied, so their references sign up.
  CloneScope scope;
  // A flat list, because a throw partway leaves copies that their parent's copy does not link to
  // yet.
  std::vector<GameObject*> made;
  GameObject* root = nullptr;
  try {
    root = &CopyTree(original, map, scope, made);
  } catch (const std::exception& error) {
    // A component's copy constructor threw: the part already built never ran
    // and nothing links to it, so it is only marked and freed.
    Log::Error("Instantiate of '" + original.Name() + "' failed: " + error.what());
    for (GameObject* object : made) {
      object->MarkDestroyed();
      for (auto& component : object->components_) component->MarkDestroyed();
      ObjectStore::QueueFree(*object);
    }
    return nullptr;
  }
  // Must wait for the whole tree: a component may refer to an object that is copied after it.
  scope.RemapAll();
  root->name_ = original.name_ + "(Clone)";
  if (placement.inactive) root->activeSelf_ = false;

  Scene* scene = parent != nullptr ? parent->GetGameObject()->scene_ : &SceneManager::ActiveScene();
  root->SetSceneForHierarchy(scene);
  // Taken from the parent alone: a copy of a template placed outside any template is an ordinary
  // object whose steps run.
  root->SetTemplateForHierarchy(parent != nullptr && parent->GetGameObject()->template_);

  Transform& transform = *root->transform_;
  const Transform& source = *original.transform_;
  // A root's local pose is its world pose, so a source at local (1,0,0) under an unrotated,
  // unscaled parent at (10,0,0) gives a copy at (11,0,0).
  if (parent == nullptr && !placement.hasPose) {
    transform.localPosition_ = source.Position();
    transform.localRotation_ = source.Rotation();
    transform.ForgetShape();
  }
  transform.LinkTo(parent, scene, -1);
  if (placement.hasPose) {
    transform.SetPosition(placement.position);
    transform.SetRotation(placement.rotation);
  } else if (parent != nullptr && placement.worldPositionStays) {
    transform.SetPosition(source.Position());
    transform.SetRotation(source.Rotation());
    // Dividing cancels the new parent's scale: world scale 6 under a parent of 2 needs local 3. A
    // parent axis of 0 gives 0 instead of a division by zero.
    const Vector3 parentScale = parent->LossyScale();
    const Vector3 scale = source.LossyScale();
    transform.SetLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : 0.0f,
                             parentScale.y != 0.0f ? scale.y / parentScale.y : 0.0f,
                             parentScale.z != 0.0f ? scale.z / parentScale.z : 0.0f});
  }
  // Written before Refresh, so it is set before any step runs; null when want was not copied.
  if (want != nullptr && wantCopy != nullptr) *wantCopy = map.Find(want);
  Lifecycle::Refresh(*root);
  return root;
}

GameObject& ObjectCloner::CopyTree(const GameObject& source, ReferenceMap& map,
                                   CloneScope& scope, std::vector<GameObject*>& made) {
  // The store owns the copy from here on, so a later throw cannot leak it.
  GameObject& copy = ObjectStore::Adopt(std::make_unique<GameObject>(GameObject::Passkey{}, source.name_));
  made.push_back(&copy);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  map.Add(source, copy);
  scope.AddCopy(&source, sizeof(GameObject), &copy, static_cast<const Object*>(&copy));
  for (const auto& component : source.components_) {
    // Destroyed components stay in the list until the next flush, so they can still turn up here.
    if (component->IsDestroyed()) continue;
    std::unique_ptr<Component> clone = component->CloneComponent();
    clone->gameObject_ = &copy;
    map.Add(*component, *clone);
    // The cast to void gives the start of the most derived object, which ObjectSize measures from;
    // the last argument supplies the life that a remapped ObjectRef takes over.
    scope.AddCopy(dynamic_cast<const void*>(component.get()), component->ObjectSize(),
                  dynamic_cast<void*>(clone.get()), static_cast<const Object*>(clone.get()));
    if (component.get() == static_cast<const Component*>(source.transform_)) {
      copy.transform_ = static_cast<Transform*>(clone.get());
    }
    copy.components_.push_back(std::move(clone));
  }
  for (const Transform* child : source.transform_->children_) {
    GameObject& childCopy = CopyTree(*child->gameObject_, map, scope, made);
    childCopy.transform_->parent_ = copy.transform_;
    copy.transform_->children_.push_back(childCopy.transform_);
  }
  return copy;
}

}  // namespace engine
