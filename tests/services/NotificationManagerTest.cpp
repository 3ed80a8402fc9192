/*
 * Drives the notification manager against a service that records requests, then compares the
 * recorded list, in order, with what the manager should have asked for. The service is handed over
 * through a static setter, so the fixture installs a fresh recorder before each test. Static calls
 * are tested with no component at all; start-up behaviour needs the component and one step of the
 * runtime.
 */
#include "services/NotificationManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "services/RecordingNotificationService.h"
#include "support/SceneTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NotificationManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    service = std::make_shared<RecordingNotificationService>();
    NotificationManager::SetService(service);
  }

  // Adding the component is not enough: the start-up requests appear once the step has run. A test
  // that needs a channel to be on the device already registers it before calling this.
  NotificationManager* Launch() {
    auto* manager = engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
    engine::Runtime::Step(0.02f);
    return manager;
  }

  // Shared with the manager, so the test can read requests back and also play the device's part by
  // delivering a notification.
  std::shared_ptr<RecordingNotificationService> service;
};

TEST_F(NotificationManagerTest, CancelAllClearsTheDisplayedThenTheScheduled) {
  NotificationManager::CancelAllNotification();
  EXPECT_THAT(service->Requests(), ElementsAre("cancel displayed", "cancel scheduled"));
}

TEST_F(NotificationManagerTest, CheckAndSendSchedulesNothing) {
  NotificationManager::CheckAndSendNotification();
  EXPECT_THAT(service->Requests(), IsEmpty());
}

TEST_F(NotificationManagerTest, AFirstLaunchClearsEverythingThenRegistersTheChannelAndSaysSo) {
  engine::LogCapture log;
  Launch();
  EXPECT_THAT(service->Requests(), ElementsAre("cancel displayed", "cancel scheduled", "register velmora"));
  EXPECT_TRUE(log.Contains("Make and register channel Velmora"));
  ASSERT_EQ(service->Channels().size(), 1u);
  const NotificationChannel& channel = service->Channels()[0];
  EXPECT_EQ(channel.id, "velmora");
  EXPECT_EQ(channel.name, "Velmora");
  EXPECT_EQ(channel.description, "Velmora Notification");
  EXPECT_EQ(channel.importance, NotificationChannel::Importance::Low);
  EXPECT_FALSE(channel.canBypassDnd);
  EXPECT_FALSE(channel.canShowBadge);
  EXPECT_FALSE(channel.enableLights);
  EXPECT_FALSE(channel.enableVibration);
  EXPECT_EQ(channel.lockScreenVisibility, NotificationChannel::LockScreenVisibility::Private);
  EXPECT_TRUE(service->Sent().empty()) << "nothing is ever scheduled";
}

TEST_F(NotificationManagerTest, ALaterLaunchKeepsTheChannelAsTheDeviceHasIt) {
  NotificationChannel existing;
  existing.id = "velmora";
  existing.name = "Renamed by the user";
  existing.importance = NotificationChannel::Importance::High;
  // This registration goes through the same recorder, so it heads the expected list. The manager
  // adds only the two cancels after it; a second "register velmora" would mean it had overwritten
  // the user's High importance.
  service->RegisterNotificationChannel(existing);
  engine::LogCapture log;
  const NotificationManager* manager = Launch();
  EXPECT_THAT(service->Requests(), ElementsAre("register velmora", "cancel displayed", "cancel scheduled"));
  EXPECT_EQ(manager->Channel().name, "Renamed by the user");
  EXPECT_EQ(service->Channels()[0].importance, NotificationChannel::Importance::High);
  EXPECT_FALSE(log.Contains("Make and register channel"));
}

TEST_F(NotificationManagerTest, ANotificationArrivingWhileTheGameRunsIsRemovedAtOnce) {
  Launch();
  engine::LogCapture log;
  service->Arrive({7, "velmora", "Come back", "The sea is hungry"});
  // Three launch requests come first, so only the newest is compared. The id 7 returns as "cancel
  // 7".
  EXPECT_EQ(service->Requests().back(), "cancel 7");
  EXPECT_TRUE(log.Contains("Notification received : 7\n\n Notification received: \n .Title: Come back\n .Body: The sea "
                           "is hungry\n .Channel: velmora"));
}

TEST_F(NotificationManagerTest, ASentNotificationCarriesNoDebugPayload) {
  // No manager is launched here: sending needs only the service set by the fixture.
  NotificationManager::SendNotification("Title", "Text", engine::DateTime{2025, 1, 2, 3, 4, 5});
  ASSERT_EQ(service->Sent().size(), 1u);
  const GameNotification& sent = service->Sent()[0];
  EXPECT_EQ(sent.smallIcon, "icon");
  EXPECT_TRUE(sent.autoCancel);
  EXPECT_EQ(sent.color[0], 1.0f);
  EXPECT_EQ(sent.color[1], 0.0f);
}

TEST_F(NotificationManagerTest, ASecondManagerDeactivatesItself) {
  auto* first = engine::GameObject::Create("First")->AddComponent<NotificationManager>();
  auto* second = engine::GameObject::Create("Second");
  second->AddComponent<NotificationManager>();
  // The instance is settled as the components are added, before any step, so the later one is
  // already inactive when the frame below would start it.
  EXPECT_EQ(NotificationManager::Instance(), first);
  EXPECT_FALSE(second->ActiveSelf());
  engine::Runtime::Step(0.02f);
  EXPECT_EQ(service->Channels().size(), 1u) << "the second one does not start";
}

}  // namespace
