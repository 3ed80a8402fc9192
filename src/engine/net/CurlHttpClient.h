#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/net/HttpService.h"

namespace engine {

// HTTP GET over libcurl: transfers run on a worker thread, and their answers
// reach the game's requests only inside Pump on the main thread. Certificates
// are always verified; only http and https are spoken, and a redirect keeps
// the scheme the request started with, so https never falls back to http.
class CurlHttpClient : public HttpService {
 public:
  struct Options {
    // Ceiling over the cap each request names: a larger answer ends the
    // request with an error instead of filling memory.
    std::size_t maxResponseBytes = std::size_t{64} << 20;
    std::chrono::milliseconds connectTimeout{10'000};
    // Whole transfer, redirects included.
    std::chrono::milliseconds totalTimeout{60'000};
    int maxRedirects = 3;
    // A transfer slower than this many bytes per second for lowSpeedTime is
    // cut, so a dripping server cannot hold an attempt until totalTimeout.
    long lowSpeedBytesPerSecond = 100;
    std::chrono::seconds lowSpeedTime{15};
  };

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  // Stops the worker; transfers still running are dropped unanswered.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  using HttpService::Get;
  std::shared_ptr<WebRequest> Get(std::string_view url, std::size_t maxBytes) override;
  void Pump() override;

  // Blocks until an answer waits for Pump or maxWait has passed; true when
  // one waits. For tools and tests that have no frame loop to wait in.
  bool WaitForResults(std::chrono::milliseconds maxWait);

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
