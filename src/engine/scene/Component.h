#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <source_location>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

#include "engine/scene/ContactTypes.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {

class GameObject;
class Transform;
class Lifecycle;
class ComponentList;
class DispatchLists;
class Runtime;
class ObjectCloner;

// Which per-frame hooks a component class overrides, so the frame loop only
// lists components that have something to do in a phase, the contact calls
// that come every step while a pair touches skip objects that ignore them,
// and the culling pass works out only the renderers someone listens to.
enum ComponentHook : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookTriggerStay = 1u << 3,
  kHookCollisionStay = 1u << 4,
  // OnBecameVisible or OnBecameInvisible.
  kHookVisibility = 1u << 5,
  kHookAll = kHookUpdate | kHookFixedUpdate | kHookLateUpdate | kHookTriggerStay | kHookCollisionStay |
             kHookVisibility,
};

// The base of everything attached to a scene object. The engine calls its hooks
// at the fixed points of the lifecycle and the frame (see Runtime.h for the
// rules); game components derive through ComponentClone so they can be copied.
class Component : public Object {
 public:
  Component();
  // A copy takes the field values but none of the runtime state: no owner, not
  // awake, not started, no sequences. Its enabled flag is copied.
  Component(const Component& other);
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;

  // Components that cannot be disabled (Transform, plain components) always
  // report true; Behaviour adds SetEnabled.
  bool Enabled() const { return enabled_; }
  // Enabled, on an object active in the hierarchy, and not destroyed: the
  // component gets its frame calls.
  bool IsActiveAndEnabled() const { return enabledState_; }
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Keeps handler on source (an Action or a UI event) until this component is
  // destroyed: from its destroy step on, the handler is never called again,
  // even by an Invoke already running. A destroyed component listens to nothing.
  template <class Source, class F>
    requires requires(Source& source, F&& handler) {
      { source.Subscribe(std::forward<F>(handler)) } -> std::same_as<Subscription>;
    }
  void Listen(Source& source, F&& handler) {
    if (IsDestroyed()) return;
    subscriptions_.push_back(source.Subscribe(std::forward<F>(handler)));
  }

  // Runs the first step at once. On an object that is not active in the
  // hierarchy nothing runs and the handle counts as finished; that is logged
  // once per calling place, since some callers try every frame.
  SequenceHandle StartSequence(Sequence sequence, std::source_location where = std::source_location::current());
  // Stops the handle's sequence where it stands; a finished or empty handle
  // is ignored.
  void StopSequence(const SequenceHandle& handle);
  void StopAllSequences();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Hooks of the other engine modules.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // A message sent by name (GameObject::SendMessage, animation events); true
  // when this component handled it.
  virtual bool OnMessage(std::string_view /*name*/) { return false; }

  // A new copy of this component with the same dynamic type (ComponentClone
  // supplies it). Its Ref and ObjectRef fields into the copied tree are
  // pointed into the copy by Instantiate; plain pointers are not.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // The size of the whole object of the dynamic type (ComponentClone supplies
  // it), so a copy can tell which references point into the original.
  virtual std::size_t ObjectSize() const = 0;
  // Which frame hooks the class overrides (ComponentClone works it out).
  virtual std::uint32_t HookMask() const { return kHookAll; }

 protected:
  // For Behaviour::SetEnabled.
  void SetEnabledFlag(bool enabled);

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class ComponentList;
  friend class DispatchLists;
  friend class Runtime;
  friend class ObjectCloner;

  static constexpr int kListCount = 4;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // OnEnable delivered and OnDisable not yet.
  bool enabledState_ = false;
  bool destroyStepDone_ = false;
  // Has started a sequence since its sequences were last all stopped: one
  // that never did has none to stop, and most components never do.
  bool mayOwnSequences_ = false;
  // Positions in the runtime's lists (update, fixed, late, pending start).
  int listSlots_[kListCount] = {-1, -1, -1, -1};
  // Ended by the destroy step (or with the component, whichever comes first).
  std::vector<Subscription> subscriptions_;
};

}  // namespace engine

// The template members above need GameObject.
#include "engine/scene/GameObject.h"
