/*
 * Checks how the frame hooks a component class overrides become its hook mask, how attached
 * components then land in the dispatch lists, and what a bare clone starts with. The first test
 * reads masks from unattached temporaries, then counts list entries for the same classes on a live
 * object.
 */
#include <gtest/gtest.h>

#include "engine/runtime/DispatchLists.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

class Idle : public engine::ComponentClone<Idle> {};
class Mover : public engine::ComponentClone<Mover> {
 public:
  void Update() override {}
};
// The override is private, so finding a hook must not depend on it being accessible from outside
// the class.
class Hidden : public engine::ComponentClone<Hidden> {
 private:
  void LateUpdate() override {}
};
// Overrides nothing itself; its update bit has to come from the inherited Mover override.
class MoverChild : public engine::ComponentClone<MoverChild, Mover> {};
class Watcher : public engine::ComponentClone<Watcher> {
 public:
  void OnBecameInvisible() override {}
};

class ComponentCloneTest : public scenetest::EngineTest {};

TEST_F(ComponentCloneTest, OnlyClassesWithAFrameHookAreListed) {
  EXPECT_EQ(Idle().HookMask(), 0u);
  EXPECT_EQ(Mover().HookMask(), engine::kHookUpdate);
  EXPECT_EQ(Hidden().HookMask(), engine::kHookLateUpdate);
  EXPECT_EQ(MoverChild().HookMask(), engine::kHookUpdate);
  EXPECT_EQ(Watcher().HookMask(), engine::kHookVisibility);

  GameObject* object = GameObject::Create("X");
  object->AddComponent<Idle>();
  object->AddComponent<Mover>();
  object->AddComponent<MoverChild>();
  object->AddComponent<Hidden>();
  auto& lists = engine::DispatchLists::Get();
  // Mover and MoverChild are the two entries; Idle joins no list.
  EXPECT_EQ(lists.update.Size(), 2u);
  EXPECT_EQ(lists.fixedUpdate.Size(), 0u);
  EXPECT_EQ(lists.lateUpdate.Size(), 1u);
  // Deactivation must empty the lists at once, with no frame step in between.
  object->SetActive(false);
  EXPECT_EQ(lists.update.Size(), 0u);
  EXPECT_EQ(lists.lateUpdate.Size(), 0u);
}

TEST_F(ComponentCloneTest, CloneHasTheDynamicTypeAndNoOwner) {
  GameObject* object = GameObject::Create("X");
  MoverChild* original = object->AddComponent<MoverChild>();
  auto copy = original->CloneComponent();
  EXPECT_NE(dynamic_cast<MoverChild*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetGameObject(), nullptr);
  EXPECT_FALSE(copy->IsActiveAndEnabled());
  EXPECT_NE(copy->InstanceId(), original->InstanceId());
}

}  // namespace
