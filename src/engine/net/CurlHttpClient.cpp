/*
 * Runs HTTP GETs on one background thread through curl's multi interface, while the requests
 * themselves are touched only by the main thread. Get records a request under a fresh id and
 * queues a job; the worker thread starts it, drives the transfer and stores the outcome under the
 * same id. Pump carries finished outcomes back to the requests, so it must be called regularly for
 * them to complete. Jobs, cancellations and results cross between the threads in mutex-guarded
 * vectors, and curl_multi_wakeup cuts the worker's poll short when there is something new.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  // curl's global setup is process-wide, so it runs once however many workers are built, and
  // before any of them makes a handle.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Job {
  std::uint64_t id = 0;
  std::string url;
  std::size_t maxBytes = 0;
};

// On success error stays empty and body holds the answer; on failure body stays empty. status is 0
// when no response arrived, and announcedLength is empty when the server gave no length.
struct Result {
  std::uint64_t id = 0;
  long status = 0;
  std::string body;
  std::string error;
  std::optional<std::uint64_t> announcedLength;
};

bool IsHttps(std::string_view url) {
  if (url.size() < 8) return false;
  for (std::size_t i = 0; i < 8; ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != "https://"[i]) return false;
  }
  return true;
}

// One running transfer, owned by the worker thread.
struct Transfer {
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool oversized = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // body never grows past cap, so the subtraction cannot wrap. With cap 10 and 8 bytes held, a
  // 3-byte chunk exceeds the 2 left and is refused whole.
  if (bytes > transfer.cap - transfer.body.size()) {
    transfer.oversized = true;
    return 0;  // makes curl stop with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

}  // namespace

class CurlHttpClient::Worker {
 public:
  explicit Worker(Options options) : options_(options) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // The thread starts last because Run uses multi_ straight away; without a multi handle there
    // is no thread to join.
    if (multi_ != nullptr) thread_ = std::thread([this] { Run(); });
  }

  ~Worker() {
    if (multi_ == nullptr) return;
    // Set before the wakeup, so the woken loop sees it and ends. The join must come before the
    // cleanup because Run still uses multi_ to release its transfers.
    stop_ = true;
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  bool Usable() const { return multi_ != nullptr; }

  // Main thread: ids and the requests they answer.
  std::uint64_t NextId() { return ++lastId_; }
  void Track(std::uint64_t id, const std::shared_ptr<WebRequest>& request) {
    outstanding_.emplace(id, request);
  }

  // Main thread: drops transfers nobody waits for any more, then publishes
  // the answers that arrived since the last pump.
  void Pump() {
    for (auto it = outstanding_.begin(); it != outstanding_.end();) {
      const auto request = it->second.lock();
      if (!request || request->IsAborted()) {
        Cancel(it->first);
        it = outstanding_.erase(it);
      } else {
        ++it;
      }
    }
    TakeResults(arrived_);
    for (auto& result : arrived_) {
      const auto it = outstanding_.find(result.id);
      // A transfer can finish before its cancellation reaches the worker; its id is already gone
      // here and the late answer is discarded.
      if (it == outstanding_.end()) continue;
      if (const auto request = it->second.lock()) {
        request->Complete(result.status, std::move(result.body), std::move(result.error), result.announcedLength);
      }
      outstanding_.erase(it);
    }
    arrived_.clear();
  }

  void Submit(Job job) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

  void Cancel(std::uint64_t id) {
    {
      std::lock_guard lock(mutex_);
      cancelled_.push_back(id);
    }
    curl_multi_wakeup(multi_);
  }

  // Swaps the finished answers into `out` (emptied first).
  void TakeResults(std::vector<Result>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    out.swap(finished_);
  }

  // Only reports that results are waiting; Pump must still deliver them. Returns at once if some
  // are already there, and false when maxWait passes first.
  bool WaitForResults(std::chrono::milliseconds maxWait) {
    std::unique_lock lock(mutex_);
    return resultReady_.wait_for(lock, maxWait, [this] { return !finished_.empty(); });
  }

 private:
  void Run() {
    std::vector<Job> jobs;
    std::vector<std::uint64_t> cancels;
    while (!stop_) {
      {
        std::lock_guard lock(mutex_);
        jobs.swap(incoming_);
        cancels.swap(cancelled_);
      }
      // Starts come before drops: a job submitted and cancelled within one round is started, then
      // removed. The other way round, the cancellation would find nothing and the transfer would
      // run on.
      for (auto& job : jobs) Start(std::move(job));
      jobs.clear();
      for (const auto id : cancels) Drop(id);
      cancels.clear();

      int running = 0;
      curl_multi_perform(multi_, &running);
      Collect();
      // Sleeps until there is socket activity, a wakeup or 200 ms have passed. A wakeup sent just
      // before this call still ends it early, so a job queued since the swap does not wait out the
      // timeout.
      curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
    }
    // Transfers still running at shutdown are released without publishing a result.
    for (auto& [id, transfer] : transfers_) {
      curl_multi_remove_handle(multi_, transfer->easy);
      curl_easy_cleanup(transfer->easy);
    }
    transfers_.clear();
  }

  void Start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->cap = std::min(job.maxBytes, options_.maxResponseBytes);
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
      Publish(Result{job.id, 0, {}, "Could not start the transfer", std::nullopt});
      return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects must keep the scheme of the first url: https may not fall to http, and http may
    // not move to https either.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(job.url) ? "https" : "http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options_.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    // Lets curl refuse early when the announced size is over the cap; WriteBody catches bodies
    // whose length was not known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->cap));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.lowSpeedTime.count()));
    // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    // curl keeps raw pointers to the Transfer. Holding it by unique_ptr keeps its address fixed
    // when the map rehashes, and it must outlive the easy handle.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      Publish(Result{job.id, 0, {}, "Could not start the transfer", std::nullopt});
      return;
    }
    transfers_.emplace(job.id, std::move(transfer));
  }

  // Unknown ids are ignored, since the transfer may have finished already. The handle leaves the
  // multi handle before it is cleaned up, and the Transfer it points to goes last.
  void Drop(std::uint64_t id) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
  }

  void Collect() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (transfer == nullptr) continue;

      Result result;
      result.id = transfer->id;
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &result.status);
      const CURLcode code = message->data.result;
      const std::string curlError = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                                     : std::string(curl_easy_strerror(code));
      // Tested first, because a body stopped by WriteBody would otherwise be reported as a plain
      // write error.
      if (transfer->oversized || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = HttpService::TooLargeError(transfer->cap);
      } else if (code == CURLE_UNSUPPORTED_PROTOCOL && result.status >= 300 && result.status <= 399) {
        result.error = "Redirect to another scheme refused (" + curlError + ")";
      } else if (code != CURLE_OK) {
        result.error = curlError;
      } else {
        // Any HTTP status lands here, so a 404 arrives with its body and no error; judging the
        // status is left to the request's user.
        result.body = std::move(transfer->body);
        curl_off_t length = -1;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length >= 0) {
          result.announcedLength = static_cast<std::uint64_t>(length);
        }
      }
      // Copied out because Drop destroys the transfer and invalidates the message; everything
      // needed from them must be in result by now.
      const std::uint64_t id = transfer->id;
      Drop(id);
      Publish(std::move(result));
    }
  }

  void Publish(Result result) {
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(result));
    }
    resultReady_.notify_all();
  }

  const Options options_;
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};

  // Guards incoming_, cancelled_ and finished_, the vectors both threads use.
  std::mutex mutex_;
  std::condition_variable resultReady_;
  std::vector<Job> incoming_;
  std::vector<std::uint64_t> cancelled_;
  std::vector<Result> finished_;

  // Worker thread only.
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;

  // Main thread only.
  std::uint64_t lastId_ = 0;
  // Weak, so tracking does not keep a request alive: once callers let go of it, the next Pump
  // cancels its transfer.
  std::unordered_map<std::uint64_t, std::weak_ptr<WebRequest>> outstanding_;
  std::vector<Result> arrived_;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : worker_(std::make_unique<Worker>(options)) {
  if (!worker_->Usable()) Log::Error("CurlHttpClient: libcurl could not start; every request will fail");
}

// Defined here, where Worker is a complete type, as unique_ptr needs to delete it.
CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<WebRequest> CurlHttpClient::Get(std::string_view url, std::size_t maxBytes) {
  if (!IsSupportedUrl(url)) return RejectUnsupported(url);
  auto request = std::make_shared<WebRequest>(std::string(url));
  if (!worker_->Usable()) {
    // Fails the request at once, as no worker thread exists to answer it.
    request->Complete(0, {}, "No network service");
    return request;
  }
  const std::uint64_t id = worker_->NextId();
  worker_->Track(id, request);
  worker_->Submit(Job{id, std::string(url), maxBytes});
  return request;
}

void CurlHttpClient::Pump() { worker_->Pump(); }

bool CurlHttpClient::WaitForResults(std::chrono::milliseconds maxWait) {
  return worker_->WaitForResults(maxWait);
}

}  // namespace engine
