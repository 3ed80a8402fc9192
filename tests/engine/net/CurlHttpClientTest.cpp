/*
 * Runs CurlHttpClient against a small local server and checks how each transfer ends: status,
 * error text and body. Get starts a request and returns a shared handle, WaitForResults blocks
 * until an outcome is ready or its time runs out, and Pump delivers outcomes to the handles. A
 * test that expects an answer must therefore pump before it reads the request, which Await does in
 * a loop. The rest covers limits on size, time and speed, refused schemes, aborting, and
 * destroying the client early.
 */
#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "LocalHttpServer.h"
#include "engine/core/Log.h"

namespace {

using engine::CurlHttpClient;
using engine::WebRequest;
using namespace std::chrono_literals;

// Real transfers over the loopback: these wait for the network, not for game time.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Limits are small so that failures come quickly and a 4096-byte body already exceeds the cap.
  // Tests that need another limit change their own copy before building the client, which takes
  // its options at construction.
  static CurlHttpClient::Options SmallOptions() {
    CurlHttpClient::Options options;
    options.maxResponseBytes = 1024;
    options.connectTimeout = 2000ms;
    options.totalTimeout = 5000ms;
    return options;
  }

  // Pumps like a frame loop until the request is done or ten seconds passed.
  static void Await(CurlHttpClient& client, const WebRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The result of WaitForResults is ignored because running out of its 50 ms just means another
    // turn. The deadline turns a request that never finishes into a failure instead of a hang.
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
      client.WaitForResults(50ms);
      client.Pump();
    }
    // A fatal assertion in a helper returns only from the helper, so the calling test carries on
    // and its own checks may fail as well.
    ASSERT_TRUE(request.IsDone()) << request.Url();
  }

  // GoogleTest builds a new fixture object for each test, so each one gets its own server.
  net_test::LocalHttpServer server_;
};

TEST_F(CurlHttpClientTest, AnAnswerShowsOnlyOnPump) {
  CurlHttpClient client(SmallOptions());
  auto request = client.Get(server_.Url("/ok"));
  // A true result means an outcome is waiting, yet the request must still look unfinished until
  // Pump runs.
  ASSERT_TRUE(client.WaitForResults(10s));
  EXPECT_FALSE(request->IsDone()) << "answers reach the game's thread only in Pump";
  client.Pump();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Text(), "hello");
}

struct TransferCase {
  const char* name;
  const char* path;
  // The status is reported even when the request fails: a refused redirect keeps its 302, and an
  // oversized answer keeps its 200 beside an error.
  long status;
  // Empty: the request must succeed; otherwise a part of the expected error.
  const char* errorPart;
  // Null skips the body check.
  const char* body;
};

class CurlTransferTest : public CurlHttpClientTest,
                         public ::testing::WithParamInterface<TransferCase> {};

// One routine serves successes and failures alike. Errors are matched by a part of their text, so
// the surrounding wording can vary.
TEST_P(CurlTransferTest, EndsWithTheExpectedOutcome) {
  const auto& c = GetParam();
  CurlHttpClient client(SmallOptions());
  auto request = client.Get(server_.Url(c.path));
  Await(client, *request);
  EXPECT_EQ(request->Status(), c.status);
  if (std::string(c.errorPart).empty()) {
    EXPECT_EQ(request->Error(), "");
  } else {
    EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
  }
  if (c.body != nullptr) {
    EXPECT_EQ(request->Text(), c.body);
  }
}

