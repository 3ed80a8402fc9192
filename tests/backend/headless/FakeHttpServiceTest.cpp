/*
 * Drives the fake HTTP service through the same calls a client makes: script an answer for an
 * address, call Get, pump, then read the request. Get hands back a request that finishes during a
 * later Pump, except when the address is refused at once. One service lives in the fixture and is
 * new for each test, so scripted answers and recorded calls do not carry over. The scripted braces
 * hold status, body, error text and delay in frames, in that order.
 */
#include "backend/headless/FakeHttpService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using backend::headless::FakeHttpService;

constexpr const char* kUrl = "https://example.com/data.txt";

class FakeHttpServiceTest : public ::testing::Test {
 protected:
  // Pumps until the request is done; the number of pumps it took, or -1.
  int PumpsUntilDone(const engine::WebRequest& request, int limit = 20) {
    // Counting starts at 1 and the check follows the pump, so a request that was already done
    // before the call still yields 1, not 0.
    for (int pumps = 1; pumps <= limit; ++pumps) {
      http_.Pump();
      if (request.IsDone()) return pumps;
    }
    // The limit keeps a request that never finishes from hanging the test run.
    return -1;
  }

  FakeHttpService http_;
};

// The answer arrives on the pump after the delay has passed, so pumps is delayFrames + 1: 5 frames
// give 6 pumps. A negative delay counts as 0, so -3 gives 1.
struct DelayCase {
  int delayFrames;
  int pumps;
};

class FakeHttpDelayTest : public FakeHttpServiceTest,
                          public ::testing::WithParamInterface<DelayCase> {};

TEST_P(FakeHttpDelayTest, AnswersAfterTheScriptedNumberOfPumps) {
  http_.Respond(kUrl, {200, "hello", "", GetParam().delayFrames});
  auto request = http_.Get(kUrl);
  EXPECT_FALSE(request->IsDone()) << "never answered inside Get";
  EXPECT_EQ(PumpsUntilDone(*request), GetParam().pumps);
  EXPECT_EQ(request->Text(), "hello");
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Error(), "");
}

INSTANTIATE_TEST_SUITE_P(Delays, FakeHttpDelayTest,
                         ::testing::Values(DelayCase{0, 1}, DelayCase{1, 2}, DelayCase{5, 6},
                                           DelayCase{-3, 1}));

// The body is 10 bytes in each case. A cap of 10 lets it through and a cap of 9 does not, so the
// cap is inclusive. An announced 40 fails even under a cap of 100, because the body is shorter
// than promised.
struct LimitCase {
  const char* name;
  std::size_t cap;
  std::optional<std::uint64_t> announced;
  const char* error;
};

class FakeHttpLimitTest : public FakeHttpServiceTest, public ::testing::WithParamInterface<LimitCase> {};

// The fake fails as the real client does, so the callers' tests see real outcomes.
TEST_P(FakeHttpLimitTest, CapsAndAnnouncedLengthsFailAsARealClientWould) {
  const LimitCase& c = GetParam();
  http_.RespondAlways(kUrl, {200, "0123456789", "", 0});
  if (c.announced) http_.AnnounceLength(kUrl, *c.announced);
  auto request = http_.Get(kUrl, c.cap);
  ASSERT_EQ(PumpsUntilDone(*request), 1);
  EXPECT_EQ(request->Error(), c.error);
  // A failed request exposes no partial body, so the text must be empty whenever an error is
  // expected.
  EXPECT_EQ(request->Text(), std::string(c.error).empty() ? "0123456789" : "");
  EXPECT_EQ(http_.RequestedCaps(), std::vector<std::size_t>{c.cap});
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FakeHttpLimitTest,
    ::testing::Values(LimitCase{"WithinTheCap", 10, std::nullopt, ""},
                      LimitCase{"OverTheCap", 9, std::nullopt, "Response larger than 9 bytes"},
                      LimitCase{"AnnouncedAndWhole", 100, 10, ""},
                      LimitCase{"AnnouncedAndCut", 100, 40, "Answer of 10 bytes where 40 were announced"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two queued answers go to the first two requests, and the standing one serves the third and
// fourth. With a delay of 0, one Pump finishes all four.
TEST_F(FakeHttpServiceTest, QueuedAnswersAreUsedOnceInOrderThenTheStandingOne) {
  http_.Respond(kUrl, {0, "", "Connection reset", 0});
  http_.Respond(kUrl, {404, "missing", "", 0});
  http_.RespondAlways(kUrl, {200, "fine", "", 0});

  auto first = http_.Get(kUrl);
  auto second = http_.Get(kUrl);
  auto third = http_.Get(kUrl);
  auto fourth = http_.Get(kUrl);
  http_.Pump();

  EXPECT_EQ(first->Error(), "Connection reset");
  // A 404 counts as an error although the server answered, and the status stays readable beside
  // it.
  EXPECT_EQ(second->Error(), "HTTP 404");
  EXPECT_EQ(second->Status(), 404);
  EXPECT_EQ(third->Text(), "fine");
  EXPECT_EQ(fourth->Text(), "fine");
  EXPECT_EQ(http_.RequestedUrls().size(), 4u);
}

TEST_F(FakeHttpServiceTest, AnUnscriptedAddressFailsLikeAMissingHost) {
  auto request = http_.Get("https://example.com/unscripted");
  http_.Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), 0);
  EXPECT_NE(request->Error(), "");
}

TEST_F(FakeHttpServiceTest, UnsupportedSchemesFailAtOnce) {
  engine::LogCapture log;
  for (const char* url : {"ftp://example.com/file", "file:///etc/passwd", "example.com/a",
                          "https://exa mple.com/"}) {
    // An answer is scripted for each bad address, so the failure can only come from the address
    // check and not from a missing script.
    http_.RespondAlways(url, {200, "should not be served", "", 0});
    auto request = http_.Get(url);
    EXPECT_TRUE(request->IsDone()) << url;
    EXPECT_NE(request->Error(), "") << url;
    EXPECT_EQ(request->Text(), "") << url;
  }
  EXPECT_EQ(log.Count("only http and https"), 4);
  EXPECT_EQ(http_.PendingCount(), 0);
}

TEST_F(FakeHttpServiceTest, AnAbortedRequestKeepsItsAbortError) {
  // A delay of 2 makes the answer due on the third pump. The abort comes after the first, and
  // three more pumps pass the due point, so a late answer would show up here.
  http_.Respond(kUrl, {200, "late", "", 2});
  auto request = http_.Get(kUrl);
  http_.Pump();
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  for (int i = 0; i < 3; ++i) http_.Pump();
  EXPECT_EQ(request->Error(), "Request aborted");
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(http_.PendingCount(), 0);
}

TEST_F(FakeHttpServiceTest, ADroppedRequestIsForgotten) {
  http_.Respond(kUrl, {200, "x", "", 3});
  // The returned request is discarded on this line. It still counts as pending until the next
  // Pump, which drops it long before its delay of 3 has run out.
  http_.Get(kUrl);
  EXPECT_EQ(http_.PendingCount(), 1);
  http_.Pump();
  EXPECT_EQ(http_.PendingCount(), 0);
}

}  // namespace
