/*
 * Checks how JSON settings become a release date, a domain and folders, and what is kept when the
 * file is missing or a value is bad. Tests register settings text under the default path, then
 * either create the component, which loads it, or call LoadSettings on a bare object. Registered
 * resources outlive a single test, so the fixture resets them before and after. Log captures are
 * opened before the load, because the messages are written during it.
 */
#include "services/PublishManager.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::DateTime;

class PublishManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::ResetForTests();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Resources::ResetForTests();
  }

  // Registering again under the same path replaces the earlier text; the tests that load twice
  // rely on that.
  static void Settings(std::string json) {
    engine::Resources::Register(PublishManager::kDefaultSettingsPath, std::move(json));
  }
  // The settings are read while the component is being added, so callers can check values without
  // stepping the runtime. Text to be read must be registered first.
  static PublishManager* Create() {
    return engine::GameObject::Create("PublishManager")->AddComponent<PublishManager>();
  }
};

TEST_F(PublishManagerTest, ReadsTheSettingsFileWhenCreated) {
  Settings(R"({"releaseYear": 2025, "releaseMonth": 2, "releaseDay": 28, "releaseHour": 17,
               "domain": "https://files.test.example", "controllerFolder": "shared/controller",
               "gameFolder": "seafeast", "androidProductPage": "market://details?id=test"})");
  engine::LogCapture log;
  const PublishManager* manager = Create();

  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(PublishManager::Instance(), manager);
  // The settings go down to the hour only, so minutes and seconds are zero: hour 17 gives
  // 17:00:00.
  EXPECT_EQ(PublishManager::ReleaseDate(), (DateTime{2025, 2, 28, 17, 0, 0}));
  EXPECT_EQ(manager->releaseHour, 17);
  EXPECT_EQ(PublishManager::Domain(), "https://files.test.example");
  EXPECT_EQ(PublishManager::ControllerFolder(), "shared/controller");
  EXPECT_EQ(PublishManager::GameFolder(), "seafeast");
  EXPECT_EQ(manager->androidProductPage, "market://details?id=test");
}

