#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/platform/DateTime.h"
#include "engine/scene/ComponentClone.h"

// The game's publishing settings: its release date, the maker's web root and
// the folders of the remote files, and the store pages. They are read from a
// settings file shipped with the game when the object is created.
class PublishManager : public engine::ComponentClone<PublishManager> {
 public:
  // The settings file under the asset root.
  static constexpr std::string_view kDefaultSettingsPath = "Config/publish.json";

  int releaseYear = 2024;
  int releaseMonth = 1;
  int releaseDay = 1;
  int releaseHour = 0;
  std::string domain;
  std::string controllerFolder;
  std::string gameFolder;
  std::string androidProductPage;
  std::string iosProductPage;
  // The outside pages the menus link to.
  std::string developerPage;
  std::string policyPage;
  std::string facebookPage;
  std::string twitterPage;
  std::string instagramPage;
  std::string tiktokPage;
  // Hosts whose pages a downloaded store address may open (the house
  // adverts' entries): matched whole, without case.
  std::vector<std::string> storeHosts;
  // Which settings file Awake reads, relative to the asset root.
  std::string settingsPath{kDefaultSettingsPath};

  static PublishManager* Instance();

  // Shows the no-internet caution when a page cannot open offline; the
  // common canvas, which lives above the services, installs it.
  static inline engine::Action<> OfflineCautionAction;

  // The release date built at creation, minute and second 0. Before any
  // instance exists it comes from the default settings file, read once.
  static engine::DateTime ReleaseDate();
  // Empty without an instance.
  static std::string Domain();
  static std::string ControllerFolder();
  static std::string GameFolder();

  // Opened through the platform's opener; only https:, http: and mailto:
  // addresses are handed on. The product and developer pages open offline
  // too; the others need the network and otherwise show the no-internet
  // caution instead. The answers say whether a page was opened.
  static void OpenProductPage();
  static void OpenDeveloperStore();
  static void OpenPolicyPage();
  static bool OpenFacebookPage();
  static bool OpenTwitterPage();
  static bool OpenInstagramPage();
  static bool OpenTikTokPage();
  // Whether an address may be opened: https, http or mailto, no spaces or
  // control characters.
  static bool IsOpenableAddress(std::string_view address);

  // Opens a store page named by downloaded data: only an https or http
  // address on one of storeHosts; anything else is logged and skipped.
  // The answer says whether it was opened.
  static bool OpenStoreAddress(std::string_view address);
  // Whether OpenStoreAddress opens that address.
  static bool IsStoreAddress(std::string_view address);

  // Replaces the settings file Awake reads with a file outside the assets
  // (a developer's configuration); empty goes back to the shipped one.
  static void SetSettingsOverride(std::string path);

  // Reads the settings file into the fields. A missing or broken file, and
  // each bad field, is logged and leaves the fields it concerns unchanged;
  // false when the file could not be used at all.
  bool LoadSettings(std::string_view path);
  // The same for a file anywhere on disk.
  bool LoadSettingsFile(const std::string& path);

  void Awake() override;
  void OnDestroy() override;

  static void ResetForTests();

 private:
  engine::DateTime BuildReleaseDate() const;
  bool LoadSettingsText(const std::string& text, std::string_view path);

  engine::DateTime releaseDate_;
};
