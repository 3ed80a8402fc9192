#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter && filter->GetSharedMesh()) return LocalToWorldBounds(filter->GetSharedMesh()->GetBounds());
  const Transform* transform = GetTransform();
  return Bounds(transform ? transform->Position() : Vector3::Zero(), Vector3::Zero());
}

}  // namespace engine
