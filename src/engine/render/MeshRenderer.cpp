/*
 * Answers bounds queries from the mesh of the MeshFilter on the same object; both bounds methods
 * go through one cached filter lookup.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() const {
  const GameObject* object = GetGameObject();
  if (object == nullptr) return nullptr;
  // A miss is cached too: done is set with a null filter, so an object without a MeshFilter is
  // searched again only after its components version changes.
  FilterLookup& lookup = filterLookup_.Get();
  // A filter destroyed this frame is still allocated until the version moves on.
  const bool stale = !lookup.done || lookup.componentsVersion != object->ComponentsVersion() ||
                     (lookup.filter != nullptr && lookup.filter->IsDestroyed());
  if (stale) {
    lookup.filter = object->GetComponent<MeshFilter>();
    lookup.componentsVersion = object->ComponentsVersion();
    lookup.done = true;
  }
  return lookup.filter;
}

bool MeshRenderer::GetLocalBounds(Bounds& local) const {
  const MeshFilter* filter = Filter();
  // Leaves local untouched; the culling pass then tests GetBounds instead, which without a mesh is
  // a zero-size box.
  if (!filter || !filter->GetSharedMesh()) return false;
  local = filter->GetSharedMesh()->GetBounds();
  return true;
}

Bounds MeshRenderer::GetBounds() const {
  const MeshFilter* filter = Filter();
  if (filter && filter->GetSharedMesh()) return LocalToWorldBounds(filter->GetSharedMesh()->GetBounds());
  const Transform* transform = GetTransform();
  return Bounds(transform ? transform->Position() : Vector3::Zero(), Vector3::Zero());
}

}  // namespace engine
