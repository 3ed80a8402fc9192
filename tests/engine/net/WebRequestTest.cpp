/*
 * Checks how a WebRequest turns the end of a transfer into its status, error and body, and which
 * addresses HttpService accepts. The request tests start no transfer: they hand the outcome to
 * Complete or Abort themselves and read the result back through the getters. Two parameterised
 * suites cover the choice of error, first from the status and transport error, then from the
 * announced length. Single tests cover the raw bytes and the rule that the first outcome is final.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/HttpService.h"

namespace {

using engine::WebRequest;

struct OutcomeCase {
  long status;
  const char* transportError;
  const char* expectedError;
};

class WebRequestOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// A transport error wins over the status: 200 with "Connection reset" still fails with that text.
// Without one, the status alone decides, and a redirect that ends the request counts as a failure,
// so 301 gives "HTTP 301".
TEST_P(WebRequestOutcomeTest, ErrorIsEmptyOnlyForASuccessfulAnswer) {
  const auto& c = GetParam();
  WebRequest request("https://example.com/x");
  EXPECT_FALSE(request.IsDone());
  request.Complete(c.status, "body", c.transportError);
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Status(), c.status);
  EXPECT_EQ(request.Error(), c.expectedError);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, WebRequestOutcomeTest,
    ::testing::Values(OutcomeCase{200, "", ""}, OutcomeCase{204, "", ""},
                      OutcomeCase{299, "", ""}, OutcomeCase{301, "", "HTTP 301"},
                      OutcomeCase{404, "", "HTTP 404"}, OutcomeCase{500, "", "HTTP 500"},
                      OutcomeCase{0, "Timeout was reached", "Timeout was reached"},
                      OutcomeCase{200, "Connection reset", "Connection reset"}));

struct LengthCase {
  const char* name;
  long status;
  // With no value the body is taken at whatever length it came; with one, its size must match
  // exactly.
  std::optional<std::uint64_t> announced;
  const char* expectedError;
  const char* expectedText;
};

class WebRequestLengthTest : public ::testing::TestWithParam<LengthCase> {};

// A cut transfer must never pass for the whole file.
TEST_P(WebRequestLengthTest, OnlyABodyOfTheAnnouncedLengthSucceeds) {
  const auto& c = GetParam();
  WebRequest request("https://example.com/x");
  request.Complete(c.status, "12345", "", c.announced);
  EXPECT_EQ(request.Error(), c.expectedError);
  EXPECT_EQ(request.Text(), c.expectedText);
}

// The body is five bytes in each case. A wrong length empties the text, but an error status is
// reported ahead of it and keeps the body, so 404 with 9 announced gives "HTTP 404" and "12345".
INSTANTIATE_TEST_SUITE_P(
    Lengths, WebRequestLengthTest,
    ::testing::Values(LengthCase{"Unannounced", 200, std::nullopt, "", "12345"},
                      LengthCase{"Matching", 200, 5, "", "12345"},
                      LengthCase{"Short", 200, 9, "Answer of 5 bytes where 9 were announced", ""},
                      LengthCase{"Long", 200, 2, "Answer of 5 bytes where 2 were announced", ""},
                      LengthCase{"ErrorStatusKeepsItsError", 404, 9, "HTTP 404", "12345"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebRequestTest, BytesAndTextShareTheBody) {
  WebRequest request("https://example.com/x");
  // The length is passed because the literal holds a zero byte; without it the string would end
  // after "a".
  const std::string body("a\0\xff", 3);
  request.Complete(200, body, "");
  EXPECT_EQ(request.Text(), body);
  ASSERT_EQ(request.Bytes().size(), 3u);
  EXPECT_EQ(request.Bytes()[1], 0u);
  // This also needs unsigned elements: a signed char would hold -1 here and not compare equal to
  // 0xff.
  EXPECT_EQ(request.Bytes()[2], 0xffu);
}

TEST(WebRequestTest, TheFirstOutcomeStays) {
  WebRequest aborted("https://example.com/x");
  aborted.Abort();
  // An answer that arrives after the abort must change neither the error nor the empty body.
  aborted.Complete(200, "late", "");
  EXPECT_EQ(aborted.Error(), "Request aborted");
  EXPECT_EQ(aborted.Text(), "");
  EXPECT_TRUE(aborted.IsAborted());

  WebRequest finished("https://example.com/x");
  finished.Complete(200, "ok", "");
  finished.Abort();
  EXPECT_EQ(finished.Error(), "");
  EXPECT_FALSE(finished.IsAborted());
}

TEST(HttpServiceTest, AcceptsOnlyHttpAndHttpsAddresses) {
  struct Case {
    const char* url;
    bool supported;
  };
  // The scheme matches in either case, but a host must follow it, and a space or line break at the
  // start or inside rejects the address.
  const Case cases[] = {
      {"http://example.com", true},     {"https://example.com/a?b=c", true},
      {"HTTPS://EXAMPLE.COM", true},    {"http://", false},
      {"ftp://example.com", false},     {"file:///etc/passwd", false},
      {"gopher://example.com", false},  {"example.com", false},
      {"", false},                      {"https://example.com/a b", false},
      {" https://example.com", false},  {"https://example.com/\r\nHost: x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::HttpService::IsSupportedUrl(c.url), c.supported) << c.url;
  }
}

}  // namespace
