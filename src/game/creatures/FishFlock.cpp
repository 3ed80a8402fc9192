/*
 * Fills a pooled flock with fish of one model and wakes or sleeps them by the camera's area until
 * the flock goes back to the pool. Init pulls the fish and leaves them asleep; StartMoveFishes
 * must follow, since it starts the camera checks and the watch that disbands an idle flock.
 * Heading and speed changes go on to awake followers only. A dying fish calls RemoveFish, which
 * picks a new leader when needed or disbands the flock through DespawnFlock, where the watch ends
 * too.
 */
#include "game/creatures/FishFlock.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/ObjectManager.h"
#include "common/SequenceUtil.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "game/actors/MatchState.h"
#include "game/camera/MainCamera.h"
#include "game/creatures/Fish.h"
#include "game/creatures/FishFlockArea.h"

namespace {

// Shared by all flocks; while it is null, DespawnFlock tells no owner.
void (*ownerRemover)(Stage* owner, const FishFlock* flock) = nullptr;

}  // namespace

void FishFlock::SetOwnerRemover(void (*remover)(Stage* owner, const FishFlock* flock)) { ownerRemover = remover; }

FishFlock::FishFlock(const FishFlock& other) : ComponentClone(other), FishFlockSettings(other) {}

void FishFlock::MakeRoom(int fishCount) {
  // A negative count cast to std::size_t would ask for an enormous reserve.
  if (fishCount <= 0) return;
  Fishes.reserve(static_cast<std::size_t>(fishCount));
  GetTransform()->ReserveChildren(fishCount);
}

void FishFlock::Init(Stage* owner, FishFlockArea* area) {
  StopAllSequences();
  watchRoutine = {};
  cullRoutine = {};

  stage = owner;
  mainCamera = MatchState::Camera();
  if (mainCamera == nullptr) engine::Log::Warning("FishFlock.Init: no world camera; the fish will never wake");

  if (area != nullptr) {
    Size = area->FlockSize;
    Type = area->FishType;
    SpecialFish = area->SpecialFish;
    // The upper bound is excluded: 3 and 6 give 3, 4 or 5 fish.
    TotalFishNum = engine::Random::Range(area->MinFishNum, area->MaxFishNum);
  }

  if (!Fishes.empty()) engine::Log::Warning("!!!!!!!!!!!!!!!!!!!!");

  fishPrefab = PickFishPrefab();
  if (fishPrefab == nullptr) return;

  engine::Transform* own = GetTransform();
  for (int i = 1; i <= TotalFishNum; ++i) {
    engine::GameObject* object = ObjectManager::Pull(fishPrefab);
    // A failed pull ends the filling; fish already added stay in the flock.
    if (object == nullptr) return;
    Fish* fish = object->GetComponent<Fish>();
    if (fish == nullptr) {
      engine::Log::Error("FishFlock.Init: " + object->Name() + " has no Fish");
      ObjectManager::Push(object);
      return;
    }
    object->GetTransform()->SetParent(own, false);
    // A Size of (4, 2) spreads the fish over x -2 to 2 and y -1 to 1 around the flock.
    const float x = engine::Random::Range(-Size.x * 0.5f, Size.x * 0.5f);
    const float y = engine::Random::Range(-Size.y * 0.5f, Size.y * 0.5f);
    object->GetTransform()->SetLocalPosition(engine::Vector3::Right() * x + engine::Vector3::Up() * y);
    // Set up while it waits inactive: it wakes when the camera comes near,
    // so switching it on and off here would only add and drop its body.
    fish->SetEnabled(true);
    if (i == 1) Leader = fish;
    fish->Init(this, i == 1);
    Fishes.push_back(fish);
  }
}

const engine::GameObject* FishFlock::FishModel(bool special, int type) {
  // Model numbers start at 1 but the lookup index at 0, so type 3 asks for index 2.
  return special ? ResourceManager::GetSpecialFishModel(type - 1) : ResourceManager::GetFishModel(type - 1);
}

const engine::GameObject* FishFlock::PickFishPrefab() const {
  if (Type.empty()) {
    engine::Log::Error("FishFlock: " + GetGameObject()->Name() + " has no fish type");
    return nullptr;
  }
  const int index = engine::Random::Range(0, static_cast<int>(Type.size()));
  const int model = Type[static_cast<std::size_t>(index)] - 1;
  const engine::GameObject* prefab = FishModel(SpecialFish, model + 1);
  if (prefab == nullptr) {
    engine::Log::Error("FishFlock: no " + std::string(SpecialFish ? "special " : "") + "fish model " +
                       std::to_string(model + 1));
  }
  return prefab;
}

void FishFlock::StartMoveFishes() {
  for (std::size_t i = 0; i < Fishes.size(); ++i) {
    // Fish still asleep are started by CheckFishesInsideCamera when it wakes them.
    if (Fishes[i]->GetGameObject()->ActiveInHierarchy()) Fishes[i]->StartMove();
  }
  SequenceUtil::RunInSlot(this, cullRoutine, CullSequence());
  SequenceUtil::RunInSlot(this, watchRoutine, WatchSequence(WatchInterval));
}

engine::Sequence FishFlock::CullSequence() {
  for (;;) {
    co_await engine::WaitForSeconds(CullInterval);
    CheckFishesInsideCamera();
  }
}

