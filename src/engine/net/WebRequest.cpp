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

void WebRequest::Complete(long status, std::string body, std::string error) {
  if (done_) return;
  status_ = status;
  body_ = std::move(body);
  if (error.empty() && (status < 200 || status > 299)) error = "HTTP " + std::to_string(status);
  error_ = std::move(error);
  done_ = true;
}

}  // namespace engine
