// The web half of DataManager: downloads with retries and the local cache.
#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"

namespace fs = std::filesystem;

namespace {

bool IsSafeFileCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// Exactly two decimal digits.
std::optional<int> TwoDigits(std::string_view piece) {
  if (piece.size() != 2 || piece[0] < '0' || piece[0] > '9' || piece[1] < '0' || piece[1] > '9') {
    return std::nullopt;
  }
  return (piece[0] - '0') * 10 + (piece[1] - '0');
}

// The folder with links and dot segments resolved, without a trailing separator.
fs::path ResolvedFolder(const fs::path& folder, std::error_code& error) {
  fs::path resolved = fs::weakly_canonical(folder, error).lexically_normal();
  if (!resolved.has_filename() && resolved != resolved.root_path()) resolved = resolved.parent_path();
  return resolved;
}

// Waits for the transfer to end, looking once a frame, starting next frame.
engine::Sequence AwaitTransfer(const std::shared_ptr<engine::WebRequest>& request) {
  do {
    co_await engine::NextFrame();
  } while (!request->IsDone());
}

}  // namespace

engine::Sequence DataManager::WaitForInternet() {
  while (engine::Platform::Device().Reachability() == engine::NetworkReachability::NotReachable) {
    co_await engine::WaitForSecondsRealtime(1.0);
  }
}

std::string DataManager::FailureOf(const engine::WebRequest& request, std::size_t maxBytes) {
  if (!request.Error().empty()) return request.Error();
  if (request.Status() < 200 || request.Status() > 299) return "HTTP " + std::to_string(request.Status());
  if (request.Bytes().size() > maxBytes) {
    return "Response too large: " + std::to_string(request.Bytes().size()) + " bytes, at most " +
           std::to_string(maxBytes);
  }
  return {};
}

double DataManager::NextRetryDelay(double delay) { return std::min(delay * 2.0, kMaxRetryDelay); }

engine::Sequence DataManager::GetWithRetries(const std::string& webUrl, std::size_t maxBytes, int maxAttempts,
                                             bool logFailures, std::shared_ptr<engine::WebRequest>& answer) {
  answer.reset();
  std::shared_ptr<engine::WebRequest> request = engine::Platform::Http().Get(webUrl);
  double delay = kFirstRetryDelay;
  int tryNum = 0;
  for (;;) {
    co_await AwaitTransfer(request);
    const std::string failure = FailureOf(*request, maxBytes);
    if (failure.empty()) {
      answer = std::move(request);
      co_return;
    }
    if (logFailures) engine::Log::Error(failure + " (" + webUrl + ")");
    request.reset();
    if (maxAttempts > 0 && ++tryNum >= maxAttempts) co_return;
    // Backing off spares a server that is down from a request every second.
    co_await engine::WaitForSeconds(delay);
    delay = NextRetryDelay(delay);
    request = engine::Platform::Http().Get(webUrl);
  }
}

engine::Sequence DataManager::LoadWebTextRoutine(std::shared_ptr<std::string> result, std::string webUrl) {
  if (!result) {
    engine::Log::Error("LoadWebTextRoutine: no text buffer for " + webUrl);
    co_return;
  }
  co_await WaitForInternet();
  std::shared_ptr<engine::WebRequest> answer;
  co_await GetWithRetries(webUrl, kMaxTextBytes, 0, true, answer);
  if (answer) result->append(answer->Text());
}

engine::Sequence DataManager::LoadWebTextAndParseRoutine(
    std::string webUrl, std::function<void(const std::string&)> parseFunction) {
  co_await WaitForInternet();
  std::shared_ptr<engine::WebRequest> answer;
  co_await GetWithRetries(webUrl, kMaxTextBytes, kParseAttempts, false, answer);
  if (answer && parseFunction) parseFunction(answer->Text());
}