TEST_F(PublishManagerTest, PlainHttpIsTakenOnlyForThisMachine) {
  for (const char* local : {"http://127.0.0.1:8765", "http://localhost:8000/web"}) {
    Settings(std::string(R"({"domain": ")") + local + "\"}");
    PublishManager probe;
    engine::LogCapture log;
    ASSERT_TRUE(probe.LoadSettings(PublishManager::kDefaultSettingsPath));
    EXPECT_EQ(probe.domain, local);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(PublishManagerTest, ADevelopersFileIsReadOverTheShippedOne) {
  Settings(R"({"domain": "", "controllerFolder": "controller", "gameFolder": "game"})");
  const std::string path = ::testing::TempDir() + "seafeast-publish-override.json";
  // The stream is a temporary, so it is closed at the end of this statement and the file is
  // complete before the manager reads it.
  std::ofstream(path) << R"({"domain": "http://127.0.0.1:8765"})";
  // Must come before Create, which reads both files. The override names only the domain, so the
  // two folders still come from the registered text.
  PublishManager::SetSettingsOverride(path);
  Create();
  EXPECT_EQ(PublishManager::Domain(), "http://127.0.0.1:8765");
  EXPECT_EQ(PublishManager::ControllerFolder(), "controller") << "what the file leaves out stays as shipped";
  std::remove(path.c_str());
}

TEST_F(PublishManagerTest, TheShippedSettingsAreValid) {
  // No text is registered here, so the load reaches the game's own settings file.
  engine::LogCapture log;
  Create();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_TRUE(PublishManager::ReleaseDate().IsValid());
  // The web folder points nowhere until a configuration names one.
  EXPECT_EQ(PublishManager::Domain(), "");
  EXPECT_FALSE(PublishManager::GameFolder().empty());
}

struct BadSettingsCase {
  const char* name;
  const char* json;
  // A fragment of the expected message, not the whole line.
  const char* logged;
};

void PrintTo(const BadSettingsCase& c, std::ostream* out) { *out << c.name; }

class BadSettingsTest : public PublishManagerTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(BadSettingsTest, IsLoggedAndLeavesTheValueAsItWas) {
  const BadSettingsCase& c = GetParam();
  Settings(R"({"domain": "https://good.test.example", "gameFolder": "game", "releaseYear": 2024,
               "releaseMonth": 1, "releaseDay": 1})");
  // One object is loaded twice, first with good values and then with the bad file, so anything the
  // second load wrongly took over would show in its fields.
  PublishManager probe;
  ASSERT_TRUE(probe.LoadSettings(PublishManager::kDefaultSettingsPath));

  Settings(c.json);
  engine::LogCapture log;
  probe.LoadSettings(PublishManager::kDefaultSettingsPath);
  // Exactly one message per bad file. Being an assertion, it also stops the test before front()
  // could be called on an empty list.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines().front().text.find(c.logged), std::string::npos) << log.Lines().front().text;
  EXPECT_EQ(probe.domain, "https://good.test.example");
  EXPECT_EQ(probe.gameFolder, "game");
  // The date is accepted or refused as a whole. In the ImpossibleDate case the year stays 2024,
  // and 30 February is not a date, so the month remains 1 although 2 would be valid alone.
  EXPECT_EQ((DateTime{probe.releaseYear, probe.releaseMonth, probe.releaseDay, probe.releaseHour, 0, 0}),
            (DateTime{2024, 1, 1, 0, 0, 0}));
}

// Two domains only resemble the local machine: in one the loopback digits begin a longer host
// name, in the other they stand before the "@" as a user name. The storeHosts rows are judged by
// the message and by the other fields staying put.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettingsTest,
    ::testing::Values(
        BadSettingsCase{"PlainHttpDomain", R"({"domain": "http://files.test.example"})", "not an https address"},
        BadSettingsCase{"PlainHttpLookingLikeLoopback", R"({"domain": "http://127.0.0.1.evil.example"})",
                        "not an https address"},
        BadSettingsCase{"DomainWithAUser", R"({"domain": "https://127.0.0.1@evil.example"})", "not an https address"},
        BadSettingsCase{"StoreHostsNotAList", R"({"storeHosts": "play.google.com"})", "storeHosts"},
        BadSettingsCase{"StoreHostWithAPath", R"({"storeHosts": ["play.google.com/x"]})", "storeHosts"},
        BadSettingsCase{"DomainWithAQuery", R"({"domain": "https://a.example?x=1"})", "not an https address"},
        BadSettingsCase{"FolderClimbingOut", R"({"gameFolder": "../other"})", "not a folder path"},
        BadSettingsCase{"FolderWithAnAddress", R"({"gameFolder": "https://evil.example"})", "not a folder path"},
        BadSettingsCase{"ImpossibleDate", R"({"releaseMonth": 2, "releaseDay": 30})", "is not a date"},
        BadSettingsCase{"YearAsText", R"({"releaseYear": "2024"})", "is not an integer"},
        BadSettingsCase{"FolderAsNumber", R"({"gameFolder": 3})", "is not a text"},
        BadSettingsCase{"NotJson", "release: 2024", "is not a JSON object"}));

TEST_F(PublishManagerTest, AMissingFileIsLoggedAndTheDefaultsServe) {
  // Points the resource root at a folder that does not exist, so the default path finds nothing.
  // The manager is still created and serves midnight on 1 January 2024.
  engine::Resources::SetRoot("/nonexistent-seafeast-assets");
  engine::LogCapture log;
  Create();
  EXPECT_TRUE(log.Contains("PublishManager: settings file \"Config/publish.json\" not found"));
  EXPECT_EQ(PublishManager::ReleaseDate(), (DateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_EQ(PublishManager::Domain(), "");
}

TEST_F(PublishManagerTest, BeforeAnyInstanceTheReleaseDateComesFromTheSettingsFile) {
  Settings(R"({"releaseYear": 2023, "releaseMonth": 7, "releaseDay": 4, "releaseHour": 9})");
  EXPECT_EQ(PublishManager::Instance(), nullptr);
  // With no instance to ask, the date is read from the settings on demand, hour included.
  EXPECT_EQ(PublishManager::ReleaseDate(), (DateTime{2023, 7, 4, 9, 0, 0}));
  EXPECT_EQ(PublishManager::Domain(), "");
}

TEST_F(PublishManagerTest, ASecondManagerDeactivatesItself) {
  Settings(R"({"releaseYear": 2023})");
  const PublishManager* first = Create();
  auto* second = engine::GameObject::Create("Second");
  second->AddComponent<PublishManager>();
  // Both results hold straight after the second component is added, with no frame in between: the
  // first stays the instance and the newcomer switches off its own object.
  EXPECT_EQ(PublishManager::Instance(), first);
  EXPECT_FALSE(second->ActiveSelf());
}

}  // namespace
