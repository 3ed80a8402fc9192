/*
 * Fetches the list of house adverts, keeps a cached copy and picks the entry a panel shows. Start
 * runs a sequence that reads the version file, takes the data from the cache or the web, parses it
 * into one shared state and then fires LoadNativeDataEndAction. The static getters and
 * LoadNativeData read that state, so they find empty lists until data has been applied.
 * LoadNativeData combines it with the index, show count and click flag saved in PlayerPrefsManager
 * to stay on an entry or move on.
 */
#include "services/HouseAdManager.h"

#include <memory>
#include <optional>
#include <utility>

#include "data/DataManager.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Singleton.h"
#include "engine/sequence/WaitForSecondsRealtime.h"
#include "engine/video/VideoPlayer.h"
#include "services/PublishManager.h"

namespace {

// Entry lines carry this many columns at least.
constexpr std::size_t kEntryColumns = 8;
// Put in front of package names that contain no dot.
constexpr std::string_view kPackagePrefix = "com.velmora.";
constexpr std::string_view kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";

struct SharedState {
  HouseAdManager::ParsedData data;
  bool loaded = false;
  engine::DateTime versionDate{};
};

// The first use also registers the reset, once per process. A reset assigns new contents to this
// same object, so references to it stay valid.
SharedState& State() {
  static SharedState state;
  static const bool registered = (engine::StaticResets::Register([] { HouseAdManager::ResetForTests(); }), true);
  (void)registered;
  return state;
}

// The returned views point into normalised, which must stay alive and unchanged while they are
// used. Only a carriage return directly before a line feed is dropped. There is always at least
// one line, even for empty text, and a final line feed adds an empty last line.
std::vector<std::string_view> SplitLines(std::string_view text, std::string& normalised) {
  normalised.clear();
  normalised.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    normalised.push_back(text[i]);
  }
  std::vector<std::string_view> lines;
  std::string_view rest = normalised;
  for (;;) {
    const std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// Empty columns are kept, so positions stay fixed: "a", two tabs and "b" give three columns with
// the middle one empty. The views share the storage of the line.
std::vector<std::string_view> SplitColumns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (;;) {
    const std::size_t tab = line.find('\t');
    columns.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return columns;
}

// A package name as a query value: anything but its plain characters escaped.
std::string QueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    // Unsigned, because a negative char would give a negative index into the hex digits. The byte
    // 0xC3 becomes %C3 and a space becomes %20.
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
        c == '-') {
      out.push_back(c);
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    }
  }
  return out;
}

// Needs at least kEntryColumns columns, which the caller checks; column 0 is not read. The package
// name is completed first because the fallback store address is built from it.
NativeData MakeEntry(const std::vector<std::string_view>& columns) {
  NativeData entry;
  entry.packageName = std::string(columns[1]);
  if (entry.packageName.find('.') == std::string::npos) entry.packageName.insert(0, kPackagePrefix);
  entry.storeUrl = std::string(columns[2]);
  if (entry.storeUrl.empty() || entry.storeUrl.find("http") == std::string::npos) {
    entry.storeUrl = std::string(kStoreDetailsPage) + QueryValue(entry.packageName);
  }
  entry.column3 = std::string(columns[3]);
  entry.column4 = std::string(columns[4]);
  entry.videoFile = std::string(columns[5]);
  entry.gameName = std::string(columns[6]);
  entry.column7 = std::string(columns[7]);
  return entry;
}

