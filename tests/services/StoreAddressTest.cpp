/*
 * Passes one address at a time to PublishManager::OpenStoreAddress and checks three results: the
 * value returned, the addresses the headless application was asked to open and, for a refused
 * address, the log. The call is static, so SetUp puts a PublishManager with its own storeHosts
 * into the scene for it to work with. A separate test loads the default settings file and pins the
 * host list in it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "services/PublishManager.h"
#include "support/SceneTestSupport.h"

namespace {

struct StoreCase {
  const char* address;
  bool opens;
};

// Store addresses come from the downloaded house advert data: only a web
// page on an allowed host may open.
class StoreAddressTest : public scenetest::EngineTest, public ::testing::WithParamInterface<StoreCase> {
 protected:
  void SetUp() override {
    // The base class goes first: its reset covers the platform and all objects, so it would undo
    // an install made before it.
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    auto* manager = engine::GameObject::Create("PublishManager")->AddComponent<PublishManager>();
    manager->storeHosts = {"play.google.com", "Apps.Example.com"};
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
  }

  backend::headless::HeadlessPlatform platform;
};

TEST_P(StoreAddressTest, OpensOnlyWebPagesOnAnAllowedHost) {
  const StoreCase& c = GetParam();
  engine::LogCapture log;
  EXPECT_EQ(PublishManager::OpenStoreAddress(c.address), c.opens);
  const std::vector<std::string>& opened = platform.application->OpenedUrls();
  if (c.opens) {
    // An assertion that stops the test, because reading opened[0] from an empty list would be out
    // of range.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.address) << "handed on whole, as one address";
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("is not an https or http page on an allowed store host"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, StoreAddressTest,
    ::testing::Values(StoreCase{"https://play.google.com/store/apps/details?id=com.velmora.cakes", true},
                      StoreCase{"HTTP://PLAY.GOOGLE.COM/store", true},
                      StoreCase{"https://apps.example.com:443/app/1", true},
                      StoreCase{"javascript:alert(1)", false}, StoreCase{"file:///etc/passwd", false},
                      StoreCase{"intent://details#Intent;scheme=market;end", false},
                      StoreCase{"market://details?id=x", false}, StoreCase{"https://evil.example/store", false},
                      StoreCase{"https://play.google.com.evil.example/", false},
                      StoreCase{"https://play.google.com@evil.example/", false},
                      StoreCase{"https://play.google.com/a b", false}, StoreCase{"https://", false},
                      StoreCase{"", false}));

TEST(StoreHostsSettingTest, TheShippedSettingsAllowTheStore) {
  scenetest::ResetEngine();
  PublishManager shipped;
  ASSERT_TRUE(shipped.LoadSettings(PublishManager::kDefaultSettingsPath));
  // Compares the whole list, so an extra host in the settings fails here just as a missing one
  // does.
  EXPECT_EQ(shipped.storeHosts, std::vector<std::string>{"play.google.com"});
  scenetest::ResetEngine();
}

}  // namespace
