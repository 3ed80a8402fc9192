/*
 * Checks the static services behind Platform: a display that is set answers until null is set, the
 * built-in services give fixed neutral answers, and a reset drops stored settings. That state is
 * shared by the whole process, so the fixture resets it after each test that uses it. A table of
 * addresses drives the rule for what may be opened, and log captures check what refused calls
 * write.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

namespace {

using engine::Platform;

class PlatformTest : public ::testing::Test {
 protected:
  // Without this, a display or frame rate set by one test would still be in place for the next one
  // in the same process.
  void TearDown() override { Platform::ResetForTests(); }
};

class FixedDisplay : public engine::DisplayService {
 public:
  int Width() const override { return 640; }
};

TEST_F(PlatformTest, ASetServiceAnswersAndNullPutsTheBaseBack) {
  auto display = std::make_shared<FixedDisplay>();
  Platform::SetDisplay(display);
  EXPECT_EQ(&Platform::Display(), display.get());
  EXPECT_EQ(Platform::Display().Width(), 640);

  Platform::SetDisplay(nullptr);
  // The test still owns display, so the service that took over cannot have been given the same
  // address.
  EXPECT_NE(&Platform::Display(), display.get());
  EXPECT_EQ(Platform::Display().Width(), 1080);
}

TEST_F(PlatformTest, BaseServicesGiveSafeAnswers) {
  EXPECT_TRUE(Platform::Clock().Now().IsValid());
  EXPECT_EQ(Platform::Device().RegionCode(), std::nullopt);
  EXPECT_FALSE(Platform::Device().IsPackageInstalled("com.example.app"));
  EXPECT_EQ(Platform::Display().Dpi(), 0.0f);
  EXPECT_EQ(Platform::Application().TargetFrameRate(), -1);

  // The request is finished as soon as it is returned and carries an error, so a caller that polls
  // IsDone() does not wait for an answer that never comes.
  auto request = Platform::Http().Get("https://example.com/a.txt");
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Error().empty());
}

TEST_F(PlatformTest, ResetForgetsSettings) {
  Platform::Application().SetTargetFrameRate(60);
  Platform::Application().Quit();
  Platform::ResetForTests();
  EXPECT_EQ(Platform::Application().TargetFrameRate(), -1);
  EXPECT_FALSE(Platform::Application().IsQuitRequested());
}

struct UrlCase {
  const char* url;
  bool openable;
};

class OpenableUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrlTest, OnlyWebStoreAndMailAddressesOpen) {
  EXPECT_EQ(engine::ApplicationService::IsOpenableUrl(GetParam().url), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableUrlTest,
    ::testing::Values(UrlCase{"https://example.com/privacy", true},
                      UrlCase{"HTTP://example.com", true},
                      UrlCase{"mailto:someone@example.com?subject=Hi&body=Text", true},
                      UrlCase{"market://details?id=com.example.game", true},
                      UrlCase{"https://", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"intent://scan/#Intent;end", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"", false},
                      UrlCase{"https://example.com/\nsecond line", false},
                      UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/a\tb", false},
                      UrlCase{"https://example.com/\x7f", false},
                      UrlCase{"https://example.com/%20", true},
                      UrlCase{"/usr/bin/xterm", false}));

// A refused address can come from a download: it must not write a line of its own into the log.
TEST_F(PlatformTest, ARefusedAddressIsLoggedEscaped) {
  engine::LogCapture log;
  // The space alone gets this address refused. In the log the quote becomes \", the backslash \\,
  // the line break \n and the byte 1 \x01, so one line stays one line.
  Platform::Application().OpenURL("https://x.test/ \"a\"\\\nError: fake\x01");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "OpenURL refused: \"https://x.test/ \\\"a\\\"\\\\\\nError: fake\\x01\"");
}

TEST_F(PlatformTest, DeviceIgnoresNonPositiveVibration) {
  engine::LogCapture log;
  Platform::Device().Vibrate(0);
  Platform::Device().Vibrate(-5);
  EXPECT_EQ(log.Count("Vibrate ignored"), 2);
}

}  // namespace
