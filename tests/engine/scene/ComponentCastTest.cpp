#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// Interfaces sit after the component base, so a cast to one moves the pointer.
class Named {
 public:
  virtual ~Named() = default;
  int nameTag = 1;
};
class Sized {
 public:
  virtual ~Sized() = default;
  int sizeTag = 2;
};
class Plain : public engine::ComponentClone<Plain> {};
class WithName : public engine::ComponentClone<WithName>, public Named {};
class WithBoth : public engine::ComponentClone<WithBoth>, public Named, public Sized {};
class DerivedWithBoth : public engine::ComponentClone<DerivedWithBoth, WithBoth> {};

template <class T>
void ExpectSameAsDynamicCast(engine::Component* component) {
  T* expected = dynamic_cast<T*>(component);
  EXPECT_EQ(engine::ComponentCast<T>(component), expected);
  const engine::Component* constComponent = component;
  EXPECT_EQ(engine::ComponentCast<T>(constComponent), expected);
}

class ComponentCastTest : public scenetest::EngineTest {};

// Each object of a class is asked twice (the first ask fills the memo, the
// second reads it), and a second object of the same class must get its own
// address back, not the first one's.
TEST_F(ComponentCastTest, AnswersAsDynamicCastForEveryClassAndTarget) {
  GameObject* object = engine::GameObject::Create("Object");
  std::vector<engine::Component*> components = {
      object->AddComponent<Plain>(),           object->AddComponent<WithName>(),
      object->AddComponent<WithBoth>(),        object->AddComponent<DerivedWithBoth>(),
      object->AddComponent<Plain>(),           object->AddComponent<WithBoth>(),
      object->AddComponent<DerivedWithBoth>(), object->GetTransform(),
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (engine::Component* component : components) {
      SCOPED_TRACE(::testing::Message() << "pass " << pass << ", " << typeid(*component).name());
      ExpectSameAsDynamicCast<Plain>(component);
      ExpectSameAsDynamicCast<WithName>(component);
      ExpectSameAsDynamicCast<WithBoth>(component);
      ExpectSameAsDynamicCast<DerivedWithBoth>(component);
      ExpectSameAsDynamicCast<Named>(component);
      ExpectSameAsDynamicCast<Sized>(component);
      ExpectSameAsDynamicCast<engine::Transform>(component);
      ExpectSameAsDynamicCast<engine::Component>(component);
    }
  }
  EXPECT_EQ(engine::ComponentCast<Sized>(static_cast<engine::Component*>(nullptr)), nullptr);
  // The look-ups built on it see the interface on the right object.
  EXPECT_EQ(object->GetComponent<Sized>(), dynamic_cast<Sized*>(components[2]));
  std::vector<Named*> named;
  object->GetComponents(named);
  EXPECT_EQ(named.size(), 5u);
}

template <int N>
class Numbered : public engine::ComponentClone<Numbered<N>>, public Named {};

template <std::size_t... N>
std::vector<engine::Component*> AddNumbered(GameObject& object, std::index_sequence<N...>) {
  return {object.AddComponent<Numbered<static_cast<int>(N)>>()...};
}

// More classes than the memo has room for: the ones that do not fit are cast
// directly, and every answer stays right.
TEST_F(ComponentCastTest, StaysRightWhenMoreClassesMeetATargetThanItRemembers) {
  GameObject* object = engine::GameObject::Create("Crowded");
  const std::vector<engine::Component*> components = AddNumbered(*object, std::make_index_sequence<200>());
  for (int pass = 0; pass < 2; ++pass) {
    for (engine::Component* component : components) {
      ASSERT_EQ(engine::ComponentCast<Named>(component), dynamic_cast<Named*>(component));
      ASSERT_EQ(engine::ComponentCast<Sized>(component), nullptr);
    }
  }
}

}  // namespace
