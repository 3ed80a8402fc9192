/*
 * Null-checking entry points that pass destruction to Lifecycle; the immediate forms then also try
 * to flush the pending frees.
 */
#include "engine/scene/Destroy.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"

namespace engine {
namespace {

// Flushes only outside a frame and while Lifecycle is not busy, since code still running further
// up the stack may be using the objects.
void FreeNowIfSafe() {
  if (Runtime::InFrame() || Lifecycle::Busy()) {
    Log::Warning("DestroyImmediate during a frame: the object is freed at the end of the frame");
    return;
  }
  ObjectStore::FlushFrees();
}

}  // namespace

void Destroy(GameObject* object) {
  if (object != nullptr) Lifecycle::DestroyObject(*object);
}

void Destroy(Component* component) {
  if (component != nullptr) Lifecycle::DestroyComponent(*component);
}

void DestroyImmediate(GameObject* object) {
  if (object == nullptr) return;
  Destroy(object);
  FreeNowIfSafe();
}

void DestroyImmediate(Component* component) {
  if (component == nullptr) return;
  Destroy(component);
  FreeNowIfSafe();
}

}  // namespace engine
