#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One HTTP GET and its outcome, as the game polls it once per frame: not done
// until the service that made it publishes the answer on the main thread.
class WebRequest {
 public:
  explicit WebRequest(std::string url);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return url_; }
  bool IsDone() const { return done_; }
  // Empty while the request runs and when it succeeded.
  const std::string& Error() const { return error_; }
  // HTTP status of the answer; 0 until an answer arrived, or when none did.
  long Status() const { return status_; }
  const std::string& Text() const { return body_; }
  std::span<const std::uint8_t> Bytes() const;

  // Ends the request at once with the error "Request aborted"; the service
  // drops the transfer on its next pump and a late answer is ignored.
  void Abort();
  bool IsAborted() const { return aborted_; }

  // For services: publishes the outcome. A status outside 200..299 without a
  // transport error becomes the error "HTTP <status>"; a body shorter or
  // longer than the length the server announced becomes an error, so a cut
  // transfer is never taken for the whole file. Ignored once done.
  void Complete(long status, std::string body, std::string error,
                std::optional<std::uint64_t> announcedLength = std::nullopt);

 private:
  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool aborted_ = false;
};

}  // namespace engine
