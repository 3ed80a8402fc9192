/*
 * Looks up the other side of a contact, with null for a missing collider.
 */
#include "engine/physics/Collision.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject* Collision::GetGameObject() const { return other_ ? other_->GetGameObject() : nullptr; }

const ContactPoint& Collision::GetContact(int index) const {
  // Static, so the reference handed out for a bad index outlives the call.
  static const ContactPoint empty;
  if (index < 0 || index >= ContactCount()) {
    Log::Error("Collision.GetContact: index " + std::to_string(index) + " out of range");
    return empty;
  }
  return contacts_[static_cast<std::size_t>(index)];
}

}  // namespace engine
