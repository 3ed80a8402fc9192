#pragma once

#include <memory>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {

// Starts HTTP GET requests and, once per frame on the main thread, publishes
// the answers that arrived. This base has no network: every request fails.
class HttpService {
 public:
  virtual ~HttpService() = default;

  // Starts a GET of url. Anything but an http:// or https:// address fails at
  // once (the request is done with an error before Get returns).
  virtual std::shared_ptr<WebRequest> Get(std::string_view url);
  // Called once per frame in the input phase: answers become visible only here.
  virtual void Pump();

  // http:// or https:// (any case) followed by at least one character.
  static bool IsSupportedUrl(std::string_view url);

 protected:
  // A request that is done with the unsupported-address error, logged once per call.
  static std::shared_ptr<WebRequest> RejectUnsupported(std::string_view url);
};

}  // namespace engine
