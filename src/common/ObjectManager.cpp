#include "common/ObjectManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/sequence/WaitForSecondsRealtime.h"

std::unordered_map<std::string, ObjectGroup> ObjectManager::objectPool;
std::unordered_map<std::uint64_t, ObjectManager::PoolRecord> ObjectManager::records;
const engine::GameObject* ObjectManager::copyInProgress = nullptr;

namespace {

// The engine's reset frees the pooled objects first; the pool then forgets them.
const bool registered = (engine::StaticResets::Register([] { ObjectManager::ResetForTests(); }), true);

}  // namespace

ObjectManager* ObjectManager::Instance() { return engine::Singleton<ObjectManager>::Instance(); }

void ObjectManager::Awake() {
  if (!engine::Singleton<ObjectManager>::ClaimInstance(this)) return;
  // A pool left by a destroyed earlier manager names holders that died with it.
  ResetPool();
}

void ObjectManager::OnDestroy() { engine::Singleton<ObjectManager>::ReleaseInstance(this); }

void ObjectManager::ResetPool() {
  objectPool.clear();
  records.clear();
  copyInProgress = nullptr;
}

const ObjectGroup* ObjectManager::FindGroup(const std::string& name) { return GroupOrNull(name); }

ObjectGroup* ObjectManager::GroupOrNull(const std::string& name) {
  auto found = objectPool.find(name);
  if (found == objectPool.end()) return nullptr;
  // A group whose holder died with an earlier manager is of no use; the next
  // manager's creation drops it, until then it reads as missing.
  if (!found->second.Parent) return nullptr;
  return &found->second;
}

ObjectManager::PoolRecord& ObjectManager::RecordOf(const engine::GameObject& object) {
  return records[object.InstanceId()];
}

bool ObjectManager::IsWaiting(const engine::GameObject* object) {
  if (!engine::IsAlive(object)) return false;
  const auto found = records.find(object->InstanceId());
  return found != records.end() && found->second.listed;
}

engine::GameObject* ObjectManager::MakeCopy(const engine::GameObject& prefab, engine::Transform* parent) {
  // Made inactive so that it can be named and placed before any of it runs.
  engine::GameObject* copy = engine::Instantiate(prefab, engine::Inactive);
  if (copy == nullptr) return nullptr;
  copy->SetName(prefab.Name());
  if (parent != nullptr) copy->GetTransform()->SetParent(parent, true);
  if (prefab.ActiveSelf()) {
    // The copy wakes and enables as a copy of an active template does; a
    // push from its own enable step is ignored, as the pool lists it itself.
    const engine::GameObject* outer = std::exchange(copyInProgress, copy);
    copy->SetActive(true);
    copyInProgress = outer;
  }
  copy->SetActive(false);
  return copy;
}

void ObjectManager::NewPrefab(const engine::GameObject* prefab, int count) {
  if (prefab == nullptr) {
    engine::Log::Error("ObjectManager.NewPrefab: no template");
    return;
  }
  ObjectManager* manager = Instance();
  if (manager == nullptr) {
    engine::Log::Error("ObjectManager.NewPrefab: no ObjectManager in the scene for " + prefab->Name());
    return;
  }
  if (GroupOrNull(prefab->Name()) != nullptr) return;

  ObjectGroup group;
  group.Parent = engine::GameObject::Create(prefab->Name(), manager->GetTransform());
  FillGroup(group, *prefab, count);
  objectPool.insert_or_assign(prefab->Name(), std::move(group));
}

void ObjectManager::FillGroup(ObjectGroup& group, const engine::GameObject& prefab, int count) {
  const auto wanted = static_cast<std::size_t>(std::max(count, 0));
  group.Objects.reserve(wanted);
  // Copies come back under the holder; room for all of them keeps a return in play from growing its list.
  group.Parent->GetTransform()->ReserveChildren(static_cast<int>(wanted));
  while (group.Objects.size() < wanted) {
    engine::GameObject* copy = MakeCopy(prefab, group.Parent->GetTransform());
    if (copy == nullptr) return;
    ++group.made;
    RecordOf(*copy).listed = true;
    group.Objects.emplace_back(copy);
  }
}

void ObjectManager::Reserve(const engine::GameObject* prefab, int count) {
  if (prefab == nullptr) {
    engine::Log::Error("ObjectManager.Reserve: no template");
    return;
  }
  if (ObjectGroup* group = GroupOrNull(prefab->Name())) {
    FillGroup(*group, *prefab, count);
  } else {
    NewPrefab(prefab, count);
  }
}

