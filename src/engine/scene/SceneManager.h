#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// Scenes by name: each registered builder creates a scene's objects. Loading
// replaces the active scene at a safe point; objects marked DontDestroyOnLoad
// live in a persistent scene and survive every load.
class SceneManager {
 public:
  using Builder = std::function<void(Scene& scene)>;

  // A second registration under the same name replaces the first.
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);

  // Loads at the end of the current frame when called during one (or from
  // inside a creation or enable step, at the end of the next frame), else at
  // once. Loading destroys every object and template of the active scene
  // (their destroy steps run), frees them, makes the new scene active and runs
  // its builder inside a CreationBatch: the builder's objects wake and enable
  // in creation order after it returns; Start follows before the next frame's
  // first phase. An unknown name is logged and changes nothing (false).
  static bool LoadScene(std::string_view name);
  // Replaces the active scene with an empty one, at the same safe point.
  static void UnloadActiveScene();
  static bool IsLoadPending();
  // Loads (and unloads) performed so far; it never goes back, not even when
  // the manager is reset, so a watcher sees every new scene.
  static std::uint64_t LoadCount();

  // The active scene; an empty "Untitled" scene until one is loaded.
  static Scene& ActiveScene();
  // The scene of DontDestroyOnLoad objects, or null while there are none.
  static Scene* PersistentSceneIfLoaded();

  // Moves a root object (or template root) to the persistent scene. A child
  // object is logged and left where it is.
  static void DontDestroyOnLoad(GameObject* object);

  // The runtime's end-of-frame safe point.
  static void PerformPendingLoad();
  // Destroys and frees every object of every scene (shutdown).
  static void UnloadAll();
  static void ResetForTests();

 private:
  // Destroys every root object and template of the scene; destroy steps that
  // make new objects in it see those destroyed too.
  static void DestroyContents(Scene& scene);
};

inline void DontDestroyOnLoad(GameObject* object) { SceneManager::DontDestroyOnLoad(object); }

}  // namespace engine
