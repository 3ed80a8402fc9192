#include "engine/physics/BodyProxy.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

BodyProxy::BodyProxy(Rigidbody& ownerBody, std::uint32_t bodyId) : owner(&ownerBody), id(bodyId) {}

BodyProxy::~BodyProxy() = default;

}  // namespace engine
