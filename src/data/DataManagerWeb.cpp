// The web half of DataManager: downloads with retries and the local cache.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSecondsRealtime.h"

namespace fs = std::filesystem;

namespace {

// Plain ASCII ranges keep the locale out of the decision, and each byte of a multi-byte UTF-8
// letter is refused.
bool IsSafeFileCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// Exactly two decimal digits.
std::optional<int> TwoDigits(std::string_view piece) {
  // "07" gives 7, while "7", "007" and "+7" are refused, so a result is within 0 to 99.
  if (piece.size() != 2 || piece[0] < '0' || piece[0] > '9' || piece[1] < '0' || piece[1] > '9') {
    return std::nullopt;
  }
  return (piece[0] - '0') * 10 + (piece[1] - '0');
}

// The folder with links and dot segments resolved, without a trailing separator.
fs::path ResolvedFolder(const fs::path& folder, std::error_code& error) {
  // weakly_canonical resolves links in the part of the path that exists and keeps the rest, so a
  // subfolder not yet created can still be checked. On failure error is set and the path is empty.
  fs::path resolved = fs::weakly_canonical(folder, error).lexically_normal();
  // "/a/b/" has an empty last element and its parent path is "/a/b". The root has no file name
  // either and must stay as it is.
  if (!resolved.has_filename() && resolved != resolved.root_path()) resolved = resolved.parent_path();
  return resolved;
}

// Waits for the transfer to end, looking once a frame, starting next frame.
engine::Sequence AwaitTransfer(const std::shared_ptr<engine::WebRequest>& request) {
  do {
    co_await engine::NextFrame();
  } while (!request->IsDone());
}

// The cache files being downloaded now.
std::set<std::string>& LoadingFiles() {
  static std::set<std::string> files;
  // A static initialiser runs once, so the reset is registered a single time however often the set
  // is asked for.
  static const bool registered = (engine::StaticResets::Register([] { files.clear(); }), true);
  (void)registered;
  return files;
}

// Marks a cache file as being downloaded for as long as it lives; a
// sequence stopped halfway lets go of the mark with it.
class LoadingMark {
 public:
  // The set does not count marks: of two marks on one path, the first to go would release both.
  // Test IsLoadingCacheFile first, with no suspension in between.
  explicit LoadingMark(const fs::path& path) : path_(path.string()) { LoadingFiles().insert(path_); }
  ~LoadingMark() { LoadingFiles().erase(path_); }
  // A destroyed copy would erase the entry while the original still stands for a running download.
  LoadingMark(const LoadingMark&) = delete;
  LoadingMark& operator=(const LoadingMark&) = delete;

 private:
  std::string path_;
};

}  // namespace

// Paths are compared as text, so pass what ResolveCachePath returns; another spelling of the same
// file is not found.
bool DataManager::IsLoadingCacheFile(const fs::path& path) { return LoadingFiles().contains(path.string()); }

// A refused path, a missing file and a failed read all give nullopt. An unusable file is also
// deleted on the way, so a later download starts from nothing.
std::optional<std::string> DataManager::ReadCachedText(std::string_view localPath) {
  const std::optional<fs::path> path = ResolveCachePath(localPath);
  if (!path || !UsableCachedFile(*path)) return std::nullopt;
  // UsableCachedFile has closed its own descriptor, so the name is looked up afresh and O_NOFOLLOW
  // is needed here too.
  const int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[8192];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Tested after each append, so the text outgrows the limit by at most one buffer before the
    // loop stops. A file of exactly kMaxTextBytes passes.
    if (text.size() > kMaxTextBytes) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  if (!ok) {
    engine::Log::Error("The cached file " + path->string() + " cannot be read or is larger than " +
                       std::to_string(kMaxTextBytes) + " bytes; fetching it again");
    ::unlink(path->c_str());
    return std::nullopt;
  }
  return text;
}