engine::Sequence FishFlock::WatchSequence(float interval) {
  // Gives the camera checks time to wake some fish. The timer starts from zero only afterwards, so
  // a flock whose fish all stay asleep lasts a little over two seconds.
  co_await engine::WaitForSeconds(interval);
  float timer = 0.0f;
  for (;;) {
    if (!GetGameObject()->ActiveInHierarchy() || Fishes.empty()) {
      DespawnFlock();
      co_return;
    }
    if (timer > interval) {
      // Keeps the overshoot: a timer at 1.02 starts the next round at 0.02.
      timer -= interval;
      const bool anyAwake = std::any_of(Fishes.begin(), Fishes.end(), [](const Fish* fish) {
        return fish->GetGameObject()->ActiveInHierarchy();
      });
      if (!anyAwake) {
        DespawnFlock();
        co_return;
      }
    }
    co_await engine::NextFrame();
    timer += engine::Time::DeltaTime();
  }
}

bool FishFlock::CheckFishesInsideCamera() {
  if (mainCamera == nullptr) return false;
  // Waking and sleeping fish leave the camera where it is, so its area is
  // taken once for the whole flock.
  const MainCamera::Area area = mainCamera->FishActivateArea();
  bool woke = false;
  for (std::size_t i = 0; i < Fishes.size(); ++i) {
    Fish* fish = Fishes[i];
    if (!fish->IsAlive) continue;
    engine::GameObject* object = fish->GetGameObject();
    if (!area.Contains(object->GetTransform()->Position())) {
      // Most of a large flock lies out here already asleep, still and
      // unblocked, every frame: such a fish has nothing left to change.
      if (object->ActiveSelf() || fish->BlockActivating || fish->IsMoving()) {
        // Being found outside once lifts the block, so the fish may wake the next time the
        // camera's area reaches it.
        fish->BlockActivating = false;
        fish->StopMove();
        object->SetActive(false);
      }
      continue;
    }
    // Once the match is over, fish inside the area keep their state; those outside are still put
    // to sleep.
    if (MatchState::IsOver) continue;
    if (object->ActiveSelf()) {
      if (fish->BlockActivating) object->SetActive(false);
    } else if (!fish->BlockActivating) {
      // Activation comes first: OnEnable settles the heading, and the delayed heading change a
      // leader makes in StartMove would be dropped on an inactive fish.
      object->SetActive(true);
      fish->StartMove();
      woke = true;
    }
  }
  return woke;
}

void FishFlock::ClearFishes() {
  // Index by index: a push runs disable steps.
  for (std::size_t i = 0; i < Fishes.size(); ++i) {
    Fish* fish = Fishes[i];
    // Leaves before the push, so the fish no longer points to this flock when its disable steps
    // run.
    fish->LeaveFlock();
    ObjectManager::Push(fish->GetGameObject());
  }
  Fishes.clear();
}

void FishFlock::RemoveFish(Fish* fish) {
  const auto found = std::find(Fishes.begin(), Fishes.end(), fish);
  // Erased before a possible despawn, so ClearFishes does not push the dying fish to the pool.
  if (found != Fishes.end()) Fishes.erase(found);
  if (!HasAliveFish()) {
    DespawnFlock();
  } else if (fish != nullptr && fish->IsLeader) {
    ChangeLeader();
  }
}

bool FishFlock::Follows(const Fish& fish) {
  // The leader applies its changes itself. A sleeping fish misses them and takes the leader's
  // heading on waking.
  return fish.IsAlive && fish.GetGameObject()->ActiveInHierarchy() && !fish.IsLeader;
}

void FishFlock::ChangeDirection(engine::Vector2 direction, bool immediate) {
  for (std::size_t i = 0; i < Fishes.size(); ++i) {
    if (Follows(*Fishes[i])) Fishes[i]->ChangeDirection(direction, immediate, false);
  }
}

void FishFlock::SpeedUp(float duration) {
  for (std::size_t i = 0; i < Fishes.size(); ++i) {
    if (Follows(*Fishes[i])) Fishes[i]->SpeedUp(duration);
  }
}

void FishFlock::ChangeLeader() {
  for (Fish* fish : Fishes) {
    if (!fish->IsAlive) continue;
    // The first living fish in list order leads, asleep or not; a sleeping one starts looking for
    // players in OnEnable.
    fish->IsLeader = true;
    fish->StartDetectPlayer();
    Leader = fish;
    return;
  }
}

bool FishFlock::HasAliveFish() const {
  return std::any_of(Fishes.begin(), Fishes.end(), [](const Fish* fish) { return fish->IsAlive; });
}

void FishFlock::DespawnFlock() {
  // The fish go back before their parent object, and the owner is told last, when the list is
  // already empty.
  ClearFishes();
  ObjectManager::Push(GetGameObject());
  if (stage != nullptr && ownerRemover != nullptr) ownerRemover(stage, this);
}

void FishFlock::Copy(const FishFlock& other) {
  Type = other.Type;
  Size = other.Size;
  TotalFishNum = other.TotalFishNum;
  const float x = engine::Random::Range(-Size.x * 0.5f, Size.x * 0.5f);
  const float y = engine::Random::Range(-Size.y * 0.5f, Size.y * 0.5f);
  // Places this flock at random in a box around the other: Size (4, 2) shifts it by up to 2
  // sideways and 1 up or down.
  GetTransform()->SetPosition(other.GetTransform()->Position() + engine::Vector3::Right() * x +
                              engine::Vector3::Up() * y);
}