// Reads entries from the line after cursor's heading up to the next line
// that ends the section (column 1 empty or missing), leaving cursor on it.
bool ParseNativeSection(const std::vector<std::string_view>& lines, std::size_t& cursor,
                        std::vector<NativeData>& list, const std::function<bool(std::string_view)>& isInstalled,
                        bool log) {
  // Becomes true once one listed game is missing from the device; that result decides whether the
  // section has anything to show. An empty section gives false.
  bool notInstalled = false;
  ++cursor;
  while (cursor < lines.size()) {
    const std::string_view line = lines[cursor];
    if (log) engine::Log::Info(std::string(line));
    const std::vector<std::string_view> columns = SplitColumns(line);
    ++cursor;
    if (columns.size() < 2 || columns[1].empty()) {
      // Steps back onto the ending line, because the next call begins by skipping one line as its
      // heading. At the end of the text the cursor stays past the last line and the next call
      // reads nothing.
      --cursor;
      break;
    }
    // A short line is skipped without ending the section. The cursor has already moved on, so the
    // number logged counts lines from 1.
    if (columns.size() < kEntryColumns) {
      engine::Log::Warning("HouseAdManager: data line " + std::to_string(cursor) + " has " +
                           std::to_string(columns.size()) + " columns, fewer than " + std::to_string(kEntryColumns) +
                           "; skipped");
      continue;
    }
    NativeData entry = MakeEntry(columns);
    // Without a query function every entry counts as not installed. The answer is stored in the
    // entry and not asked again until the data is next parsed.
    entry.installed = isInstalled && isInstalled(entry.packageName);
    if (log) engine::Log::Info(entry.packageName + " is " + (entry.installed ? "installed" : "not installed"));
    if (!entry.installed) notInstalled = true;
    list.push_back(std::move(entry));
  }
  return notInstalled;
}

}  // namespace

HouseAdManager* HouseAdManager::Instance() { return engine::Singleton<HouseAdManager>::Instance(); }

// These getters hand out the shared state itself, so entries taken from the lists must not be held
// across ApplyNativeData, which replaces them.
const std::string& HouseAdManager::NativeVideoFolderUrl() { return State().data.videoFolderUrl; }
bool HouseAdManager::HaveToShowNativeBoost() { return State().data.showBoost; }
bool HouseAdManager::HaveToShowNativeNormal() { return State().data.showNormal; }
const std::vector<NativeData>& HouseAdManager::NativeBoostDatas() { return State().data.boost; }
const std::vector<NativeData>& HouseAdManager::NativeNormalDatas() { return State().data.normal; }
bool HouseAdManager::LoadedNativeData() { return State().loaded; }
engine::DateTime HouseAdManager::NativeVersionDate() { return State().versionDate; }

HouseAdManager::ParsedData HouseAdManager::ParseNativeData(std::string_view text,
                                                           const std::function<bool(std::string_view)>& isInstalled,
                                                           bool log) {
  ParsedData parsed;
  std::string normalised;
  const std::vector<std::string_view> lines = SplitLines(text, normalised);
  const std::vector<std::string_view> header = SplitColumns(lines[0]);
  if (header.size() >= 2) {
    parsed.videoFolderUrl = std::string(header[1]);
  } else {
    engine::Log::Warning("HouseAdManager: the data file's first line names no video folder");
  }
  std::size_t cursor = 1;
  parsed.showBoost = ParseNativeSection(lines, cursor, parsed.boost, isInstalled, log);
  parsed.showNormal = ParseNativeSection(lines, cursor, parsed.normal, isInstalled, log);
  return parsed;
}

void HouseAdManager::ApplyNativeData(ParsedData data, bool loaded) {
  State().data = std::move(data);
  State().loaded = loaded;
}

// Works only from its arguments and saves nothing; the caller stores the outcome. An empty list
// gives a default Choice.
HouseAdManager::Choice HouseAdManager::ChooseNativeEntry(const std::vector<NativeData>& list, int savedIndex,
                                                         int shows, bool clicked, bool needLoad, int defaultShowNum,
                                                         int clickedShowNum) {
  const int count = static_cast<int>(list.size());
  if (count == 0) return {};
  // The list may have shrunk, or switched from boost to normal, since the index was saved.
  int index = ((savedIndex % count) + count) % count;
  // A click switches to the other limit: with limits of 5 by default and 2 once clicked, an entry
  // shown twice stays if it was not clicked and gives way if it was. An entry whose game is
  // installed gives way whatever the count.
  const bool due = clicked ? shows >= clickedShowNum : shows >= defaultShowNum;
  if (!due && !list[static_cast<std::size_t>(index)].installed) {
    // An index wrapped back into range names a different entry than the saved one, so it is loaded
    // even if the caller did not ask: 5 in a list of 3 becomes 2.
    return {index, needLoad || index != savedIndex, false};
  }
  // Starts at the next entry and passes over installed games: from 0 in a list of 3 where entry 1
  // is installed it lands on 2. If all are installed, the lap ends where it began, on entry 1.
  index = (index + 1) % count;
  // At most one lap: a list of installed games only has nothing to move on to.
  for (int step = 0; step < count && list[static_cast<std::size_t>(index)].installed; ++step) {
    index = (index + 1) % count;
  }
  return {index, true, true};
}

