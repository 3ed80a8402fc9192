/*
 * Checks the particle effects and the advert prefab that Effects puts into a ResourceManager. A
 * table of cases runs two tests per effect: one reads the template and its pool group, the other
 * pulls a copy, plays it and counts particles until its time is up. The main fixture creates the
 * ObjectManager before the registry. A second fixture leaves it out, to show that filling the
 * registry does not depend on a pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/content/Effects.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

class EffectsTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* object = GameObject::Create("ResourceManager");
    // Fill has to finish before the object becomes active, so that the registry starts with its
    // effects in place.
    object->SetActive(false);
    registry = object->AddComponent<ResourceManager>();
    Effects::Fill(*registry);
    object->SetActive(true);
  }

  ResourceManager* registry = nullptr;
};

// Each effect and the lifetime its spawner gives it before the pool takes it back.
struct EffectCase {
  // A pointer to member lets the case table name a registry field before any registry exists; each
  // test applies it to its own registry.
  GameObject* ResourceManager::*field;
  const char* name;
  float spawnLifetime;
  // The number of copies expected in the pool group once the registry is active.
  int pooled;
};

class EffectTemplateTest : public EffectsTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTemplateTest, PlaysOnlyWhenAskedAndIsOverBeforeThePoolTakesItBack) {
  const EffectCase& c = GetParam();
  GameObject* effect = registry->*c.field;
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsTemplate());
  EXPECT_EQ(effect->Name(), c.name);
  const auto* particles = effect->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_FALSE(particles->PlayOnAwake());
  EXPECT_FALSE(particles->Loop());
  // A copy handed out again must not carry the last use's particles.
  EXPECT_LE(particles->Duration() + particles->StartLifetime(), c.spawnLifetime);

  // Pool groups are found by name, so the template's name doubles as its pool key.
  const ObjectGroup* group = ObjectManager::FindGroup(c.name);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(static_cast<int>(group->Objects.size()), c.pooled);
}

TEST_P(EffectTemplateTest, APulledCopyBurstsOnceAndFallsQuiet) {
  const EffectCase& c = GetParam();
  GameObject* copy = ObjectManager::Pull(registry->*c.field);
  ASSERT_NE(copy, nullptr);
  copy->SetActive(true);
  auto* particles = copy->GetComponent<engine::ParticleSystem>();
  // Activating the copy must not start it; particles may appear only after Play.
  EXPECT_EQ(particles->ParticleCount(), 0);
  particles->Play();

  // The peak is kept because a count of 0 at the end would also fit an effect that never played.
  int most = 0;
  // Steps of 0.02 s cover the whole spawn lifetime, about 100 steps for 2 s and 50 for 1 s.
  for (float t = 0.0f; t < c.spawnLifetime; t += 0.02f) {
    engine::Runtime::Step(0.02f);
    most = std::max(most, particles->ParticleCount());
  }
  EXPECT_GT(most, 5);
  EXPECT_EQ(particles->ParticleCount(), 0);
  EXPECT_FALSE(particles->IsEmitting());
}

// The effect's name becomes the test's suffix, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Effects, EffectTemplateTest,
    ::testing::Values(
        EffectCase{&ResourceManager::levelUpEffectPrefab, Effects::kLevelUpName, 2.0f, ResourceManager::kEffectPoolCount},
        EffectCase{&ResourceManager::foamUpEffect, Effects::kFoamUpName, 2.0f, ResourceManager::kEffectPoolCount},
        EffectCase{&ResourceManager::downBubbleEffect, Effects::kDownBubbleName, 2.0f, ResourceManager::kEffectPoolCount},
        EffectCase{&ResourceManager::groundFoamUpEffect, Effects::kGroundFoamUpName, 2.0f,
                   ResourceManager::kEffectPoolCount},
        EffectCase{&ResourceManager::groundDownBubbleEffect, Effects::kGroundDownBubbleName, 2.0f,
                   ResourceManager::kEffectPoolCount},
        EffectCase{&ResourceManager::eatBloodEffect, Effects::kEatBloodName, 1.0f, ResourceManager::kBloodPoolCount}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, AdvertLevelUpIsAWorldCanvasWithAButtonBesideTheWarpedBack) {
  GameObject* ad = registry->adLevelUpPrefab;
  ASSERT_NE(ad, nullptr);
  const auto* canvas = ad->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::WorldSpace);

  const auto* button = ad->GetComponentInChildren<engine::Button>(true);
  ASSERT_NE(button, nullptr);
  const auto* warp = ad->GetComponentInChildren<engine::MeshGraphic>(true);
  ASSERT_NE(warp, nullptr);
  // The warped graphic's parent is the back, and it must carry an Image itself.
  engine::Transform* back = warp->GetTransform()->Parent();
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->GetGameObject()->GetComponent<engine::Image>(), nullptr);
  // The back is flipped to face the swimming direction; the label must not be.
  EXPECT_FALSE(button->GetTransform()->IsChildOf(*back));
}

class EffectsWithoutPoolTest : public scenetest::EngineTest {};

TEST_F(EffectsWithoutPoolTest, FillsTheRegistryAndLeavesThePoolAlone) {
  GameObject* object = GameObject::Create("ResourceManager");
  // The registry is active from the start here and no ObjectManager is created, unlike in the
  // fixture above.
  auto* registry = object->AddComponent<ResourceManager>();
  Effects::Fill(*registry);
  EXPECT_NE(registry->eatBloodEffect, nullptr);
  EXPECT_EQ(ObjectManager::FindGroup(Effects::kEatBloodName), nullptr);
}

}  // namespace
