/*
 * Keeps the GameObjects in one flat vector and splits freeing in two: the queue calls only note
 * plain pointers, and FlushFrees later releases the memory. Each object records its own slot, so
 * removal needs no search but does not preserve order. An object may be queued for freeing only
 * once per flush, because the flush reads its slot through the queued pointer.
 */
#include "engine/scene/ObjectStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct StoreState {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<GameObject*> pendingObjects;
  std::vector<GameObject*> pendingComponents;
};

StoreState& State() {
  static StoreState state;
  return state;
}

}  // namespace

GameObject& ObjectStore::Adopt(std::unique_ptr<GameObject> object) {
  auto& objects = State().objects;
  object->storeIndex_ = objects.size();
  objects.push_back(std::move(object));
  return *objects.back();
}

void ObjectStore::QueueFree(GameObject& object) { State().pendingObjects.push_back(&object); }

void ObjectStore::QueueComponentFree(GameObject& object) {
  State().pendingComponents.push_back(&object);
}

void ObjectStore::FlushFrees() {
  auto& s = State();
  // Components first: their objects are all still allocated at this point.
  for (GameObject* object : s.pendingComponents) {
    // An object is queued once per retired component; the first pass removes them all and clears
    // the flag, so repeats are skipped. A destroyed object is freed whole below.
    if (object->IsDestroyed() || !object->hasDestroyedComponents_) continue;
    auto& components = object->components_;
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); }),
                     components.end());
    object->hasDestroyedComponents_ = false;
    ++object->componentsVersion_;
  }
  s.pendingComponents.clear();

  // A destructor never calls back into the engine, so no new entries appear
  // while these are freed.
  for (GameObject* object : s.pendingObjects) {
    // With A, B, C, D stored, freeing B swaps D into slot 1, sets D's index to 1 and pops B off
    // the end.
    const std::size_t index = object->storeIndex_;
    auto& objects = s.objects;
    if (index != objects.size() - 1) {
      std::swap(objects[index], objects.back());
      objects[index]->storeIndex_ = index;
    }
    objects.pop_back();
  }
  s.pendingObjects.clear();
}

std::size_t ObjectStore::Count() { return State().objects.size(); }
std::size_t ObjectStore::PendingFreeCount() { return State().pendingObjects.size(); }

void ObjectStore::ResetForTests() {
  auto& s = State();
  s.pendingObjects.clear();
  s.pendingComponents.clear();
  // Move out first: destructors must not see a half-cleared table.
  auto objects = std::move(s.objects);
  s.objects.clear();
  objects.clear();
}

}  // namespace engine