// Returns the index of the entry in use, or 0 when there is no list to choose from. The strings
// and needLoad are written only when an entry is loaded, so the caller's values otherwise stay.
int HouseAdManager::LoadNativeData(engine::VideoPlayer* video, engine::RawImage* /*image*/, std::string& storeUrl,
                                   std::string& gameName, std::string& column7, bool& needLoad) {
  const ParsedData& data = State().data;
  if (data.showBoost && data.boost.empty()) return 0;
  if (data.showNormal && data.normal.empty()) return 0;
  const std::vector<NativeData>& list = data.showBoost ? data.boost : data.normal;
  if (list.empty()) return 0;

  const HouseAdManager* manager = Instance();
  // Copies the settings part of the live manager, or takes the defaults when there is none.
  const HouseAdManagerSettings settings =
      manager != nullptr ? static_cast<const HouseAdManagerSettings&>(*manager) : HouseAdManagerSettings{};
  const int saved = PlayerPrefsManager::NativeIndex();
  const Choice choice = ChooseNativeEntry(list, saved, PlayerPrefsManager::NativeShowNum(),
                                          PlayerPrefsManager::NativeClicked(), needLoad, settings.defaultShowNum,
                                          settings.clickedShowNum);
  // Shows and clicks are counted per entry, so both start afresh when the choice moves on.
  if (choice.moved) {
    PlayerPrefsManager::SetNativeShowNum(0);
    PlayerPrefsManager::SetNativeClicked(false);
  }
  if (choice.index != saved) PlayerPrefsManager::SetNativeIndex(choice.index);
  if (!choice.load) return choice.index;

  const NativeData& entry = list[static_cast<std::size_t>(choice.index)];
  // A video column containing "http" is a whole address; otherwise it is a file name below the
  // video folder, so "a.mp4" is fetched from the folder address plus "/a.mp4".
  const bool fullAddress = entry.videoFile.find("http") != std::string::npos;
  const std::string address = fullAddress ? entry.videoFile : data.videoFolderUrl + "/" + entry.videoFile;
  const std::optional<std::string> fileName =
      DataManager::GetSafeFileName(fullAddress ? DataManager::GetFileNameFromUrl(entry.videoFile) : entry.videoFile);
  if (video != nullptr) {
    // The panel shows its loading state until the new entry's video is ready.
    video->SetSource({});
    if (!fileName) {
      engine::Log::Error("HouseAdManager: the video " + engine::Log::Quoted(entry.videoFile) + " of " +
                         entry.packageName + " has no usable file name; showing no video");
    } else if (HouseAdManager* host = Instance()) {
      // The download runs as a sequence on the manager and goes on after this call returns.
      // Without a manager no video is started, though the texts below are still filled in.
      host->StartSequence(DataManager::LoadCachedWebVideoRoutine((DataManager::CacheFolder() / *fileName).string(),
                                                                 address, engine::ObjectRef<engine::VideoPlayer>(video),
                                                                 nullptr));
    }
  }
  storeUrl = entry.storeUrl;
  gameName = entry.gameName;
  column7 = entry.column7;
  // Tells the caller the load is done; left true, it would start the same video again on the next
  // call.
  needLoad = false;
  return choice.index;
}

// Empty when the domain or the controller folder is not set, which Start takes as the sign that
// there are no house adverts to fetch.
std::string HouseAdManager::VersionFileUrl() const {
  if (PublishManager::Domain().empty() || PublishManager::ControllerFolder().empty()) return {};
  return PublishManager::Domain() + "/" + PublishManager::ControllerFolder() + "/" + nativeVersionTextFile;
}

