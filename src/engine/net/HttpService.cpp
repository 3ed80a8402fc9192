/*
 * Answers each GET without a network: supported or not, the address yields a request that Complete
 * has already ended with status 0 and an error. The address check and the size error text are
 * static, so services overriding Get can share them.
 */
#include "engine/net/HttpService.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// lowerPrefix must already be lower case, since only text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
  }
  return true;
}

}  // namespace

bool HttpService::IsSupportedUrl(std::string_view url) {
  for (const char c : url) {
    // Bytes from 0x80 up pass; without the cast they would be negative where char is signed and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return (StartsWithNoCase(url, "http://") && url.size() > 7) ||
         (StartsWithNoCase(url, "https://") && url.size() > 8);
}

std::shared_ptr<WebRequest> HttpService::RejectUnsupported(std::string_view url) {
  Log::Error("Web request refused, only http and https are supported: " + Log::Quoted(url));
  auto request = std::make_shared<WebRequest>(std::string(url));
  request->Complete(0, {}, "Unsupported URL: only http and https are allowed");
  return request;
}

std::string HttpService::TooLargeError(std::size_t maxBytes) {
  return "Response larger than " + std::to_string(maxBytes) + " bytes";
}

// Matches the opening words of TooLargeError, so both texts must change together.
bool HttpService::IsTooLargeError(std::string_view error) { return error.starts_with("Response larger than "); }

std::shared_ptr<WebRequest> HttpService::Get(std::string_view url, std::size_t /*maxBytes*/) {
  if (!IsSupportedUrl(url)) return RejectUnsupported(url);
  auto request = std::make_shared<WebRequest>(std::string(url));
  request->Complete(0, {}, "No network service");
  return request;
}

void HttpService::Pump() {}

}  // namespace engine
