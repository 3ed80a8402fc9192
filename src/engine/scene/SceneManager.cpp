/*
 * Replaces the active scene through a single pending request, which is carried out at once if no
 * frame, traversal or batch is under way and otherwise stays queued for a later
 * PerformPendingLoad. A load destroys the old contents, frees them, installs a new Scene and runs
 * the registered builder on it. Objects moved to the persistent scene are not in the active
 * scene's lists, so they survive.
 */
#include "engine/scene/SceneManager.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/CreationBatch.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr const char* kUntitled = "Untitled";
constexpr const char* kPersistentName = "DontDestroyOnLoad";
// Builders that keep loading one another would never let the frame end.
constexpr int kMaxChainedLoads = 16;

// With unload set, no builder runs, even if one is registered under the same name.
struct PendingLoad {
  std::string name;
  bool unload = false;
};

struct SceneState {
  // The transparent comparator lets HasScene search with a string_view without building a string.
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::optional<PendingLoad> pending;
  bool loading = false;
  std::uint64_t loads = 0;
};

SceneState& State() {
  static SceneState state;
  return state;
}

// Unloading frees objects, so it waits while a frame or a creation step is
// under way (their callers still hold pointers into the scene).
bool CanLoadNow() { return !Runtime::InFrame() && !Lifecycle::Busy(); }

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
  const auto& builders = State().builders;
  return builders.find(name) != builders.end();
}

// True means the request was accepted, not that the scene is loaded. A second request made before
// the first is carried out replaces it.
bool SceneManager::LoadScene(std::string_view name) {
  auto& s = State();
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
    return false;
  }
  s.pending = PendingLoad{std::string(name), false};
  if (CanLoadNow()) PerformPendingLoad();
  return true;
}

void SceneManager::UnloadActiveScene() {
  auto& s = State();
  s.pending = PendingLoad{kUntitled, true};
  if (CanLoadNow()) PerformPendingLoad();
}

bool SceneManager::IsLoadPending() { return State().pending.has_value(); }

Scene& SceneManager::ActiveScene() {
  auto& s = State();
  if (!s.active) s.active = std::make_unique<Scene>(kUntitled);
  return *s.active;
}

std::uint64_t SceneManager::LoadCount() { return State().loads; }

Scene* SceneManager::PersistentSceneIfLoaded() { return State().persistent.get(); }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  Transform& transform = *object->GetTransform();
  if (transform.Parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->Name() + "' is a child");
    return;
  }
  auto& s = State();
  if (!s.persistent) s.persistent = std::make_unique<Scene>(kPersistentName, true);
  if (object->GetScene() == s.persistent.get()) return;
  transform.Unlink();
  object->SetSceneForHierarchy(s.persistent.get());
  transform.LinkTo(nullptr, s.persistent.get(), -1);
}

void SceneManager::PerformPendingLoad() {
  auto& s = State();
  // A request made during a load stays in pending, and the loop already running picks it up.
  if (s.loading) return;
  int chained = 0;
  while (s.pending) {
    // Counts from 1, so sixteen loads run in a row and a seventeenth is dropped.
    if (++chained > kMaxChainedLoads) {
      Log::Error("LoadScene: scenes keep loading one another; stopped at '" + s.pending->name + "'");
      s.pending.reset();
      break;
    }
    // The slot is emptied before any work, so whatever it holds afterwards is a new request from a
    // destroy step or the builder.
    PendingLoad load = std::move(*s.pending);
    s.pending.reset();
    s.loading = true;

    DestroyContents(ActiveScene());
    // Done while the old Scene still exists, since the objects being freed hold pointers to it.
    ObjectStore::FlushFrees();
    s.active = std::make_unique<Scene>(load.name);
    ++s.loads;
    Time::MarkLevelLoaded();

    if (!load.unload) {
      const auto found = s.builders.find(load.name);
      // Copied: the builder may register scenes and so change the table.
      const Builder builder = found != s.builders.end() ? found->second : Builder{};
      if (builder) {
        // Ends with this block, while loading is still set, so a load requested as it closes is
        // queued instead of nesting.
        CreationBatch batch;
        try {
          builder(*s.active);
        } catch (const std::exception& error) {
          // What the builder made before throwing stays in the scene, and the load still counts.
          Log::Error("Exception while building scene '" + load.name + "': " + error.what());
        }
      }
    }
    s.loading = false;
  }
}

void SceneManager::DestroyContents(Scene& scene) {
  std::vector<GameObject*> doomed;
  // Destroy steps may create new objects in the scene, so it is emptied in rounds, with a cap in
  // case they never stop. Each round works from a snapshot because destroying a root unlinks it
  // from the list.
  for (int round = 0; round < 100 && !(scene.roots_.empty() && scene.templates_.empty()); ++round) {
    doomed.clear();
    for (Transform* root : scene.roots_) doomed.push_back(root->GetGameObject());
    for (Transform* root : scene.templates_) doomed.push_back(root->GetGameObject());
    for (GameObject* object : doomed) Destroy(object);
  }
}

void SceneManager::UnloadAll() {
  auto& s = State();
  if (s.active) DestroyContents(*s.active);
  if (s.persistent) DestroyContents(*s.persistent);
  ObjectStore::FlushFrees();
  s.active.reset();
  s.persistent.reset();
}

void SceneManager::ResetForTests() {
  auto& s = State();
  s.pending.reset();
  s.loading = false;
  UnloadAll();
  s.builders.clear();
}

}  // namespace engine
