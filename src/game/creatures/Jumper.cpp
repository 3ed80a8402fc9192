/*
 * Looks for a Player above the entering collider and records the result, even null, before any
 * jump.
 */
#include "game/creatures/Jumper.h"

#include "engine/physics/Collider.h"
#include "game/actors/Player.h"

void Jumper::OnTriggerEnter(engine::Collider& other) {
  Player* found = other.GetComponentInParent<Player>();
  player = found;
  if (found == nullptr) return;
  if (!found->IsJumping() && !found->IsGrounded()) found->SmallJump();
}