// The two oversized cases differ in whether the length is announced, so the cap has to hold for
// the bytes received as well as for a declared length. The lambda turns each name into part of the
// test's name, so names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, CurlTransferTest,
    ::testing::Values(
        TransferCase{"Success", "/ok", 200, "", "hello"},
        TransferCase{"EmptyBody", "/empty", 200, "", ""},
        TransferCase{"NotFound", "/missing", 404, "HTTP 404", "not here"},
        TransferCase{"RedirectFollowed", "/redirect", 200, "", "hello"},
        TransferCase{"OversizedWithLength", "/big", 200, "Response larger than 1024 bytes", ""},
        TransferCase{"OversizedWithoutLength", "/big-unsized", 200,
                     "Response larger than 1024 bytes", ""},
        TransferCase{"RedirectToFtpRefused", "/redirect-ftp", 302, "ftp", ""},
        TransferCase{"RedirectLoopStops", "/loop", 302, "redirect", ""},
        // A redirect keeps the scheme: http stays http and https never becomes http.
        TransferCase{"RedirectToOtherSchemeRefused", "/redirect-https", 302, "Redirect to another scheme refused", ""},
        TransferCase{"TruncatedAnswerFails", "/short", 200, "transfer closed", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlHttpClientTest, BinaryBodiesArriveWhole) {
  CurlHttpClient client(SmallOptions());
  auto request = client.Get(server_.Url("/binary"));
  Await(client, *request);
  ASSERT_EQ(request->Bytes().size(), 256u);
  // Byte i must equal i, which covers all 256 values. Handling the body as a C string would stop
  // at the leading zero, and signed bytes would fail this comparison from 128 upwards.
  for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(request->Bytes()[i], i);
}

TEST_F(CurlHttpClientTest, ASlowAnswerTimesOut) {
  auto options = SmallOptions();
  // This is far below Await's ten seconds, so the client's own timeout has to end the request.
  options.totalTimeout = 300ms;
  CurlHttpClient client(options);
  auto request = client.Get(server_.Url("/slow"));
  Await(client, *request);
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
  EXPECT_EQ(request->Text(), "");
}

// A server that sends a byte now and then must not hold the attempt until the total timeout.
TEST_F(CurlHttpClientTest, ADrippingAnswerIsCut) {
  auto options = SmallOptions();
  // The total timeout is longer than Await's ten seconds, so only the low-speed limit can finish
  // this request in time.
  options.totalTimeout = 20000ms;
  options.lowSpeedTime = 1s;
  CurlHttpClient client(options);
  auto request = client.Get(server_.Url("/drip"));
  Await(client, *request);
  EXPECT_NE(request->Error().find("too slow"), std::string::npos) << request->Error();
  EXPECT_EQ(request->Text(), "");
}

// Each request names its own cap under the client's ceiling, so a video may be larger than a text.
TEST_F(CurlHttpClientTest, EachRequestKeepsItsOwnCapUnderTheCeiling) {
  struct Case {
    std::size_t ceiling;
    std::size_t cap;
    const char* error;
  };
  // The smaller of the two limits applies, and the error names that one: a ceiling of 2048 beats a
  // cap of 1 << 20. The 4096-byte body passes with a cap of 4096, so the limit itself is still
  // allowed.
  const Case cases[] = {
      {1 << 20, 1024, "Response larger than 1024 bytes"},
      {1 << 20, 4096, ""},
      {2048, 1 << 20, "Response larger than 2048 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ceiling) + " / " + std::to_string(c.cap));
    auto options = SmallOptions();
    options.maxResponseBytes = c.ceiling;
    CurlHttpClient client(options);
    for (const char* path : {"/big", "/big-unsized"}) {
      auto request = client.Get(server_.Url(path), c.cap);
      Await(client, *request);
      EXPECT_EQ(request->Error(), c.error) << path;
      // A body that breaks the cap leaves no partial text behind.
      EXPECT_EQ(request->Text().size(), std::string(c.error).empty() ? 4096u : 0u) << path;
    }
  }
}

TEST_F(CurlHttpClientTest, UnsupportedSchemesFailWithoutATransfer) {
  CurlHttpClient client(SmallOptions());
  engine::LogCapture log;
  for (const std::string& url :
       {"ftp://127.0.0.1:" + std::to_string(server_.Port()) + "/x", std::string("file:///etc/hostname"),
        std::string("dict://127.0.0.1/")}) {
    auto request = client.Get(url);
    // No Pump has run, so the refusal must be complete by the time Get returns.
    EXPECT_TRUE(request->IsDone()) << url;
    EXPECT_NE(request->Error(), "") << url;
    EXPECT_EQ(request->Text(), "") << url;
  }
  // False after the full wait shows that the refused requests left no outcome to deliver.
  EXPECT_FALSE(client.WaitForResults(100ms));
}

TEST_F(CurlHttpClientTest, AbortEndsARunningTransfer) {
  CurlHttpClient client(SmallOptions());
  auto request = client.Get(server_.Url("/slow"));
  client.Pump();
  request->Abort();
  // One Pump with no wait before it must finish the aborted request, without holding on for the
  // slow answer.
  client.Pump();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "Request aborted");

  // The client still serves new requests after dropping one.
  auto next = client.Get(server_.Url("/ok"));
  Await(client, *next);
  EXPECT_EQ(next->Text(), "hello");
}

TEST_F(CurlHttpClientTest, DestroyingTheClientMidTransferLeavesTheRequestUnanswered) {
  // Declared outside the block so that the handle outlives the client. Destroying the client must
  // neither complete the request nor make it unreadable.
  std::shared_ptr<WebRequest> request;
  {
    CurlHttpClient client(SmallOptions());
    request = client.Get(server_.Url("/slow"));
    client.Pump();
  }
  EXPECT_FALSE(request->IsDone());
}

}  // namespace
