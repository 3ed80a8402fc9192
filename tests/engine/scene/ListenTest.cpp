/*
 * Checks that a handler subscribed through a component's Listen stops being called once that
 * component is destroyed, whichever of the event and the listener goes first. The tests subscribe
 * a Listener, destroy it or its object, raise the event again and look at its count or at the
 * event itself, which as a bool tells whether a handler is left. Destroyed components are still
 * read before the next Runtime::Step, so a count may be checked right after Destroy but not after
 * a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/UIEvent.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

// Counts the raises of the events it listens to.
class Listener : public engine::ComponentClone<Listener> {
 public:
  int heard = 0;
  void Follow(engine::Action<int>& action) {
    // The handler captures a bare this, so the subscription must not outlive the component.
    Listen(action, [this](int) { ++heard; });
  }
};

class ListenTest : public scenetest::EngineTest {};

TEST_F(ListenTest, ADestroyedListenerIsNeverCalled) {
  engine::Action<int> action;
  GameObject* object = GameObject::Create("Listener");
  auto* listener = object->AddComponent<Listener>();
  listener->Follow(action);
  action.Invoke(1);
  EXPECT_EQ(listener->heard, 1);

  engine::Destroy(listener);
  action.Invoke(2);
  EXPECT_EQ(listener->heard, 1);
  EXPECT_FALSE(action);
  // And once its memory is gone.
  engine::Runtime::Step(0.01f);
  action.Invoke(3);
}

TEST_F(ListenTest, DestroyingTheObjectEndsItsComponentsSubscriptions) {
  engine::Action<int> action;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  child->AddComponent<Listener>()->Follow(action);
  engine::Destroy(parent);
  EXPECT_FALSE(action);
}

// The listener destroyed by an earlier handler of the same raise (a popup
// closed by the event that also updates it).
TEST_F(ListenTest, AListenerDestroyedWhileTheEventRunsIsNotCalledAfterwards) {
  engine::Action<int> action;
  GameObject* object = GameObject::Create("Popup");
  auto* listener = object->AddComponent<Listener>();
  // Added before Follow, so it runs first and destroys the popup while the raise still has the
  // listener's handler ahead of it. The ObjectRef gives null on the second raise, when the object
  // is gone, so Destroy isn't called twice.
  action.Add([target = engine::ObjectRef<GameObject>(object)](int) {
    if (GameObject* alive = target.Get()) engine::Destroy(alive);
  });
  listener->Follow(action);
  action.Invoke(1);
  EXPECT_EQ(listener->heard, 0);
  engine::Runtime::Step(0.01f);
  action.Invoke(2);
}

TEST_F(ListenTest, AListenerMayDestroyItselfFromItsOwnHandler) {
  engine::Action<> action;
  GameObject* object = GameObject::Create("Self");
  auto* listener = object->AddComponent<Listener>();
  int calls = 0;
  // The captured object pointer is stale after the first raise; that does no harm as long as the
  // second raise doesn't reach this handler.
  listener->Listen(action, [&calls, object] {
    ++calls;
    engine::Destroy(object);
  });
  action.Invoke();
  action.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST_F(ListenTest, AnEventDestroyedBeforeItsListenerIsHarmless) {
  GameObject* object = GameObject::Create("Listener");
  auto* listener = object->AddComponent<Listener>();
  {
    engine::Action<int> action;
    listener->Follow(action);
  }
  // The action went out of scope above, so ending the subscription here must not touch it.
  engine::Destroy(object);
  engine::Runtime::Step(0.01f);
}

TEST_F(ListenTest, ACopyDoesNotInheritTheOriginalsSubscriptions) {
  engine::Action<int> action;
  GameObject* object = GameObject::Create("Listener");
  object->AddComponent<Listener>()->Follow(action);
  GameObject* copy = engine::Instantiate(*object);
  // With the original gone, a handler still on the action could only be the copy's.
  engine::Destroy(object);
  EXPECT_FALSE(action);
  EXPECT_EQ(copy->GetComponent<Listener>()->heard, 0);
}

TEST_F(ListenTest, UIEventsAreListenedToTheSameWay) {
  engine::UIEvent<> clicked;
  GameObject* object = GameObject::Create("Button");
  auto* listener = object->AddComponent<Listener>();
  listener->Listen(clicked, [listener] { ++listener->heard; });
  clicked.Invoke();
  engine::Destroy(object);
  clicked.Invoke();
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(clicked.ListenerCount(), 0);
}

TEST_F(ListenTest, ADestroyedComponentListensToNothing) {
  engine::Action<int> action;
  GameObject* object = GameObject::Create("Listener");
  auto* listener = object->AddComponent<Listener>();
  engine::Destroy(listener);
  // Subscribing between Destroy and the next step must leave nothing behind, as no later Destroy
  // would remove it.
  listener->Follow(action);
  EXPECT_FALSE(action);
}

}  // namespace
