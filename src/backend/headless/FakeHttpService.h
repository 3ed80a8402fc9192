#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpService.h"

namespace backend::headless {

// An HTTP service that answers from a script, a given number of pumps (frames)
// after the request, so tests step downloads frame by frame without a network.
class FakeHttpService : public engine::HttpService {
 public:
  struct Response {
    long status = 200;
    std::string body;
    // A transport error such as a timeout; the status is then usually 0.
    std::string error;
    // Pumps before the answer shows: 0 makes it visible on the first pump
    // after Get, never inside Get itself.
    int delayFrames = 0;
  };

  // Queues an answer for the next request of url; queued answers are used once each, in order.
  void Respond(std::string url, Response response);
  // The answer for url whenever its queue is empty.
  void RespondAlways(std::string url, Response response);
  // Every later answer for url announces this length, as a server's
  // Content-Length does, whatever its body holds.
  void AnnounceLength(std::string url, std::uint64_t length);

  using engine::HttpService::Get;
  // An answer over maxBytes fails as a real client's would.
  std::shared_ptr<engine::WebRequest> Get(std::string_view url, std::size_t maxBytes) override;
  void Pump() override;

  // Every address passed to Get, in order, refused ones included.
  const std::vector<std::string>& RequestedUrls() const { return requestedUrls_; }
  // The cap each of those requests was made with, in the same order.
  const std::vector<std::size_t>& RequestedCaps() const { return requestedCaps_; }
  // Requests still waiting for their answer.
  int PendingCount() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    std::weak_ptr<engine::WebRequest> request;
    Response response;
    int framesLeft = 0;
    std::optional<std::uint64_t> announcedLength;
  };

  std::map<std::string, std::deque<Response>, std::less<>> queued_;
  std::map<std::string, Response, std::less<>> standing_;
  std::map<std::string, std::uint64_t, std::less<>> announced_;
  std::vector<Pending> pending_;
  std::vector<std::string> requestedUrls_;
  std::vector<std::size_t> requestedCaps_;
};

}  // namespace backend::headless
