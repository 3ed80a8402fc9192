/*
 * Builds game objects, changes their parts, and carries calls and searches across the hierarchy.
 * Creation funnels through CreateWithTransform, which hands the object to ObjectStore, ties it to
 * its Transform and scene, and then lets Lifecycle::Refresh act on the result. Later additions to
 * components_ bump componentsVersion_, which the cached hook mask is checked against. Contact and
 * visibility calls share ForEachRunningComponent, while searches share VisitLoadedObjects, a walk
 * driven by a plain function pointer and a context pointer that holds the caller's state.
 */
#include "engine/scene/GameObject.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Turns whatever a component's callback throws into a log line, so the caller's loop goes on to
// the next component instead of unwinding.
template <class F>
void GuardedCall(GameObject& object, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string("Exception in ") + hook + " on '" + object.Name() + "': " + error.what());
  } catch (...) {
    Log::Error(std::string("Exception in ") + hook + " on '" + object.Name() + "': unknown exception");
  }
}

// Pre-order over one object and its subtree; false from visit stops the walk.
bool VisitTree(GameObject& object, bool includeInactive, GameObject::Visitor visit, void* context) {
  // An inactive object cuts off its whole subtree, since nothing below it can be active in the
  // hierarchy. Returning true rather than false lets the walk go on with its siblings.
  if (!includeInactive && !object.ActiveInHierarchy()) return true;
  if (!visit(object, context)) return false;
  Transform& transform = *object.GetTransform();
  // The count is read again on each pass because visit may change the child list.
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (!VisitTree(*transform.GetChild(i)->GetGameObject(), includeInactive, visit, context)) return false;
  }
  return true;
}

bool VisitScene(const Scene& scene, bool includeInactive, GameObject::Visitor visit, void* context) {
  for (int i = 0; i < scene.RootCount(); ++i) {
    if (!VisitTree(*scene.GetRootObject(i), includeInactive, visit, context)) return false;
  }
  return true;
}

}  // namespace

GameObject::GameObject(Passkey, std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  // Paths through this object now read differently.
  if (transform_ != nullptr) transform_->MarkSubtreeChanged();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), parent, false, std::make_unique<Transform>());
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return CreateWithTransform(std::move(name), nullptr, true, std::make_unique<Transform>());
}

// The raw Transform pointer is taken before ownership moves into components_ and stays valid,
// because moving a unique_ptr does not move what it points to. Callers get a pointer that
// ObjectStore owns.
GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, bool asTemplate,
                                            std::unique_ptr<Component> transformComponent) {
  auto* transform = dynamic_cast<Transform*>(transformComponent.get());
  // The cast gives null both for an empty pointer and for a component of another type. Nothing has
  // been adopted yet, so refusing here leaves no half-built object behind.
  if (transform == nullptr) {
    Log::Error("GameObject.Create: '" + name + "' needs a Transform");
    return nullptr;
  }
  // This has to come before the template flag and scene are read from the parent, so that a
  // destroyed parent passes on neither of them.
  if (parent != nullptr && parent->GetGameObject()->IsDestroyed()) {
    Log::Error("GameObject.Create: the parent of '" + name + "' has been destroyed; creating it at the root");
    parent = nullptr;
  }
  GameObject& object = ObjectStore::Adopt(std::make_unique<GameObject>(Passkey{}, std::move(name)));
  // An object made under a template joins it even when asTemplate is false; that is how plain
  // Create adds children to a template.
  object.template_ = asTemplate || (parent != nullptr && parent->GetGameObject()->template_);
  object.scene_ = parent != nullptr ? parent->GetGameObject()->scene_ : &SceneManager::ActiveScene();
  transform->gameObject_ = &object;
  object.transform_ = transform;
  object.components_.push_back(std::move(transformComponent));
  transform->LinkTo(parent, object.scene_, -1);
  // Refresh comes last because it is given only the object: flags, scene, Transform and parent
  // link must already be in place.
  Lifecycle::Refresh(object);
  return &object;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31], got " +
               std::to_string(layer));
    return;
  }
  // Setting the same layer again returns early, which spares the watchers a needless notice.
  if (layer == layer_) return;
  layer_ = layer;
  // Physics keeps each collider's layer until it is told.
  if (transform_ != nullptr) transform_->TellWatches();
}

void GameObject::SetActive(bool active) {
  if (IsDestroyed() || activeSelf_ == active) return;
  // The flag is stored before Refresh, which receives no other word of the change.
  activeSelf_ = active;
  Lifecycle::Refresh(*this);
}

