#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/net/HttpService.h"

namespace engine {

// HTTP GET over libcurl: transfers run on a worker thread, and their answers
// reach the game's requests only inside Pump on the main thread. Certificates
// are always verified; only http and https are spoken, redirects included.
class CurlHttpClient : public HttpService {
 public:
  struct Options {
    // A larger answer ends the request with an error instead of filling memory.
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
    std::chrono::milliseconds connectTimeout{10'000};
    // Whole transfer, redirects included.
    std::chrono::milliseconds totalTimeout{60'000};
    int maxRedirects = 3;
  };

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  // Stops the worker; transfers still running are dropped unanswered.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<WebRequest> Get(std::string_view url) override;
  void Pump() override;

  // Blocks until an answer waits for Pump or maxWait has passed; true when
  // one waits. For tools and tests that have no frame loop to wait in.
  bool WaitForResults(std::chrono::milliseconds maxWait);

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
