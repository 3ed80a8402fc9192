/*
 * Checks who holds the singleton slot as components are added, destroyed and reset. Manager::Awake
 * asks ClaimInstance for the slot and finishes its setup only when it gets it, so initialised
 * tells the winner from the loser. The tests then read the slot back through Instance.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticResets.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

class Manager : public engine::ComponentClone<Manager> {
 public:
  bool initialised = false;
  void Awake() override {
    if (!engine::Singleton<Manager>::ClaimInstance(this)) return;
    initialised = true;
  }
  static Manager* Instance() { return engine::Singleton<Manager>::Instance(); }
};

class SingletonTest : public scenetest::EngineTest {};

TEST_F(SingletonTest, FirstInstanceClaimsALaterOneSwitchesItselfOff) {
  GameObject* first = GameObject::Create("First");
  auto* manager = first->AddComponent<Manager>();
  GameObject* second = GameObject::Create("Second");
  auto* duplicate = second->AddComponent<Manager>();

  EXPECT_EQ(Manager::Instance(), manager);
  EXPECT_TRUE(manager->initialised);
  EXPECT_FALSE(duplicate->initialised);
  // The loser's whole object is switched off, not just its component.
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_TRUE(first->ActiveSelf());
}

TEST_F(SingletonTest, DestroyingTheInstanceLetsANewOneClaim) {
  auto* manager = GameObject::Create("First")->AddComponent<Manager>();
  // The slot must read null straight after Destroy, before the runtime has stepped; the
  // replacement is added only after the step.
  engine::Destroy(manager->GetGameObject());
  EXPECT_EQ(Manager::Instance(), nullptr);
  engine::Runtime::Step(0.01f);
  auto* replacement = GameObject::Create("Second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), replacement);
  EXPECT_TRUE(replacement->initialised);
}

TEST_F(SingletonTest, ResetAllClearsTheInstance) {
  GameObject::Create("First")->AddComponent<Manager>();
  ASSERT_NE(Manager::Instance(), nullptr);
  engine::StaticResets::ResetAll();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