engine::Sequence DataManager::LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                        engine::ObjectRef<engine::VideoPlayer> video,
                                                        std::function<void()> finishLoadEvent) {
  const std::optional<fs::path> path = ResolveCachePath(localPath);
  if (!path) co_return;

  std::error_code error;
  // Only a plain file counts: a link planted in the cache could point anywhere.
  if (fs::symlink_status(*path, error).type() != fs::file_type::regular) {
    std::shared_ptr<engine::WebRequest> answer;
    co_await GetWithRetries(webUrl, kMaxVideoBytes, 0, true, answer);
    if (!answer || !WriteFileAtomically(*path, answer->Bytes())) co_return;
  }

  engine::VideoPlayer* player = video.Get();
  if (player == nullptr) {
    engine::Log::Error("LoadCachedWebVideoRoutine: no video player for " + path->string());
    co_return;
  }
  player->SetSource(path->string());
  if (!player->IsPrepared()) co_await engine::NextFrame();
  if (finishLoadEvent) finishLoadEvent();
}

bool DataManager::WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  static std::uint64_t writes = 0;
  fs::path temporary = path;
  temporary += ".part" + std::to_string(++writes);
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out)
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temporary, error);
      engine::Log::Error("Could not write the cache file " + path.string());
      return false;
    }
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    engine::Log::Error("Could not write the cache file " + path.string());
    return false;
  }
  return true;
}

std::string DataManager::GetFileNameFromUrl(std::string_view url) {
  const std::size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

void DataManager::FindAndCreateFolder(std::string_view localPath) {
  const std::size_t slash = localPath.rfind('/');
  if (slash == std::string_view::npos) return;
  const fs::path folder(localPath.substr(0, slash + 1));
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  fs::create_directories(folder, error);
  if (error) engine::Log::Error("Could not create the folder " + folder.string() + ": " + error.message());
}

std::optional<engine::DateTime> DataManager::GetDateTime(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.size() < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view field = line.substr(0, line.find('\t'));

  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = field.find('.', start);
    pieces.push_back(
        field.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }

  std::optional<engine::DateTime> result;
  if (pieces.size() == 3 || pieces.size() == 4) {
    const auto year = TwoDigits(pieces[0]);
    const auto month = TwoDigits(pieces[1]);
    const auto day = TwoDigits(pieces[2]);
    const auto hour = pieces.size() == 4 ? TwoDigits(pieces[3]) : std::optional<int>(0);
    if (year && month && day && hour) {
      // Two-digit years are years of this century.
      engine::DateTime date{2000 + *year, *month, *day, *hour, 0, 0};
      if (date.IsValid()) result = date;
    }
  }
  if (!result) {
    engine::Log::Error("GetDateTime: \"" + std::string(field) + "\" is not a yy.MM.dd or yy.MM.dd.HH date");
  }
  return result;
}

std::optional<std::string> DataManager::GetSafeFileName(std::string_view name) {
  name = name.substr(0, name.find_first_of("?#"));
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string safe(name);
  std::replace_if(
      safe.begin(), safe.end(), [](char c) { return !IsSafeFileCharacter(c); }, '_');
  if (safe.empty() || safe == "." || safe == "..") return std::nullopt;
  return safe;
}

fs::path DataManager::CacheFolder() { return fs::path(engine::Platform::Application().TemporaryCachePath()); }

std::optional<fs::path> DataManager::ResolveCachePath(std::string_view localPath) {
  const std::string_view withoutQuery = localPath.substr(0, localPath.find_first_of("?#"));
  const std::optional<std::string> name = GetSafeFileName(withoutQuery);
  if (!name) {
    engine::Log::Error("Refused the cache file \"" + std::string(localPath) + "\": no usable file name");
    return std::nullopt;
  }
  fs::path folder = fs::path(withoutQuery).parent_path();
  if (folder.empty()) folder = ".";

  std::error_code error;
  const fs::path root = ResolvedFolder(CacheFolder(), error);
  const fs::path resolved = error ? fs::path() : ResolvedFolder(folder, error);
  const fs::path inside = resolved.lexically_relative(root);
  const bool outside = error || CacheFolder().empty() || inside.empty() || *inside.begin() == "..";
  if (outside) {
    engine::Log::Error("Refused the cache file \"" + std::string(localPath) +
                       "\": outside the cache folder " + CacheFolder().string());
    return std::nullopt;
  }
  return resolved / *name;
}
