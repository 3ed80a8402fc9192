/*
 * Moves a request once from running to done: whichever of Abort and Complete comes first fixes the
 * outcome, and later calls change nothing.
 */
#include "engine/net/WebRequest.h"

#include <utility>

namespace engine {

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

std::span<const std::uint8_t> WebRequest::Bytes() const {
  return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::Abort() {
  if (done_) return;
  aborted_ = true;
  done_ = true;
  error_ = "Request aborted";
}

void WebRequest::Complete(long status, std::string body, std::string error,
                          std::optional<std::uint64_t> announcedLength) {
  if (done_) return;
  status_ = status;
  // A transport error passed in wins over the status: 404 with an empty error becomes "HTTP 404".
  if (error.empty() && (status < 200 || status > 299)) error = "HTTP " + std::to_string(status);
  if (error.empty() && announcedLength && *announcedLength != body.size()) {
    // With 10 bytes announced and 7 received, the partial body is dropped.
    error = "Answer of " + std::to_string(body.size()) + " bytes where " + std::to_string(*announcedLength) +
            " were announced";
    body.clear();
  }
  body_ = std::move(body);
  error_ = std::move(error);
  done_ = true;
}

}  // namespace engine
