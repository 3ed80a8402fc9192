#include <array>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/MatchTestSupport.h"
#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/MatchState.h"
#include "game/creatures/Fish.h"
#include "game/flow/World.h"
#include "support/SceneTestSupport.h"

namespace {

// Whether a ray straight down through (x, top, z) meets the collider.
bool RayDownMeets(float x, float top, float z, const engine::Collider& collider) {
  std::array<engine::RaycastHit, 64> hits{};
  const int count = engine::Physics::RaycastNonAlloc(engine::Ray(engine::Vector3(x, top, z), engine::Vector3(0, -1, 0)),
                                                     hits, 100.0f, 1 << GameLayers::Food);
  for (int i = 0; i < count; ++i) {
    if (hits[static_cast<std::size_t>(i)].collider == &collider) return true;
  }
  return false;
}

// A fish's box is kept from one sync to the next while only the fish moves;
// it must still stand where the fish swims and grow as the fish grows with
// the local player's level. Through a stretch of a stage match, rays just
// inside and just outside each swimming fish's box tell where Bullet has it.
class MatchFishBodyTest : public scenetest::EngineTest {};

TEST_F(MatchFishBodyTest, EverySwimmingFishsBoxIsWhereAndAsLargeAsTheFish) {
  backend::headless::HeadlessPlatform::Install();
  engine::LogCapture log;
  matchtest::AddMatchDriver();

  std::vector<Fish*> fishes;
  std::set<int> levels;
  int checked = 0;
  for (int frame = 1; frame <= 1200; ++frame) {
    engine::Runtime::Step(1.0f / 30.0f);
    if (frame % 20 != 0) continue;
    engine::Physics::SyncTransforms();
    levels.insert(MatchState::LocalPlayerLevel());
    engine::FindObjectsOfType(fishes);
    for (const Fish* fish : fishes) {
      const auto* box = fish->GetComponent<engine::BoxCollider>();
      if (!fish->IsMoving() || box == nullptr || !box->IsActiveAndEnabled()) continue;
      const engine::Transform* t = fish->GetTransform();
      const engine::Vector3 centre = t->Position();
      const float half = box->Size().x * 0.5f * t->LossyScale().x;
      const float top = centre.y + 20.0f;
      ASSERT_TRUE(RayDownMeets(centre.x + half * 0.9f, top, centre.z, *box))
          << fish->GetGameObject()->Name() << " at frame " << frame;
      ASSERT_FALSE(RayDownMeets(centre.x + half * 1.1f, top, centre.z, *box))
          << fish->GetGameObject()->Name() << " at frame " << frame;
      ++checked;
    }
  }
  EXPECT_GT(checked, 100);
  // The fish grew at least once while they were watched.
  EXPECT_GT(levels.size(), 1u);
}

}  // namespace
