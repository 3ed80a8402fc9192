#include "services/NotificationManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every request the game makes of the device's notifications.
class RecordingNotifications : public NotificationService {
 public:
  void CancelAllDisplayedNotifications() override { calls.push_back("cancel displayed"); }
  void CancelAllScheduledNotifications() override { calls.push_back("cancel scheduled"); }
  std::vector<std::string> calls;
};

class NotificationManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    service = std::make_shared<RecordingNotifications>();
    NotificationManager::SetService(service);
  }

  std::shared_ptr<RecordingNotifications> service;
};

TEST_F(NotificationManagerTest, CancelAllClearsTheDisplayedThenTheScheduled) {
  NotificationManager::CancelAllNotification();
  EXPECT_THAT(service->calls, ElementsAre("cancel displayed", "cancel scheduled"));
}

TEST_F(NotificationManagerTest, CheckAndSendSchedulesNothing) {
  NotificationManager::CheckAndSendNotification();
  EXPECT_THAT(service->calls, IsEmpty());
}

TEST_F(NotificationManagerTest, ASecondManagerDeactivatesItself) {
  auto* first = engine::GameObject::Create("First")->AddComponent<NotificationManager>();
  auto* second = engine::GameObject::Create("Second");
  second->AddComponent<NotificationManager>();
  EXPECT_EQ(NotificationManager::Instance(), first);
  EXPECT_FALSE(second->ActiveSelf());
}

}  // namespace
