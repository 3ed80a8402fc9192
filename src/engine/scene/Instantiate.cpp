/*
 * Each overload packs its arguments into an ObjectCloner::Placement and leaves the copying to
 * ObjectCloner::Clone; fields that an overload does not set keep the defaults of Placement.
 */
#include "engine/scene/Instantiate.h"

#include "engine/scene/ObjectCloner.h"

namespace engine {

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  ObjectCloner::Placement placement;
  placement.parent = parent;
  placement.worldPositionStays = worldPositionStays;
  return ObjectCloner::Clone(original, placement);
}

GameObject* Instantiate(const GameObject& original, InactiveTag, Transform* parent, bool worldPositionStays) {
  ObjectCloner::Placement placement;
  placement.parent = parent;
  placement.worldPositionStays = worldPositionStays;
  placement.inactive = true;
  return ObjectCloner::Clone(original, placement);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  ObjectCloner::Placement placement;
  placement.parent = parent;
  // Without hasPose the position and rotation would not be marked as given by the caller.
  placement.hasPose = true;
  placement.position = position;
  placement.rotation = rotation;
  return ObjectCloner::Clone(original, placement);
}

namespace detail {

Component* InstantiateComponent(const Component& component, Transform* parent, bool worldPositionStays,
                                bool inactive) {
  GameObject* object = component.GetGameObject();
  // A component that was never attached has no object tree to copy.
  if (object == nullptr) return nullptr;
  ObjectCloner::Placement placement;
  placement.parent = parent;
  placement.worldPositionStays = worldPositionStays;
  placement.inactive = inactive;
  // Clone is told which component to follow and reports its counterpart through copy. The pointer
  // starts null, so if Clone reports nothing the cast passes null on to the caller.
  Object* copy = nullptr;
  ObjectCloner::Clone(*object, placement, &component, &copy);
  return dynamic_cast<Component*>(copy);
}

}  // namespace detail
}  // namespace engine