// The folder of localPath must exist already, for instance through FindAndCreateFolder; the write
// does not create it. Whatever makes this return false has been logged by then.
bool DataManager::WriteCachedText(std::string_view localPath, std::string_view text) {
  const std::optional<fs::path> path = ResolveCachePath(localPath);
  if (!path) return false;
  return WriteFileAtomically(
      *path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Returns at once when the network is reachable. Otherwise it asks again every second without a
// limit, so the calling routine starts no request while the device stays offline.
engine::Sequence DataManager::WaitForInternet() {
  while (engine::Platform::Device().Reachability() == engine::NetworkReachability::NotReachable) {
    co_await engine::WaitForSecondsRealtime(1.0);
  }
}

// Tells failures that a repeat is unlikely to cure from passing ones. GetWithRetries counts them
// in a row and can stop on them before maxAttempts is reached.
bool DataManager::IsLastingFailure(const engine::WebRequest& request, std::size_t maxBytes) {
  if (request.Error().empty()) return request.Bytes().size() > maxBytes;
  return request.Status() == 404 || request.Status() == 410 ||
         engine::HttpService::IsTooLargeError(request.Error());
}

// An empty result means success. A transfer error hides the status, and a bad status hides the
// size, so the size message appears only for a 2xx answer.
std::string DataManager::FailureOf(const engine::WebRequest& request, std::size_t maxBytes) {
  if (!request.Error().empty()) return request.Error();
  if (request.Status() < 200 || request.Status() > 299) return "HTTP " + std::to_string(request.Status());
  if (request.Bytes().size() > maxBytes) {
    return "Response too large: " + std::to_string(request.Bytes().size()) + " bytes, at most " +
           std::to_string(maxBytes);
  }
  return {};
}

// A delay of 4 becomes 8, or the cap if that is smaller; a delay at the cap stays there.
double DataManager::NextRetryDelay(double delay) { return std::min(delay * 2.0, kMaxRetryDelay); }

// webUrl and answer stay references across the waits, so the caller must keep both alive until
// this ends. The routines below hold them in their own frames and await it. A null answer
// afterwards means that every attempt failed.
engine::Sequence DataManager::GetWithRetries(const std::string& webUrl, std::size_t maxBytes, int maxAttempts,
                                             bool logFailures, std::shared_ptr<engine::WebRequest>& answer) {
  // Cleared first, so an answer left from an earlier call cannot pass for success.
  answer.reset();
  std::shared_ptr<engine::WebRequest> request = engine::Platform::Http().Get(webUrl, maxBytes);
  double delay = kFirstRetryDelay;
  int tryNum = 0;
  int lastingNum = 0;
  for (;;) {
    co_await AwaitTransfer(request);
    const std::string failure = FailureOf(*request, maxBytes);
    if (failure.empty()) {
      answer = std::move(request);
      co_return;
    }
    const bool lasting = IsLastingFailure(*request, maxBytes);
    // Only consecutive lasting failures count: 404, timeout, 404 leaves lastingNum at 1 and tryNum
    // at 3.
    lastingNum = lasting ? lastingNum + 1 : 0;
    ++tryNum;
    // failure and lasting have been taken from the request, so it need not be held through the
    // delay.
    request.reset();
    const bool givingUp = tryNum >= maxAttempts || lastingNum >= kLastingFailureAttempts;
    // A lasting failure is logged once in all, when it is first seen.
    if (logFailures && (!lasting || lastingNum == 1)) engine::Log::Error(failure + " (" + webUrl + ")");
    if (givingUp) {
      // With logging on, a lasting failure already has its line. With logging off, this is the
      // only line the caller's failure leaves.
      if (!(logFailures && lasting)) {
        engine::Log::Error("Gave up downloading " + engine::Log::Quoted(webUrl) + " after " +
                           std::to_string(tryNum) + " attempts: " + failure);
      }
      co_return;
    }
    // Backing off spares a server that is down from a request every second;
    // real time, so a paused game still gets its download.
    co_await engine::WaitForSecondsRealtime(delay);
    delay = NextRetryDelay(delay);
    request = engine::Platform::Http().Get(webUrl, maxBytes);
  }
}

// The parameters are taken by value because the coroutine outlives the call that starts it. Text
// is appended on success only, and a failure leaves the buffer untouched; the WebText overload is
// the one that reports the outcome.
engine::Sequence DataManager::LoadWebTextRoutine(std::shared_ptr<std::string> result, std::string webUrl) {
  if (!result) {
    engine::Log::Error("LoadWebTextRoutine: no text buffer for " + webUrl);
    co_return;
  }
  co_await WaitForInternet();
  std::shared_ptr<engine::WebRequest> answer;
  co_await GetWithRetries(webUrl, kMaxTextBytes, kDownloadAttempts, true, answer);
  if (answer) result->append(answer->Text());
}

engine::Sequence DataManager::LoadWebTextRoutine(std::shared_ptr<WebText> result, std::string webUrl) {
  if (!result) {
    engine::Log::Error("LoadWebTextRoutine: no text buffer for " + webUrl);
    co_return;
  }
  // Cleared before the first wait, so a reused WebText does not show its previous outcome during
  // the new load. Its text is not cleared: new text follows the old.
  result->done = false;
  result->failed = false;
  co_await WaitForInternet();
  std::shared_ptr<engine::WebRequest> answer;
  co_await GetWithRetries(webUrl, kMaxTextBytes, kDownloadAttempts, true, answer);
  if (answer) result->text.append(answer->Text());
  result->failed = !answer;
  // Set last, so whoever sees done finds text and failed settled.
  result->done = true;
}

engine::Sequence DataManager::LoadWebTextAndParseRoutine(
    std::string webUrl, std::function<void(const std::string&)> parseFunction) {
  co_await WaitForInternet();
  std::shared_ptr<engine::WebRequest> answer;
  // Single failures go unlogged here, only the giving up is reported, and parseFunction is then
  // not called.
  co_await GetWithRetries(webUrl, kMaxTextBytes, kParseAttempts, false, answer);
  if (answer && parseFunction) parseFunction(answer->Text());
}

// finishLoadEvent runs only after the player has been given its source. A refused path, a failed
// download or write and a missing player all end the routine without it.
engine::Sequence DataManager::LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                        engine::ObjectRef<engine::VideoPlayer> video,
                                                        std::function<void()> finishLoadEvent) {
  const std::optional<fs::path> path = ResolveCachePath(localPath);
  if (!path) co_return;

  // Two panels asking for one video share its one download.
  while (IsLoadingCacheFile(*path)) co_await engine::NextFrame();
  // Checked after the wait, so the second panel finds the file that the first one stored. If that
  // download failed, the second makes its own.
  if (!UsableCachedFile(*path)) {
    // Nothing suspends between the loop above and this line, so two waiting sequences cannot both
    // go on to download. The mark ends with this block, before the player is touched.
    const LoadingMark mark(*path);
    std::shared_ptr<engine::WebRequest> answer;
    co_await GetWithRetries(webUrl, kMaxVideoBytes, kDownloadAttempts, true, answer);
    if (!answer || !WriteFileAtomically(*path, answer->Bytes())) co_return;
  }

  // Looked up only now because the player may have gone during the download; the file stays cached
  // either way.
  engine::VideoPlayer* player = video.Get();
  if (player == nullptr) {
    engine::Log::Error("LoadCachedWebVideoRoutine: no video player for " + path->string());
    co_return;
  }
  player->SetSource(path->string());
  if (!player->IsPrepared()) co_await engine::NextFrame();
  if (finishLoadEvent) finishLoadEvent();
}

// True only for a regular file with at least one byte. Type and size come from the opened
// descriptor, so they describe that file even if the name is replaced meanwhile. O_NONBLOCK keeps
// a pipe at this name from holding up the open.
bool DataManager::UsableCachedFile(const fs::path& path) {
  // O_NOFOLLOW: a link planted in the cache could point anywhere.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  // A missing file is the normal state before a first download, so it is not logged.
  if (fd < 0 && errno == ENOENT) return false;
  struct stat info {};
  const bool usable = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  // Taken before close, which may change errno.
  const std::string why = fd < 0 ? std::strerror(errno) : "not a file with content";
  if (fd >= 0) ::close(fd);
  if (usable) return true;
  engine::Log::Error("The cached file " + path.string() + " cannot be used (" + why + "); fetching it again");
  // A folder at the name stays; the write that follows then fails and says so.
  ::unlink(path.c_str());
  return false;
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds the
// old content or the new, never a part. The folder must exist. Both names are resolved against one
// folder descriptor, so they stay in the same folder throughout.
bool DataManager::WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const auto failed = [&](const std::string& why) {
    engine::Log::Error("Could not write the cache file " + path.string() + ": " + why);
    return false;
  };
  const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return failed(std::strerror(errno));

  // An unpredictable name that nothing can have planted beforehand.
  static std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string temporary;
  int fd = -1;
  // Only a name already taken earns another try; any other error would meet the next name as well.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = path.filename().string() + ".part-";
    for (int i = 0; i < 4; ++i) {
      const unsigned value = device();
      // The lowest four bits come first: 0x1f adds "f1" and then six zeros.
      for (int shift = 0; shift < 32; shift += 4) temporary += kHex[(value >> shift) & 0xf];
    }
    fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const std::string why = std::strerror(errno);
    ::close(folder);
    return failed(why);
  }

  std::size_t written = 0;
  // write may take fewer bytes than offered: if 6 of 10 go through, the next call starts at offset
  // 6 with 4.
  while (written < bytes.size()) {
    const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    written += static_cast<std::size_t>(step);
  }
  // Synced before the rename, so a crash leaves the old name or the whole file.
  bool ok = written == bytes.size() && ::fsync(fd) == 0;
  std::string why = ok ? std::string() : std::string(std::strerror(errno ? errno : EIO));
  // Some file systems report a failed write only at close. An earlier error keeps its own message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  if (ok && ::renameat(folder, temporary.c_str(), folder, path.filename().c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) ::unlinkat(folder, temporary.c_str(), 0);
  // Flushes the folder entry, so that the rename itself outlasts a power cut. The file is in place
  // by now, so the result is not used.
  if (ok) ::fsync(folder);
  ::close(folder);
  return ok ? true : failed(why);
}

