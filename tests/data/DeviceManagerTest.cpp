/*
 * Checks DeviceManager's static queries against a headless platform whose display and device the
 * tests set by hand. The fixture installs that platform before a test body runs and resets it
 * afterwards. Screen size, ratio and class are measured when a DeviceManager component is created,
 * so those tests set the display first, call Create and then read the statics. Orientation,
 * density conversions, network, vibration, country and system version are read from the platform
 * at call time, and most of those tests create no manager. Failure paths are checked by counting
 * captured log lines beside the fallback value.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/CommonUI.h"
#include "support/SceneTestSupport.h"

namespace {

using backend::headless::HeadlessPlatform;

class DeviceManagerTest : public scenetest::EngineTest {
 protected:
  // The base set-up runs first and the headless platform is installed over it; TearDown undoes the
  // two in reverse, so no test leaves its fake display or device to the next.
  void SetUp() override {
    EngineTest::SetUp();
    headless = HeadlessPlatform::Install();
  }
  void TearDown() override {
    engine::Platform::ResetForTests();
    EngineTest::TearDown();
  }

  // Adding the component runs the creation step that fills the static values, so many callers
  // ignore the returned pointer. A test that creates two managers passes a second object name.
  static DeviceManager* Create(const char* name = "DeviceManager") {
    return engine::GameObject::Create(name)->AddComponent<DeviceManager>();
  }

  // Tests change the display and device through this handle, and DeviceManager sees the changes
  // through the installed platform.
  HeadlessPlatform headless;
};

struct ScreenCase {
  // Becomes the suffix of the generated test name, so it must be unique within the suite and hold
  // only letters and digits.
  const char* name;
  int width;
  int height;
  bool landscape;
  // Longer side over shorter side whatever the orientation: 1080 x 1920 and 1920 x 1080 both give
  // about 1.78.
  float ratio;
  bool ipad, galaxyTab, standard, galaxy;
};

class ScreenClassTest : public DeviceManagerTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenClassTest, SortsTheScreenIntoOneClassByItsRatio) {
  const ScreenCase& c = GetParam();
  // Size and orientation must be set before Create, because a later size change does not alter the
  // stored ratio or class.
  headless.display->SetSize(c.width, c.height);
  headless.display->SetLandscape(c.landscape);
  Create();

  EXPECT_FLOAT_EQ(DeviceManager::ScreenRatio(), c.ratio);
  EXPECT_EQ(DeviceManager::IpadScreen(), c.ipad);
  EXPECT_EQ(DeviceManager::GalaxyTabScreen(), c.galaxyTab);
  EXPECT_EQ(DeviceManager::StandardScreen(), c.standard);
  EXPECT_EQ(DeviceManager::GalaxyScreen(), c.galaxy);
}

// The rows pin half-open ranges: below 1.45 iPad, from 1.45 to below 1.7 Galaxy Tab, from 1.7 to
// below 1.9 standard, from 1.9 up Galaxy. Each limit belongs to the upper class, so 2899 / 2000 =
// 1.4495 is still iPad while 2900 / 2000 = 1.45 is already Galaxy Tab. Exactly one flag is true in
// each row.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenClassTest,
    ::testing::Values(ScreenCase{"Phone", 1080, 1920, false, 1920.0f / 1080.0f, false, false, true, false},
                      ScreenCase{"PhoneLandscape", 1920, 1080, true, 1920.0f / 1080.0f, false, false, true, false},
                      ScreenCase{"Ipad", 1536, 2048, false, 2048.0f / 1536.0f, true, false, false, false},
                      ScreenCase{"GalaxyTab", 1600, 2560, false, 1.6f, false, true, false, false},
                      ScreenCase{"Galaxy", 1440, 2960, false, 2960.0f / 1440.0f, false, false, false, true},
                      ScreenCase{"JustBelow145", 2000, 2899, false, 1.4495f, true, false, false, false},
                      ScreenCase{"At145", 2000, 2900, false, 1.45f, false, true, false, false},
                      ScreenCase{"JustBelow17", 2000, 3399, false, 1.6995f, false, true, false, false},
                      ScreenCase{"At17", 2000, 3400, false, 1.7f, false, false, true, false},
                      ScreenCase{"JustBelow19", 2000, 3799, false, 1.8995f, false, false, true, false},
                      ScreenCase{"At19", 2000, 3800, false, 1.9f, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A ratio of 0 means not measured yet. It also lies below 1.45, so the iPad check has to exclude
// it and not merely compare with the upper limit.
TEST_F(DeviceManagerTest, BeforeTheCreationStepNoClassHolds) {
  EXPECT_EQ(DeviceManager::ScreenRatio(), 0.0f);
  EXPECT_FALSE(DeviceManager::IpadScreen());
  EXPECT_FALSE(DeviceManager::GalaxyTabScreen());
  EXPECT_FALSE(DeviceManager::StandardScreen());
  EXPECT_FALSE(DeviceManager::GalaxyScreen());
}

// A screen that reports no size, as a window not yet created would.
class EmptyDisplay : public engine::DisplayService {
 public:
  int Width() const override { return 0; }
  int Height() const override { return 0; }
};

TEST_F(DeviceManagerTest, AnEmptyScreenIsLoggedAndGetsNoClass) {
  // Replaces the headless display, so the manager created below measures 0 x 0. The capture starts
  // before Create because the log line is written during creation.
  engine::Platform::SetDisplay(std::make_shared<EmptyDisplay>());
  engine::LogCapture log;
  Create();
  EXPECT_EQ(DeviceManager::ScreenRatio(), 0.0f);
  EXPECT_FALSE(DeviceManager::IpadScreen() || DeviceManager::GalaxyTabScreen() || DeviceManager::StandardScreen() ||
               DeviceManager::GalaxyScreen());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(DeviceManagerTest, CreationMeasuresTheNativeDisplayAndKeepsTheScreenOn) {
  // Native and render sizes differ on purpose: a width of 1440 rather than 720 shows that the
  // native size is the one measured. The diagonal is about 2937 pixels, which at 160 dots per inch
  // is about 18.4 inches.
  headless.display->SetNativeSize(1440, 2560);
  headless.display->SetRenderSize(720, 1280);
  headless.display->SetDpi(160.0f);
  Create();

  EXPECT_EQ(DeviceManager::ScreenWidth(), 1440.0f);
  EXPECT_EQ(DeviceManager::ScreenHeight(), 2560.0f);
  EXPECT_FLOAT_EQ(DeviceManager::DiagonalInches(), std::sqrt(1440.0f * 1440.0f + 2560.0f * 2560.0f) / 160.0f);
  EXPECT_TRUE(headless.display->KeepAwake());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_FALSE(DeviceManager::ResolutionChanged());
}

// Dividing by a zero density would give infinity; the diagonal must come out as exactly 0 instead.
TEST_F(DeviceManagerTest, WithoutADensityTheDiagonalIsZero) {
  headless.display->SetDpi(0.0f);
  Create();
  EXPECT_EQ(DeviceManager::DiagonalInches(), 0.0f);
}

TEST_F(DeviceManagerTest, ValuesAreMeasuredOnceAndASecondManagerDeactivatesItself) {
  headless.display->SetSize(1080, 1920);
  DeviceManager* first = Create();
  // 1536 x 2048 would be the iPad class if measured again, so the standard class and the width of
  // 1080 below prove that the second creation left the first values alone. The second object is
  // deactivated, not destroyed, and can still be queried.
  headless.display->SetSize(1536, 2048);
  headless.display->SetLandscape(true);
  DeviceManager* second = Create("Second");

  EXPECT_EQ(DeviceManager::Instance(), first);
  EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(DeviceManager::StandardScreen());
  EXPECT_EQ(DeviceManager::ScreenWidth(), 1080.0f);
  EXPECT_TRUE(DeviceManager::Landscape()) << "orientation is read live";
}

// The density is read at the call, with no manager created. At 480 dots per inch one point is 480
// / 160 = 3 pixels, so 480 pixels are 160 points and back.
TEST_F(DeviceManagerTest, PointsAndPixelsConvertByTheDensity) {
  headless.display->SetDpi(480.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ConvertPxToDp(480.0f), 160.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ConvertDpToPx(160.0f), 480.0f);
}

TEST_F(DeviceManagerTest, PixelsToPointsWithoutADensityLeavesTheLengthAndLogs) {
  headless.display->SetDpi(0.0f);
  engine::LogCapture log;
  EXPECT_EQ(DeviceManager::ConvertPxToDp(480.0f), 480.0f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The common canvas as the UI root lays it out: 720 x 1280 units, scaled from
// a 720 x 1280 reference, on a 1080 x 1920 screen.
class CanvasConversionTest : public DeviceManagerTest {
 protected:
  void SetUp() override {
    DeviceManagerTest::SetUp();
    headless.display->SetSize(1080, 1920);
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("CommonUI");
    canvas->GetComponent<engine::RectTransform>()->SetSizeDelta({720.0f, 1280.0f});
    // The reference height, 1440, differs from the canvas height, 1280, so that scaling from
    // reference to device changes the length and cannot pass by returning its input.
    canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({720.0f, 1440.0f});
    canvas->AddComponent<CommonUI>();
  }
};

TEST_F(CanvasConversionTest, ConvertsBetweenScreenPixelsAndCanvasUnits) {
  // Stops here if the canvas was not picked up, since the conversions would then return their
  // input. The sums are 540 * 720 / 1080 = 360, 360 * 1080 / 720 = 540, 640 * 1920 / 1280 = 960
  // and 144 * 1280 / 1440 = 128.
  ASSERT_EQ(CommonUI::RectSize(), (engine::Vector2{720.0f, 1280.0f}));
  EXPECT_FLOAT_EQ(DeviceManager::ConvertScreenToCanvas(540.0f), 360.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ConvertCanvasToScreenX(360.0f), 540.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ConvertCanvasToScreenY(640.0f), 960.0f);
  EXPECT_FLOAT_EQ(DeviceManager::ScaleCanvasLengthReferenceToDevice(144.0f), 128.0f);
}

TEST_F(DeviceManagerTest, WithoutACommonCanvasLengthsStayAsTheyAreAndAreLogged) {
  engine::LogCapture log;
  EXPECT_EQ(DeviceManager::ConvertScreenToCanvas(540.0f), 540.0f);
  EXPECT_EQ(DeviceManager::ConvertCanvasToScreenX(360.0f), 360.0f);
  EXPECT_EQ(DeviceManager::ConvertCanvasToScreenY(640.0f), 640.0f);
  EXPECT_EQ(DeviceManager::ScaleCanvasLengthReferenceToDevice(144.0f), 144.0f);
  EXPECT_EQ(log.Lines().size(), 4u);
}

struct ReachCase {
  engine::NetworkReachability reachability;
  bool enabled;
};

class InternetReadTest : public DeviceManagerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(InternetReadTest, AnyReachabilityCounts) {
  headless.device->SetReachability(GetParam().reachability);
  EXPECT_EQ(DeviceManager::InternetEnabled(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Reachability, InternetReadTest,
    ::testing::Values(ReachCase{engine::NetworkReachability::NotReachable, false},
                      ReachCase{engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                      ReachCase{engine::NetworkReachability::ReachableViaLocalAreaNetwork, true}));

// The request count stays at 1 after the second call, so switching off reaches the device with
// nothing. The single log line is counted over both calls.
TEST_F(DeviceManagerTest, SwitchingTheNetworkOnIsOnlyARequestAndOffAsksNothing) {
  engine::LogCapture log;
  DeviceManager::SetInternetEnabled(true);
  EXPECT_EQ(headless.device->NetworkOnRequests(), 1);

  DeviceManager::SetInternetEnabled(false);
  EXPECT_EQ(headless.device->NetworkOnRequests(), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

struct VibrateCase {
  const char* name;
  bool soundOn;
  std::int64_t milliseconds;
  // The durations the device is expected to receive, in order; an empty list means it was never
  // asked to vibrate.
  std::vector<int> vibrations;
};

class VibrateTest : public DeviceManagerTest, public ::testing::WithParamInterface<VibrateCase> {};

TEST_P(VibrateTest, VibratesOnlyWithTheSoundOn) {
  const VibrateCase& c = GetParam();
  // The sound state lives in the preferences, which outlast a single case, so they are cleared
  // both before and after.
  engine::PlayerPrefs::ResetForTests();
  PlayerPrefsManager::SetSoundState(c.soundOn);

  DeviceManager::Vibrate(c.milliseconds);

  EXPECT_EQ(headless.device->Vibrations(), c.vibrations);
  engine::PlayerPrefs::ResetForTests();
}

// The last row needs clamping: 2^40 does not fit the device's int, and plain truncation to 32 bits
// would give 0, so the longest int value is expected instead.
INSTANTIATE_TEST_SUITE_P(
    Sound, VibrateTest,
    ::testing::Values(VibrateCase{"SoundOn", true, 100, {100}}, VibrateCase{"SoundOff", false, 100, {}},
                      VibrateCase{"BeyondThePlatformsLongest", true, std::int64_t{1} << 40,
                                  {std::numeric_limits<int>::max()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceManagerTest, PackageQueriesGoToTheDevice) {
  headless.device->SetInstalledPackages({"com.example.installed"});
  EXPECT_TRUE(DeviceManager::IsPackageInstalled("com.example.installed"));
  EXPECT_FALSE(DeviceManager::IsPackageInstalled("com.example.missing"));
}

struct CountryCase {
  const char* name;
  // No value stands for a device that reports no region at all, which is kept apart from a region
  // that is present but cannot be named.
  std::optional<std::string> region;
  const char* country;  // "" with a log line
};

class CountryNameTest : public DeviceManagerTest, public ::testing::WithParamInterface<CountryCase> {};

// A region the data cannot name must not stop the first-launch set-up.
TEST_P(CountryNameTest, NamesTheRegionInEnglishOrGivesAnEmptyName) {
  const CountryCase& c = GetParam();
  headless.device->SetRegionCode(c.region);
  engine::LogCapture log;

  EXPECT_EQ(DeviceManager::GetCountryName(), c.country);
  // A named region must log nothing, and an unnamed one exactly one line.
  EXPECT_EQ(log.Lines().size(), std::string(c.country).empty() ? 1u : 0u);
}

// Lower-case codes are accepted, and names keep their accents and the typographic apostrophe.
// Well-formed codes that name no single country, such as EU, give no name, and neither do three
// letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Regions, CountryNameTest,
    ::testing::Values(CountryCase{"UnitedStates", "US", "United States"},
                      CountryCase{"Korea", "KR", "South Korea"}, CountryCase{"Reunion", "RE", "R\u00e9union"},
                      CountryCase{"IvoryCoast", "CI", "C\u00f4te d\u2019Ivoire"},
                      CountryCase{"LowerCaseCode", "fr", "France"}, CountryCase{"NoRegion", std::nullopt, ""},
                      CountryCase{"EmptyRegion", "", ""}, CountryCase{"UnknownCode", "XY", ""},
                      CountryCase{"UnknownRegion", "ZZ", ""}, CountryCase{"Grouping", "EU", ""},
                      CountryCase{"NotACode", "USA", ""}, CountryCase{"Digits", "01", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceManagerTest, CountryListNamesEachRegionOnce) {
  const std::vector<std::string> countries = DeviceManager::GetCountryList();
  const std::set<std::string> distinct(countries.begin(), countries.end());

  EXPECT_EQ(distinct.size(), countries.size());
  // A loose lower bound, so that locale data gaining or losing a few regions does not break the
  // test.
  EXPECT_GT(countries.size(), 100u);
  for (const char* expected : {"United States", "South Korea", "France", "Japan"}) {
    EXPECT_TRUE(distinct.count(expected)) << expected;
  }
  EXPECT_FALSE(distinct.count("")) << "a locale without a region slipped in";
  // Locale data can also carry the whole world as a region, which is not a country and must be
  // filtered out.
  EXPECT_FALSE(distinct.count("world"));
}

struct VersionCase {
  const char* system;
  bool parsed;
  int version;
};

class AndroidVersionTest : public DeviceManagerTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AndroidVersionTest, ReadsTheTwoCharactersAfterTheFirstDash) {
  headless.device->SetOperatingSystem(GetParam().system);
  // Starts at -1 so that the failing rows, which expect 0, prove that the call writes its output
  // even when it returns false.
  int version = -1;
  EXPECT_EQ(DeviceManager::GetAndroidVersionNum(version), GetParam().parsed);
  EXPECT_EQ(version, GetParam().version);
}

// "API-33" yields "33", and "API-9 (x)" yields "9 ", which still parses as 9. "API-9" fails
// because only one character follows the dash. Without a dash the reading starts at the beginning
// of the text, so "27 without dash" gives 27, while "A" is too short.
INSTANTIATE_TEST_SUITE_P(Systems, AndroidVersionTest,
                         ::testing::Values(VersionCase{"Android OS 13 / API-33 (TP1A)", true, 33},
                                           VersionCase{"Android OS 9 / API-28", true, 28},
                                           VersionCase{"API-9 (x)", true, 9}, VersionCase{"API-9", false, 0},
                                           VersionCase{"API-xy", false, 0}, VersionCase{"27 without dash", true, 27},
                                           VersionCase{"", false, 0}, VersionCase{"A", false, 0}));

}  // namespace
