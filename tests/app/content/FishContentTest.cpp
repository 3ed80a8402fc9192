/*
 * Checks the fish, the flock and the stickman that FishContent and StickmanContent put into a
 * ResourceManager. The fixture sets up the layers and the pool, fills the registry while it is
 * inactive and then activates it. Template tests read tags, layers, colliders and bodies straight
 * from the registry. The others pull a copy, activate it, call Init and, for a single fish or the
 * stickman, StartMove, then run one step to see it move or animate.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/FishContent.h"
#include "app/content/GameLayers.h"
#include "app/content/StickmanContent.h"
#include "common/ObjectManager.h"
#include "data/ResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/Stickman.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlock.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// The registry filled with the fish and the stickman, as the game scene does it.
class FishContentTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameLayers::Setup();
    GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    GameObject* object = GameObject::Create("ResourceManager");
    // Both fills write to the registry before it is activated, so it starts with its fish and
    // stickman templates already set.
    object->SetActive(false);
    registry = object->AddComponent<ResourceManager>();
    FishContent::Fill(*registry);
    StickmanContent::Fill(*registry);
    object->SetActive(true);
  }

  // Returns a new list with the normal fish first and the special ones after them; the name check
  // below relies on that order.
  std::vector<GameObject*> AllFish() const {
    std::vector<GameObject*> all = registry->fishModelList;
    all.insert(all.end(), registry->specialFishModelList.begin(), registry->specialFishModelList.end());
    return all;
  }

  ResourceManager* registry = nullptr;
};

TEST_F(FishContentTest, TwoNormalFishAndOneSpecial) {
  ASSERT_EQ(registry->fishModelList.size(), 2u);
  ASSERT_EQ(registry->specialFishModelList.size(), 1u);
  for (const GameObject* fish : registry->fishModelList) EXPECT_FALSE(fish->GetComponent<Fish>()->Special);
  EXPECT_TRUE(registry->specialFishModelList[0]->GetComponent<Fish>()->Special);
  std::vector<std::string> names;
  for (const GameObject* fish : AllFish()) names.push_back(fish->Name());
  // Comparing vectors checks the order as well as the names.
  EXPECT_EQ(names, (std::vector<std::string>{"Fish01", "Fish02", "SpecialFish01"}));
}

// What the fish, the eaters and the pool rely on.
TEST_F(FishContentTest, EveryFishIsLaidOutAsTheFishExpects) {
  for (const GameObject* fish : AllFish()) {
    SCOPED_TRACE(fish->Name());
    EXPECT_TRUE(fish->IsTemplate());
    EXPECT_NE(fish->GetComponent<Fish>(), nullptr);
    EXPECT_TRUE(fish->CompareTag("Food"));
    EXPECT_EQ(fish->Layer(), GameLayers::Food);
    // The visible model has to be the first child and carry the Animator; another child placed
    // before it would break this lookup.
    const engine::Transform* model = fish->GetTransform()->GetChild(0);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->GetGameObject()->GetComponent<engine::Animator>(), nullptr);
    auto* box = fish->GetComponentInChildren<engine::BoxCollider>(true);
    ASSERT_NE(box, nullptr);
    // The collider is solid, since the trigger in a bite is the mouth's.
    EXPECT_FALSE(box->IsTrigger());
    // Side-on, the body's length lies along x.
    EXPECT_GT(box->Size().x, box->Size().y);
    auto* body = fish->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body is moved by code and not pushed about by forces or contacts.
    EXPECT_TRUE(body->IsKinematic());
    std::vector<engine::MeshRenderer*> renderers;
    fish->GetComponentsInChildren(renderers, true);
    EXPECT_GE(renderers.size(), 3u);
  }
}

// The registry's creation step makes the copies ready in the pool; a copy
// swims once set up and started.
TEST_F(FishContentTest, PooledCopiesSwim) {
  for (const GameObject* fish : AllFish()) {
    SCOPED_TRACE(fish->Name());
    const ObjectGroup* group = ObjectManager::FindGroup(fish->Name());
    // The pool size is checked for normal fish only; the special one is skipped before its group
    // is looked at.
    if (fish->GetComponent<Fish>()->Special) continue;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Objects.size(), static_cast<std::size_t>(ResourceManager::kFishPoolCount));
  }
  GameObject* copy = ObjectManager::Pull(registry->fishModelList[0]);
  copy->SetActive(true);
  // Starting at x = 0 makes any positive x after the step proof that the fish swam.
  copy->GetTransform()->SetPosition({0, -50, 0});
  Fish* fish = copy->GetComponent<Fish>();
  fish->Init(nullptr, false);
  fish->StartMove();
  engine::Runtime::Step(0.02f);
  EXPECT_GT(copy->GetTransform()->Position().x, 0.0f);
  // The animation speed must follow the speed the fish really swims at, so the parameter is
  // compared with the live field and not with a constant.
  EXPECT_FLOAT_EQ(copy->GetComponentInChildren<engine::Animator>()->GetFloat("MoveSpeed"), fish->curMoveSpeed);
}

TEST_F(FishContentTest, TheFlockTemplateBuildsFromTheFishModels) {
  GameObject* flockTemplate = registry->fishFlockPrefab;
  ASSERT_NE(flockTemplate, nullptr);
  EXPECT_EQ(flockTemplate->Name(), "FishFlock");
  GameObject* object = ObjectManager::Pull(flockTemplate);
  object->SetActive(true);
  FishFlock* flock = object->GetComponent<FishFlock>();
  flock->Init(nullptr, nullptr);
  // The expected size comes from the template, so changing TotalFishNum there needs no change
  // here.
  EXPECT_EQ(static_cast<int>(flock->Fishes.size()), flockTemplate->GetComponent<FishFlock>()->TotalFishNum);
  // Either normal fish will do, as the test does not fix which one the flock picks; the special
  // fish is not accepted.
  EXPECT_TRUE(flock->fishPrefab == registry->fishModelList[0] || flock->fishPrefab == registry->fishModelList[1]);
}

TEST_F(FishContentTest, TheStickmanIsEatenThroughItsFirstCollider) {
  GameObject* stickmanTemplate = registry->stickmanPrefab;
  ASSERT_NE(stickmanTemplate, nullptr);
  EXPECT_TRUE(stickmanTemplate->CompareTag("Stickman"));
  EXPECT_EQ(stickmanTemplate->Layer(), GameLayers::Food);
  EXPECT_NE(stickmanTemplate->GetComponent<Stickman>(), nullptr);
  EXPECT_NE(stickmanTemplate->GetComponent<engine::Rigidbody>(), nullptr);

  GameObject* copy = ObjectManager::Pull(stickmanTemplate);
  copy->SetActive(true);
  auto* stickman = copy->GetComponent<Stickman>();
  // Compares pointers: the collider the stickman reports must be the very one a search through its
  // children finds first. Adding another collider ahead of it would break this.
  EXPECT_EQ(stickman->BodyCollider(), copy->GetComponentInChildren<engine::Collider>(true));
  // The tag must be on the collider's own object, besides the template's root checked above.
  EXPECT_TRUE(stickman->BodyCollider()->GetGameObject()->CompareTag("Stickman"));
  stickman->Init({0, -30, 0}, false, false);
  stickman->StartMove();
  engine::Runtime::Step(0.02f);
  // The animation is not fixed by the test, so the expected state is derived from the animType the
  // stickman ended up with. This needs the animator state to bear the same name as its trigger.
  const std::string expected(StickmanAnimTriggerName(stickman->animType));
  EXPECT_TRUE(copy->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(expected));
  // The speed may differ from the base by up to a tenth, with a little room for rounding; a base
  // of 2 would allow 1.8 to 2.2.
  EXPECT_NEAR(stickman->moveSpeed, StickmanContent::kBaseMoveSpeed, StickmanContent::kBaseMoveSpeed * 0.1f + 1e-4f);
}

}  // namespace