// The query stays: "a/b.png?v=2" gives "b.png?v=2". A URL ending in a slash gives an empty name.
std::string DataManager::GetFileNameFromUrl(std::string_view url) {
  const std::size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// Whatever follows the last slash counts as a file name, so "a/b/c" creates only "a/b/".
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
    // Empty pieces are kept, so "24..15" makes three pieces and fails in TwoDigits.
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

// "img/a b.png?v=2" gives "a_b.png". The query goes first, so a slash inside it is not mistaken
// for a folder.
std::optional<std::string> DataManager::GetSafeFileName(std::string_view name) {
  name = name.substr(0, name.find_first_of("?#"));
  const std::size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string safe(name);
  std::replace_if(
      safe.begin(), safe.end(), [](char c) { return !IsSafeFileCharacter(c); }, '_');
  // Dots are allowed characters, so these two folder names need a test of their own.
  if (safe.empty() || safe == "." || safe == "..") return std::nullopt;
  return safe;
}

fs::path DataManager::CacheFolder() { return fs::path(engine::Platform::Application().TemporaryCachePath()); }

// Runs each time a path is resolved, so a cache folder removed in the meantime is made again.
bool DataManager::PrepareCacheFolder() {
  const fs::path folder = CacheFolder();
  if (folder.empty()) {
    engine::Log::Error("There is no cache folder, so nothing is cached");
    return false;
  }
  std::error_code error;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
  // mkdir makes the folder private from the start. One that exists already is judged by the checks
  // below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    engine::Log::Error("Could not create the cache folder " + folder.string() + ": " + std::strerror(errno));
    return false;
  }
  struct stat info {};
  // lstat describes a link itself, so a link to a folder is refused.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    engine::Log::Error("Refused the cache folder " + folder.string() + ": not a folder of this user's own");
    return false;
  }
  // Others must not read what this user downloaded, nor plant names in it.
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    engine::Log::Error("Refused the cache folder " + folder.string() + ": others may write in it");
    return false;
  }
  return true;
}

