/*
 * Checks which addresses may be opened, and what the page openers do online, offline, with an
 * unsuitable address and with no manager. The fixture installs a headless platform that records
 * opened URLs and can be taken offline, creates a manager, and counts offline cautions. The
 * openers are static but take their pages from fields of the live manager, so tests compare the
 * record with those fields or change them first.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "services/PublishManager.h"
#include "support/SceneTestSupport.h"

namespace {

struct AddressCase {
  const char* address;
  bool openable;
};

// Needs no scene or platform, because the address check is a static function of the text alone.
class OpenableAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenableAddressTest, OnlyWebPagesAndMailOpen) {
  EXPECT_EQ(PublishManager::IsOpenableAddress(GetParam().address), GetParam().openable) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableAddressTest,
    ::testing::Values(AddressCase{"https://www.example.com/page", true}, AddressCase{"HTTP://example.com", true},
                      AddressCase{"mailto:team@example.com?subject=Hi", true}, AddressCase{"https://", false},
                      AddressCase{"market://details?id=x", false}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"intent://x", false},
                      AddressCase{"https://example.com/a b", false}, AddressCase{"https://example.com/\n", false},
                      AddressCase{"", false}));

// The game's own settings, on a device the test takes online or offline.
class PublishLinksTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    manager = engine::GameObject::Create("PublishManager")->AddComponent<PublishManager>();
    // The action is static and captures this fixture, so it is set again for each test to reach
    // that test's own counter.
    PublishManager::OfflineCautionAction = [this] { ++cautions; };
  }
  void Offline() { platform->device->SetReachability(engine::NetworkReachability::NotReachable); }
  const std::vector<std::string>& Opened() const { return platform->application->OpenedUrls(); }

  // Optional because the platform is installed in SetUp, after the engine's own set-up, and not
  // when the fixture is constructed.
  std::optional<backend::headless::HeadlessPlatform> platform;
  PublishManager* manager = nullptr;
  int cautions = 0;
};

// Each social opener, with the page the settings give it.
struct SocialCase {
  const char* name;
  bool (*open)();
  // A pointer to the field, not a copied address, so the expected page follows whatever settings
  // the manager loaded.
  std::string PublishManager::*page;
};

void PrintTo(const SocialCase& c, std::ostream* out) { *out << c.name; }

class SocialPageTest : public PublishLinksTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialPageTest, OpensOnlineAndCautionsOffline) {
  const SocialCase& c = GetParam();
  EXPECT_TRUE(c.open());
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened().back(), manager->*c.page);
  // The same opener runs again offline. The record stays at one URL, and the total of one caution
  // also shows that the online call raised none.
  Offline();
  EXPECT_FALSE(c.open());
  EXPECT_EQ(Opened().size(), 1u);
  EXPECT_EQ(cautions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SocialPageTest,
    ::testing::Values(SocialCase{"Facebook", &PublishManager::OpenFacebookPage, &PublishManager::facebookPage},
                      SocialCase{"Twitter", &PublishManager::OpenTwitterPage, &PublishManager::twitterPage},
                      SocialCase{"Instagram", &PublishManager::OpenInstagramPage, &PublishManager::instagramPage},
                      SocialCase{"TikTok", &PublishManager::OpenTikTokPage, &PublishManager::tiktokPage}));

TEST_F(PublishLinksTest, TheStorePagesOpenEvenOffline) {
  // Offline from the start, so two recorded pages and no caution show that these openers do not
  // depend on the network state.
  Offline();
  PublishManager::OpenProductPage();
  PublishManager::OpenDeveloperStore();
  ASSERT_EQ(Opened().size(), 2u);
  EXPECT_EQ(Opened()[0], manager->androidProductPage);
  EXPECT_EQ(Opened()[1], manager->developerPage);
  EXPECT_EQ(cautions, 0);
}

TEST_F(PublishLinksTest, ThePolicyPageCautionsOffline) {
  Offline();
  PublishManager::OpenPolicyPage();
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(cautions, 1);
}

TEST_F(PublishLinksTest, AnAddressOfAnotherKindOpensNothingAndAnswersFalse) {
  // Changed after the settings were loaded, so the refusal must come from a check made at opening
  // time. The device is still online, which leaves the address as the only reason.
  manager->facebookPage = "file:///home/player/.ssh/id_rsa";
  engine::LogCapture log;
  EXPECT_FALSE(PublishManager::OpenFacebookPage());
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PublishLinksTest, WithoutAnInstanceNothingOpens) {
  engine::Destroy(manager->GetGameObject());
  engine::Runtime::Step(0.02f);
  // With no manager there is no page to read, and the opener answers false instead of failing.
  EXPECT_FALSE(PublishManager::OpenTwitterPage());
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
