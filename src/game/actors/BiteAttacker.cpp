/*
 * Gathers the objects of entering "Prey" colliders in a list that grows until cleared.
 */
#include "game/actors/BiteAttacker.h"

#include "engine/physics/Collider.h"

void BiteAttacker::Start() { preyList.clear(); }

void BiteAttacker::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Prey")) preyList.emplace_back(other.GetGameObject());
}

void BiteAttacker::ClearPreyList() { preyList.clear(); }
