#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessPlatform.h"
#include "data/DataManager.h"
#include "data/ResourceManager.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "services/PublishManager.h"
#include "support/SceneTestSupport.h"

namespace savedstate {

// Release 2024-06-01 at 10:00: the hour tells the house-advert date (which
// keeps it) from the last-access date (which does not).
inline constexpr std::string_view kPublishSettings = R"({
  "releaseYear": 2024, "releaseMonth": 6, "releaseDay": 1, "releaseHour": 10,
  "domain": "https://files.test.example", "controllerFolder": "controller", "gameFolder": "game"
})";

// A clean engine on the headless platform with an empty in-memory store, the
// publishing settings above, and a resource registry whose list lengths a
// test sets (stages, characters, colours).
class SavedStateTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    engine::Resources::Register(PublishManager::kDefaultSettingsPath, std::string(kPublishSettings));
    publish = engine::GameObject::Create("PublishManager")->AddComponent<PublishManager>();
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
  }

  void SetStageCount(int count) { resources->stageList.assign(static_cast<std::size_t>(count), nullptr); }
  void SetCharacterCount(int count) {
    resources->characterModelList.assign(static_cast<std::size_t>(count), nullptr);
  }
  void SetColorCount(int count) { resources->characterColorList.assign(static_cast<std::size_t>(count), {}); }

  // Loads the two name tables (one name a line) through a data manager.
  static void LoadNames(std::string make, std::string generated) {
    engine::Resources::Register("Data/english_names_make", std::move(make));
    engine::Resources::Register("Data/english_names_generated", std::move(generated));
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
  }

  void SetNow(engine::DateTime now) { platform.clock->SetNow(now); }

  static void SetLastAccess(engine::DateTime at) {
    engine::PlayerPrefs::SetInt("LastAccessYear", at.year);
    engine::PlayerPrefs::SetInt("LastAccessMonth", at.month);
    engine::PlayerPrefs::SetInt("LastAccessDay", at.day);
    engine::PlayerPrefs::SetInt("LastAccessHour", at.hour);
    engine::PlayerPrefs::SetInt("LastAccessMinute", at.minute);
  }

  backend::headless::HeadlessPlatform platform;
  PublishManager* publish = nullptr;
  ResourceManager* resources = nullptr;
};

}  // namespace savedstate
