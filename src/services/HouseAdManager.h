#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/ComponentClone.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class RawImage;
class VideoPlayer;
}  // namespace engine

// One promoted game of the house adverts, as a line of the data file gives it.
struct NativeData {
  std::string packageName;
  std::string storeUrl;
  std::string column3;
  std::string column4;
  std::string videoFile;
  std::string gameName;
  std::string column7;
  // The game was installed on the device when the line was read.
  bool installed = false;
};

// The scene data of a HouseAdManager, copied whole with it.
struct HouseAdManagerSettings {
  // File names of the version and data files in the shared house-advert
  // folder; the data file's cached copy keeps its name.
  std::string nativeVersionTextFile = "HouseAdVersion.txt";
  std::string nativeDataTextFile = "HouseAdData.txt";
  // Shows of an entry before the panels move on, untapped and tapped.
  int defaultShowNum = 3;
  int clickedShowNum = 6;
  // Logs every data line and every entry's install state while parsing.
  bool showLog = false;
};

// Fetches the list of our other games to promote from the web folder, keeps
// a copy in the cache, and decides which of them the house advert panels
// show and when they move on. The lists and flags are shared by every panel
// and outlive scene changes.
class HouseAdManager : public engine::ComponentClone<HouseAdManager>, public HouseAdManagerSettings {
 public:
  // What a data file holds.
  struct ParsedData {
    std::string videoFolderUrl;
    std::vector<NativeData> boost;
    std::vector<NativeData> normal;
    // Each section holds at least one game that is not installed.
    bool showBoost = false;
    bool showNormal = false;
  };

  // Which entry a panel shows, as the rotation rule decides it.
  struct Choice {
    int index = 0;
    // The entry's content must be loaded (new entry, or the panel asked).
    bool load = false;
    // The rotation moved on: the show count and the tap flag start afresh.
    bool moved = false;
  };

  static HouseAdManager* Instance();

  static const std::string& NativeVideoFolderUrl();
  static bool HaveToShowNativeBoost();
  static bool HaveToShowNativeNormal();
  static const std::vector<NativeData>& NativeBoostDatas();
  static const std::vector<NativeData>& NativeNormalDatas();
  static bool LoadedNativeData();
  // The date of the last version file read; none before.
  static engine::DateTime NativeVersionDate();

  // Raised when the download sequence has parsed the data; panels listen.
  static inline engine::Action<> LoadNativeDataEndAction;

  // Chooses the entry a panel shows and, when it must be loaded, starts
  // loading its video into video and writes its store address, title and
  // seventh column; needLoad is the panel's own flag, cleared once loaded.
  // Returns the index chosen. image is not used.
  static int LoadNativeData(engine::VideoPlayer* video, engine::RawImage* image, std::string& storeUrl,
                            std::string& gameName, std::string& column7, bool& needLoad);

  // The rotation rule on its own. A saved index outside the list wraps into it.
  static Choice ChooseNativeEntry(const std::vector<NativeData>& list, int savedIndex, int shows, bool clicked,
                                  bool needLoad, int defaultShowNum, int clickedShowNum);

  // Reads a data file. isInstalled answers whether a package is on the
  // device; with log every line and install state is logged.
  static ParsedData ParseNativeData(std::string_view text, const std::function<bool(std::string_view)>& isInstalled,
                                    bool log = false);
  // Puts a parse in place of the lists and flags before it (a second parse
  // in a run replaces the first), and says whether the lists may be used.
  static void ApplyNativeData(ParsedData data, bool loaded = true);

  // The addresses of the two remote files; empty while the web folder is not set.
  std::string VersionFileUrl() const;
  std::string DataFileUrl() const;
  // Where the data file's copy is kept.
  std::string DataCachePath() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  void LoadCachedNativeData();
  engine::Sequence UpdateNativeDataRoutine();
  // Parses text with the device's install check and marks the data loaded.
  void ParseAndApply(std::string_view text);
};
