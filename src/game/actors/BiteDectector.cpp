/*
 * Reads a creature's bite damage from the stats record on its root object, looked up afresh at
 * each call, and heals the record found in Start when meat enters the trigger.
 */
#include "game/actors/BiteDectector.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Meat.h"
#include "game/actors/PlayerStats.h"

PlayerStats* BiteDectector::RootStats() const { return GetTransform()->Root()->GetComponent<PlayerStats>(); }

void BiteDectector::Start() { ownerStats = RootStats(); }

std::int32_t BiteDectector::GetDamage() const {
  const PlayerStats* stats = RootStats();
  return stats != nullptr ? stats->Damage : 0;
}

std::int32_t BiteDectector::GetDamageWithSqueeze() const {
  const PlayerStats* stats = RootStats();
  return stats != nullptr ? stats->DamageWithSqueeze : 0;
}

void BiteDectector::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Meat")) return;
  const Meat* meat = other.GetComponent<Meat>();
  if (meat == nullptr) return;
  // Without a record the meat heals nobody, but the touch is still logged below.
  if (PlayerStats* stats = ownerStats.Get()) stats->AddHealt(meat->meatPoint);
  engine::Log::Info("One peace of meath detected");
}
