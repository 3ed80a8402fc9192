#pragma once

#include <deque>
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

  std::shared_ptr<engine::WebRequest> Get(std::string_view url) override;
  void Pump() override;

  // Every address passed to Get, in order, refused ones included.
  const std::vector<std::string>& RequestedUrls() const { return requestedUrls_; }
  // Requests still waiting for their answer.
  int PendingCount() const { return static_cast<int>(pending_.size()); }

 private:
  struct Pending {
    std::weak_ptr<engine::WebRequest> request;
    Response response;
    int framesLeft = 0;
  };

  std::map<std::string, std::deque<Response>, std::less<>> queued_;
  std::map<std::string, Response, std::less<>> standing_;
  std::vector<Pending> pending_;
  std::vector<std::string> requestedUrls_;
};

}  // namespace backend::headless