// With the cache at /data/cache, "/data/cache/img/a.png?v=1" gives /data/cache/img/a.png, while
// "/data/cache/../x/b.png" resolves to /data/x and is refused.
std::optional<fs::path> DataManager::ResolveCachePath(std::string_view localPath) {
  if (!PrepareCacheFolder()) return std::nullopt;
  const std::string_view withoutQuery = localPath.substr(0, localPath.find_first_of("?#"));
  const std::optional<std::string> name = GetSafeFileName(withoutQuery);
  if (!name) {
    engine::Log::Error("Refused the cache file \"" + std::string(localPath) + "\": no usable file name");
    return std::nullopt;
  }
  fs::path folder = fs::path(withoutQuery).parent_path();
  // A bare name means the working directory, not the cache folder, and passes only if that
  // directory lies within the cache.
  if (folder.empty()) folder = ".";

  std::error_code error;
  const fs::path root = ResolvedFolder(CacheFolder(), error);
  // A second call that succeeds would clear the first one's error, so it is skipped after a
  // failure.
  const fs::path resolved = error ? fs::path() : ResolvedFolder(folder, error);
  const fs::path inside = resolved.lexically_relative(root);
  // The relative path is "." for the cache folder itself and "img" for a subfolder; a leading ".."
  // means outside. Whole path elements are compared, so /data/cache2 does not count as inside
  // /data/cache.
  const bool outside = error || CacheFolder().empty() || inside.empty() || *inside.begin() == "..";
  if (outside) {
    engine::Log::Error("Refused the cache file \"" + std::string(localPath) +
                       "\": outside the cache folder " + CacheFolder().string());
    return std::nullopt;
  }
  return resolved / *name;
}
