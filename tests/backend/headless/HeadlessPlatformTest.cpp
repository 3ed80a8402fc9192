/*
 * Installs the headless services and checks both ends of each: the test scripts a service through
 * the concrete object in headless_, then reads it through the engine's Platform accessors, as
 * engine code would. Calls made through Platform are in turn read back from the recording side.
 * Platform is global state, so the fixture installs before each test and resets after it. Bad
 * values given to a setter are logged, and the tests fix what the service reports afterwards.
 */
#include "backend/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

using backend::headless::HeadlessPlatform;
using engine::Platform;

class HeadlessPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { headless_ = HeadlessPlatform::Install(); }
  // Without the reset, the services installed here would remain in the global Platform for
  // whichever test runs next in the process.
  void TearDown() override { Platform::ResetForTests(); }

  // Holds the same service objects that Platform returns, which is what lets a test script on one
  // side and observe on the other.
  HeadlessPlatform headless_;
};

TEST_F(HeadlessPlatformTest, InstallPutsEveryServiceInPlace) {
  // Compares addresses, not values: a copy of a service would take the script while the engine
  // read another object.
  EXPECT_EQ(&Platform::Clock(), headless_.clock.get());
  EXPECT_EQ(&Platform::Device(), headless_.device.get());
  EXPECT_EQ(&Platform::Display(), headless_.display.get());
  EXPECT_EQ(&Platform::Application(), headless_.application.get());
  EXPECT_EQ(&Platform::Http(), headless_.http.get());
}

TEST_F(HeadlessPlatformTest, ClockShowsTheSetTimeAndMovesOnlyWhenTold) {
  headless_.clock->SetNow({2024, 2, 28, 23, 30, 0});
  EXPECT_EQ(Platform::Clock().Now(), (engine::DateTime{2024, 2, 28, 23, 30, 0}));
  EXPECT_EQ(Platform::Clock().Now(), (engine::DateTime{2024, 2, 28, 23, 30, 0}));
  // 45 minutes after 23:30 is 00:15 the next day. 2024 is a leap year, so that day is 29 February,
  // and one more day gives 1 March.
  headless_.clock->AdvanceSeconds(45 * 60);
  EXPECT_EQ(Platform::Clock().Now(), (engine::DateTime{2024, 2, 29, 0, 15, 0}));
  headless_.clock->AdvanceDays(1);
  EXPECT_EQ(Platform::Clock().Now(), (engine::DateTime{2024, 3, 1, 0, 15, 0}));

  engine::LogCapture log;
  // 2023 has no 29 February. The clock logs the date and keeps the time it had, rather than
  // rolling over to 1 March.
  headless_.clock->SetNow({2023, 2, 29});
  EXPECT_TRUE(log.Contains("invalid date"));
  EXPECT_EQ(Platform::Clock().Now(), (engine::DateTime{2024, 3, 1, 0, 15, 0}));
}

