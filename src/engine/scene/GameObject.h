#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;
class Transform;
class Lifecycle;
class ObjectStore;
class SceneManager;
class ObjectCloner;

// Tag type for making an object or a copy that starts inactive.
struct InactiveTag {
  explicit constexpr InactiveTag() = default;
};
inline constexpr InactiveTag Inactive{};

// A node of a scene: a name, a tag, a layer, an active flag, a Transform that
// places it in the hierarchy, and the components that give it behaviour. Owned
// by the engine; game code holds plain pointers (see Object on destruction).
//
// A template (prefab) is an object tree outside every scene: its objects never
// run, whatever their active flags, but every field can be read, and
// Instantiate copies it into a scene.
class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene, or under parent
  // (inside a template when the parent is part of one).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same with a Transform subclass (RectTransform for UI objects).
  template <class TTransform>
  static GameObject* Create(std::string name, Transform* parent = nullptr) {
    return CreateWithTransform(std::move(name), parent, false,
                               std::unique_ptr<Component>(std::make_unique<TTransform>()));
  }
  // The root of a new template, owned by the active scene (freed when the
  // scene unloads); its children are made with Create(name, root transform).
  static GameObject* CreateTemplate(std::string name = "GameObject");
  template <class TTransform>
  static GameObject* CreateTemplate(std::string name) {
    return CreateWithTransform(std::move(name), nullptr, true,
                               std::unique_ptr<Component>(std::make_unique<TTransform>()));
  }

  // Objects are copied with Instantiate only.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // Layers are 0..31; anything else is logged and ignored.
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active and every ancestor active. For a template this reports the same
  // chain of flags, though template objects never run.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs the enable or disable steps of the affected subtree inside the call.
  void SetActive(bool active);

  bool IsTemplate() const { return template_; }
  // The scene that owns the object (templates too); null once freed from it.
  Scene* GetScene() const { return scene_; }
  Transform* GetTransform() const { return transform_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->IsDestroyed()) continue;
      if (auto* found = ComponentCast<T>(component.get())) return found;
    }
    return nullptr;
  }
  // Clears out, then adds every component of type T in component order.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    AppendComponents(out);
  }
  // Depth-first in hierarchy order, this object first; objects not active in
  // the hierarchy are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (int i = 0, n = HierarchyChildCount(); i < n; ++i) {
      if (T* found = HierarchyChild(i)->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    AppendComponentsInChildren(out, includeInactive);
  }
  // This object, then its parent, and so on up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* object = this; object; object = object->HierarchyParent()) {
      if (!includeInactive && !object->activeInHierarchy_) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Adds a component at run time. On an object active in the hierarchy its
  // creation and enable steps run inside the call. A second Transform is refused.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    return AttachComponent(std::move(owned)) ? raw : nullptr;
  }

  // Replaces the object's Transform by one of the given subclass, keeping its
  // local placement, parent, sibling index and children. The old Transform is
  // destroyed (pointers to it are stale after the frame).
  template <class TTransform>
  TTransform* ConvertTransform() {
    if (auto* already = dynamic_cast<TTransform*>(TransformComponent())) {
      return already;
    }
    auto owned = std::make_unique<TTransform>();
    TTransform* raw = owned.get();
    return ReplaceTransform(std::move(owned)) ? raw : nullptr;
  }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Changes whenever a component is added, replaced or freed, so a lookup
  // kept by a sibling component holds while it stays the same.
  std::uint32_t ComponentsVersion() const { return componentsVersion_; }
  // By index, including components destroyed this frame.
  Component* ComponentAt(int index) const;
  // The hooks (ComponentHook bits) that any of its components overrides.
  // Asked for every renderer each frame and every touching pair each step,
  // so the answer kept from the last change is read in place.
  std::uint32_t ComponentHooks() const {
    if (hooksVersion_ == componentsVersion_ && hooksCount_ == components_.size()) return hooks_;
    return GatherComponentHooks();
  }

  // Calls OnMessage(name) on every component of the object (enabled or not)
  // while the object is active in the hierarchy. Without any receiver that
  // returns true, logs "SendMessage <name> has no receiver!" when
  // requireReceiver. Returns whether a receiver handled it.
  bool SendMessage(std::string_view name, bool requireReceiver = true);

  // Contact and visibility calls for the physics and render modules: each goes
  // to the components that are enabled on an object active in the hierarchy.
  void SendTriggerEnter(Collider& other);
  void SendTriggerStay(Collider& other);
  void SendTriggerExit(Collider& other);
  void SendCollisionEnter(const Collision& collision);
  void SendCollisionStay(const Collision& collision);
  void SendCollisionExit(const Collision& collision);
  void SendBecameVisible();
  void SendBecameInvisible();

  // The first object active in the hierarchy with the tag, in hierarchy order
  // over the loaded scenes (active scene first); null if none.
  static GameObject* FindWithTag(std::string_view tag);
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // The first active object of that exact name; "a/b" looks for b under a.
  static GameObject* Find(std::string_view name);

  // Visits the objects of the loaded scenes in hierarchy order (active scene
  // first), skipping inactive ones unless includeInactive; stops when visit
  // returns false. Templates are never visited.
  using Visitor = bool (*)(GameObject& object, void* context);
  static void VisitLoadedObjects(bool includeInactive, Visitor visit, void* context);

 private:
  friend class Lifecycle;
  friend class ObjectStore;
  friend class Transform;
  friend class SceneManager;
  friend class ObjectCloner;
  friend class Scene;

  struct Passkey {};

 public:
  // Objects are made through Create/CreateTemplate/Instantiate only.
  GameObject(Passkey, std::string name);

 private:
  static GameObject* CreateWithTransform(std::string name, Transform* parent, bool asTemplate,
                                         std::unique_ptr<Component> transform);
  bool AttachComponent(std::unique_ptr<Component> component);
  bool ReplaceTransform(std::unique_ptr<Component> transform);
  Component* TransformComponent() const;
  std::uint32_t GatherComponentHooks() const;
  void SetSceneForHierarchy(Scene* scene);
  void SetTemplateForHierarchy(bool isTemplate);

  int HierarchyChildCount() const;
  GameObject* HierarchyChild(int index) const;
  GameObject* HierarchyParent() const;

  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (component->IsDestroyed()) continue;
      if (auto* found = ComponentCast<T>(component.get())) out.push_back(found);
    }
  }
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    AppendComponents(out);
    for (int i = 0, n = HierarchyChildCount(); i < n; ++i) {
      HierarchyChild(i)->AppendComponentsInChildren(out, includeInactive);
    }
  }

  // Runs call(component) on every component that takes frame calls.
  template <class F>
  void ForEachRunningComponent(F&& call);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool template_ = false;
  bool hasDestroyedComponents_ = false;
  std::uint32_t componentsVersion_ = 0;
  // ComponentHooks as of that version and count of components.
  mutable std::uint32_t hooks_ = 0;
  mutable std::uint32_t hooksVersion_ = 0;
  mutable std::size_t hooksCount_ = 0;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t storeIndex_ = 0;
};

// Every component of type T on objects active in the hierarchy (all loaded
// objects when includeInactive), in hierarchy order; templates are never included.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  out.clear();
  GameObject::VisitLoadedObjects(
      includeInactive,
      [](GameObject& object, void* context) {
        auto& list = *static_cast<std::vector<T*>*>(context);
        for (int i = 0, n = object.ComponentCount(); i < n; ++i) {
          Component* component = object.ComponentAt(i);
          if (component->IsDestroyed()) continue;
          if (auto* found = ComponentCast<T>(component)) list.push_back(found);
        }
        return true;
      },
      &out);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  FindObjectsOfType(out, includeInactive);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* result = nullptr;
  GameObject::VisitLoadedObjects(
      includeInactive,
      [](GameObject& object, void* context) {
        T*& found = *static_cast<T**>(context);
        found = object.GetComponent<T>();
        return found == nullptr;
      },
      &result);
  return result;
}

// Component's look-ups go through its object.
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  out.clear();
  if (gameObject_) gameObject_->GetComponents(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  if (gameObject_) gameObject_->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
