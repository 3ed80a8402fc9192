// An object's hook bits are kept from the last change of its components and
// read every frame by culling and every step by contacts: each way the
// components change must show in the next read, with the bits read before it.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

class StayListener : public engine::ComponentClone<StayListener> {
 public:
  void OnTriggerStay(engine::Collider& /*other*/) override {}
};

class Updater : public engine::ComponentClone<Updater> {
 public:
  void Update() override {}
};

class Quiet : public engine::ComponentClone<Quiet> {};

struct HooksCase {
  const char* name;
  // Changes the components of an object whose bits were read before, and
  // returns the object to read again.
  GameObject* (*change)(GameObject& object);
  std::uint32_t expected;
};

std::ostream& operator<<(std::ostream& out, const HooksCase& c) { return out << c.name; }

const HooksCase kCases[] = {
    {"NothingChanged", [](GameObject& object) { return &object; }, engine::kHookUpdate},
    {"ComponentAdded",
     [](GameObject& object) {
       object.AddComponent<StayListener>();
       return &object;
     },
     engine::kHookUpdate | engine::kHookTriggerStay},
    {"ComponentAddedWhileInactive",
     [](GameObject& object) {
       object.SetActive(false);
       object.AddComponent<StayListener>();
       return &object;
     },
     engine::kHookUpdate | engine::kHookTriggerStay},
    {"ComponentDestroyedAndFreed",
     [](GameObject& object) {
       engine::Destroy(object.GetComponent<Updater>());
       engine::ObjectStore::FlushFrees();
       return &object;
     },
     0u},
    {"ComponentDestroyedAndAnotherAddedBeforeTheFree",
     [](GameObject& object) {
       engine::Destroy(object.GetComponent<Updater>());
       object.AddComponent<StayListener>();
       engine::ObjectStore::FlushFrees();
       return &object;
     },
     engine::kHookTriggerStay},
    {"TransformReplaced",
     [](GameObject& object) {
       object.ConvertTransform<engine::RectTransform>();
       engine::ObjectStore::FlushFrees();
       return &object;
     },
     engine::kHookUpdate},
    {"Reparented",
     [](GameObject& object) {
       GameObject* parent = GameObject::Create("Parent");
       parent->AddComponent<StayListener>();
       object.GetTransform()->SetParent(parent->GetTransform(), false);
       return &object;
     },
     engine::kHookUpdate},
    {"CopyOfTheObject", [](GameObject& object) { return engine::Instantiate(object); }, engine::kHookUpdate},
    {"CopyOfTheObjectAfterItChanged",
     [](GameObject& object) {
       object.AddComponent<StayListener>();
       return engine::Instantiate(object);
     },
     engine::kHookUpdate | engine::kHookTriggerStay},
};

class ComponentHooksTest : public scenetest::EngineTest, public ::testing::WithParamInterface<HooksCase> {};

TEST_P(ComponentHooksTest, FollowTheComponentsAfterTheyWereRead) {
  GameObject* object = GameObject::Create("X");
  object->AddComponent<Updater>();
  object->AddComponent<Quiet>();
  ASSERT_EQ(object->ComponentHooks(), engine::kHookUpdate);
  GameObject* changed = GetParam().change(*object);
  EXPECT_EQ(changed->ComponentHooks(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Changes, ComponentHooksTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HooksCase>& info) { return std::string(info.param.name); });

// The copies of a template read their own bits, made from the template as it
// stood when each was made.
class ComponentHooksTemplateTest : public scenetest::EngineTest {};

TEST_F(ComponentHooksTemplateTest, EachCopyTakesTheTemplateAsItStood) {
  GameObject* prefab = GameObject::CreateTemplate("Prefab");
  prefab->AddComponent<Updater>();
  GameObject* first = engine::Instantiate(*prefab);
  ASSERT_EQ(first->ComponentHooks(), engine::kHookUpdate);
  prefab->AddComponent<StayListener>();
  GameObject* second = engine::Instantiate(*prefab);
  EXPECT_EQ(second->ComponentHooks(), engine::kHookUpdate | engine::kHookTriggerStay);
  EXPECT_EQ(first->ComponentHooks(), engine::kHookUpdate);
  EXPECT_EQ(prefab->ComponentHooks(), engine::kHookUpdate | engine::kHookTriggerStay);
}

}  // namespace
