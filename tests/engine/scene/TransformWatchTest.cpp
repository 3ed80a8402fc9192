/*
 * Checks that a watch attached to a transform hears of layer changes, position changes, conversion
 * to another transform type and destruction. Each test builds objects, attaches counting watches
 * and compares their totals after each change. Several watches may share one transform, and a
 * watch that has stopped must not disturb the others.
 */
#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformWatch.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Turns the notification hook into a running total, so a test can tell one call from two.
class CountingWatch : public engine::TransformWatch {
 public:
  int told = 0;

 protected:
  void OnTransformChanged() override { ++told; }
};

class MarkedTransform : public engine::ComponentClone<MarkedTransform, Transform> {};

class TransformWatchTest : public scenetest::EngineTest {};

TEST_F(TransformWatchTest, EveryWatchOfATransformIsToldOfItsLayerAndOnlyWhileItWatches) {
  GameObject* object = GameObject::Create("Object");
  CountingWatch first;
  CountingWatch second;
  CountingWatch third;
  first.Watch(*object->GetTransform());
  second.Watch(*object->GetTransform());
  third.Watch(*object->GetTransform());

  object->SetLayer(4);
  EXPECT_EQ(first.told, 1);
  EXPECT_EQ(second.told, 1);
  EXPECT_EQ(third.told, 1);
  object->SetLayer(4);
  EXPECT_EQ(first.told, 1) << "the same layer again changes nothing";

  // Stopping one in the middle of the list keeps the others.
  second.Stop();
  EXPECT_EQ(second.Watched(), nullptr);
  (void)object->GetTransform()->ChangeStamp();
  // Moves first and third from 1 to 2, while second stays at the 1 it had before it stopped.
  object->GetTransform()->SetPosition(Vector3(1, 0, 0));
  EXPECT_EQ(first.told, 2);
  EXPECT_EQ(second.told, 1);
  EXPECT_EQ(third.told, 2);
}

TEST_F(TransformWatchTest, AWatchIsToldWhenItsTransformGoesOrIsReplaced) {
  GameObject* converted = GameObject::Create("Converted");
  CountingWatch onConverted;
  onConverted.Watch(*converted->GetTransform());
  converted->ConvertTransform<MarkedTransform>();
  EXPECT_EQ(onConverted.told, 1) << "it must look for the new transform";

  CountingWatch onDestroyed;
  {
    GameObject* doomed = GameObject::Create("Doomed");
    onDestroyed.Watch(*doomed->GetTransform());
    engine::DestroyImmediate(doomed);
  }
  // At least one call is required, not exactly one, so teardown may notify more than once.
  EXPECT_GE(onDestroyed.told, 1);
  EXPECT_EQ(onDestroyed.Watched(), nullptr) << "a watch outliving its transform ends";
}

}  // namespace
