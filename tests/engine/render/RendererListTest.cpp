#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;
using Names = std::vector<std::string>;

// Writes its object's name to the shared trace when the culling pass first
// reports it, so the trace shows the order the pass visits renderers in.
class VisibilityOrder : public ComponentClone<VisibilityOrder> {
 public:
  void OnBecameVisible() override { scenetest::Mark(GetGameObject()->Name()); }
  void OnBecameInvisible() override { scenetest::Mark(GetGameObject()->Name()); }
};

// Five renderers A..E enabled in that order, under an active holder, with an
// inactive holder beside it. Each case changes them in its own order; the
// list of enabled renderers (the draw order's tie-break and the order of the
// visibility calls) must then read as if every disable had taken the renderer
// out and every enable had put it last.
class RendererListTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    active = GameObject::Create("Active");
    inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
      GameObject* object = GameObject::Create(name, active->GetTransform());
      object->AddComponent<MeshRenderer>();
      object->AddComponent<VisibilityOrder>();
      objects[name] = object;
    }
  }

  static Names Listed() {
    Names names;
    for (const Renderer* renderer : Renderer::EnabledRenderers()) names.push_back(renderer->GetGameObject()->Name());
    return names;
  }

  // The order the next culling pass reports renderers in: each one's first
  // report after its enable.
  static Names ReportedOrder() {
    scenetest::Trace().clear();
    Runtime::Step(1.0f / 30.0f);
    return scenetest::Trace();
  }

 public:
  // What the cases change.
  MeshRenderer* R(const std::string& name) { return objects.at(name)->GetComponent<MeshRenderer>(); }
  GameObject* active = nullptr;
  GameObject* inactive = nullptr;
  std::map<std::string, GameObject*> objects;
};

