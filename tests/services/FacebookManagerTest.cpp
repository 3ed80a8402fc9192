/*
 * Checks how FacebookManager starts its social service, reports activations and reacts when the
 * game is hidden or shown. A recording service stands in for the SDK and can finish its
 * initialisation at once, later on request, or with a failure. It has to be installed through Use
 * before Create, because adding the component already starts the initialisation, with no frame
 * stepped in between.
 */
#include "services/FacebookManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "services/RecordingSocialService.h"
#include "support/SceneTestSupport.h"

namespace {

class FacebookManagerTest : public scenetest::EngineTest {
 protected:
  std::shared_ptr<RecordingSocialService> Use(RecordingSocialService::Options options) {
    auto service = std::make_shared<RecordingSocialService>(options);
    FacebookManager::SetService(service);
    return service;
  }
  static void Create() { engine::GameObject::Create("Social")->AddComponent<FacebookManager>(); }
};

TEST_F(FacebookManagerTest, EachCreationReportsOneActivation) {
  const auto social = Use({});
  Create();
  EXPECT_EQ(social->InitCalls(), 1);
  EXPECT_EQ(social->Activations(), 1);
  // A second creation in the same run finds the SDK up and reports at once.
  Create();
  EXPECT_EQ(social->InitCalls(), 1);
  EXPECT_EQ(social->Activations(), 2);
}

TEST_F(FacebookManagerTest, TheActivationWaitsForTheInitialisationToEnd) {
  RecordingSocialService::Options options;
  // Holds the initialisation open until CompleteInit, so the gap between the call and its result
  // can be observed.
  options.completeAtOnce = false;
  const auto social = Use(options);
  Create();
  EXPECT_EQ(social->Activations(), 0);
  social->CompleteInit();
  EXPECT_EQ(social->Activations(), 1);
}

TEST_F(FacebookManagerTest, AFailedInitialisationIsLoggedAndNothingElse) {
  RecordingSocialService::Options options;
  options.initSucceeds = false;
  const auto social = Use(options);
  // Capturing has to begin before Create, since the failure is reported while the component is
  // being added.
  engine::LogCapture log;
  Create();
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(social->Activations(), 0);
  EXPECT_EQ(social->InitCalls(), 1) << "no retry";
}

TEST_F(FacebookManagerTest, HidingTheGameStopsItsTimeAndShowingGivesBackWhatOthersAsk) {
  const auto social = Use({});
  Create();
  // A second party asking for its own time scale. Hiding must win over it (0 instead of 0.25)
  // without discarding it, so that showing the game brings back 0.25, and releasing it brings back
  // 1.
  engine::TimeScaleRequest slowMotion;
  slowMotion.Set(0.25f);

  social->SetGameShown(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(FacebookManager::IsGameHidden());
  const double before = engine::Time::GameTimeAsDouble();
  // A step of 0.1 s at scale 0 adds 0 s, so the exact comparison of doubles holds.
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(engine::Time::GameTimeAsDouble(), before) << "game time stands still while hidden";

  social->SetGameShown(true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.25f) << "the slow motion still holds, not a forced 1";
  slowMotion.Release();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
