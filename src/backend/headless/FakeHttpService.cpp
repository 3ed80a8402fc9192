/*
 * Plays back scripted answers in two steps: Get chooses the answer at once and parks it in
 * pending_, and Pump counts it down and completes the request. Scripting done after a Get
 * therefore does not alter that request.
 */
#include "backend/headless/FakeHttpService.h"

#include <utility>

namespace backend::headless {

void FakeHttpService::Respond(std::string url, Response response) {
  queued_[std::move(url)].push_back(std::move(response));
}

void FakeHttpService::RespondAlways(std::string url, Response response) {
  standing_[std::move(url)] = std::move(response);
}

void FakeHttpService::AnnounceLength(std::string url, std::uint64_t length) {
  announced_[std::move(url)] = length;
}

std::shared_ptr<engine::WebRequest> FakeHttpService::Get(std::string_view url, std::size_t maxBytes) {
  requestedUrls_.emplace_back(url);
  requestedCaps_.push_back(maxBytes);
  if (!IsSupportedUrl(url)) return RejectUnsupported(url);

  Response response;
  // A used-up queue stays in the map, so it must also be checked for being empty before the
  // standing answer can apply.
  if (auto queued = queued_.find(url); queued != queued_.end() && !queued->second.empty()) {
    response = std::move(queued->second.front());
    queued->second.pop_front();
  } else if (auto standing = standing_.find(url); standing != standing_.end()) {
    response = standing->second;
  } else {
    // An address the test did not script behaves like a host that does not answer.
    response = Response{0, {}, "Could not resolve host (no scripted response)", 0};
  }
  std::optional<std::uint64_t> announced;
  if (auto length = announced_.find(url); length != announced_.end()) announced = length->second;
  // A body of exactly maxBytes still passes. Answers that already carry an error keep it.
  if (response.error.empty() && response.body.size() > maxBytes) {
    response.body.clear();
    response.error = TooLargeError(maxBytes);
    announced.reset();
  }

  auto request = std::make_shared<engine::WebRequest>(std::string(url));
  const int delay = response.delayFrames < 0 ? 0 : response.delayFrames;
  pending_.push_back(Pending{request, std::move(response), delay, announced});
  return request;
}

// With a delay of 2, two pumps count down and the third completes the request. Only a weak pointer
// is held, so a request its caller let go of is dropped unanswered.
void FakeHttpService::Pump() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    auto request = it->request.lock();
    if (!request || request->IsDone()) {
      it = pending_.erase(it);
      continue;
    }
    if (it->framesLeft > 0) {
      --it->framesLeft;
      ++it;
      continue;
    }
    request->Complete(it->response.status, std::move(it->response.body), std::move(it->response.error),
                      it->announcedLength);
    it = pending_.erase(it);
  }
}

}  // namespace backend::headless
