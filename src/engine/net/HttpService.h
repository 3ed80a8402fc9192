#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {

// Starts HTTP GET requests and, once per frame on the main thread, publishes
// the answers that arrived. This base has no network: every request fails.
class HttpService {
 public:
  virtual ~HttpService() = default;

  // The cap of an answer whose caller names none: a text.
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

  // Starts a GET of url. Anything but an http:// or https:// address fails at
  // once (the request is done with an error before Get returns). An answer
  // larger than maxBytes ends the request with TooLargeError.
  std::shared_ptr<WebRequest> Get(std::string_view url) { return Get(url, kDefaultMaxBytes); }
  virtual std::shared_ptr<WebRequest> Get(std::string_view url, std::size_t maxBytes);
  // Called once per frame in the input phase: answers become visible only here.
  virtual void Pump();

  // http:// or https:// (any case) followed by at least one character.
  static bool IsSupportedUrl(std::string_view url);
  // The error of an answer over its cap; every service uses this text.
  static std::string TooLargeError(std::size_t maxBytes);
  static bool IsTooLargeError(std::string_view error);

 protected:
  // A request that is done with the unsupported-address error, logged once per call.
  static std::shared_ptr<WebRequest> RejectUnsupported(std::string_view url);
};

}  // namespace engine
