#include "engine/physics/ColliderProxy.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

ColliderProxy::ColliderProxy(Collider& ownerCollider, std::uint32_t colliderId)
    : owner(&ownerCollider), id(colliderId) {}

ColliderProxy::~ColliderProxy() = default;

}  // namespace engine
