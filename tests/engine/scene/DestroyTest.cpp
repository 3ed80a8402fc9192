/*
 * Checks the two stages of destruction. Destroy detaches the object, runs its closing callbacks,
 * stops its sequences and makes references read null at once, while the memory is released only
 * when the frame ends. The tests therefore look at the state right after the call and again after
 * Runtime::Step, using the ObjectStore count to tell the stages apart. DestroyImmediate skips the
 * wait outside a frame but falls back to it inside one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/SequenceScheduler.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using scenetest::AddRecorder;
using scenetest::Recorder;

// Never finishes by itself, so a finished handle can only mean that something stopped it.
engine::Sequence Forever() {
  while (true) co_await engine::NextFrame();
}

class DestroyTest : public scenetest::EngineTest {};

TEST_F(DestroyTest, DetachesAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  GameObject::Create("Grandchild", child->GetTransform());
  const auto before = engine::ObjectStore::Count();

  engine::Destroy(child);
  EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
  EXPECT_FALSE(engine::IsAlive(child));
  // Still readable until the end of the frame.
  EXPECT_EQ(child->Name(), "Child");
  EXPECT_EQ(engine::ObjectStore::Count(), before);

  engine::Runtime::Step(0.01f);
  // The two are Child and Grandchild: destroying an object takes its subtree along, and their
  // transforms are not counted separately.
  EXPECT_EQ(engine::ObjectStore::Count(), before - 2);
}

TEST_F(DestroyTest, ObjectRefReadsNullFromDestroyOnAndAfterTheFree) {
  GameObject* object = GameObject::Create("Fish");
  Recorder* recorder = AddRecorder(object, "A");
  engine::ObjectRef<GameObject> objectRef = object;
  engine::ObjectRef<Recorder> componentRef = recorder;
  ASSERT_TRUE(objectRef);
  engine::Destroy(object);
  EXPECT_FALSE(objectRef);
  // The component reference turns null although only its owner was passed to Destroy.
  EXPECT_FALSE(componentRef);
  engine::Runtime::Step(0.01f);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_FALSE(engine::IsAlive(componentRef));
}

TEST_F(DestroyTest, DestroyingAComponentKeepsTheOthers) {
  GameObject* object = GameObject::Create("X");
  Recorder* a = AddRecorder(object, "A");
  Recorder* b = AddRecorder(object, "B");
  // Drops the wake-up entries from AddRecorder, so the comparison below sees only what Destroy
  // caused.
  scenetest::Trace().clear();
  engine::Destroy(a);
  EXPECT_EQ(scenetest::Trace(), (std::vector<std::string>{"OnDisable A", "OnDestroy A"}));
  EXPECT_EQ(object->GetComponent<Recorder>(), b);
  engine::Runtime::Step(0.01f);
  // The Transform at index 0 and B remain; B moves down from index 2 to 1 once A is freed.
  EXPECT_EQ(object->ComponentCount(), 2);
  EXPECT_EQ(object->ComponentAt(1), b);
}

TEST_F(DestroyTest, TheTransformCannotBeDestroyed) {
  GameObject* object = GameObject::Create("X");
  engine::LogCapture log;
  engine::Destroy(object->GetTransform());
  EXPECT_TRUE(log.Contains("Destroying the Transform of 'X' is not allowed"));
  EXPECT_TRUE(engine::IsAlive(object->GetTransform()));
}

TEST_F(DestroyTest, DestroyStopsTheSequences) {
  GameObject* object = GameObject::Create("X");
  Recorder* recorder = AddRecorder(object, "A");
  const auto handle = recorder->StartSequence(Forever());
  ASSERT_TRUE(handle.IsRunning());
  engine::Destroy(object);
  // No step has run yet, so the sequence ends within the Destroy call, not on its next resume.
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(engine::SequenceScheduler::Main().CountRunning(recorder), 0u);
}

TEST_F(DestroyTest, RepeatedNullAndTemplateDestroysAreHarmless) {
  GameObject* object = GameObject::Create("X");
  engine::Destroy(object);
  engine::Destroy(object);
  engine::Destroy(static_cast<GameObject*>(nullptr));
  engine::Destroy(static_cast<engine::Component*>(nullptr));
  GameObject* prefab = GameObject::CreateTemplate("T");
  AddRecorder(prefab, "Template");
  engine::Destroy(prefab);
  EXPECT_EQ(engine::SceneManager::ActiveScene().TemplateCount(), 0);
  engine::Runtime::Step(0.01f);
  // The template's recorder was never woken, so destroying it must not send OnDisable or OnDestroy
  // either.
  EXPECT_TRUE(scenetest::Trace().empty());
}

TEST_F(DestroyTest, DestroyedObjectsRefuseChanges) {
  GameObject* object = GameObject::Create("X");
  GameObject* other = GameObject::Create("Y");
  engine::Destroy(object);
  engine::LogCapture log;
  object->SetActive(false);
  // The object was active when destroyed and the refused SetActive leaves that flag as it was.
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(object->AddComponent<Recorder>("late"), nullptr);
  object->GetTransform()->SetParent(other->GetTransform());
  EXPECT_EQ(other->GetTransform()->ChildCount(), 0);
  EXPECT_GE(log.Lines().size(), 2u);
}

TEST_F(DestroyTest, DestroyImmediateFreesOutsideAFrame) {
  GameObject* object = GameObject::Create("X");
  GameObject::Create("Child", object->GetTransform());
  const auto before = engine::ObjectStore::Count();
  engine::DestroyImmediate(object);
  EXPECT_EQ(engine::ObjectStore::Count(), before - 2);
}

TEST_F(DestroyTest, DestroyImmediateDuringAFrameWaitsForItsEnd) {
  GameObject* victim = GameObject::Create("Victim");
  Recorder* killer = AddRecorder(GameObject::Create("Killer"), "K");
  const auto before = engine::ObjectStore::Count();
  std::size_t duringFrame = 0;
  // Runs inside Step, so the count taken here shows whether the victim was freed in mid-frame.
  killer->onUpdate = [&](Recorder&) {
    engine::DestroyImmediate(victim);
    duringFrame = engine::ObjectStore::Count();
  };
  engine::LogCapture log;
  engine::Runtime::Step(0.01f);
  EXPECT_EQ(duringFrame, before);
  // Only Victim goes, once the frame is over; Killer survives its own callback.
  EXPECT_EQ(engine::ObjectStore::Count(), before - 1);
  EXPECT_TRUE(log.Contains("DestroyImmediate during a frame"));
}

}  // namespace