Component* GameObject::ComponentAt(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    Log::Error("GameObject.ComponentAt: index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return components_[static_cast<std::size_t>(index)].get();
}

// Returns the base type so that ConvertTransform in the header can cast it while Transform is only
// forward-declared there.
Component* GameObject::TransformComponent() const { return transform_; }

// On refusal the component is destroyed with the parameter, and AddComponent then returns null
// instead of its raw pointer.
bool GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (IsDestroyed()) {
    Log::Error("AddComponent on '" + name_ + "', which has been destroyed");
    return false;
  }
  if (dynamic_cast<Transform*>(component.get()) != nullptr) {
    Log::Error("AddComponent: '" + name_ + "' already has a Transform");
    return false;
  }
  // Owner, list entry and version are all set before ComponentAttached, since creation steps run
  // inside that call and may look up this very component.
  Component& added = *component;
  added.gameObject_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  Lifecycle::ComponentAttached(added);
  return true;
}

// Swaps the Transform without moving the object in the hierarchy. The links of parent, siblings
// and children are all redirected to the new one before Lifecycle hears of either, so no hook runs
// on a half-linked tree.
bool GameObject::ReplaceTransform(std::unique_ptr<Component> replacement) {
  auto* next = dynamic_cast<Transform*>(replacement.get());
  if (next == nullptr || IsDestroyed()) {
    Log::Error("ConvertTransform on '" + name_ + "' failed");
    return false;
  }
  Transform* old = transform_;
  // Whoever watched the old transform looks for the new one.
  old->TellWatches();
  next->gameObject_ = this;
  next->localPosition_ = old->localPosition_;
  next->localRotation_ = old->localRotation_;
  next->localScale_ = old->localScale_;
  next->ForgetShape();
  next->parent_ = old->parent_;
  // Overwriting the entry in place keeps the sibling index: [a, old, c] becomes [a, next, c]. The
  // list is fetched through old while its parent_ is still set.
  if (auto* siblings = old->SiblingListOrNull()) {
    for (Transform*& entry : *siblings) {
      if (entry == old) entry = next;
    }
  }
  next->children_ = std::move(old->children_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly; the retired
  // Transform must not go on claiming children.
  old->children_.clear();
  old->parent_ = nullptr;
  // The children still point at the old Transform, and what they cached through it has to be
  // worked out again.
  for (Transform* child : next->children_) {
    child->parent_ = next;
    child->MarkWorldDirty();
    child->MarkScaleDirty();
  }
  transform_ = next;
  if (next->parent_ != nullptr) next->parent_->MarkSubtreeChanged();
  // The new Transform goes in front while the old one stays owned further back, so [old, x]
  // becomes [next, old, x]. That keeps old valid for the RetireComponent call below.
  components_.insert(components_.begin(), std::move(replacement));
  ++componentsVersion_;
  Lifecycle::RetireComponent(*old);
  Lifecycle::ComponentAttached(*next);
  return true;
}

// Recurses through transform_ unchecked, so every object in the subtree must already have its
// Transform.
void GameObject::SetSceneForHierarchy(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children_) child->gameObject_->SetSceneForHierarchy(scene);
}

void GameObject::SetTemplateForHierarchy(bool isTemplate) {
  template_ = isTemplate;
  for (Transform* child : transform_->children_) child->gameObject_->SetTemplateForHierarchy(isTemplate);
}

int GameObject::HierarchyChildCount() const { return transform_->ChildCount(); }

// The index is not checked; the header's loops keep it below HierarchyChildCount.
GameObject* GameObject::HierarchyChild(int index) const {
  return transform_->children_[static_cast<std::size_t>(index)]->gameObject_;
}

GameObject* GameObject::HierarchyParent() const {
  return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

bool GameObject::SendMessage(std::string_view name, bool requireReceiver) {
  bool handled = false;
  if (activeInHierarchy_ && !template_ && !IsDestroyed()) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& component = *components_[i];
      if (component.IsDestroyed()) continue;
      // OnMessage stands on the left of || so that it is called even after another component has
      // handled the message; swapped, the first true would silence the rest.
      GuardedCall(*this, "OnMessage", [&] { handled = component.OnMessage(name) || handled; });
    }
  }
  if (!handled && requireReceiver) Log::Error("SendMessage " + std::string(name) + " has no receiver!");
  return handled;
}

// Indexes instead of using iterators because a callback may add components and make the vector
// reallocate; those added are reached in the same pass. State is tested just before each call, so
// a component that an earlier callback disabled or destroyed is skipped.
template <class F>
void GameObject::ForEachRunningComponent(F&& call) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (!component.IsActiveAndEnabled() || component.IsDestroyed()) continue;
    GuardedCall(*this, "a contact call", [&] { call(component); });
  }
}

