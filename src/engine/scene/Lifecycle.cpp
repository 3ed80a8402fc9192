#include "engine/scene/Lifecycle.h"

#include <deque>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/DispatchLists.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/SequenceScheduler.h"

namespace engine {
namespace {

struct LifecycleState {
  // Traversals nest (a step may activate another subtree), so each depth has
  // its own buffer; a deque keeps the outer ones in place as it grows.
  std::deque<std::vector<GameObject*>> scratch;
  std::size_t scratchDepth = 0;
  int batchDepth = 0;
  std::vector<ObjectRef<Component>> batch;
};

LifecycleState& State() {
  static LifecycleState state;
  return state;
}

// Lends one scratch buffer for the length of a traversal.
class ScratchLease {
 public:
  ScratchLease() {
    auto& s = State();
    if (s.scratchDepth == s.scratch.size()) s.scratch.emplace_back();
    buffer_ = &s.scratch[s.scratchDepth++];
  }
  ~ScratchLease() {
    buffer_->clear();
    --State().scratchDepth;
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  std::vector<GameObject*>& Buffer() { return *buffer_; }

 private:
  std::vector<GameObject*>* buffer_;
};

bool Runs(const GameObject& object) {
  return object.ActiveInHierarchy() && !object.IsTemplate() && !object.IsDestroyed();
}

void ReportException(Component& component, const char* hook, const char* what) {
  GameObject* object = component.GetGameObject();
  Log::Error(std::string("Exception in ") + hook + " on '" + (object ? object->Name() : "?") + "': " + what);
}

}  // namespace

template <class F>
void Lifecycle::Guarded(Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportException(component, hook, error.what());
  } catch (...) {
    ReportException(component, hook, "unknown exception");
  }
}

void Lifecycle::Wake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
}

void Lifecycle::EnableIfReady(Component& c) {
  GameObject* object = c.gameObject_;
  if (c.IsDestroyed() || !c.enabled_ || c.enabledState_ || !object || !Runs(*object)) return;
  c.enabledState_ = true;
  DispatchLists::Get().Register(c);
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  DispatchLists::Get().Unregister(c);
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::RunDestroyStep(Component& c) {
  if (c.awoken_ && !c.destroyStepDone_) {
    c.destroyStepDone_ = true;
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  // After OnDestroy, which may still want its events; a handler may also be
  // running right now, so the list is swapped out before it is ended.
  std::vector<Subscription> ended;
  ended.swap(c.subscriptions_);
}

void Lifecycle::RunEnableSteps(GameObject& object) {
  // By index: a step may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!Runs(object)) return;
    Component& c = *object.components_[i];
    if (c.IsDestroyed()) continue;
    Wake(c);
    EnableIfReady(c);
  }
}

void Lifecycle::CollectActivating(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeSelf_) return;
  object.activeInHierarchy_ = true;
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) CollectActivating(*child->gameObject_, out);
}

void Lifecycle::CollectDeactivating(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy_) return;
  object.activeInHierarchy_ = false;
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) CollectDeactivating(*child->gameObject_, out);
}

void Lifecycle::CollectAll(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) CollectAll(*child->gameObject_, out);
}

void Lifecycle::Activate(GameObject& root) {
  ScratchLease lease;
  auto& nodes = lease.Buffer();
  // Every flag is set before any step runs, so a step sees the whole subtree active.
  CollectActivating(root, nodes);
  if (root.template_) return;
  auto& s = State();
  if (s.batchDepth > 0) {
    for (GameObject* node : nodes) {
      for (auto& component : node->components_) s.batch.emplace_back(component.get());
    }
    return;
  }
  for (GameObject* node : nodes) RunEnableSteps(*node);
}

void Lifecycle::Deactivate(GameObject& root) {
  ScratchLease lease;
  auto& nodes = lease.Buffer();
  CollectDeactivating(root, nodes);
  if (root.template_) return;
  // Sequences stop first, where they stand: a disable step cannot see them
  // run on, and any it starts on the now inactive object do not run.
  for (GameObject* node : nodes) {
    for (auto& component : node->components_) StopSequencesOf(*component);
  }
  for (GameObject* node : nodes) {
    for (std::size_t i = 0; i < node->components_.size(); ++i) {
      // A disable step may have activated this object again.
      if (node->activeInHierarchy_) break;
      Disable(*node->components_[i]);
    }
  }
}

