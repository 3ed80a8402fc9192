#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpService.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/Sequence.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
class WebRequest;
}

// The game's text tables under "Data/", read once when the first manager is
// created and kept for the whole run, and the small web toolkit of the
// platform services: text downloads with retries, and video files kept in
// the local cache.
class DataManager : public engine::ComponentClone<DataManager> {
 public:
  // Larger answers count as failed downloads; the HTTP service is asked for
  // the same cap, so it stops such a transfer early.
  static constexpr std::size_t kMaxTextBytes = engine::HttpService::kDefaultMaxBytes;
  static constexpr std::size_t kMaxVideoBytes = std::size_t{16} << 20;
  // Real-time waits before the retries of a failed download: doubling from
  // the first to the last, so a pause of the game does not hold them.
  static constexpr double kFirstRetryDelay = 1.0;
  static constexpr double kMaxRetryDelay = 60.0;
  // Attempts of a text or video download before it gives up: a little over
  // six minutes of waits in all.
  static constexpr int kDownloadAttempts = 12;
  // Attempts of the download that hands its text to a parser before it gives up.
  static constexpr int kParseAttempts = 11;
  // A failure that another attempt will not mend (gone, not found, too
  // large) ends the download after this many attempts.
  static constexpr int kLastingFailureAttempts = 3;

  // A text download's outcome: done once it arrived or gave up, so an empty
  // answer is never mistaken for one still on its way.
  struct WebText {
    std::string text;
    bool done = false;
    bool failed = false;
  };

  static DataManager* Instance();

  static const std::vector<std::string>& CountryNames();
  static const std::vector<std::string>& CountryNamesHigh();
  static const std::vector<std::string>& EnglishNamesMake();
  static const std::vector<std::string>& EnglishNamesGenerated();

  // The text of the resource "Data/" + name; empty (and logged) when it is
  // missing or empty.
  static std::string GetStringFromLocalText(std::string_view name);

  // The two line rules. Both turn "\r\n" into "\n" and split at "\n"; a
  // country list keeps every piece, a name list keeps the first tab-separated
  // column of each line up to the first line where that column is empty.
  // A row that is not clean text (broken UTF-8, control characters) is logged
  // with the table's name and line number and keeps only its readable part,
  // so every row stays at its line's index.
  static std::vector<std::string> ReadCountryList(std::string_view table, std::string_view text);
  static std::vector<std::string> ReadNameList(std::string_view table, std::string_view text);

  // Appends the downloaded text to result; retries a failed download, giving
  // up (logged) after kDownloadAttempts, or kLastingFailureAttempts when the
  // failure lasts.
  static engine::Sequence LoadWebTextRoutine(std::shared_ptr<std::string> result, std::string webUrl);
  // The same, saying in result when the download has ended and whether it
  // gave up.
  static engine::Sequence LoadWebTextRoutine(std::shared_ptr<WebText> result, std::string webUrl);
  // Hands the downloaded text to parseFunction; gives up after
  // kParseAttempts failed attempts (kLastingFailureAttempts when the failure
  // lasts) with one log line.
  static engine::Sequence LoadWebTextAndParseRoutine(std::string webUrl,
                                                     std::function<void(const std::string&)> parseFunction);
  // Points video at the cached copy of webUrl at localPath, downloading it
  // first when there is none, or when the cached file cannot be opened or
  // is empty; then calls finishLoadEvent (may be empty). The file name is
  // made safe and the file must lie inside the cache folder. While one
  // routine downloads a file, another for the same file waits for it and
  // then uses its copy.
  static engine::Sequence LoadCachedWebVideoRoutine(std::string localPath, std::string webUrl,
                                                    engine::ObjectRef<engine::VideoPlayer> video,
                                                    std::function<void()> finishLoadEvent);

  // The part of url after its last "/"; the whole url without one.
  static std::string GetFileNameFromUrl(std::string_view url);
  // Creates the folder part of localPath (up to its last "/") with its parents.
  static void FindAndCreateFolder(std::string_view localPath);
  // The "yy.MM.dd" or "yy.MM.dd.HH" date at the start of text (first line,
  // first tab-separated column); years are 2000 + yy. None when malformed.
  static std::optional<engine::DateTime> GetDateTime(std::string_view text);

  // The text of the cached file at localPath (inside the cache folder, at
  // most kMaxTextBytes); none when there is no usable copy. A copy that
  // cannot be used is removed, so it is fetched again.
  static std::optional<std::string> ReadCachedText(std::string_view localPath);
  // Writes text to the cache file at localPath as one whole file; false (logged)
  // when it could not.
  static bool WriteCachedText(std::string_view localPath, std::string_view text);
  // Whether a routine is downloading the cache file at that path now.
  static bool IsLoadingCacheFile(const std::filesystem::path& path);

  // A name safe to keep in the cache folder: the last "/"-segment of name
  // without query ("?...") and fragment ("#..."), every character other than
  // letters, digits, ".", "_" and "-" turned into "_". None when that leaves
  // an empty name, "." or "..".
  static std::optional<std::string> GetSafeFileName(std::string_view name);
  // The folder downloaded files are kept in: the platform's cache folder.
  static std::filesystem::path CacheFolder();
  // Creates the cache folder (mode 0700) when it is missing; false (logged)
  // when it cannot be made, or when what stands there is not a folder of
  // this user's own (a link, another user's folder), which is never written.
  static bool PrepareCacheFolder();
  // localPath's folder with its name made safe, when that folder lies inside
  // the cache folder; none (logged) otherwise.
  static std::optional<std::filesystem::path> ResolveCachePath(std::string_view localPath);

  void Awake() override;
  void OnDestroy() override;

 private:
  // Waits in steps of one second of real time while the device is offline.
  static engine::Sequence WaitForInternet();
  // Empty when the request succeeded within the size cap, else why it failed.
  static std::string FailureOf(const engine::WebRequest& request, std::size_t maxBytes);
  // Whether another attempt cannot mend the failure: gone, not found, or over the cap.
  static bool IsLastingFailure(const engine::WebRequest& request, std::size_t maxBytes);
  static double NextRetryDelay(double delay);
  // Gets the address until an answer passes FailureOf, waiting longer after
  // each failure, and gives up after maxAttempts, or kLastingFailureAttempts
  // when the failure lasts. With logFailures each passing failure is logged
  // and a lasting one once; the give-up is always logged. Leaves the answer
  // in answer, or null when it gave up; to be awaited inline, since answer
  // lives in the caller.
  static engine::Sequence GetWithRetries(const std::string& webUrl, std::size_t maxBytes, int maxAttempts,
                                         bool logFailures, std::shared_ptr<engine::WebRequest>& answer);
  // Writes the bytes to a new file of an unpredictable name beside path
  // (created exclusively, never through a link), syncs it and renames it
  // over path, so neither a broken write nor a planted name leaves anything
  // but the whole file under the cached name.
  static bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
  // Whether the cached file at path can be opened and holds bytes; one that
  // cannot is removed (logged) so it is fetched again.
  static bool UsableCachedFile(const std::filesystem::path& path);
  static void LoadTables();
};
