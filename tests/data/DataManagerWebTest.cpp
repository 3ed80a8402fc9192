/*
 * Runs DataManager's download routines against a scripted HTTP service, and checks its file name,
 * folder and date helpers directly. A test queues answers with Respond, sets a standing one with
 * RespondAlways for the requests after those, starts a routine on the host component and steps
 * frames of a fixed length. It then looks at the number of requests, the captured log, the cache
 * folder and the video player. As time moves only with the steps, waits between attempts can be
 * checked to within a few frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessPlatform.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "support/SceneTestSupport.h"

namespace {

// The component the downloads run on.
class Host : public engine::ComponentClone<Host> {};

namespace fs = std::filesystem;
using backend::headless::FakeHttpService;
using backend::headless::HeadlessPlatform;

constexpr const char* kUrl = "http://ads.example/house/list.txt";
constexpr const char* kVideoUrl = "http://ads.example/house/clip.mp4";

// Status 0 with an error text stands for a transfer that failed without an HTTP answer;
// delayFrames holds the answer back for that many frames.
FakeHttpService::Response Answer(long status, std::string body, std::string error = "", int delayFrames = 0) {
  return {status, std::move(body), std::move(error), delayFrames};
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Downloads against the scripted HTTP service, stepped frame by frame with a
// fixed delta, with a cache folder of the test's own.
class DataManagerWebTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    headless = HeadlessPlatform::Install();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The name of a parameterized test contains a slash, as in "Test/Case", which would turn the
    // folder name into two levels.
    std::replace(name.begin(), name.end(), '/', '_');
    cache = fs::temp_directory_path() / ("seafeast-cache-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(cache);
    fs::create_directories(cache);
    // Paths the routine reports are resolved ones.
    cache = fs::canonical(cache);
    headless.application->SetTemporaryCachePath(cache.string());
    host = engine::GameObject::Create("Host")->AddComponent<Host>();
    video = host->GetGameObject()->AddComponent<engine::VideoPlayer>();
  }
  void TearDown() override {
    // The base tear-down goes first, so the routines are gone before the services and the folder
    // they use.
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
    fs::remove_all(cache);
  }

  static void Step(int frames, float delta = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(delta);
  }
  FakeHttpService& Http() { return *headless.http; }
  // Counts all requests sent, whatever their URL, failed attempts included.
  int Requests() const { return static_cast<int>(headless.http->RequestedUrls().size()); }

  // Game times at which new requests went out while stepping until count were sent.
  std::vector<double> RequestTimes(int count, float delta) {
    std::vector<double> times;
    int seen = 0;
    // New requests are noted before the next step, so each gets the time of the frame it went out
    // in, exact to one delta. If the requests never come, the frame limit ends the loop and the
    // list is too short; callers therefore check its size before indexing it.
    for (int frame = 0; frame < 100000 && static_cast<int>(times.size()) < count; ++frame) {
      for (; seen < Requests(); ++seen) times.push_back(engine::Time::GameTimeAsDouble());
      engine::Runtime::Step(delta);
    }
    return times;
  }

  bool NoPartialFiles() const {
    // Searches subfolders as well, since a download may have been aimed below the cache folder.
    for (const auto& entry : fs::recursive_directory_iterator(cache)) {
      if (entry.path().string().find(".part") != std::string::npos) return false;
    }
    return true;
  }

  HeadlessPlatform headless;
  fs::path cache;
  Host* host = nullptr;
  engine::VideoPlayer* video = nullptr;
};

TEST_F(DataManagerWebTest, TextIsAppendedOnceTheTransferEnds) {
  // The answer is held back for three frames. After three steps the buffer is still untouched, and
  // by the fifth the text has been added behind what was already there.
  Http().Respond(kUrl, Answer(200, "entries", "", 3));
  auto buffer = std::make_shared<std::string>("old:");
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  Step(3);
  EXPECT_EQ(*buffer, "old:");
  Step(2);
  EXPECT_EQ(*buffer, "old:entries");
  EXPECT_EQ(Requests(), 1);
}

struct FailureCase {
  const char* name;
  FakeHttpService::Response response;
  const char* logPart;
};

class WebTextFailureTest : public DataManagerWebTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebTextFailureTest, AFailedAnswerIsLoggedAndNeverUsed) {
  // The first request gets the failure and any later one the good text, so a body such as "not
  // here" in the buffer could only come from the failed answer.
  Http().Respond(kUrl, GetParam().response);
  Http().RespondAlways(kUrl, Answer(200, "good"));
  auto buffer = std::make_shared<std::string>();
  std::vector<std::string> parsed;
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  Step(3);
  EXPECT_EQ(*buffer, "");
  EXPECT_TRUE(log.Contains(GetParam().logPart))
      << (log.Lines().empty() ? "no log" : log.Lines().front().text);
  // With the three frames before, 2.3 s have passed: enough for the one-second wait and the second
  // answer. The count of two also shows that a success ends the attempts.
  Step(20);
  EXPECT_EQ(*buffer, "good");
  EXPECT_EQ(Requests(), 2);
}

// The oversized body is a single byte over the cap of 1048576, the smallest length that must be
// refused; the test after this one takes the cap itself.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebTextFailureTest,
    ::testing::Values(FailureCase{"NotFound", Answer(404, "not here"), "HTTP 404"},
                      FailureCase{"ServerError", Answer(503, "busy"), "HTTP 503"},
                      FailureCase{"TransportError", Answer(0, "", "Timeout was reached"),
                                  "Timeout was reached"},
                      FailureCase{"Oversized", Answer(200, std::string(DataManager::kMaxTextBytes + 1, 'x')),
                                  "Response larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerWebTest, ATextOfExactlyTheCapIsAccepted) {
  Http().Respond(kUrl, Answer(200, std::string(DataManager::kMaxTextBytes, 'x')));
  auto buffer = std::make_shared<std::string>();
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  Step(2);
  EXPECT_EQ(buffer->size(), DataManager::kMaxTextBytes);
}

TEST_F(DataManagerWebTest, TextRetriesBackOffFromOneSecondToSixtyThenGiveUp) {
  Http().RespondAlways(kUrl, Answer(500, "down"));
  auto buffer = std::make_shared<std::string>();
  engine::LogCapture log;
  auto handle = host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  const std::vector<double> times = RequestTimes(DataManager::kDownloadAttempts, 0.1f);
  // Twelve attempts have eleven gaps between them. The wait doubles from 1 to 32 s, and the next
  // value, 64, is cut to 60, where it stays.
  const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60};
  ASSERT_EQ(times.size(), 12u);
  for (std::size_t i = 0; i + 1 < times.size(); ++i) {
    const double gap = times[i + 1] - times[i];
    // The small lower margin is for rounding only: a retry may not come early. The upper one
    // allows three frames of 0.1 s, because the answer and the end of the wait are both noticed on
    // frame boundaries.
    EXPECT_GE(gap, expected[i] - 1e-6) << "retry " << i + 1;
    EXPECT_LE(gap, expected[i] + 0.35) << "retry " << i + 1;
  }
  // Another 100 s, longer than the longest wait of 60 s, so a thirteenth attempt would have gone
  // out by now.
  Step(1000);
  EXPECT_EQ(Requests(), 12);
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(*buffer, "");
  // Here every failed attempt writes its own line, and the give-up adds one more.
  EXPECT_EQ(log.Count("HTTP 500 (http://ads.example/house/list.txt)"), 12);
  EXPECT_EQ(log.Count("Gave up downloading \"http://ads.example/house/list.txt\" after 12 attempts: HTTP 500"), 1);
}

// A paused game (time scale 0) must still get its download.
TEST_F(DataManagerWebTest, RetriesWaitInRealTimeWhileTheGameIsPaused) {
  Http().Respond(kUrl, Answer(503, "busy"));
  Http().RespondAlways(kUrl, Answer(200, "entries"));
  auto buffer = std::make_shared<std::string>();
  engine::TimeScaleRequest pause;
  pause.Set(0.0f);
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  // These frames add 1.5 s of real time and no game time. The one-second wait ends within them,
  // with frames left for the second answer.
  Step(15);
  pause.Release();
  EXPECT_EQ(Requests(), 2);
  EXPECT_EQ(*buffer, "entries");
}

struct LastingCase {
  const char* name;
  FakeHttpService::Response response;
  const char* logLine;
};

class LastingFailureTest : public DataManagerWebTest, public ::testing::WithParamInterface<LastingCase> {};

// Another attempt will not bring back a file that is gone: a few tries, one log line.
TEST_P(LastingFailureTest, StopsAfterAFewAttemptsAndIsLoggedOnce) {
  Http().RespondAlways(kUrl, GetParam().response);
  auto buffer = std::make_shared<std::string>();
  engine::LogCapture log;
  auto handle = host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  // Twenty seconds leave room for more attempts than are allowed, so the count shows a stop and
  // not merely a long wait.
  Step(200);
  EXPECT_EQ(Requests(), DataManager::kLastingFailureAttempts);
  EXPECT_TRUE(handle.IsFinished());
  EXPECT_EQ(*buffer, "");
  // Repeated attempts add no lines of their own, and neither does the end of the routine. The
  // assertion also guards the index below.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, GetParam().logLine);
}

// A body over the cap counts as lasting although its status is 200: the file would be just as
// large next time.
INSTANTIATE_TEST_SUITE_P(
    Answers, LastingFailureTest,
    ::testing::Values(LastingCase{"NotFound", Answer(404, "not here"), "HTTP 404 (http://ads.example/house/list.txt)"},
                      LastingCase{"Gone", Answer(410, ""), "HTTP 410 (http://ads.example/house/list.txt)"},
                      LastingCase{"OverTheCap", Answer(200, std::string(DataManager::kMaxTextBytes + 1, 'x')),
                                  "Response larger than 1048576 bytes (http://ads.example/house/list.txt)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerWebTest, OfflineTheTextWaitsAndSendsNothingUntilReachable) {
  headless.device->SetReachability(engine::NetworkReachability::NotReachable);
  Http().RespondAlways(kUrl, Answer(200, "entries"));
  auto buffer = std::make_shared<std::string>();
  host->StartSequence(DataManager::LoadWebTextRoutine(buffer, kUrl));
  // Five seconds offline must not count as failed attempts.
  Step(50);
  EXPECT_EQ(Requests(), 0);
  headless.device->SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The request goes out within 1.1 s of the network's return, so the offline wait does not grow.
  // With doubling, looks at 0, 1, 3 and 7 s would miss this window.
  Step(11);
  EXPECT_EQ(Requests(), 1);
  Step(2);
  EXPECT_EQ(*buffer, "entries");
}

struct ParseFailureCase {
  const char* name;
  long status;
  int attempts;
};

class ParseFailureTest : public DataManagerWebTest, public ::testing::WithParamInterface<ParseFailureCase> {};

// The parser is never called, and the give-up is said once.
TEST_P(ParseFailureTest, GivesUpAfterItsAttemptsAndSaysSo) {
  const ParseFailureCase& c = GetParam();
  Http().RespondAlways(kUrl, Answer(c.status, "no"));
  int calls = 0;
  engine::LogCapture log;
  auto handle = host->StartSequence(
      DataManager::LoadWebTextAndParseRoutine(kUrl, [&](const std::string&) { ++calls; }));
  const std::vector<double> times = RequestTimes(c.attempts, 0.25f);
  // Comes before the gap check, which reads the first two times.
  ASSERT_EQ(times.size(), static_cast<std::size_t>(c.attempts));
  // Back-off between attempts, as for the other downloads.
  EXPECT_GE(times[1] - times[0], 1.0 - 1e-6);
  // A further 500 s, far longer than any single wait, to show that no attempt follows the last.
  Step(2000, 0.25f);
  EXPECT_EQ(Requests(), c.attempts);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(handle.IsFinished());
  // Unlike the plain text download, this routine logs nothing for a single failed attempt, so the
  // give-up is the only line for a 500 as well as for a 404.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Gave up downloading \"http://ads.example/house/list.txt\" after " +
                                     std::to_string(c.attempts) + " attempts: HTTP " + std::to_string(c.status));
}

INSTANTIATE_TEST_SUITE_P(Answers, ParseFailureTest,
                         ::testing::Values(ParseFailureCase{"Passing", 500, DataManager::kParseAttempts},
                                           ParseFailureCase{"Lasting", 404, DataManager::kLastingFailureAttempts}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerWebTest, ParseGetsTheTextOfTheFirstGoodAnswer) {
  // The answers are used in this order: a passing failure, a lasting one, then the text. A single
  // 404 must not end the routine while it has attempts left.
  Http().Respond(kUrl, Answer(500, ""));
  Http().Respond(kUrl, Answer(404, ""));
  Http().RespondAlways(kUrl, Answer(200, "21.03.05\tads"));
  std::vector<std::string> parsed;
  host->StartSequence(DataManager::LoadWebTextAndParseRoutine(
      kUrl, [&](const std::string& text) { parsed.push_back(text); }));
  // Six seconds cover the waits of 1 s and 2 s before the second and third requests.
  Step(60);
  EXPECT_EQ(parsed, std::vector<std::string>{"21.03.05\tads"});
  EXPECT_EQ(Requests(), 3);
}

TEST_F(DataManagerWebTest, AVideoIsDownloadedIntoTheCacheAndPlayedFromThere) {
  Http().Respond(kVideoUrl, Answer(200, "frames"));
  int finished = 0;
  const fs::path path = cache / "clip.mp4";
  host->StartSequence(
      DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, [&] { ++finished; }));
  // The file is complete and the player points at it within two frames; the finish callback is
  // given two more.
  Step(2);
  EXPECT_EQ(ReadFile(path), "frames");
  EXPECT_EQ(video->Source(), path.string());
  Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(NoPartialFiles());
}

TEST_F(DataManagerWebTest, ACachedVideoIsNeverDownloadedAgain) {
  const fs::path path = cache / "clip.mp4";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // the routine looks for it.
  std::ofstream(path) << "cached";
  int finished = 0;
  host->StartSequence(
      DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, [&] { ++finished; }));
  Step(3);
  // Even one request would be wrong here, whatever became of its answer.
  EXPECT_EQ(Requests(), 0);
  EXPECT_EQ(video->Source(), path.string());
  EXPECT_EQ(finished, 1);
}

TEST_F(DataManagerWebTest, AFailedVideoDownloadLeavesNoCachedFileBehind) {
  // The three requests meet an error that has a body, a file one byte over the video cap, and a
  // good file, in that order. Neither of the first two may leave anything under the final name.
  Http().Respond(kVideoUrl, Answer(500, "partial"));
  Http().Respond(kVideoUrl, Answer(200, std::string(DataManager::kMaxVideoBytes + 1, 'v')));
  Http().RespondAlways(kVideoUrl, Answer(200, "whole"));
  const fs::path path = cache / "clip.mp4";
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, nullptr));
  // At 0.5 s only the first attempt has been made. The second follows after 1 s and is over by the
  // 2 s reached next; the third waits 2 s more and is done by 5 s.
  Step(5);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(log.Contains("HTTP 500"));
  Step(15);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(log.Contains("Response larger than"));
  Step(30);
  EXPECT_EQ(ReadFile(path), "whole");
  EXPECT_EQ(Requests(), 3);
  EXPECT_TRUE(NoPartialFiles());
}

TEST_F(DataManagerWebTest, AVideoThatCannotBeWrittenIsLoggedAndNotPlayed) {
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  int finished = 0;
  // The routine does not create a folder below the cache, so the transfer succeeds and the write
  // fails. The player must then keep its empty source, and the callback must not run.
  const fs::path path = cache / "not-created" / "clip.mp4";
  engine::LogCapture log;
  host->StartSequence(
      DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, [&] { ++finished; }));
  Step(4);
  EXPECT_TRUE(log.Contains("Could not write the cache file"));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(video->Source(), "");
  EXPECT_TRUE(NoPartialFiles());
}

TEST_F(DataManagerWebTest, AVideoPlayerGoneBeforeTheDownloadEndsIsNoCrash) {
  Http().Respond(kVideoUrl, Answer(200, "frames", "", 2));
  // The player sits on an object of its own, so destroying it leaves the host and the routine
  // running.
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  auto* player = screen->AddComponent<engine::VideoPlayer>();
  int finished = 0;
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine((cache / "clip.mp4").string(), kVideoUrl, player,
                                                             [&] { ++finished; }));
  // Destroyed before the first step, while the answer is still two frames away. The file is stored
  // all the same, ready for a later load; only the playing and the callback are left out.
  engine::Destroy(screen);
  Step(6);
  EXPECT_TRUE(log.Contains("no video player"));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(ReadFile(cache / "clip.mp4"), "frames");
}

struct CachePathCase {
  const char* name;
  // Appended to the cache folder ("relative:" marks a path outside it).
  const char* localPath;
  // The file written below the cache folder; empty when the path is refused.
  const char* stored;
};

class CachedVideoPathTest : public DataManagerWebTest, public ::testing::WithParamInterface<CachePathCase> {};

TEST_P(CachedVideoPathTest, OnlySafeNamesInsideTheCacheFolderAreWritten) {
  const CachePathCase& c = GetParam();
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  // rfind with position 0 tests for the prefix at the very start only, and 9 is the length of
  // "relative:". Other cases are joined to the folder as text, so sequences such as "/../" reach
  // the routine unresolved.
  const std::string local = std::string(c.localPath).rfind("relative:", 0) == 0
                                ? std::string(c.localPath).substr(9)
                                : cache.string() + c.localPath;
  int finished = 0;
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine(local, kVideoUrl, video, [&] { ++finished; }));
  Step(4);
  if (std::string(c.stored).empty()) {
    // A refused path is turned down before anything is sent, not after a wasted download.
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(log.Contains("Refused the cache file"));
    EXPECT_TRUE(fs::is_empty(cache));
  } else {
    EXPECT_EQ(ReadFile(cache / c.stored), "frames");
    EXPECT_EQ(video->Source(), (cache / c.stored).string());
    EXPECT_EQ(finished, 1);
  }
}

// Characters outside the accepted set each become an underscore: in "my clip(1)%2e.mp4" the space,
// both brackets and the percent sign are replaced, giving "my_clip_1__2e.mp4". Percent codes are
// not decoded, so "%2e%2e" ends up as the ordinary name "_2e_2e" and not as "..". Cutting "?x=1"
// at the question mark leaves no name at all, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, CachedVideoPathTest,
    ::testing::Values(CachePathCase{"PlainName", "/clip.mp4", "clip.mp4"},
                      CachePathCase{"QueryAndFragment", "/a?b#c", "a"},
                      CachePathCase{"OddCharacters", "/my clip(1)%2e.mp4", "my_clip_1__2e.mp4"},
                      CachePathCase{"EncodedDots", "/%2e%2e", "_2e_2e"},
                      CachePathCase{"ClimbsOut", "/../../etc/passwd", ""},
                      CachePathCase{"ClimbsOutOfASubfolder", "/sub/../../clip.mp4", ""},
                      CachePathCase{"DotDot", "/..", ""}, CachePathCase{"Dot", "/.", ""},
                      CachePathCase{"EmptyName", "/", ""}, CachePathCase{"OnlyAQuery", "/?x=1", ""},
                      CachePathCase{"OutsideTheCache", "relative:clip.mp4", ""},
                      CachePathCase{"SystemFolder", "relative:/etc/clip.mp4", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerWebTest, ALinkInTheCacheIsNotFollowedOutOfIt) {
  // Lies beside the cache folder and shares the beginning of its name, so comparing the two paths
  // merely as text prefixes would take it for a part of the cache.
  const fs::path outside = cache.string() + "-outside";
  fs::create_directories(outside);
  // The path handed to the routine reads as if it were inside the cache; only resolving the link
  // shows that it is not.
  fs::create_directory_symlink(outside, cache / "link");
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine((cache / "link" / "clip.mp4").string(),
                                                             kVideoUrl, video, nullptr));
  Step(4);
  EXPECT_TRUE(log.Contains("Refused the cache file"));
  EXPECT_TRUE(fs::is_empty(outside));
  // This folder is not below the cache, so TearDown would leave it behind.
  fs::remove_all(outside);
}

// Names planted where the download lands, each pointing outside the cache.
TEST_F(DataManagerWebTest, PlantedLinksNeverTakeTheWriteOutOfTheCache) {
  const fs::path outside = cache.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "target") << "secret";
  // The final name already exists as a link to a file with other content. It may neither be
  // accepted as the cached copy nor be written through.
  fs::create_symlink(outside / "target", cache / "clip.mp4");
  for (int i = 0; i < 200; ++i) {
    // These links point at files that do not exist. Opening one for writing in the ordinary way
    // would create its target in the outside folder, where the listing below would find it.
    fs::create_symlink(outside / ("part" + std::to_string(i)), cache / ("clip.mp4.part" + std::to_string(i)));
  }
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  int finished = 0;
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine((cache / "clip.mp4").string(), kVideoUrl, video,
                                                             [&] { ++finished; }));
  Step(4);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ReadFile(outside / "target"), "secret");
  // symlink_status looks at the entry itself, where status would follow a link and report a
  // regular file either way. The link has to have been replaced by a real file.
  EXPECT_EQ(fs::symlink_status(cache / "clip.mp4").type(), fs::file_type::regular);
  EXPECT_EQ(ReadFile(cache / "clip.mp4"), "frames");
  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(outside)) written.push_back(entry.path().filename());
  EXPECT_EQ(written, std::vector<fs::path>{"target"});
  fs::remove_all(outside);
}

TEST_F(DataManagerWebTest, ACacheFolderThatIsALinkIsNeverWritten) {
  const fs::path outside = cache.string() + "-outside";
  fs::create_directories(outside);
  const fs::path link = cache.string() + "-link";
  fs::create_directory_symlink(outside, link);
  // Here the cache folder itself is the link, so paths below it agree with the configured folder.
  // The refusal therefore concerns the folder, with a message of its own, and comes before any
  // request.
  headless.application->SetTemporaryCachePath(link.string());
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine((link / "clip.mp4").string(), kVideoUrl, video, nullptr));
  Step(4);
  EXPECT_TRUE(log.Contains("Refused the cache folder")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_EQ(Requests(), 0);
  // Removes the link and not the folder it points to, which the next line deletes.
  fs::remove(link);
  fs::remove_all(outside);
}

TEST_F(DataManagerWebTest, AMissingCacheFolderIsCreatedForThisUserOnly) {
  // Removed after the set-up has registered the path, so the routine finds a cache folder that is
  // configured but absent. Unlike a missing folder below the cache, this one is created.
  fs::remove_all(cache);
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine((cache / "clip.mp4").string(), kVideoUrl, video, nullptr));
  Step(4);
  EXPECT_EQ(ReadFile(cache / "clip.mp4"), "frames");
  // The mask leaves only the read, write and execute bits; the owner has all three, group and
  // others none.
  EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Only a whole file is trusted as the cached copy.
TEST_F(DataManagerWebTest, ACutAnswerIsNeverCached) {
  // The first answer has status 200 but carries 6 of the 100 announced bytes, so only the length
  // gives it away. It is treated as a failed attempt, and the retry brings a body of the full
  // length.
  Http().AnnounceLength(kVideoUrl, 100);
  Http().Respond(kVideoUrl, Answer(200, "frames"));
  Http().RespondAlways(kVideoUrl, Answer(200, std::string(100, 'v')));
  const fs::path path = cache / "clip.mp4";
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, nullptr));
  Step(3);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(log.Contains("Answer of 6 bytes where 100 were announced"));
  Step(20);
  EXPECT_EQ(ReadFile(path), std::string(100, 'v'));
  EXPECT_EQ(Requests(), 2);
}

TEST_F(DataManagerWebTest, ACachedFileThatCannotBeUsedIsFetchedAgain) {
  const fs::path path = cache / "clip.mp4";
  // Creates a file of zero bytes: it exists, but it must not count as a cached video. The download
  // then replaces it under the same name.
  std::ofstream(path).close();
  Http().RespondAlways(kVideoUrl, Answer(200, "frames"));
  int finished = 0;
  engine::LogCapture log;
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, [&] { ++finished; }));
  Step(4);
  EXPECT_TRUE(log.Contains("The cached file " + path.string() + " cannot be used"));
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(ReadFile(path), "frames");
  EXPECT_EQ(finished, 1);
}

struct FileNameCase {
  const char* url;
  const char* fileName;
  std::optional<std::string> safeName;
};

class FileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(FileNameTest, UrlFileNamesAndTheirSafeForm) {
  EXPECT_EQ(DataManager::GetFileNameFromUrl(GetParam().url), GetParam().fileName);
  // Takes the expected name and not the result of the line above, so a fault in one function does
  // not hide or cause a failure in the other.
  EXPECT_EQ(DataManager::GetSafeFileName(GetParam().fileName), GetParam().safeName);
}

// The name taken from the URL is everything after the last slash, query and fragment included; the
// second step cuts those off and replaces characters. Replacement goes by byte: an accented letter
// of two UTF-8 bytes becomes two underscores, hence "__t__.mp4". No value means that nothing
// usable is left, as for ".." or an empty name.
INSTANTIATE_TEST_SUITE_P(Urls, FileNameTest,
                         ::testing::Values(FileNameCase{"http://ads.example/house/clip_01.mp4", "clip_01.mp4",
                                                        "clip_01.mp4"},
                                           FileNameCase{"clip.mp4", "clip.mp4", "clip.mp4"},
                                           FileNameCase{"http://ads.example/v/a?b#c", "a?b#c", "a"},
                                           FileNameCase{"http://ads.example/v/..", "..", std::nullopt},
                                           FileNameCase{"http://ads.example/v/", "", std::nullopt},
                                           FileNameCase{"../../etc/passwd", "passwd", "passwd"},
                                           FileNameCase{"http://ads.example/v/\xC3\xA9t\xC3\xA9.mp4",
                                                        "\xC3\xA9t\xC3\xA9.mp4", "__t__.mp4"}));

TEST_F(DataManagerWebTest, FindAndCreateFolderMakesTheFolderOfAPath) {
  // The last part of the path is taken as a file name, so only the folders before it are made,
  // missing parents included. The second call finds them in place and must leave them as they are.
  DataManager::FindAndCreateFolder((cache / "a" / "b").string() + "/clip.mp4");
  EXPECT_TRUE(fs::is_directory(cache / "a" / "b"));
  EXPECT_FALSE(fs::exists(cache / "a" / "b" / "clip.mp4"));
  DataManager::FindAndCreateFolder((cache / "a" / "b").string() + "/again.mp4");
  EXPECT_TRUE(fs::is_directory(cache / "a" / "b"));
}

struct DateCase {
  const char* name;
  const char* text;
  std::optional<engine::DateTime> date;
};

class GetDateTimeTest : public scenetest::EngineTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(GetDateTimeTest, ReadsTheDateAtTheStartOfTheText) {
  engine::LogCapture log;
  EXPECT_EQ(DataManager::GetDateTime(GetParam().text), GetParam().date);
  // A line is logged exactly when no date comes back.
  EXPECT_EQ(log.Contains("GetDateTime"), !GetParam().date.has_value());
}

// Two-digit years count from 2000, so 99 is 2099. A date has three pieces, or four with an hour
// from 0 to 23, two digits each, and ends at the first tab or line break. A lone carriage return
// is not a line break and makes the last piece invalid. The calendar is checked too: 24.02.29 is
// accepted, and 21.02.29 is refused because 2021 is no leap year.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetDateTimeTest,
    ::testing::Values(
        DateCase{"Day", "21.03.05", engine::DateTime{2021, 3, 5, 0, 0, 0}},
        DateCase{"DayAndHour", "21.03.05.14", engine::DateTime{2021, 3, 5, 14, 0, 0}},
        DateCase{"LaterColumnsAndLines", "21.03.05\tads\r\n22.01.01", engine::DateTime{2021, 3, 5, 0, 0, 0}},
        DateCase{"LfLines", "21.03.05.14\nrest", engine::DateTime{2021, 3, 5, 14, 0, 0}},
        DateCase{"YearZero", "00.01.01", engine::DateTime{2000, 1, 1, 0, 0, 0}},
        DateCase{"YearNinetyNine", "99.12.31.23", engine::DateTime{2099, 12, 31, 23, 0, 0}},
        DateCase{"LeapDay", "24.02.29", engine::DateTime{2024, 2, 29, 0, 0, 0}},
        DateCase{"Empty", "", std::nullopt}, DateCase{"OneDigitMonth", "21.3.05", std::nullopt},
        DateCase{"FourDigitYear", "2021.03.05", std::nullopt},
        DateCase{"MonthThirteen", "21.13.01", std::nullopt}, DateCase{"NoSuchDay", "21.02.29", std::nullopt},
        DateCase{"Hour24", "21.03.05.24", std::nullopt}, DateCase{"TwoPieces", "21.03", std::nullopt},
        DateCase{"FivePieces", "21.03.05.14.30", std::nullopt},
        DateCase{"TrailingDot", "21.03.05.", std::nullopt}, DateCase{"Letters", "ab.cd.ef", std::nullopt},
        DateCase{"LeadingSpace", " 21.03.05", std::nullopt},
        DateCase{"LoneCarriageReturn", "21.03.05\r", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompletionCase {
  const char* name;
  FakeHttpService::Response answer;
  bool failed;
  const char* text;
};

class DataManagerCompletionTest : public DataManagerWebTest, public ::testing::WithParamInterface<CompletionCase> {};

// An empty answer once looked exactly like one still on its way.
TEST_P(DataManagerCompletionTest, SaysWhenTheDownloadHasEnded) {
  const CompletionCase& c = GetParam();
  Http().RespondAlways(kUrl, c.answer);
  auto result = std::make_shared<DataManager::WebText>();
  host->StartSequence(DataManager::LoadWebTextRoutine(result, kUrl));
  EXPECT_FALSE(result->done);
  // Steps of 1 s give 400 s in all, enough for the missing file to use up its few attempts and the
  // waits between them.
  Step(400, 1.0f);
  EXPECT_TRUE(result->done);
  // This flag tells the last two cases apart: both end with an empty text, but only the missing
  // file has failed.
  EXPECT_EQ(result->failed, c.failed);
  EXPECT_EQ(result->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Answers, DataManagerCompletionTest,
                         ::testing::Values(CompletionCase{"Text", Answer(200, "hello"), false, "hello"},
                                           CompletionCase{"Empty", Answer(200, ""), false, ""},
                                           CompletionCase{"Missing", Answer(404, "no"), true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerWebTest, TwoLoadsOfOneVideoShareOneDownload) {
  // The three-frame delay keeps the first transfer under way when the second load begins, so the
  // second has to wait for it instead of finding a finished file.
  Http().Respond(kVideoUrl, Answer(200, "clip", "", 3));
  auto* other = host->GetGameObject()->AddComponent<engine::VideoPlayer>();
  const fs::path path = cache / "clip.mp4";
  int finished = 0;
  host->StartSequence(
      DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, [&] { ++finished; }));
  host->StartSequence(
      DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, other, [&] { ++finished; }));
  Step(10);
  EXPECT_EQ(Requests(), 1);
  // Sharing the transfer must not cost the second caller anything: both callbacks run and both
  // players get the file.
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(video->Source(), path.string());
  EXPECT_EQ(other->Source(), path.string());
  EXPECT_EQ(ReadFile(path), "clip");
}

TEST_F(DataManagerWebTest, AStoppedDownloadLetsTheNextOneThrough) {
  // This answer is 50 frames away, so the first load is stopped long before it could end. The
  // second answer goes to the load started afterwards.
  Http().Respond(kVideoUrl, Answer(200, "late", "", 50));
  Http().Respond(kVideoUrl, Answer(200, "clip"));
  const fs::path path = cache / "clip.mp4";
  auto first = host->StartSequence(DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, nullptr));
  Step(2);
  host->StopSequence(first);
  // No frame is stepped after the stop: the hold on the file has to end together with the
  // sequence. Otherwise the next load would go on waiting for a download that no longer runs.
  EXPECT_FALSE(DataManager::IsLoadingCacheFile(path));
  host->StartSequence(DataManager::LoadCachedWebVideoRoutine(path.string(), kVideoUrl, video, nullptr));
  Step(5);
  EXPECT_EQ(video->Source(), path.string());
}

}  // namespace
