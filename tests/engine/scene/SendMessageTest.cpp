/*
 * Checks how SendMessage passes a name to the components of one object and what it reports back. A
 * Listener notes each name it is given and claims the one it was built with, so the tests can tell
 * hearing a message from handling it. One claim makes the call return true; with none it returns
 * false and logs, unless told not to.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;

class Listener : public engine::ComponentClone<Listener> {
 public:
  explicit Listener(std::string handles = "") : handled(std::move(handles)) {}
  std::string handled;
  std::vector<std::string> heard;

  // Notes the name before comparing, so that heard also holds messages this listener doesn't
  // handle.
  bool OnMessage(std::string_view name) override {
    heard.emplace_back(name);
    return name == handled;
  }
};

class SendMessageTest : public scenetest::EngineTest {};

TEST_F(SendMessageTest, EveryComponentHearsItAndOneReceiverIsEnough) {
  GameObject* player = GameObject::Create("Player");
  auto* water = player->AddComponent<Listener>("inWater");
  auto* other = player->AddComponent<Listener>("outOfWater");
  // A disabled component on an active object still hears messages, and its claim counts:
  // "outOfWater" succeeds through it alone.
  other->SetEnabled(false);
  engine::LogCapture log;
  EXPECT_TRUE(player->SendMessage("inWater"));
  EXPECT_TRUE(player->SendMessage("outOfWater"));
  EXPECT_EQ(water->heard, (std::vector<std::string>{"inWater", "outOfWater"}));
  EXPECT_EQ(other->heard, (std::vector<std::string>{"inWater", "outOfWater"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SendMessageTest, WithoutAReceiverItLogsAndTheCallerGoesOn) {
  GameObject* player = GameObject::Create("Player");
  player->AddComponent<Listener>("inWater");
  engine::LogCapture log;
  EXPECT_FALSE(player->SendMessage("jump"));
  EXPECT_TRUE(log.Contains("SendMessage jump has no receiver!"));
  log.Clear();
  // The false silences the log but doesn't change the result.
  EXPECT_FALSE(player->SendMessage("jump", false));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SendMessageTest, InactiveObjectsAndTemplatesHearNothing) {
  GameObject* player = GameObject::Create("Player");
  auto* listener = player->AddComponent<Listener>("inWater");
  player->SetActive(false);
  GameObject* prefab = GameObject::CreateTemplate("Prefab");
  auto* templateListener = prefab->AddComponent<Listener>("inWater");
  engine::LogCapture log;
  EXPECT_FALSE(player->SendMessage("inWater"));
  EXPECT_FALSE(prefab->SendMessage("inWater"));
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_TRUE(templateListener->heard.empty());
  // One line for the inactive player and one for the template: neither listener was asked, so a
  // matching name didn't help.
  EXPECT_EQ(log.Count("SendMessage inWater has no receiver!"), 2);
}

}  // namespace
