/*
 * Pins down which objects the lookups find and in what order, over one small tree that SetUp
 * builds afresh for each test. Components are found by type below, above or on an object,
 * transforms by child name or path, and objects across the scene by name, tag or type. The order
 * is depth first with siblings in index order, and inactive objects are passed over unless a call
 * asks for them; Transform::Find takes them regardless. Markers carry labels, so a result can be
 * compared as a list of strings.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;
using scenetest::AddRecorder;
using scenetest::Recorder;

class Marker : public engine::ComponentClone<Marker> {
 public:
  explicit Marker(std::string name = "") : label(std::move(name)) {}
  std::string label;
};
class SpecialMarker : public engine::ComponentClone<SpecialMarker, Marker> {
 public:
  // ComponentClone stands between this class and Marker, so the label is assigned in the body and
  // not handed to Marker's constructor.
  explicit SpecialMarker(std::string name = "") { label = std::move(name); }
};

// Keeps the order of the input, which is what the tests compare; a null entry would crash here.
std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
  std::vector<std::string> labels;
  for (const Marker* marker : markers) labels.push_back(marker->label);
  return labels;
}

// root(r1, r2) -> a(a) -> a1(a1)
//              -> b [inactive](b) -> b1(b1)
//              -> c(special c)
class LookupTest : public scenetest::EngineTest {
 protected:
  // The order of creation sets the sibling order A, B, C that the expected lists rely on. B is
  // switched off after B1 is added, so B1 is inactive through its parent and not by a setting of
  // its own.
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("Root");
    root->AddComponent<Marker>("r1");
    root->AddComponent<Marker>("r2");
    a = GameObject::Create("A", root->GetTransform());
    a->AddComponent<Marker>("a");
    GameObject::Create("A1", a->GetTransform())->AddComponent<Marker>("a1");
    b = GameObject::Create("B", root->GetTransform());
    b->AddComponent<Marker>("b");
    GameObject::Create("B1", b->GetTransform())->AddComponent<Marker>("b1");
    b->SetActive(false);
    c = GameObject::Create("C", root->GetTransform());
    c->AddComponent<SpecialMarker>("c");
  }

  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* c = nullptr;
};

TEST_F(LookupTest, ComponentsInChildrenGoDepthFirstSelfFirst) {
  std::vector<Marker*> found;
  root->GetComponentsInChildren(found);
  EXPECT_EQ(Labels(found), (std::vector<std::string>{"r1", "r2", "a", "a1", "c"}));
  // The same vector is passed again without being cleared: a lookup replaces its contents and
  // doesn't append to them.
  root->GetComponentsInChildren(found, true);
  EXPECT_EQ(Labels(found), (std::vector<std::string>{"r1", "r2", "a", "a1", "b", "b1", "c"}));
  root->GetComponents(found);
  EXPECT_EQ(Labels(found), (std::vector<std::string>{"r1", "r2"}));
}

TEST_F(LookupTest, SingleLookUpsFollowTheSameOrderAndBaseTypes) {
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->label, "r1");
  EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>()->label, "c");
  // The object the search starts from is held to the same rule: B is inactive, so even its own
  // marker is skipped until true is passed.
  EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(b->GetComponentInChildren<Marker>(true)->label, "b");
  GameObject* a1 = a->GetTransform()->GetChild(0)->GetGameObject();
  EXPECT_EQ(a1->GetComponentInParent<SpecialMarker>(), nullptr);
  EXPECT_EQ(a1->GetComponentInParent<Marker>()->label, "a1");
  // The upward search starts at the object itself, so A1 finds its own transform before A's.
  EXPECT_EQ(a1->GetComponentInParent<Transform>(), a1->GetTransform());
  EXPECT_EQ(c->GetComponent<Marker>()->label, "c");
  EXPECT_EQ(c->GetComponent<Recorder>(), nullptr);
}

TEST_F(LookupTest, TransformFindTakesDirectChildrenAndPaths) {
  Transform* t = root->GetTransform();
  EXPECT_EQ(t->Find("A"), a->GetTransform());
  EXPECT_EQ(t->Find("B"), b->GetTransform());
  // A1 is a grandchild, so its bare name isn't enough; the path A/A1 below reaches it.
  EXPECT_EQ(t->Find("A1"), nullptr);
  EXPECT_EQ(t->Find("A/A1")->GetGameObject()->Name(), "A1");
  EXPECT_EQ(t->Find("B/B1")->GetGameObject()->Name(), "B1");
  EXPECT_EQ(t->Find("A/Nope"), nullptr);
  EXPECT_EQ(t->Find(""), nullptr);
}

TEST_F(LookupTest, SceneWideFindsSkipInactiveObjects) {
  a->SetTag("Food");
  c->SetTag("Food");
  b->SetTag("Food");
  // B has the tag too and is left out for being inactive, not for lacking it.
  EXPECT_EQ(GameObject::FindWithTag("Food"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Food"), (std::vector<GameObject*>{a, c}));
  EXPECT_EQ(GameObject::FindWithTag("Shark"), nullptr);
  EXPECT_EQ(GameObject::Find("C"), c);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/A/A1")->Name(), "A1");
  EXPECT_EQ(Labels(engine::FindObjectsOfType<Marker>()), (std::vector<std::string>{"r1", "r2", "a", "a1", "c"}));
  // Five active markers plus b and b1.
  EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 7u);
  EXPECT_EQ(engine::FindObjectOfType<SpecialMarker>()->label, "c");
}

TEST_F(LookupTest, PersistentObjectsComeAfterTheActiveScene) {
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->SetTag("Food");
  keeper->AddComponent<Marker>("keeper");
  // Keeper was created before Later and still comes after it in the results, because it has left
  // the active scene.
  engine::DontDestroyOnLoad(keeper);
  GameObject* later = GameObject::Create("Later");
  later->AddComponent<Marker>("later");
  EXPECT_EQ(Labels(engine::FindObjectsOfType<Marker>()),
            (std::vector<std::string>{"r1", "r2", "a", "a1", "c", "later", "keeper"}));
  EXPECT_EQ(GameObject::FindWithTag("Food"), keeper);
}

TEST_F(LookupTest, SiblingIndexMovesChildrenAndRoots) {
  Transform* t = root->GetTransform();
  // The children go from A, B, C to C, A, B, then back to A, B, C, since 99 is cut to the last
  // index, 2. Sending A to the back gives B, C, A, so A ends at index 2.
  EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 2);
  c->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(t->GetChild(0), c->GetTransform());
  EXPECT_EQ(t->GetChild(1), a->GetTransform());
  c->GetTransform()->SetSiblingIndex(99);
  EXPECT_EQ(t->GetChild(2), c->GetTransform());
  a->GetTransform()->SetAsLastSibling();
  EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 2);

  GameObject* second = GameObject::Create("Second");
  // Roots are siblings too: Root is at 0, so the next root gets 1.
  EXPECT_EQ(second->GetTransform()->GetSiblingIndex(), 1);
  second->GetTransform()->SetSiblingIndex(0);
  EXPECT_EQ(engine::SceneManager::ActiveScene().GetRootObject(0), second);
  // Visiting order follows.
  second->AddComponent<Marker>("second");
  EXPECT_EQ(engine::FindObjectsOfType<Marker>().front()->label, "second");
}

}  // namespace
