/*
 * Covers the loading of registered scenes: what is torn down, what survives, and when a load takes
 * effect. A load asked for between frames happens at once, while one asked for from inside a
 * component callback stays pending until a frame carries it out. Recorders write their callbacks
 * to the shared Trace, and the tests compare that list to fix the order of events. Tests that care
 * about just one phase clear the trace before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using scenetest::AddRecorder;
using scenetest::Mark;
using scenetest::Trace;

class SceneManagerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The lambda is the scene's builder, run when the scene is loaded. Title also makes a
    // template, so the tests can tell that templates go away with their scene.
    SceneManager::RegisterScene("Title", [](engine::Scene&) {
      AddRecorder(GameObject::Create("Logo"), "Logo");
      GameObject::CreateTemplate("Button");
    });
    SceneManager::RegisterScene("Game", [](engine::Scene&) { AddRecorder(GameObject::Create("World"), "World"); });
  }
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneAndKeepsPersistentObjects) {
  ASSERT_TRUE(SceneManager::LoadScene("Title"));
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Title");
  EXPECT_EQ(SceneManager::ActiveScene().TemplateCount(), 1);
  GameObject* manager = GameObject::Create("GameManager");
  AddRecorder(manager, "Manager");
  engine::DontDestroyOnLoad(manager);
  // Drops the callbacks from loading Title, so that the list below holds the switch alone. The
  // manager's absence from it shows that it was neither disabled nor destroyed.
  Trace().clear();

  ASSERT_TRUE(SceneManager::LoadScene("Game"));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"OnDisable Logo", "OnDestroy Logo", "Awake World", "OnEnable World"}));
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
  EXPECT_EQ(SceneManager::ActiveScene().TemplateCount(), 0);
  EXPECT_EQ(GameObject::Find("GameManager"), manager);
  EXPECT_EQ(GameObject::Find("Logo"), nullptr);
  // The two are the manager and World; Logo and the Button template no longer count.
  EXPECT_EQ(engine::ObjectStore::Count(), 2u);
  ASSERT_NE(SceneManager::PersistentSceneIfLoaded(), nullptr);
  EXPECT_EQ(manager->GetScene(), SceneManager::PersistentSceneIfLoaded());
}

TEST_F(SceneManagerTest, LoadRequestedDuringAFrameWaitsForItsEnd) {
  SceneManager::LoadScene("Title");
  auto* logo = GameObject::Find("Logo")->GetComponent<scenetest::Recorder>();
  // Runs inside the frame's update, so LoadScene may not tear down the very object whose callback
  // is running. The trace shows Logo still getting its LateUpdate before it is disabled.
  logo->onUpdate = [](scenetest::Recorder&) {
    SceneManager::LoadScene("Game");
    Mark(SceneManager::IsLoadPending() ? "pending" : "loaded");
  };
  engine::Runtime::Step(0.004f);
  engine::Runtime::Step(0.004f);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Awake Logo", "OnEnable Logo", "Start Logo", "Update Logo", "pending",
                                              "LateUpdate Logo", "OnDisable Logo", "OnDestroy Logo", "Awake World",
                                              "OnEnable World", "Start World", "Update World", "LateUpdate World"}));
}

TEST_F(SceneManagerTest, LoadRequestedFromAStepOutsideAFrameWaitsForTheNextFrame) {
  GameObject* object = GameObject::Create("Loader");
  // Being inactive holds back Awake, which leaves time to set onAwake; SetActive(true) then runs
  // it outside any frame.
  object->SetActive(false);
  AddRecorder(object, "Loader")->onAwake = [](scenetest::Recorder&) { SceneManager::LoadScene("Game"); };
  object->SetActive(true);
  EXPECT_TRUE(SceneManager::IsLoadPending());
  // The load hasn't happened yet, so this is still the name of the scene the test began in.
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Untitled");
  engine::Runtime::Step(0.004f);
  EXPECT_FALSE(SceneManager::IsLoadPending());
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
  EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadStartsAgain) {
  SceneManager::LoadScene("Title");
  engine::Runtime::Step(0.25f);
  EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), 0.25f, 1e-5f);
  SceneManager::LoadScene("Game");
  EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), 0.0f, 1e-5f);
  engine::Runtime::Step(0.125f);
  EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), 0.125f, 1e-5f);
  // Game time runs on across the load: 0.25 + 0.125 = 0.375, while the level's own clock holds
  // just the 0.125 since Game was loaded.
  EXPECT_NEAR(engine::Time::GameTime(), 0.375f, 1e-5f);
}

TEST_F(SceneManagerTest, UnknownScenesAndChildObjectsAreRefused) {
  SceneManager::LoadScene("Title");
  engine::LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it has not been registered"));
  // A refused load leaves the current scene in place.
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Title");

  GameObject* logo = GameObject::Find("Logo");
  GameObject* child = GameObject::Create("Child", logo->GetTransform());
  engine::DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root objects"));
  // The refused child stays where it was, in its parent's scene.
  EXPECT_EQ(child->GetScene(), &SceneManager::ActiveScene());
}

TEST_F(SceneManagerTest, UnloadLeavesAnEmptyScene) {
  SceneManager::LoadScene("Title");
  SceneManager::UnloadActiveScene();
  EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Untitled");
}

TEST_F(SceneManagerTest, ScenesThatLoadEachOtherForeverAreStopped) {
  // Each builder asks for the other scene, so without a limit the first LoadScene would never
  // return. The last request must be dropped too, or the next frame would start the chain again.
  SceneManager::RegisterScene("Ping", [](engine::Scene&) { SceneManager::LoadScene("Pong"); });
  SceneManager::RegisterScene("Pong", [](engine::Scene&) { SceneManager::LoadScene("Ping"); });
  engine::LogCapture log;
  SceneManager::LoadScene("Ping");
  EXPECT_TRUE(log.Contains("scenes keep loading one another"));
  EXPECT_FALSE(SceneManager::IsLoadPending());
}

TEST_F(SceneManagerTest, ShutdownSendsQuitThenDestroysEverything) {
  // Marks quit and destruction without a name and doesn't report OnDisable, which is why the
  // expected trace has a single plain "destroyed" for it.
  class QuitListener : public engine::ComponentClone<QuitListener> {
   public:
    void OnApplicationQuit() override { Mark("quit"); }
    void OnDestroy() override { Mark("destroyed"); }
  };
  SceneManager::LoadScene("Game");
  GameObject::Create("Q")->AddComponent<QuitListener>();
  Trace().clear();
  engine::Runtime::Shutdown();
  // Quit goes out while World is still intact; the objects then go in the order they were created.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"quit", "OnDisable World", "OnDestroy World", "destroyed"}));
  EXPECT_EQ(engine::ObjectStore::Count(), 0u);
}

}  // namespace
