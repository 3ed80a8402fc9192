#include "common/ObjectPoolPusher.h"

#include "common/ObjectManager.h"
#include "engine/sequence/WaitForSeconds.h"

void ObjectPoolPusher::Push() { StartSequence(PushSequence()); }

void ObjectPoolPusher::OnEnable() {
  if (pushOnEnable) Push();
}

engine::Sequence ObjectPoolPusher::PushSequence() {
  // The wait belongs to the object: deactivating it first ends the sequence unfinished.
  if (delayTime != 0.0f) co_await engine::WaitForSeconds(delayTime);
  ObjectManager::Push(GetGameObject());
}