void GameObject::SendTriggerEnter(Collider& other) {
  ForEachRunningComponent([&](Component& c) { c.OnTriggerEnter(other); });
}

// Rebuilds the mask behind ComponentHooks. Disabled and destroyed components still in the list
// count too, which at worst makes the mask too wide; ForEachRunningComponent does the exact
// filtering. The count is stored beside the version because CreateWithTransform adds the Transform
// without a bump: version 0 matches 0, but count 1 against 0 forces the first gathering.
std::uint32_t GameObject::GatherComponentHooks() const {
  hooks_ = 0;
  for (const auto& component : components_) hooks_ |= component->HookMask();
  hooksVersion_ = componentsVersion_;
  hooksCount_ = components_.size();
  return hooks_;
}

void GameObject::SendTriggerStay(Collider& other) {
  // Sent every step for every touching pair, mostly to objects with no use for it.
  if ((ComponentHooks() & kHookTriggerStay) == 0) return;
  ForEachRunningComponent([&](Component& c) { c.OnTriggerStay(other); });
}
void GameObject::SendTriggerExit(Collider& other) {
  ForEachRunningComponent([&](Component& c) { c.OnTriggerExit(other); });
}
void GameObject::SendCollisionEnter(const Collision& collision) {
  ForEachRunningComponent([&](Component& c) { c.OnCollisionEnter(collision); });
}
void GameObject::SendCollisionStay(const Collision& collision) {
  if ((ComponentHooks() & kHookCollisionStay) == 0) return;
  ForEachRunningComponent([&](Component& c) { c.OnCollisionStay(collision); });
}
void GameObject::SendCollisionExit(const Collision& collision) {
  ForEachRunningComponent([&](Component& c) { c.OnCollisionExit(collision); });
}
void GameObject::SendBecameVisible() {
  ForEachRunningComponent([](Component& c) { c.OnBecameVisible(); });
}
void GameObject::SendBecameInvisible() {
  ForEachRunningComponent([](Component& c) { c.OnBecameInvisible(); });
}

void GameObject::VisitLoadedObjects(bool includeInactive, Visitor visit, void* context) {
  // A false result means the visitor has its answer, so the persistent scene must not be walked
  // and overwrite it.
  if (!VisitScene(SceneManager::ActiveScene(), includeInactive, visit, context)) return;
  if (const Scene* persistent = SceneManager::PersistentSceneIfLoaded()) {
    VisitScene(*persistent, includeInactive, visit, context);
  }
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  struct Query {
    std::string_view tag;
    GameObject* found = nullptr;
  } query{tag};
  // The lambda captures nothing, as conversion to the Visitor function pointer requires; the query
  // travels through context instead.
  VisitLoadedObjects(
      false,
      [](GameObject& object, void* context) {
        auto& q = *static_cast<Query*>(context);
        if (!object.CompareTag(q.tag)) return true;
        q.found = &object;
        return false;
      },
      &query);
  return query.found;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  struct Query {
    std::string_view tag;
    std::vector<GameObject*>* out;
  } query{tag, &out};
  VisitLoadedObjects(
      false,
      [](GameObject& object, void* context) {
        auto& q = *static_cast<Query*>(context);
        if (object.CompareTag(q.tag)) q.out->push_back(&object);
        // Never stops early, since every match is wanted.
        return true;
      },
      &query);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

// Splits at the first slash only: "a/b/c" gives first "a" and rest "b/c", which Transform::Find
// resolves below each candidate. "a/" leaves rest empty and finds a itself, while "/a" has an
// empty first part and gives null.
GameObject* GameObject::Find(std::string_view name) {
  const auto slash = name.find('/');
  const std::string_view first = name.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
  struct Query {
    std::string_view first;
    std::string_view rest;
    GameObject* found = nullptr;
  } query{first, rest};
  if (first.empty()) return nullptr;
  VisitLoadedObjects(
      false,
      [](GameObject& object, void* context) {
        auto& q = *static_cast<Query*>(context);
        if (object.Name() != q.first) return true;
        if (q.rest.empty()) {
          q.found = &object;
          return false;
        }
        Transform* below = object.GetTransform()->Find(q.rest);
        // A missing or inactive target does not end the search, because a later object of the same
        // name may have the path below it.
        if (below == nullptr || !below->GetGameObject()->ActiveInHierarchy()) return true;
        q.found = below->GetGameObject();
        return false;
      },
      &query);
  return query.found;
}

}  // namespace engine
