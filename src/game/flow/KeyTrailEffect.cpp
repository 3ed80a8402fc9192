/*
 * Lays a trail object over a key image until the image goes, then shortens the trail to nothing
 * and hides it. Move starts TrailSequence on the world; the sequence calls Place frame by frame,
 * which turns the image's canvas position into a world point through the main camera. The world's
 * keyTrailEffect is one shared object, so a run that finishes hands it back hidden and with its
 * trail time restored.
 */
#include "game/flow/KeyTrailEffect.h"

#include "data/CanvasSpace.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/MainCamera.h"
#include "game/flow/World.h"

void KeyTrailEffect::Move(engine::RectTransform* keyImage) {
  if (keyImage == nullptr || world.keyTrailEffect == nullptr) return;
  world.StartSequence(TrailSequence(keyImage));
}

void KeyTrailEffect::Place(const engine::RectTransform& key) {
  if (world.mainCamera == nullptr || world.mainCamera->Cam() == nullptr) return;
  const engine::Vector3 screen = CanvasSpace::CanvasToWorldPos(key.AnchoredPosition());
  world.keyTrailEffect->GetTransform()->SetPosition(world.mainCamera->Cam()->ScreenToWorldPoint(screen));
}

engine::Sequence KeyTrailEffect::TrailSequence(engine::RectTransform* rectTrans) {
  const engine::ObjectRef<engine::RectTransform> key(rectTrans);
  engine::TrailRenderer* trailRender = world.keyTrailEffect->GetComponent<engine::TrailRenderer>();
  const float initTime = trailRender != nullptr ? trailRender->Time() : 0.0f;
  Place(*rectTrans);
  // Cleared after the jump to the key, so that no streak runs from the spot where the effect was
  // last left.
  if (trailRender != nullptr) trailRender->Clear();
  co_await engine::NextFrame();
  world.keyTrailEffect->SetActive(true);
  while (key && key->GetGameObject()->ActiveInHierarchy()) {
    Place(*key);
    co_await engine::NextFrame();
  }
  float curTime = 0.0f;
  constexpr float maxTime = 0.2f;
  while (true) {
    co_await engine::NextFrame();
    curTime += engine::Time::DeltaTime();
    if (curTime >= maxTime) break;
    // The trail shortens evenly: at 0.1 of the 0.2 seconds its time is half of initTime.
    if (trailRender != nullptr) trailRender->SetTime(engine::Mathf::Lerp(initTime, 0.0f, curTime / maxTime));
    if (key) Place(*key);
  }
  world.keyTrailEffect->SetActive(false);
  if (trailRender != nullptr) trailRender->SetTime(initTime);
}