bool Lifecycle::ParentActive(const GameObject& object) {
  const Transform* parent = object.transform_->parent_;
  return parent == nullptr || parent->gameObject_->activeInHierarchy_;
}

void Lifecycle::Refresh(GameObject& object) {
  if (object.IsDestroyed()) return;
  const bool target = object.activeSelf_ && ParentActive(object);
  if (target == object.activeInHierarchy_) return;
  if (target) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void Lifecycle::ComponentAttached(Component& component) {
  GameObject& object = *component.gameObject_;
  if (!Runs(object)) return;
  if (State().batchDepth > 0) {
    State().batch.emplace_back(&component);
    return;
  }
  Wake(component);
  EnableIfReady(component);
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  GameObject* object = component.gameObject_;
  if (component.IsDestroyed() || !object) return;
  if (!enabled) {
    Disable(component);
    return;
  }
  if (!Runs(*object)) return;
  if (State().batchDepth > 0) {
    State().batch.emplace_back(&component);
    return;
  }
  Wake(component);
  EnableIfReady(component);
}

void Lifecycle::DestroyObject(GameObject& object) {
  if (object.IsDestroyed()) return;
  ScratchLease lease;
  auto& nodes = lease.Buffer();
  CollectAll(object, nodes);
  // Marked first: nothing that the steps below call finds or revives them.
  for (GameObject* node : nodes) {
    node->MarkDestroyed();
    for (auto& component : node->components_) component->MarkDestroyed();
  }
  object.transform_->Unlink();
  if (!object.template_) {
    for (GameObject* node : nodes) {
      for (auto& component : node->components_) StopSequencesOf(*component);
    }
    for (GameObject* node : nodes) node->activeInHierarchy_ = false;
    for (GameObject* node : nodes) {
      for (std::size_t i = 0; i < node->components_.size(); ++i) {
        Disable(*node->components_[i]);
      }
    }
    for (GameObject* node : nodes) {
      for (std::size_t i = 0; i < node->components_.size(); ++i) {
        RunDestroyStep(*node->components_[i]);
      }
    }
  }
  for (GameObject* node : nodes) ObjectStore::QueueFree(*node);
}

void Lifecycle::DestroyComponent(Component& component) {
  if (component.IsDestroyed()) return;
  GameObject* object = component.gameObject_;
  if (object && &component == static_cast<Component*>(object->transform_)) {
    Log::Error("Destroying the Transform of '" + object->Name() +
               "' is not allowed; destroy the object instead");
    return;
  }
  RetireComponent(component);
}

void Lifecycle::RetireComponent(Component& component) {
  if (component.IsDestroyed()) return;
  component.MarkDestroyed();
  StopSequencesOf(component);
  Disable(component);
  RunDestroyStep(component);
  if (GameObject* object = component.gameObject_) {
    object->hasDestroyedComponents_ = true;
    ObjectStore::QueueComponentFree(*object);
  }
}

void Lifecycle::BeginBatch() { ++State().batchDepth; }

void Lifecycle::EndBatch() {
  auto& s = State();
  if (s.batchDepth <= 0) return;
  if (--s.batchDepth > 0) return;
  // Steps below may open batches of their own, so work on a list of our own.
  std::vector<ObjectRef<Component>> batch = std::move(s.batch);
  s.batch.clear();
  for (auto& ref : batch) {
    Component* component = ref.Get();
    if (!component || !component->gameObject_ || !Runs(*component->gameObject_)) continue;
    Wake(*component);
    EnableIfReady(*component);
  }
}

bool Lifecycle::InBatch() { return State().batchDepth > 0; }

bool Lifecycle::Busy() { return State().scratchDepth > 0 || State().batchDepth > 0; }

void Lifecycle::StopSequencesOf(Component& component) {
  if (!component.mayOwnSequences_) return;
  auto& scheduler = SequenceScheduler::Main();
  // Stopping goes on until the owner has none left, so none is running now.
  if (scheduler.CountRunning() > 0) scheduler.StopAll(static_cast<const void*>(&component));
  component.mayOwnSequences_ = false;
}

void Lifecycle::ResetForTests() {
  auto& s = State();
  s.batchDepth = 0;
  s.batch.clear();
}

}  // namespace engine
