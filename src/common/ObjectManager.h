#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/ObjectGroup.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/sequence/Sequence.h"

// The one object pool of the game scene: spawners take copies of their
// templates from it and give them back instead of creating and destroying
// them. Objects are known to the pool by their name alone.
class ObjectManager : public engine::ComponentClone<ObjectManager> {
 public:
  static ObjectManager* Instance();

  // An inactive copy of the template: a waiting one from the group of the
  // template's name (still under the group's holder), or a new one at the top
  // of the scene. The first pull of a name makes its group with two copies.
  static engine::GameObject* Pull(const engine::GameObject* prefab);
  // Lists the object in the group of the name it bears now, under that
  // group's holder (world placement kept), and deactivates it.
  static void Push(engine::GameObject* object);
  // Pushes every element in order, then empties the list.
  static void PushList(std::vector<engine::GameObject*>& objects);
  // Pushes the object after the delay (real time when useRealTime, else game
  // time), always on a later frame; the wait runs on the manager, so
  // deactivating the object does not cancel it.
  static void ReservePush(engine::GameObject* object, float time, bool useRealTime);
  // The object stays with its taker for the taker's life: a later push
  // only deactivates it where it stands, so it is never handed out again.
  static void Keep(engine::GameObject* object);
  // Makes the group of the template's name with count waiting copies, unless
  // a group of that name exists already.
  static void NewPrefab(const engine::GameObject* prefab, int count);
  // Tops the group of the template's name up to count waiting copies, making
  // the group if need be, so that play handing out that many at once makes
  // no copy (and allocates nothing) of its own.
  static void Reserve(const engine::GameObject* prefab, int count);

  void Awake() override;
  void OnDestroy() override;

  // The object waits in the pool, not handed out since it came back.
  static bool IsWaiting(const engine::GameObject* object);

  // What tests and the scene's tools read of the pool.
  static const ObjectGroup* FindGroup(const std::string& name);
  static void ResetForTests() { ResetPool(); }

 private:
  // What the pool knows of one object it has made or taken back.
  struct PoolRecord {
    // Rises with every hand-out, so a delayed return can tell whether the
    // object has since gone to a new user.
    std::uint32_t handOuts = 0;
    bool listed = false;
    bool kept = false;
  };

  static engine::Sequence ReservePushSequence(engine::ObjectRef<engine::GameObject> object, float time,
                                              bool useRealTime, std::uint32_t handOuts);
  static engine::GameObject* MakeCopy(const engine::GameObject& prefab, engine::Transform* parent);
  // Makes waiting copies under the group's holder until it holds count.
  static void FillGroup(ObjectGroup& group, const engine::GameObject& prefab, int count);
  static ObjectGroup* GroupOrNull(const std::string& name);
  static PoolRecord& RecordOf(const engine::GameObject& object);
  static void ResetPool();

  static std::unordered_map<std::string, ObjectGroup> objectPool;
  static std::unordered_map<std::uint64_t, PoolRecord> records;
  // The copy the pool is making right now: its own push from an enable step
  // is not a return, since the pool lists it itself.
  static const engine::GameObject* copyInProgress;
};