struct ListCase {
  const char* name;
  std::function<void(RendererListTest&)> change;
  Names expected;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class RendererListCaseTest : public RendererListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RendererListCaseTest, KeepsTheEnableOrderThroughRemovals) {
  const ListCase& c = GetParam();
  c.change(*this);
  EXPECT_EQ(Listed(), c.expected) << c.name;
  // Everything still listed was enabled again or is new to the pass only when
  // the case says so; a plain second pass reports nothing.
  ReportedOrder();
  EXPECT_EQ(ReportedOrder(), Names{}) << c.name;
  // A renderer switched off and on again after the changes goes last, and
  // the pass reports it alone.
  if (!c.expected.empty()) {
    const std::string first = c.expected.front();
    GameObject* object = nullptr;
    for (const Renderer* renderer : Renderer::EnabledRenderers()) {
      if (renderer->GetGameObject()->Name() == first) object = renderer->GetGameObject();
    }
    ASSERT_NE(object, nullptr) << c.name;
    object->GetComponent<MeshRenderer>()->SetEnabled(false);
    object->GetComponent<MeshRenderer>()->SetEnabled(true);
    Names rotated(c.expected.begin() + 1, c.expected.end());
    rotated.push_back(first);
    EXPECT_EQ(Listed(), rotated) << c.name;
    EXPECT_EQ(ReportedOrder(), Names{first}) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RendererListCaseTest,
    ::testing::Values(
        ListCase{"nothing", [](RendererListTest&) {}, {"A", "B", "C", "D", "E"}},
        ListCase{"middle off and on",
                 [](RendererListTest& t) {
                   t.R("B")->SetEnabled(false);
                   t.R("B")->SetEnabled(true);
                 },
                 {"A", "C", "D", "E", "B"}},
        ListCase{"first and last off, last on",
                 [](RendererListTest& t) {
                   t.R("A")->SetEnabled(false);
                   t.R("E")->SetEnabled(false);
                   t.R("E")->SetEnabled(true);
                 },
                 {"B", "C", "D", "E"}},
        ListCase{"most off, then on in another order",
                 [](RendererListTest& t) {
                   for (const char* name : {"D", "A", "C", "B"}) t.R(name)->SetEnabled(false);
                   for (const char* name : {"C", "A"}) t.R(name)->SetEnabled(true);
                   t.R("E")->SetEnabled(false);
                   t.R("D")->SetEnabled(true);
                 },
                 {"C", "A", "D"}},
        ListCase{"off across a culling pass",
                 [](RendererListTest& t) {
                   t.R("C")->SetEnabled(false);
                   t.R("A")->SetEnabled(false);
                   Runtime::Step(1.0f / 30.0f);
                   t.R("C")->SetEnabled(true);
                   t.R("B")->SetEnabled(false);
                 },
                 {"D", "E", "C"}},
        ListCase{"destroyed while enabled",
                 [](RendererListTest& t) {
                   Destroy(t.R("B"));
                   Destroy(t.objects.at("D"));
                   Runtime::Step(1.0f / 30.0f);
                 },
                 {"A", "C", "E"}},
        ListCase{"destroyed while disabled",
                 [](RendererListTest& t) {
                   t.R("C")->SetEnabled(false);
                   Destroy(t.R("C"));
                   t.objects.at("A")->SetActive(false);
                   Destroy(t.objects.at("A"));
                   Runtime::Step(1.0f / 30.0f);
                   t.R("E")->SetEnabled(false);
                   t.R("E")->SetEnabled(true);
                 },
                 {"B", "D", "E"}},
        ListCase{"reparented to the inactive holder and back",
                 [](RendererListTest& t) {
                   t.objects.at("B")->GetTransform()->SetParent(t.inactive->GetTransform(), false);
                   t.objects.at("A")->GetTransform()->SetParent(t.inactive->GetTransform(), false);
                   t.objects.at("B")->GetTransform()->SetParent(t.active->GetTransform(), false);
                 },
                 {"C", "D", "E", "B"}},
        ListCase{"the inactive holder switched on with its new children",
                 [](RendererListTest& t) {
                   t.objects.at("D")->GetTransform()->SetParent(t.inactive->GetTransform(), false);
                   t.objects.at("B")->GetTransform()->SetParent(t.inactive->GetTransform(), false);
                   t.inactive->SetActive(true);
                 },
                 {"A", "C", "E", "D", "B"}},
        ListCase{"the holder off and on",
                 [](RendererListTest& t) {
                   t.R("C")->SetEnabled(false);
                   t.active->SetActive(false);
                   t.R("C")->SetEnabled(true);
                   t.active->SetActive(true);
                 },
                 {"A", "B", "C", "D", "E"}},
        ListCase{"copies",
                 [](RendererListTest& t) {
                   Instantiate(*t.objects.at("B"))->SetName("B2");
                   GameObject* asleep = Instantiate(*t.objects.at("A"), Inactive);
                   asleep->SetName("A2");
                   t.R("C")->SetEnabled(false);
                   asleep->SetActive(true);
                 },
                 {"A", "B", "D", "E", "B2", "A2"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A crowd switched off and back on between two culling passes leaves more
// gaps than renderers; the list closes them and every renderer still finds
// its own place when it leaves.
TEST_F(RendererListTest, ACrowdSwitchedOffAndOnBetweenPassesKeepsEveryPlace) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 40; ++i) {
    GameObject* object = GameObject::Create("F" + std::to_string(i), active->GetTransform());
    object->AddComponent<MeshRenderer>();
    crowd.push_back(object);
  }
  // All but the last off, then back on from the back: the gaps outnumber the
  // renderers when the first comes back.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i + 1 < crowd.size(); ++i) crowd[i]->SetActive(false);
    for (std::size_t i = crowd.size() - 1; i-- > 0;) crowd[i]->SetActive(true);
  }
  // Every other one leaves: each must take itself out, not a neighbour.
  for (std::size_t i = 0; i < crowd.size(); i += 2) crowd[i]->SetActive(false);
  Names expected = {"A", "B", "C", "D", "E", "F39"};
  for (std::size_t i = crowd.size() - 1; i-- > 0;) {
    if (i % 2 == 1) expected.push_back(crowd[i]->Name());
  }
  EXPECT_EQ(Listed(), expected);
}

}  // namespace