engine::GameObject* ObjectManager::Pull(const engine::GameObject* prefab) {
  if (prefab == nullptr) {
    engine::Log::Error("ObjectManager.Pull: no template");
    return nullptr;
  }
  ObjectGroup* group = GroupOrNull(prefab->Name());
  if (group == nullptr) {
    NewPrefab(prefab, 2);
    group = GroupOrNull(prefab->Name());
  }

  engine::GameObject* object = nullptr;
  if (group != nullptr) {
    // Entries destroyed by others while they waited are dropped on the way.
    while (object == nullptr && !group->Objects.empty()) object = group->Objects.PopFront().Get();
  }
  if (object == nullptr) {
    object = MakeCopy(*prefab, nullptr);
    if (object == nullptr) return nullptr;
    if (group != nullptr) {
      // A copy made while the group ran dry comes back with the others later
      // on, often in play: the room it will need is made now.
      ++group->made;
      group->Objects.reserve(static_cast<std::size_t>(group->made));
      if (engine::GameObject* holder = group->Parent.Get()) holder->GetTransform()->ReserveChildren(group->made);
    }
  }

  PoolRecord& record = RecordOf(*object);
  record.listed = false;
  ++record.handOuts;
  object->SetActive(false);
  return object;
}

void ObjectManager::Push(engine::GameObject* object) {
  if (!engine::IsAlive(object)) {
    engine::Log::Warning("ObjectManager.Push: no object");
    return;
  }
  if (object == copyInProgress) return;

  ObjectGroup* group = GroupOrNull(object->Name());
  if (group == nullptr) {
    NewPrefab(object, 0);
    group = GroupOrNull(object->Name());
  }
  if (group == nullptr) {
    // No manager to hold it: at least take it out of play.
    object->SetActive(false);
    return;
  }

  PoolRecord& record = RecordOf(*object);
  if (record.kept) {
    object->SetActive(false);
    return;
  }
  // Owners that give an object back twice must not have it handed out twice.
  if (!record.listed) {
    record.listed = true;
    group->Objects.emplace_back(object);
  }
  object->GetTransform()->SetParent(group->Parent->GetTransform(), true);
  object->SetActive(false);
}

void ObjectManager::Keep(engine::GameObject* object) {
  if (!engine::IsAlive(object)) {
    engine::Log::Warning("ObjectManager.Keep: no object");
    return;
  }
  PoolRecord& record = RecordOf(*object);
  record.kept = true;
  if (!record.listed) return;
  // Kept while it waited: it leaves its group at once.
  record.listed = false;
  ++record.handOuts;
  if (ObjectGroup* group = GroupOrNull(object->Name())) {
    group->Objects.RemoveIf([object](const auto& entry) { return entry.Get() == object; });
  }
}

void ObjectManager::PushList(std::vector<engine::GameObject*>& objects) {
  // Index by index: a push may run disable steps that look at the list.
  for (std::size_t i = 0; i < objects.size(); ++i) Push(objects[i]);
  objects.clear();
}

void ObjectManager::ReservePush(engine::GameObject* object, float time, bool useRealTime) {
  if (!engine::IsAlive(object)) {
    engine::Log::Warning("ObjectManager.ReservePush: no object");
    return;
  }
  ObjectManager* manager = Instance();
  if (manager == nullptr) {
    engine::Log::Error("ObjectManager.ReservePush: no ObjectManager in the scene for " + object->Name());
    return;
  }
  manager->StartSequence(
      ReservePushSequence(engine::ObjectRef<engine::GameObject>(object), time, useRealTime,
                          RecordOf(*object).handOuts));
}

engine::Sequence ObjectManager::ReservePushSequence(engine::ObjectRef<engine::GameObject> object, float time,
                                                    bool useRealTime, std::uint32_t handOuts) {
  if (useRealTime) {
    co_await engine::WaitForSecondsRealtime(time);
  } else {
    co_await engine::WaitForSeconds(time);
  }
  engine::GameObject* target = object.Get();
  if (target == nullptr) co_return;
  // Handed out again since the reservation: it belongs to a new user now.
  if (RecordOf(*target).handOuts != handOuts) co_return;
  Push(target);
}