std::string HouseAdManager::DataFileUrl() const {
  if (PublishManager::Domain().empty() || PublishManager::ControllerFolder().empty()) return {};
  return PublishManager::Domain() + "/" + PublishManager::ControllerFolder() + "/" + nativeDataTextFile;
}

std::string HouseAdManager::DataCachePath() const { return (DataManager::CacheFolder() / nativeDataTextFile).string(); }

void HouseAdManager::ParseAndApply(std::string_view text) {
  ApplyNativeData(ParseNativeData(
      text, [](std::string_view package) { return DeviceManager::IsPackageInstalled(package); }, showLog));
}

// With no cached text the present state stays untouched.
void HouseAdManager::LoadCachedNativeData() {
  if (const std::optional<std::string> text = DataManager::ReadCachedText(DataCachePath())) ParseAndApply(*text);
}

engine::Sequence HouseAdManager::UpdateNativeDataRoutine() {
  // Both addresses are built before the first wait. The loop below then asks for a connection once
  // a second for as long as there is none.
  const std::string versionUrl = VersionFileUrl();
  const std::string dataUrl = DataFileUrl();
  while (!DeviceManager::InternetEnabled()) co_await engine::WaitForSecondsRealtime(1.0);

  auto version = std::make_shared<DataManager::WebText>();
  co_await DataManager::LoadWebTextRoutine(version, versionUrl);
  if (version->failed) {
    engine::Log::Error("HouseAdManager: no version file; the house adverts stay as they are");
    co_return;
  }
  // A version text that holds no date ends the update here, leaving lists and cache as they were.
  const std::optional<engine::DateTime> date = DataManager::GetDateTime(version->text);
  if (!date) co_return;
  State().versionDate = *date;

  std::optional<std::string> text;
  // The cache serves only if its saved date is at least the published one. If it cannot be read,
  // text stays empty and the download below takes over.
  if (PlayerPrefsManager::LastUpdateHouseAdNative() >= *date) text = DataManager::ReadCachedText(DataCachePath());
  if (!text) {
    auto data = std::make_shared<DataManager::WebText>();
    co_await DataManager::LoadWebTextRoutine(data, dataUrl);
    // Empty text counts as a failure, since applying it would wipe the present lists and caching
    // it would keep them empty.
    if (data->failed || data->text.empty()) {
      engine::Log::Error(std::string("HouseAdManager: the data file ") +
                         (data->failed ? "did not arrive" : "arrived empty") +
                         "; the house adverts stay as they are");
      co_return;
    }
    // The date says the cache is current, so it is saved only once the copy is.
    if (DataManager::WriteCachedText(DataCachePath(), data->text)) {
      PlayerPrefsManager::UpdateLastHouseAdNativeDate(*date);
    }
    // The downloaded text is used even if caching failed; the saved date is then unchanged, so a
    // later run downloads again.
    text = std::move(data->text);
  }
  // Applied before the event, so listeners read the new lists. The early exits above do not fire
  // it.
  ParseAndApply(*text);
  LoadNativeDataEndAction.Invoke();
}

void HouseAdManager::Awake() { engine::Singleton<HouseAdManager>::ClaimInstance(this); }

void HouseAdManager::Start() {
  // Only the instance that holds the singleton claim made in Awake fetches data; a duplicate does
  // nothing.
  if (Instance() != this) return;
  if (VersionFileUrl().empty()) {
    engine::Log::Debug("HouseAdManager: no web folder is set; no house adverts");
    return;
  }
  // Offline, the cached adverts are put in place at once, because the routine started below first
  // waits for a connection.
  if (!DeviceManager::InternetEnabled()) LoadCachedNativeData();
  StartSequence(UpdateNativeDataRoutine());
}

void HouseAdManager::OnDestroy() { engine::Singleton<HouseAdManager>::ReleaseInstance(this); }

void HouseAdManager::ResetForTests() {
  State() = SharedState{};
  // The event lives outside SharedState, so its listeners have to be cleared separately.
  LoadNativeDataEndAction.Clear();
}
