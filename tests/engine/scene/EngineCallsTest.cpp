// Calls that other engine modules and the platform make into components.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using scenetest::Mark;
using scenetest::Trace;

// Writes each call with its label to the shared trace, so one comparison checks who was called, in
// what order and with which flag.
class Watcher : public engine::ComponentClone<Watcher> {
 public:
  explicit Watcher(std::string name = "") : label(std::move(name)) {}
  std::string label;
  void OnBecameVisible() override { Mark("visible " + label); }
  void OnBecameInvisible() override { Mark("invisible " + label); }
  void OnApplicationPause(bool paused) override { Mark((paused ? "paused " : "resumed ") + label); }
  void OnApplicationFocus(bool focused) override { Mark((focused ? "focused " : "unfocused ") + label); }
};

class EngineCallsTest : public scenetest::EngineTest {};

TEST_F(EngineCallsTest, VisibilityGoesToEnabledComponentsOfActiveObjectsOnly) {
  GameObject* object = GameObject::Create("Fish");
  object->AddComponent<Watcher>("on");
  object->AddComponent<Watcher>("off")->SetEnabled(false);
  object->SendBecameVisible();
  object->SetActive(false);
  // The object is inactive here, so this call must leave no entry; the single "invisible on" comes
  // from the repeat after reactivation.
  object->SendBecameInvisible();
  object->SetActive(true);
  object->SendBecameInvisible();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"visible on", "invisible on"}));
}

TEST_F(EngineCallsTest, PauseAndFocusReachAwakeComponentsOnActiveObjects) {
  GameObject::Create("A")->AddComponent<Watcher>("a");
  GameObject* hidden = GameObject::Create("B");
  hidden->AddComponent<Watcher>("b");
  hidden->SetActive(false);
  // Disabled but on an active object: unlike visibility calls, pause and focus must still reach
  // it.
  GameObject::Create("C")->AddComponent<Watcher>("c")->SetEnabled(false);
  engine::Runtime::SendApplicationPause(true);
  engine::Runtime::SendApplicationFocus(false);
  // Component b is absent because its object is inactive, although it was awake before. Pause goes
  // to all receivers before focus is sent, and within each call a precedes c.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"paused a", "paused c", "unfocused a", "unfocused c"}));
}

}  // namespace
