/*
 * Checks that Instantiate copies a whole object tree, from a template or a live object, and that
 * the copy stands on its own. The tests follow the steps of a copy: names, flags and fields are
 * carried over, references inside the tree are redirected, the result is placed under a parent or
 * at the root, and its components are woken if it ends up active in a scene. Wake-up order is read
 * from the shared trace, which some tests clear so that only the copy's calls remain.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using scenetest::AddRecorder;
using scenetest::Trace;

// A component with every kind of reference field a game component keeps.
class Wiring : public engine::ComponentClone<Wiring> {
 public:
  int count = 0;
  std::string text;
  engine::Ref<GameObject> object;
  engine::Ref<Transform> transform;
  // Points to the same class, which lets two components refer to each other across the tree.
  engine::Ref<Wiring> peer;
  engine::ObjectRef<GameObject> weak;
  std::vector<engine::Ref<GameObject>> list;
};

// A Transform subclass, as the UI's RectTransform is.
class MarkedTransform : public engine::ComponentClone<MarkedTransform, Transform> {
 public:
  // Lives only in the subclass, so it is lost if a copy falls back to a plain Transform.
  float mark = 0.0f;
};

class InstantiateTest : public scenetest::EngineTest {};

TEST_F(InstantiateTest, CopiesTheTreeWithNamesTagsLayersAndFields) {
  GameObject* prefab = GameObject::CreateTemplate("Shark");
  prefab->SetTag("Player");
  prefab->SetLayer(8);
  prefab->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* mouth = GameObject::Create("Mouth", prefab->GetTransform());
  // Makes the two children differ, so the checks below cover both the active flag and the sibling
  // order.
  mouth->SetActive(false);
  GameObject::Create("Tail", prefab->GetTransform());
  auto* wiring = prefab->AddComponent<Wiring>();
  wiring->count = 7;
  wiring->text = "bite";

  GameObject* copy = engine::Instantiate(*prefab);
  ASSERT_NE(copy, nullptr);
  // Only the root's name gets the suffix; the children checked below keep theirs.
  EXPECT_EQ(copy->Name(), "Shark(Clone)");
  EXPECT_EQ(copy->Tag(), "Player");
  EXPECT_EQ(copy->Layer(), 8);
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(copy->GetTransform()->LocalScale(), Vector3(2, 2, 2));
  ASSERT_EQ(copy->GetTransform()->ChildCount(), 2);
  EXPECT_EQ(copy->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Mouth");
  EXPECT_FALSE(copy->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
  EXPECT_EQ(copy->GetTransform()->GetChild(1)->GetGameObject()->Name(), "Tail");
  auto* copied = copy->GetComponent<Wiring>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, wiring);
  EXPECT_EQ(copied->count, 7);
  EXPECT_EQ(copied->text, "bite");
  EXPECT_EQ(copied->GetGameObject(), copy);
  // The template is untouched.
  EXPECT_EQ(prefab->Name(), "Shark");
  EXPECT_EQ(prefab->GetTransform()->ChildCount(), 2);
}

TEST_F(InstantiateTest, RemapsReferencesInsideTheTreeAndKeepsOthers) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* prefab = GameObject::CreateTemplate("Root");
  GameObject* child = GameObject::Create("Child", prefab->GetTransform());
  auto* first = prefab->AddComponent<Wiring>();
  auto* second = child->AddComponent<Wiring>();
  first->object = child;
  first->transform = child->GetTransform();
  first->peer = second;
  first->weak = child;
  // One list holds all three cases: a target inside the tree, one outside it, and null. Length and
  // order must survive the copy.
  first->list = {child, outside, nullptr};
  second->object = outside;
  // Closes a loop between root and child. Whichever component is copied first refers to one that
  // has no copy yet, so the redirecting needs the pairs for the whole tree.
  second->peer = first;

  GameObject* copy = engine::Instantiate(*prefab);
  GameObject* copiedChild = copy->GetTransform()->GetChild(0)->GetGameObject();
  auto* copiedFirst = copy->GetComponent<Wiring>();
  auto* copiedSecond = copiedChild->GetComponent<Wiring>();

  EXPECT_EQ(copiedFirst->object, copiedChild);
  EXPECT_EQ(copiedFirst->transform, copiedChild->GetTransform());
  EXPECT_EQ(copiedFirst->peer, copiedSecond);
  EXPECT_EQ(copiedFirst->weak.Get(), copiedChild);
  EXPECT_EQ(copiedFirst->list, (std::vector<engine::Ref<GameObject>>{copiedChild, outside, nullptr}));
  EXPECT_EQ(copiedSecond->object, outside);
  EXPECT_EQ(copiedSecond->peer, copiedFirst);
}

TEST_F(InstantiateTest, ActiveFlagDecidesWhetherStepsRunInsideTheCall) {
  // The copy wakes inside the call only when the template's own flag is on and the Inactive option
  // is absent; either one alone is enough to hold it back.
  struct Case {
    bool templateActive;
    bool inactiveOption;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, false, {"Awake A", "OnEnable A", "returned"}},
      {false, false, {"returned"}},
      {true, true, {"returned"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << c.templateActive << " inactive option " << c.inactiveOption);
    // The rows share one trace, so entries from the previous row have to go first.
    Trace().clear();
    GameObject* prefab = GameObject::CreateTemplate("T");
    AddRecorder(prefab, "A");
    prefab->SetActive(c.templateActive);
    GameObject* copy = c.inactiveOption ? engine::Instantiate(*prefab, engine::Inactive) : engine::Instantiate(*prefab);
    // Marks the moment the call has returned; entries before it prove that Awake and OnEnable ran
    // inside Instantiate.
    scenetest::Mark("returned");
    EXPECT_EQ(Trace(), c.expected);
    EXPECT_EQ(copy->ActiveSelf(), c.templateActive && !c.inactiveOption);
  }
}

TEST_F(InstantiateTest, TemplateFieldsAreReadableWithoutInstantiating) {
  GameObject* prefab = GameObject::CreateTemplate("Pusher");
  prefab->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  prefab->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  GameObject* child = GameObject::Create("Inner", prefab->GetTransform());
  child->AddComponent<Wiring>()->count = 3;

  EXPECT_TRUE(prefab->IsTemplate());
  EXPECT_TRUE(child->IsTemplate());
  // A template counts as active in its own hierarchy even though its components are not woken.
  EXPECT_TRUE(prefab->ActiveInHierarchy());
  // The angle goes through a quaternion and back, so it is compared with a tolerance.
  EXPECT_NEAR(prefab->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(prefab->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
  auto* inner = prefab->GetComponentInChildren<Wiring>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->count, 3);
  // Never part of a scene's look-ups.
  EXPECT_EQ(engine::FindObjectOfType<Wiring>(true), nullptr);
  // Templates are kept apart from the scene's roots, so the count stays at zero with one template
  // alive.
  EXPECT_EQ(engine::SceneManager::ActiveScene().RootCount(), 0);
}

TEST_F(InstantiateTest, CopyOfALiveObjectWakesAfreshAndKeepsDisabledComponentsDisabled) {
  GameObject* live = GameObject::Create("Live");
  AddRecorder(live, "A");
  scenetest::Recorder* off = AddRecorder(live, "B");
  off->SetEnabled(false);
  // Lets the original go through its Start now, so that a Start seen later can only belong to the
  // copy.
  engine::Runtime::Step(0.004f);
  Trace().clear();

  GameObject* copy = engine::Instantiate(*live);
  // B wakes because its object is active, but gets no OnEnable because the copy is disabled like
  // its original.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Awake A", "OnEnable A", "Awake B"}));
  Trace().clear();
  engine::Runtime::Step(0.004f);
  // Both recorders are labelled A: the single Start is the copy's, and the pairs are one call each
  // from original and copy. Each phase finishes for both before the next begins.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Start A", "Update A", "Update A", "LateUpdate A", "LateUpdate A"}));
  EXPECT_EQ(copy->Name(), "Live(Clone)");
}

TEST_F(InstantiateTest, PlacesTheCopy) {
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform()->SetPosition({10, 0, 0});
  holder->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* prefab = GameObject::CreateTemplate("T");
  prefab->GetTransform()->SetLocalPosition({1, 2, 3});

  GameObject* atRoot = engine::Instantiate(*prefab);
  EXPECT_EQ(atRoot->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(atRoot->GetTransform()->Position(), Vector3(1, 2, 3));

  GameObject* local = engine::Instantiate(*prefab, holder->GetTransform());
  EXPECT_EQ(local->GetTransform()->Parent(), holder->GetTransform());
  EXPECT_EQ(local->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
  // The local position is scaled by the holder and then shifted: 10 + 2 * 1 = 12, 2 * 2 = 4, 2 * 3
  // = 6.
  EXPECT_EQ(local->GetTransform()->Position(), Vector3(12, 4, 6));

  GameObject* world = engine::Instantiate(*prefab, holder->GetTransform(), true);
  // With the flag set, the template's values are kept as world values. Under this holder that
  // means a local position of (-4.5, 1, 1.5) and a local scale of 0.5, which doubles back to 1.
  EXPECT_EQ(world->GetTransform()->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(world->GetTransform()->LossyScale(), Vector3(1, 1, 1));

  GameObject* posed = engine::Instantiate(*prefab, Vector3(5, 5, 0), Quaternion::Euler(0, 0, 90));
  // The given position replaces the template's (1, 2, 3) and is not added to it.
  EXPECT_EQ(posed->GetTransform()->Position(), Vector3(5, 5, 0));
  EXPECT_NEAR(posed->GetTransform()->EulerAngles().z, 90.0f, 1e-3f);

  // A live child is copied to the root at its world placement.
  GameObject* copyOfChild = engine::Instantiate(*local);
  EXPECT_EQ(copyOfChild->GetTransform()->Parent(), nullptr);
  // The original's local position is still (1, 2, 3); reusing that at the root would move the copy
  // away from the object it was made from.
  EXPECT_EQ(copyOfChild->GetTransform()->Position(), Vector3(12, 4, 6));
}

TEST_F(InstantiateTest, KeepsTheTransformSubclassAndReturnsTheMatchingComponent) {
  GameObject* prefab = GameObject::CreateTemplate<MarkedTransform>("Panel");
  prefab->GetComponent<MarkedTransform>()->mark = 4.5f;
  auto* wiring = prefab->AddComponent<Wiring>();
  wiring->count = 11;

  // Passing a component copies its whole object and returns the counterpart of that component, so
  // the caller needs no look-up of its own.
  Wiring* copied = engine::Instantiate(*wiring);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, wiring);
  EXPECT_EQ(copied->count, 11);
  // Checks the dynamic type, since GetTransform is not asked for the subclass here.
  auto* marked = dynamic_cast<MarkedTransform*>(copied->GetTransform());
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->mark, 4.5f);
}

TEST_F(InstantiateTest, UnderATemplateTheCopyIsPartOfTheTemplate) {
  GameObject* outer = GameObject::CreateTemplate("Outer");
  GameObject* part = GameObject::CreateTemplate("Part");
  AddRecorder(part, "A");
  GameObject* copy = engine::Instantiate(*part, outer->GetTransform());
  EXPECT_TRUE(copy->IsTemplate());
  // The part's active flag is on, yet nothing wakes, because the new parent belongs to a template.
  EXPECT_TRUE(Trace().empty());
}

TEST_F(InstantiateTest, DestroyedOriginalOrParentGivesNull) {
  GameObject* prefab = GameObject::CreateTemplate("T");
  GameObject* parent = GameObject::Create("P");
  // No frame is stepped in this test, so the destroyed objects stay readable and can still be
  // passed on.
  engine::Destroy(parent);
  engine::LogCapture log;
  EXPECT_EQ(engine::Instantiate(*prefab, parent->GetTransform()), nullptr);
  engine::Destroy(prefab);
  EXPECT_EQ(engine::Instantiate(*prefab), nullptr);
  // One message for each refused call: first for the parent, then for the original.
  EXPECT_EQ(log.Count("has been destroyed"), 2);
}

}  // namespace
