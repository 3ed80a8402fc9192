/*
 * Tests the house advert manager from its plain rules up to its work in a scene. The first groups
 * call the parser and the rotation rule directly with text and lists. The later ones create the
 * manager on a headless platform with scripted web answers and a temporary cache folder, then step
 * frames so that requests and replies can run. The version file's date, compared with the date
 * saved in the player preferences, decides between cache and download, and the parsed lists then
 * feed LoadNativeData, which picks the game to show.
 */
#include "services/HouseAdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "backend/headless/HeadlessPlatform.h"
#include "data/DataManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "services/PublishManager.h"
#include "support/SceneTestSupport.h"

namespace {

namespace fs = std::filesystem;
using backend::headless::FakeHttpService;
using backend::headless::HeadlessPlatform;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Both addresses must match what the fixture's SetUp configures: the domain, then the controller
// folder, then the file name. A change on one side alone leaves the scripted answers unused.
constexpr const char* kVersionUrl = "https://web.example/controller/HouseAdVersion.txt";
constexpr const char* kDataUrl = "https://web.example/controller/HouseAdData.txt";

// A boost section with one game, a normal section with two.
const std::string kData =
    "Header\thttps://web.example/videos\n"
    "Boost\n"
    "b\tseaworld\t\tc3\tc4\tsea.mp4\tSea World\tc7\n"
    "Normal\t\n"
    "n\tcom.other.farm\tmarket://details?id=com.other.farm\tc3\tc4\thttps://cdn.example/v/farm.mp4\tTiny Farm\tf7\n"
    "n\tcakes\thttps://play.google.com/store/apps/details?id=com.velmora.cakes\ta\tb\tcakes.mp4\tCakes\tz\n";

FakeHttpService::Response Answer(long status, std::string body) { return {status, std::move(body), "", 0}; }

std::vector<std::string> Packages(const std::vector<NativeData>& list) {
  std::vector<std::string> names;
  for (const NativeData& entry : list) names.push_back(entry.packageName);
  return names;
}

// The set is captured by copy, so the predicate can outlive the argument. The transparent
// comparator std::less<> is what lets contains take a string_view without building a string.
std::function<bool(std::string_view)> InstalledOf(std::set<std::string, std::less<>> installed) {
  return [installed](std::string_view package) { return installed.contains(package); };
}

// --- The data file's rules, on their own ---

TEST(HouseAdParseTest, EntryColumnsBecomeTheGameWithItsPackageAndStorePage) {
  // An entry has eight tab-separated columns: a marker, the package, the store address, two plain
  // columns, the video, the game's name and a last plain column. For "b, seaworld, (empty)" the
  // package gains the house prefix and the empty address is built from the resulting package.
  const auto parsed = HouseAdManager::ParseNativeData(kData, InstalledOf({}));
  EXPECT_EQ(parsed.videoFolderUrl, "https://web.example/videos");
  ASSERT_EQ(parsed.boost.size(), 1u);
  const NativeData& sea = parsed.boost[0];
  EXPECT_EQ(sea.packageName, "com.velmora.seaworld") << "a name without a dot is one of ours";
  EXPECT_EQ(sea.storeUrl, "https://play.google.com/store/apps/details?id=com.velmora.seaworld")
      << "an empty store address becomes the store's page of the package";
  EXPECT_EQ(sea.videoFile, "sea.mp4");
  EXPECT_EQ(sea.gameName, "Sea World");
  EXPECT_EQ(sea.column3, "c3");
  EXPECT_EQ(sea.column4, "c4");
  EXPECT_EQ(sea.column7, "c7");

  ASSERT_EQ(parsed.normal.size(), 2u);
  EXPECT_EQ(parsed.normal[0].packageName, "com.other.farm") << "a name with a dot is used as it is";
  EXPECT_EQ(parsed.normal[0].storeUrl, "https://play.google.com/store/apps/details?id=com.other.farm")
      << "an address without http is replaced too";
  EXPECT_EQ(parsed.normal[0].videoFile, "https://cdn.example/v/farm.mp4");
  EXPECT_EQ(parsed.normal[1].storeUrl, "https://play.google.com/store/apps/details?id=com.velmora.cakes");
}

// One data text with the games taken as installed, and the lists and flags expected from it. The
// expected names are full packages in file order, after the prefix has been added.
struct SectionCase {
  const char* name;
  std::string text;
  std::set<std::string, std::less<>> installed;
  std::vector<std::string> boost;
  std::vector<std::string> normal;
  // In the cases below a flag is false when its list is empty or when all its games are installed.
  // Installed games still stay in the list.
  bool showBoost;
  bool showNormal;
};

class HouseAdSectionTest : public ::testing::TestWithParam<SectionCase> {};

TEST_P(HouseAdSectionTest, SplitsTheSectionsAndSetsTheShowFlags) {
  const SectionCase& c = GetParam();
  engine::LogCapture log;
  const auto parsed = HouseAdManager::ParseNativeData(c.text, InstalledOf(c.installed));
  EXPECT_THAT(Packages(parsed.boost), ElementsAreArray(c.boost));
  EXPECT_THAT(Packages(parsed.normal), ElementsAreArray(c.normal));
  EXPECT_EQ(parsed.showBoost, c.showBoost);
  EXPECT_EQ(parsed.showNormal, c.showNormal);
}

// Columns 2 to 7 of an entry, to be put after a marker, a package and a tab. The leading tab
// leaves column 2, the store address, empty: "x, a" plus this text makes the full eight columns.
const std::string kEntry = "\tc3\tc4\tv.mp4\tGame\tc7";

// Sections follow their order in the text, boost before normal, and the marker may be a lone word
// or a word with an empty second column. An entry cut to three columns is dropped without ending
// its section, so the game after it is still counted as boost. Carriage returns must be stripped,
// or they would cling to the last column and to the markers.
INSTANTIATE_TEST_SUITE_P(
    Texts, HouseAdSectionTest,
    ::testing::Values(
        SectionCase{"BothSections", kData, {}, {"com.velmora.seaworld"}, {"com.other.farm", "com.velmora.cakes"},
                    true, true},
        SectionCase{"CarriageReturnsAndATrailingNewline",
                    "H\thttps://v\r\nB\r\nx\ta\t" + kEntry + "\r\nN\t\r\nx\tb\t" + kEntry + "\r\n",
                    {},
                    {"com.velmora.a"},
                    {"com.velmora.b"},
                    true,
                    true},
        SectionCase{"ALineOfOneColumnEndsASection", "H\thttps://v\nB\nx\ta\t" + kEntry + "\nN\nx\tb\t" + kEntry,
                    {}, {"com.velmora.a"}, {"com.velmora.b"}, true, true},
        SectionCase{"AShortEntryIsSkipped",
                    "H\thttps://v\nB\nx\ta\tshort\nx\tc\t" + kEntry + "\nN\t\n", {}, {"com.velmora.c"}, {}, true,
                    false},
        SectionCase{"AHeaderWithoutFolderStillReadsTheSections", "H\nB\nx\ta\t" + kEntry, {}, {"com.velmora.a"},
                    {}, true, false},
        SectionCase{"AllBoostGamesInstalled", kData, {"com.velmora.seaworld"}, {"com.velmora.seaworld"},
                    {"com.other.farm", "com.velmora.cakes"}, false, true},
        SectionCase{"EverythingInstalled", kData,
                    {"com.velmora.seaworld", "com.other.farm", "com.velmora.cakes"},
                    {"com.velmora.seaworld"},
                    {"com.other.farm", "com.velmora.cakes"},
                    false,
                    false},
        SectionCase{"Empty", "", {}, {}, {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The rotation rule ---

struct RotationCase {
  // The name becomes the test's suffix, so it must be unique within the suite and hold only
  // letters, digits or underscores.
  const char* name;
  std::vector<bool> installed;
  int saved;
  // How often the saved entry has been shown. It is held against 3 when the advert was not tapped
  // and against 6 when it was.
  int shows;
  bool clicked;
  // The panel asks for content even when no change is due; the choice then loads the same entry
  // and does not report a move.
  bool needLoad;
  HouseAdManager::Choice expected;
};

class HouseAdRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(HouseAdRotationTest, MovesOnAfterItsShowsAndSkipsInstalledGames) {
  const RotationCase& c = GetParam();
  std::vector<NativeData> list(c.installed.size());
  // The installed flag is the one field filled in; the other fields keep their defaults.
  for (std::size_t i = 0; i < list.size(); ++i) list[i].installed = c.installed[i];
  const auto choice = HouseAdManager::ChooseNativeEntry(list, c.saved, c.shows, c.clicked, c.needLoad, 3, 6);
  EXPECT_EQ(choice.index, c.expected.index);
  EXPECT_EQ(choice.load, c.expected.load);
  EXPECT_EQ(choice.moved, c.expected.moved);
}

// A move looks for the next game that is not installed and wraps at the end: from 0 with entries 1
// and 2 installed it comes back to 0 and still counts as moved. A saved index outside the list is
// wrapped by the list's size, 5 in a list of two giving 1 and -1 in a list of three giving 2. That
// loads the entry but is not a move.
INSTANTIATE_TEST_SUITE_P(
    Shows, HouseAdRotationTest,
    ::testing::Values(
        RotationCase{"UntappedStaysForThreeShows", {false, false}, 0, 2, false, false, {0, false, false}},
        RotationCase{"UntappedMovesOnAtThree", {false, false}, 0, 3, false, false, {1, true, true}},
        RotationCase{"TappedStaysForSixShows", {false, false}, 0, 5, true, false, {0, false, false}},
        RotationCase{"TappedMovesOnAtSix", {false, false}, 0, 6, true, false, {1, true, true}},
        RotationCase{"NotDueButThePanelAsks", {false, false}, 1, 0, false, true, {1, true, false}},
        RotationCase{"SkipsInstalledAndWraps", {false, true, true}, 0, 3, false, false, {0, true, true}},
        RotationCase{"WrapsFromTheEnd", {false, false, false}, 2, 3, false, false, {0, true, true}},
        RotationCase{"AnInstalledEntryMovesOnAtOnce", {false, true, false}, 1, 0, false, false, {2, true, true}},
        RotationCase{"ASavedIndexBeyondTheListWraps", {false, false}, 5, 0, false, false, {1, true, false}},
        RotationCase{"ANegativeSavedIndexWraps", {false, false, false}, -1, 0, false, false, {2, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The manager in a scene, against the scripted web ---

class HouseAdManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    headless = HeadlessPlatform::Install();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain a slash, which would turn the folder name into a nested
    // path.
    std::replace(name.begin(), name.end(), '/', '_');
    // Process id and test name together keep test processes running side by side out of each
    // other's cache.
    cache = fs::temp_directory_path() / ("seafeast-houseads-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(cache);
    fs::create_directories(cache);
    // Later tests compare the player's source with this path as text, so links in the temporary
    // path are resolved first. The call needs an existing folder.
    cache = fs::canonical(cache);
    headless.application->SetTemporaryCachePath(cache.string());
    auto* publish = engine::GameObject::Create("Publish")->AddComponent<PublishManager>();
    publish->domain = "https://web.example";
    publish->controllerFolder = "controller";
    publish->storeHosts = {"play.google.com"};
  }
  void TearDown() override {
    // The scene goes before the platform and the cache folder, so nothing in it is left running
    // against either of them.
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    fs::remove_all(cache);
  }

  HouseAdManager* CreateManager() {
    manager = engine::GameObject::Create("HouseAds")->AddComponent<HouseAdManager>();
    return manager;
  }
  static void Step(int frames, float delta = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }
  // Call it before CreateManager, so the file is there when the manager looks for a cache. The
  // stream closes at the end of the statement, which puts the text on disk.
  void WriteCache(const std::string& text) const { std::ofstream(cache / "HouseAdData.txt") << text; }
  std::string ReadCache() const {
    std::ifstream in(cache / "HouseAdData.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Counts exact matches of the whole address, so a repeated download shows up as 2 and not just
  // as present.
  int RequestsOf(const std::string& url) const {
    const auto& urls = headless.http->RequestedUrls();
    return static_cast<int>(std::count(urls.begin(), urls.end(), url));
  }
  FakeHttpService& Http() { return *headless.http; }

  HeadlessPlatform headless;
  fs::path cache;
  HouseAdManager* manager = nullptr;
};

TEST_F(HouseAdManagerTest, DownloadsCachesParsesAndTellsThePanels) {
  Http().Respond(kVersionUrl, Answer(200, "24.06.01.10\tignored\n"));
  Http().Respond(kDataUrl, Answer(200, kData));
  int ends = 0;
  const auto subscription = HouseAdManager::LoadNativeDataEndAction.Subscribe([&] {
    ++ends;
    // Checked inside the callback because the order matters: a listener reads the lists straight
    // away, so they have to be in place before the action fires.
    EXPECT_TRUE(HouseAdManager::LoadedNativeData()) << "the lists are ready when the panels hear of them";
  });
  CreateManager();
  Step(10);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(HouseAdManager::NativeVersionDate(), (engine::DateTime{2024, 6, 1, 10, 0, 0}));
  // The saved date is the server's version date, not the time of the download; the next start
  // compares against it.
  EXPECT_EQ(PlayerPrefsManager::LastUpdateHouseAdNative(), (engine::DateTime{2024, 6, 1, 10, 0, 0}));
  EXPECT_EQ(ReadCache(), kData);
  EXPECT_TRUE(HouseAdManager::HaveToShowNativeBoost());
  EXPECT_EQ(HouseAdManager::NativeNormalDatas().size(), 2u);
}

// The cache is used when its file exists and the saved date is not older than the version date, 1
// June 2024, 10:00. An equal date is enough, an hour earlier is not, and a later date does not
// help without the file.
struct CacheCase {
  const char* name;
  engine::DateTime saved;
  bool cacheExists;
  bool downloadsData;
};

class HouseAdCacheRuleTest : public HouseAdManagerTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(HouseAdCacheRuleTest, TheCacheServesWhileItsDateIsCurrent) {
  const CacheCase& c = GetParam();
  PlayerPrefsManager::UpdateLastHouseAdNativeDate(c.saved);
  // This folder address differs from the one in the web data, so the address the manager ends up
  // with tells which source was parsed.
  const std::string cached = "Header\thttps://cached.example\nB\nx\tcached\t" + kEntry + "\n";
  if (c.cacheExists) WriteCache(cached);
  Http().Respond(kVersionUrl, Answer(200, "24.06.01.10"));
  Http().Respond(kDataUrl, Answer(200, kData));
  CreateManager();
  Step(10);
  EXPECT_EQ(RequestsOf(kDataUrl), c.downloadsData ? 1 : 0);
  EXPECT_TRUE(HouseAdManager::LoadedNativeData());
  EXPECT_EQ(HouseAdManager::NativeVideoFolderUrl(), c.downloadsData ? "https://web.example/videos" : "https://cached.example");
}

INSTANTIATE_TEST_SUITE_P(
    Dates, HouseAdCacheRuleTest,
    ::testing::Values(CacheCase{"EqualDateUsesTheCache", {2024, 6, 1, 10, 0, 0}, true, false},
                      CacheCase{"LaterDateUsesTheCache", {2024, 7, 1, 0, 0, 0}, true, false},
                      CacheCase{"OlderDateDownloads", {2024, 6, 1, 9, 0, 0}, true, true},
                      CacheCase{"NoCacheFileDownloads", {2024, 7, 1, 0, 0, 0}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdManagerTest, OfflineTheCacheServesAtOnceWithoutTheEndCallbackAndTheDownloadReplacesIt) {
  // Must be set before the manager exists, or its first frame could already send a request.
  headless.device->SetReachability(engine::NetworkReachability::NotReachable);
  WriteCache("Header\thttps://cached.example\nB\nx\tcached\t" + kEntry + "\nN\t\nx\told\t" + kEntry + "\n");
  int ends = 0;
  const auto subscription = HouseAdManager::LoadNativeDataEndAction.Subscribe([&] { ++ends; });
  CreateManager();
  Step(1);
  EXPECT_TRUE(HouseAdManager::LoadedNativeData());
  EXPECT_THAT(Packages(HouseAdManager::NativeBoostDatas()), ElementsAre("com.velmora.cached"));
  // The end action announces a finished download, so data served from the cache leaves the count
  // at 0.
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Http().RequestedUrls().size(), 0u) << "the download waits for the network";

  // The answers are scripted before the network comes back, so the waiting download finds them as
  // soon as it starts.
  Http().Respond(kVersionUrl, Answer(200, "24.06.01.10"));
  Http().Respond(kDataUrl, Answer(200, kData));
  headless.device->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Several frames are needed: the wait has to notice the network, then the version file and the
  // data file are fetched one after the other.
  Step(20);
  EXPECT_EQ(ends, 1);
  // A second parse in one run replaces the lists instead of adding to them.
  EXPECT_THAT(Packages(HouseAdManager::NativeBoostDatas()), ElementsAre("com.velmora.seaworld"));
  EXPECT_THAT(Packages(HouseAdManager::NativeNormalDatas()), ElementsAre("com.other.farm", "com.velmora.cakes"));
}

struct FailureCase {
  const char* name;
  FakeHttpService::Response version;
  FakeHttpService::Response data;
  // A part of the message that names the step which failed, so a case cannot pass by failing
  // somewhere else.
  const char* logged;
};

class HouseAdFailureTest : public HouseAdManagerTest, public ::testing::WithParamInterface<FailureCase> {};

// Each of these once left the download waiting for ever, or saved a date
// for data that never came.
TEST_P(HouseAdFailureTest, EndsTheDownloadAndKeepsTheSavedDate) {
  const FailureCase& c = GetParam();
  // Read before the manager is created, so the comparison at the end shows that a failed download
  // left the date alone. A date saved too early would make the next start take its cache as
  // current.
  const engine::DateTime before = PlayerPrefsManager::LastUpdateHouseAdNative();
  // The same answer is given to every attempt; a one-time answer would leave the retries without
  // their scripted reply.
  Http().RespondAlways(kVersionUrl, c.version);
  Http().RespondAlways(kDataUrl, c.data);
  int ends = 0;
  const auto subscription = HouseAdManager::LoadNativeDataEndAction.Subscribe([&] { ++ends; });
  engine::LogCapture log;
  CreateManager();
  // Long enough for every retry of the download to give up.
  Step(600, 1.0f);
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(HouseAdManager::LoadedNativeData());
  EXPECT_EQ(PlayerPrefsManager::LastUpdateHouseAdNative(), before);
  EXPECT_EQ(Http().PendingCount(), 0) << "nothing is left waiting";
  EXPECT_FALSE(fs::exists(cache / "HouseAdData.txt"));
}

// The first three cases fail at the version file although good data is on offer, the last two
// after the version was accepted. Their date has no hour, so three parts are enough to reach the
// data file.
INSTANTIATE_TEST_SUITE_P(
    Downloads, HouseAdFailureTest,
    ::testing::Values(FailureCase{"EmptyVersion", Answer(200, ""), Answer(200, kData), "GetDateTime"},
                      FailureCase{"BadVersionDate", Answer(200, "June 2024"), Answer(200, kData), "GetDateTime"},
                      FailureCase{"NoVersionFile", Answer(404, "gone"), Answer(200, kData), "no version file"},
                      FailureCase{"EmptyData", Answer(200, "24.06.01"), Answer(200, ""), "the data file arrived empty"},
                      FailureCase{"NoDataFile", Answer(200, "24.06.01"), Answer(500, "down"), "the data file did not arrive"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAdManagerTest, WithoutAWebFolderNothingIsFetched) {
  // Cleared before CreateManager, so the manager starts without a domain. The cache file written
  // next is complete, which shows that it is not used either in that state.
  PublishManager::Instance()->domain.clear();
  WriteCache(kData);
  CreateManager();
  Step(5);
  EXPECT_TRUE(Http().RequestedUrls().empty());
  EXPECT_FALSE(HouseAdManager::LoadedNativeData());
  EXPECT_FALSE(HouseAdManager::HaveToShowNativeBoost());
  EXPECT_FALSE(HouseAdManager::HaveToShowNativeNormal());
}

// --- LoadNativeData: the panel's side of the rotation ---

class HouseAdLoadTest : public HouseAdManagerTest {
 protected:
  void SetUp() override {
    HouseAdManagerTest::SetUp();
    // The lists come from the test; only the videos are fetched.
    PublishManager::Instance()->domain.clear();
    CreateManager();
    // The one boost game counts as installed, so boost has nothing to show and the loads below
    // draw from the normal list: index 0 is Tiny Farm, index 1 is Cakes.
    HouseAdManager::ApplyNativeData(HouseAdManager::ParseNativeData(kData, InstalledOf({"com.velmora.seaworld"})));
    video = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
  }

  // Returns the index of the chosen entry. needLoad goes in as the panel's request and comes back
  // false once it is met; store, title and seventh are written when an entry is loaded and
  // otherwise keep their text.
  int Load(bool& needLoad) { return HouseAdManager::LoadNativeData(video, nullptr, store, title, seventh, needLoad); }

  engine::VideoPlayer* video = nullptr;
  std::string store, title, seventh;
};

TEST_F(HouseAdLoadTest, ALoadWritesTheEntryAndFetchesItsVideoIntoTheCache) {
  Http().Respond("https://cdn.example/v/farm.mp4", Answer(200, "clip"));
  bool needLoad = true;
  EXPECT_EQ(Load(needLoad), 0);
  EXPECT_FALSE(needLoad);
  EXPECT_EQ(store, "https://play.google.com/store/apps/details?id=com.other.farm");
  EXPECT_EQ(title, "Tiny Farm");
  EXPECT_EQ(seventh, "f7");
  // The text is filled in during the call, but the video arrives through a request, so its source
  // is checked after some frames.
  Step(3);
  EXPECT_EQ(video->Source(), (cache / "farm.mp4").string()) << "a full address keeps its last part as the name";
}

TEST_F(HouseAdLoadTest, NotDueAndNotAskedItTouchesNothing) {
  // With no shows counted and no request from the panel there is no reason to load, so both the
  // old text and the player stay as they are.
  bool needLoad = false;
  store = "kept";
  EXPECT_EQ(Load(needLoad), 0);
  EXPECT_FALSE(needLoad);
  EXPECT_EQ(store, "kept");
  EXPECT_TRUE(title.empty());
  Step(3);
  EXPECT_TRUE(Http().RequestedUrls().empty());
}

TEST_F(HouseAdLoadTest, MovingOnResetsTheCountersAndSavesTheIndex) {
  // Six shows reach the limit of a tapped advert, so the entry changes from 0 to 1 even though the
  // panel did not ask.
  PlayerPrefsManager::SetNativeShowNum(6);
  PlayerPrefsManager::SetNativeClicked(true);
  bool needLoad = false;
  EXPECT_EQ(Load(needLoad), 1);
  EXPECT_EQ(PlayerPrefsManager::NativeIndex(), 1);
  // Count and tap belong to the entry that was left; kept, they would make the new one move on at
  // its next load.
  EXPECT_EQ(PlayerPrefsManager::NativeShowNum(), 0);
  EXPECT_FALSE(PlayerPrefsManager::NativeClicked());
  EXPECT_EQ(title, "Cakes");
  Step(2);
  EXPECT_EQ(RequestsOf("https://web.example/videos/cakes.mp4"), 1) << "a file name lies in the video folder";
}

TEST_F(HouseAdLoadTest, ASavedIndexBeyondTheListWrapsAndIsSaved) {
  // 7 wraps to 1 in the list of two. The wrapped value is written back, so the preferences hold a
  // valid index again.
  PlayerPrefsManager::SetNativeIndex(7);
  bool needLoad = false;
  EXPECT_EQ(Load(needLoad), 1);
  EXPECT_EQ(PlayerPrefsManager::NativeIndex(), 1);
  EXPECT_EQ(title, "Cakes");
}

TEST_F(HouseAdLoadTest, AVideoNameFromTheDataStaysAPlainFileInTheCache) {
  // The boost section is empty and the normal one has two games, one whose video name climbs out
  // of the folder and one whose name is just two dots.
  const std::string evil = "Header\thttps://web.example/videos\nB\t\nN\t\nx\tpkg\t" + std::string("\tc3\tc4\t") +
                           "../../outside/evil;name.mp4\tEvil\tc7\nx\tdots\t\tc3\tc4\t..\tDots\tc7\n";
  HouseAdManager::ApplyNativeData(HouseAdManager::ParseNativeData(evil, InstalledOf({})));
  Http().RespondAlways("https://web.example/videos/../../outside/evil;name.mp4", Answer(200, "clip"));
  bool needLoad = true;
  Load(needLoad);
  Step(3);
  // What follows the last slash is kept and the semicolon becomes an underscore, so evil;name.mp4
  // is stored as evil_name.mp4. The request itself still uses the address as the data gives it.
  EXPECT_EQ(video->Source(), (cache / "evil_name.mp4").string());
  EXPECT_FALSE(fs::exists(cache.parent_path() / "outside"));

  engine::LogCapture log;
  // Three shows without a tap make the next load move on to the second entry, the one named with
  // dots.
  PlayerPrefsManager::SetNativeShowNum(3);
  Load(needLoad);
  EXPECT_EQ(title, "Dots");
  EXPECT_TRUE(log.Contains("has no usable file name"));
  // The first video's path was set before this, so an empty source means that it was cleared
  // rather than left playing under the new title.
  EXPECT_TRUE(video->Source().empty()) << "nothing is written for a name that is only dots";
}

}  // namespace