TEST_F(HeadlessPlatformTest, DeviceAnswersFromTheScriptAndRecordsRequests) {
  headless_.device->SetDeviceModel("Pixel 7");
  headless_.device->SetOperatingSystem("Android OS 13 / API-33");
  // An unset region is a valid answer of its own, distinct from an empty string.
  headless_.device->SetRegionCode(std::nullopt);
  headless_.device->SetInstalledPackages({"com.example.other"});
  headless_.device->SetReachability(engine::NetworkReachability::NotReachable);

  auto& device = Platform::Device();
  EXPECT_EQ(device.DeviceModel(), "Pixel 7");
  EXPECT_EQ(device.OperatingSystem(), "Android OS 13 / API-33");
  EXPECT_EQ(device.RegionCode(), std::nullopt);
  EXPECT_TRUE(device.IsPackageInstalled("com.example.other"));
  EXPECT_FALSE(device.IsPackageInstalled("com.example.missing"));
  EXPECT_EQ(device.Reachability(), engine::NetworkReachability::NotReachable);

  device.RequestNetworkOn();
  device.RequestNetworkOn();
  // Asking for the network is recorded and changes nothing.
  EXPECT_EQ(device.Reachability(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(headless_.device->NetworkOnRequests(), 2);

  device.Vibrate(100);
  // A negative duration leaves no entry in the record, so the list below holds just 100 and 40.
  device.Vibrate(-1);
  device.Vibrate(40);
  EXPECT_EQ(headless_.device->Vibrations(), (std::vector<int>{100, 40}));
  // Queries are recorded in call order whether or not the package was found.
  EXPECT_EQ(headless_.device->PackageQueries(),
            (std::vector<std::string>{"com.example.other", "com.example.missing"}));
}

// The list stops growing at kRecordedVibrations while the counter runs on. Each call passes its
// own number as the duration, so the last stored value tells which calls were kept: it equals the
// limit only if the first ones stayed and the last 10 were left out.
TEST_F(HeadlessPlatformTest, ALongRunKeepsOnlyTheFirstVibrationsButCountsThemAll) {
  engine::DeviceService& device = engine::Platform::Device();
  const int total = static_cast<int>(backend::headless::HeadlessDevice::kRecordedVibrations) + 10;
  for (int i = 1; i <= total; ++i) device.Vibrate(i);
  EXPECT_EQ(headless_.device->Vibrations().size(), backend::headless::HeadlessDevice::kRecordedVibrations);
  EXPECT_EQ(headless_.device->Vibrations().back(),
            static_cast<int>(backend::headless::HeadlessDevice::kRecordedVibrations));
  EXPECT_EQ(headless_.device->VibrationCount(), total);
}

TEST_F(HeadlessPlatformTest, DisplayReportsTheScriptedScreen) {
  headless_.display->SetSize(1440, 2960);
  // The render size is set apart from the native one: Width and Height follow it, while
  // NativeWidth and NativeHeight keep the 1440 by 2960 screen.
  headless_.display->SetRenderSize(720, 1480);
  headless_.display->SetDpi(480.0f);
  headless_.display->SetLandscape(true);

  auto& display = Platform::Display();
  EXPECT_EQ(display.NativeWidth(), 1440);
  EXPECT_EQ(display.NativeHeight(), 2960);
  EXPECT_EQ(display.Width(), 720);
  EXPECT_EQ(display.Height(), 1480);
  EXPECT_EQ(display.Dpi(), 480.0f);
  EXPECT_TRUE(display.IsLandscape());

  display.SetKeepAwake(true);
  EXPECT_TRUE(display.KeepAwake());

  engine::LogCapture log;
  // The two setters treat bad input differently, though both log it. A width of 0 leaves the
  // earlier size in place, while a negative DPI replaces 480 with 0.
  headless_.display->SetSize(0, 100);
  headless_.display->SetDpi(-1.0f);
  EXPECT_EQ(display.NativeWidth(), 1440);
  EXPECT_EQ(display.Dpi(), 0.0f);
  EXPECT_EQ(log.Count("HeadlessDisplay: invalid"), 2);
}

TEST_F(HeadlessPlatformTest, ApplicationRecordsOpenedAddressesAndQuits) {
  auto& app = Platform::Application();
  engine::LogCapture log;
  app.OpenURL("https://example.com/store");
  // The https and mailto addresses are recorded. The file address is refused with a log line and
  // must not appear in the list.
  app.OpenURL("file:///etc/passwd");
  app.OpenURL("mailto:help@example.com?subject=Feedback");
  EXPECT_EQ(headless_.application->OpenedUrls(),
            (std::vector<std::string>{"https://example.com/store",
                                      "mailto:help@example.com?subject=Feedback"}));
  EXPECT_TRUE(log.Contains("OpenURL refused"));

  app.SetTargetFrameRate(60);
  app.SetRunInBackground(false);
  EXPECT_EQ(app.TargetFrameRate(), 60);
  EXPECT_FALSE(app.RunInBackground());

  EXPECT_FALSE(app.IsQuitRequested());
  // Quit only records the request, so the test process runs on and can read the flag and the
  // count.
  app.Quit();
  EXPECT_TRUE(app.IsQuitRequested());
  EXPECT_EQ(headless_.application->QuitCount(), 1);

  headless_.application->SetProductName("Test Product");
  headless_.application->SetTemporaryCachePath("/tmp/cache-for-test");
  EXPECT_EQ(app.ProductName(), "Test Product");
  EXPECT_EQ(app.TemporaryCachePath(), "/tmp/cache-for-test");
}

}  // namespace
